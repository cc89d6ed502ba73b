// The text window's file layer: reading a text file in chunks, saving it safely (a
// temporary file beside it, flushed, renamed over it) and the saved copy written when
// the program must end with changes that were not saved. No window code lives here.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <functional>
#include <span>
#include <string>

// What the window remembers of its file when it read or saved it, to notice a change
// made behind its back before it writes over the file.
struct FileStamp {
    bool fKnown = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t cb = 0;
    timespec tsModified{};

    bool operator==(const FileStamp &other) const;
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
inline constexpr const char *kMsgFileNotFound = "File not found:";
inline constexpr const char *kMsgAccessDenied = "File access denied:";
inline constexpr const char *kMsgReadError = "Error reading file:";
inline constexpr const char *kMsgNoMemory = "Insufficient memory for file:";
inline constexpr const char *kMsgWriteError = "Can't write file:";
inline constexpr const char *kMsgChangedOnDisk = "File was changed on disk since it was read:";
inline constexpr const char *kMsgSavedCopyExists = "Unsaved changes were kept in a copy:";

// Takes each chunk read; false stops the reading (the caller says why).
using ChunkSink = std::function<bool(std::span<const char>)>;
// Gives the next chunk to write; an empty one ends the text.
using ChunkSource = std::function<std::span<const char>()>;

// Reads the regular file pszPath in chunks of at most cbChunk bytes. Anything but a
// regular file (a directory, a FIFO, a device) is refused before a byte is read, so
// nothing waits for a writer or reads forever. stamp receives the file's stamp. A sink
// that stops the reading gives the outcome kMsgNoMemory.
FileOutcome ReadTextFile(const char *pszPath, size_t cbChunk, const ChunkSink &sink, FileStamp &stamp);

// Saves the text that source gives under pszPath without ever leaving it half written:
// the bytes go to a temporary file in the same directory, which is flushed to disk and
// then renamed over the file; an existing file keeps its permissions (and its owner as
// far as the system allows), and a link is followed, so the file it names is replaced.
// When stampRead is known and the file on disk no longer matches it, nothing is written
// (kMsgChangedOnDisk). On any failure the file is as it was and the temporary is gone.
// On success stamp receives the new file's stamp.
FileOutcome SaveTextFile(const char *pszPath, const FileStamp &stampRead, const ChunkSource &source, FileStamp &stamp);

// The name of the saved copy of pszPath: "PATH.orx-saved".
std::string SavedCopyName(const std::string &szPath);
// Writes the text beside pszPath as its saved copy, never over the file itself nor over
// an older copy: "PATH.orx-saved", else "PATH.orx-saved-2" and so on. szCopy receives
// the name written.
FileOutcome WriteSavedCopy(const char *pszPath, const ChunkSource &source, std::string &szCopy);
