// The thin file layer: a file read at offsets and never written, on disk or in memory.
// Readers, the binary window and the text window's reading all go through it.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kw-text/support/fd-io.h"

class OffsetFile {
public:
    virtual ~OffsetFile() = default;
    // The path as the file is named on disk.
    virtual const std::string &Path() const = 0;
    // The length when the file was opened (or last refreshed); reads never go past it,
    // so a file that grows while it is read cannot lead a walk on.
    virtual uint64_t Size() const = 0;
    // The length now, to see whether the file changed while it was read.
    virtual uint64_t SizeNow() const = 0;
    // Reads up to ab.size() bytes at off; the count read (short at the end or on an
    // error, never past Size()).
    virtual size_t ReadAt(uint64_t off, std::span<uint8_t> ab) = 0;

    // Exactly ab.size() bytes at off, or false.
    bool ReadExact(uint64_t off, std::span<uint8_t> ab) { return ReadAt(off, ab) == ab.size(); }
};

// A regular file on disk, opened read-only. Reads go through one cached block, so walks
// that step through a file cost few system calls; a read of a block or more goes
// straight to the file.
class DiskFile final : public OffsetFile {
public:
    // What Open sets beside an errno value: the path names no regular file (a device,
    // a pipe, a socket).
    static constexpr int kNotRegularFile = -1;

    // Opens the file without waiting on it (a FIFO or a device would block or never
    // end) and keeps it only when it is a regular file. Null with iError set (errno, or
    // EISDIR, or kNotRegularFile) when it cannot be used.
    static std::unique_ptr<DiskFile> Open(const std::string &szPath, int &iError);

    const std::string &Path() const override { return szPath_; }
    uint64_t Size() const override { return cb_; }
    uint64_t SizeNow() const override;
    size_t ReadAt(uint64_t off, std::span<uint8_t> ab) override;

    // Takes the file's length anew, for a window that follows a file changing while
    // it is open; the cached block is forgotten when the length or the time of the last
    // change moved. False when the file can no longer be asked.
    bool Refresh();
    // The open file's status; false when it cannot be asked.
    bool Stat(struct stat &st) const;
    // The errno of the last read that failed, 0 when none did.
    int LastError() const { return iLastError_; }
    // The reads made of the file so far (for measuring what scrolling costs).
    uint64_t Reads() const { return cReads_; }

private:
    // Only Open makes one: the key cannot be named outside.
    struct Key {
        explicit Key() = default;
    };

public:
    DiskFile(Key, UniqueFd fd, std::string szPath, const struct stat &st);

private:
    size_t ReadFile(uint64_t off, std::span<uint8_t> ab);

    UniqueFd fd_;
    std::string szPath_;
    uint64_t cb_ = 0;
    timespec tsModified_{};
    std::vector<uint8_t> block_;
    uint64_t offBlock_ = 0;
    int iLastError_ = 0;
    uint64_t cReads_ = 0;
};

// A file held in memory, for tests and the fuzz targets; the bytes stay the caller's.
class MemoryFile final : public OffsetFile {
public:
    MemoryFile(std::string szPath, const std::vector<uint8_t> &ab) : szPath_(std::move(szPath)), ab_(ab) {}
    const std::string &Path() const override { return szPath_; }
    uint64_t Size() const override { return ab_.size(); }
    uint64_t SizeNow() const override { return ab_.size(); }
    size_t ReadAt(uint64_t off, std::span<uint8_t> ab) override;

private:
    std::string szPath_;
    const std::vector<uint8_t> &ab_;
};
