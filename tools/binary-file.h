// The binary file window's file: opened read-only once and kept, refused unless it is
// a regular file, and read block by block at 64-bit offsets to answer the hex dump's
// requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kw-text/controls/hexdump.h"
#include "kw-text/device/fd-io.h"

class BinaryFile {
public:
    // Opens the file without waiting on it (a FIFO or a device would block or never
    // end) and keeps it only when it is a regular file. Null with the reason in
    // sErrorOut when it cannot be used.
    static std::unique_ptr<BinaryFile> Open(const std::string &sPath, std::string &sErrorOut);

    // Files the system gives no length for (those of /proc and /sys say 0 yet have
    // content) are read to their end at opening, this much at most, and served from
    // what was read.
    static constexpr size_t kReadWholeMax = 4 * 1024 * 1024;

    // The length now, or -1 when the file can no longer be asked.
    int64_t Length() const;
    // Whether the bytes shown were read at opening (the file gave no length), and
    // whether that reading stopped at kReadWholeMax.
    bool ReadWhole() const { return fReadWhole_; }
    bool ReadWholeCut() const { return fReadWholeCut_; }
    // A file read whole is read again (its content may have changed); others need
    // nothing, as their length is taken at every request.
    void Reload();
    // Reads up to cb bytes at lOff; the bytes read, or -1 after an error.
    int64_t Read(int64_t lOff, uint8_t *pb, size_t cb) const;
    // Reads the answer to a block request (the length is taken anew, so a file that
    // grew or shrank shows its new length): the whole file when it fits in a block,
    // else the bytes asked for, cut at the end. FALSE with no block when nothing can be
    // read there. A block is given back with FreeBlock.
    bool ServeBlock(HDB &hdb) const;
    static void FreeBlock(HDB &hdb);
    // Reads the count of reads made so far (for measuring what scrolling costs).
    uint64_t Reads() const { return cReads_; }

private:
    explicit BinaryFile(UniqueFd fd) : fd_(std::move(fd)) {}
    void ReadToEnd();
    UniqueFd fd_;
    bool fReadWhole_ = false;
    bool fReadWholeCut_ = false;
    std::vector<uint8_t> whole_;
    mutable uint64_t cReads_ = 0;
};
