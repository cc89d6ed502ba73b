// The text window's file layer: reading a text file in chunks, saving it safely (a
// temporary file beside it renamed over it, or, where a rename would lose what the file
// is, a write in place behind a backup) and the saved copies written when the program
// must end with changes that were not saved. No window code lives here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class DiskFile;

// What the window remembers of its file when it read or saved it, to notice a change
// made behind its back before it writes over the file: the file's identity, size and
// time, and a checksum of its bytes for a rewrite that put the old time back.
struct FileStamp {
    bool fKnown = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t cb = 0;
    timespec tsModified{};
    timespec tsStatusChanged{};  // no rewrite leaves it as it was: only the system sets it
    bool fChecksum = false;
    uint64_t ullChecksum = 0;

    // The same file, size and time (the checksum is not compared).
    bool operator==(const FileStamp &other) const;
};

// A checksum of a byte stream fed in pieces of any size; equal streams give equal sums
// however they were cut. Quick enough to run over a big file before every save.
class ByteChecksum {
public:
    void Add(std::span<const char> bytes);
    uint64_t Value() const;

private:
    static constexpr size_t kLanes = 4;
    void Block(const char *pch);  // 8 * kLanes bytes

    uint64_t aullLane_[kLanes] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                                  0x082EFA98EC4E6C89ull};
    uint64_t cb_ = 0;
    unsigned char abTail_[8 * kLanes]{};
    size_t cbTail_ = 0;
};

// The result of a file operation: success, or the first line of the error box and what
// the system said (its errno text, or our own words where no errno applies).
struct FileOutcome {
    const char *pszMessage = nullptr;  // null: success
    std::string szReason;

    explicit operator bool() const { return pszMessage == nullptr; }
    // "PATH" with the reason below it: the detail line of the error box.
    std::string Detail(const std::string &szPath) const;
};

// The error box texts.
inline constexpr char kMsgFileNotFound[] = "File not found:";
inline constexpr char kMsgAccessDenied[] = "File access denied:";
inline constexpr char kMsgReadError[] = "Error reading file:";
inline constexpr char kMsgNoMemory[] = "Insufficient memory for file:";
inline constexpr char kMsgWriteError[] = "Can't write file:";
inline constexpr char kMsgChangedOnDisk[] = "File was changed on disk since it was read:";
inline constexpr char kMsgSavedCopyExists[] = "Unsaved changes were kept in a copy:";
inline constexpr char kMsgBackupLeft[] = "A save was cut short; the old file is kept in:";

// Takes each chunk read; false stops the reading (the caller says why).
using ChunkSink = std::function<bool(std::span<const char>)>;
// Gives the next chunk to write; an empty one ends the text.
using ChunkSource = std::function<std::span<const char>()>;

// A regular text file read from start to end into memory the caller gives, its checksum
// taken on the way.
class TextFileReader {
public:
    TextFileReader();
    ~TextFileReader();
    TextFileReader(const TextFileReader &) = delete;
    TextFileReader &operator=(const TextFileReader &) = delete;

    // Anything but a regular file (a directory, a FIFO, a device) is refused before a
    // byte is read, so nothing waits for a writer or reads forever; so is a file larger
    // than the memory available. stamp receives the file's stamp (without a checksum).
    FileOutcome Open(const char *pszPath, FileStamp &stamp);
    // The file's size when it was opened.
    uint64_t Size() const { return cbFile_; }
    // Reads the next bytes into room: how many, 0 at the end or on an error (Finish
    // tells which).
    size_t Read(std::span<char> room);
    // After the last Read: the error that stopped the reading, or success with the
    // checksum of every byte read put into stamp.
    FileOutcome Finish(FileStamp &stamp) const;

private:
    std::unique_ptr<DiskFile> pfile_;
    uint64_t off_ = 0;
    uint64_t cbFile_ = 0;
    ByteChecksum sum_;
};

// Reads the regular file pszPath in chunks of at most cbChunk bytes. Anything but a
// regular file (a directory, a FIFO, a device) is refused before a byte is read, so
// nothing waits for a writer or reads forever. stamp receives the file's stamp and the
// checksum of the bytes read. A sink that stops the reading gives kMsgNoMemory.
FileOutcome ReadTextFile(const char *pszPath, size_t cbChunk, const ChunkSink &sink, FileStamp &stamp);

// How closely FileChangedSince looks at a file whose identity, size and time agree.
enum class ByteCheck : uint8_t {
    Always,         // its bytes are compared: before anything writes over the file
    StatusChanged,  // only when its status time moved as well (any write moves it), so
                    // that a look at an unchanged file reads nothing
};

// Whether the file pszPath names (through a link) is no longer the one stampRead
// describes: another file, another size or time, or, where those agree, other bytes.
// A file that is gone, or an unknown stamp, counts as unchanged: nothing there is lost.
bool FileChangedSince(const char *pszPath, const FileStamp &stampRead, ByteCheck check = ByteCheck::Always);

// Saves the text that source gives under pszPath without ever leaving it half written.
// A link is followed as it is now, so the file it names gets the text. Normally the
// bytes go to a temporary file beside the file, which is flushed and renamed over it,
// keeping its owner, group and permissions. Where a rename would lose any of those,
// its extended attributes or ACLs, or its other hard links, or where the folder takes
// no new file, the original is first copied to a backup, the text written in place
// and flushed, and the backup removed; a failure then writes the original back, and
// when even that fails the reason names the backup that holds it. A temporary that an
// earlier save left behind (the program was killed) is removed. When stampRead is
// known and the file no longer matches it, nothing is written (kMsgChangedOnDisk).
// On success stamp receives the new file's stamp.
FileOutcome SaveTextFile(const char *pszPath, const FileStamp &stampRead, const ChunkSource &source, FileStamp &stamp);

// The backups that saves in place left of pszPath's file, beside it and in the state
// directory: each holds the file as it was before a save that never ended (the program
// was killed while it wrote), so the file itself may be half written.
std::vector<std::string> BackupsOf(const std::string &szPath);

// Where copies go that cannot go beside their file: $XDG_STATE_HOME/orx, else
// ~/.local/state/orx ("" when neither can be named).
std::string StateDirectory();
// Writes the text as a saved copy of pszPath, never over the file itself nor over an
// older copy: "PATH.orx-saved", else "PATH.orx-saved-2" and so on, the name cut short
// where it would be too long; where the file's folder takes no copy, in the state
// directory. szCopy receives the name written.
FileOutcome WriteSavedCopy(const char *pszPath, const ChunkSource &source, std::string &szCopy);
// Every saved copy of pszPath that exists, beside it and in the state directory.
std::vector<std::string> SavedCopiesOf(const std::string &szPath);
// Every saved copy in the state directory, of whatever file.
std::vector<std::string> CopiesInStateDirectory();
