// The binary file window's file: a regular file opened read-only once and kept, whose
// length is taken anew for every block the hex dump asks for, so a file that grows or
// shrinks while it is shown shows its new length; or, for a file the system gives no
// length for, its bytes read to their end and held.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kw-text/controls/hexdump.h"
#include "kw-text/support/offset-file.h"

// Opens the file without waiting on it and keeps it only when it is a regular file.
// Null with the reason in sErrorOut when it cannot be used.
std::unique_ptr<DiskFile> OpenBinaryFile(const std::string &sPath, std::string &sErrorOut);

// A file whose length the system reports as 0 though it has content (those of /proc
// and /sys): its bytes read from the start to their end, kMost at most, and held.
class HeldFile final : public OffsetFile {
public:
    static constexpr size_t kMost = 4 * 1024 * 1024;

    // Reads the file; null when it gives no bytes either (it is empty).
    static std::unique_ptr<HeldFile> Read(const std::string &szPath);

    const std::string &Path() const override { return szPath_; }
    uint64_t Size() const override { return ab_.size(); }
    uint64_t SizeNow() const override { return ab_.size(); }
    size_t ReadAt(uint64_t off, std::span<uint8_t> ab) override;
    // Reads the file again (its content is made anew at every reading); the old bytes
    // stay when it cannot be read.
    bool Reload();

private:
    explicit HeldFile(std::string szPath) : szPath_(std::move(szPath)) {}
    std::string szPath_;
    std::vector<uint8_t> ab_;
};

// The file the binary window shows for the path: the file on disk, or held whole when
// the system gives it no length. Null with the reason in sErrorOut.
std::unique_ptr<OffsetFile> OpenBinaryDocument(const std::string &sPath, std::string &sErrorOut);
// Takes the file's length anew (a held file is read again); false when it can no
// longer be asked.
bool RefreshBinaryFile(OffsetFile &file);

// Answers a block request from the whole file as long as it is now (see
// ServeDumpBlock). FALSE with no block when nothing can be read there; a block served
// goes back with FreeDumpBlock.
bool ServeBinaryBlock(OffsetFile &file, HDB &hdb);
