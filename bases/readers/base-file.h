// The thin file layer under the base readers: a base file read at offsets (never
// written), and a folder that finds a base's files without regard to letter case.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class BaseFile {
public:
    virtual ~BaseFile() = default;
    // The path as the file is named on disk.
    virtual const std::string &Path() const = 0;
    // The length when the file was opened; reads never go past it, so a file that
    // grows while it is read cannot lead a walk on.
    virtual uint64_t Size() const = 0;
    // The length now, to see whether the file changed while it was read.
    virtual uint64_t SizeNow() const = 0;
    // Reads up to ab.size() bytes at off; the count read (short at the end or on an
    // error, never past Size()).
    virtual size_t ReadAt(uint64_t off, std::span<uint8_t> ab) = 0;

    // Exactly ab.size() bytes at off, or false.
    bool ReadExact(uint64_t off, std::span<uint8_t> ab) { return ReadAt(off, ab) == ab.size(); }
};

// The files of one folder, looked up by name without regard to case.
class BaseDir {
public:
    virtual ~BaseDir() = default;
    // The named file opened for reading, or null when it is missing or cannot be opened.
    virtual std::unique_ptr<BaseFile> Open(std::string_view name) = 0;
    // The path of the named file as it is on disk, or nothing when it is missing.
    virtual std::optional<std::string> Find(std::string_view name) = 0;
};

// A folder on disk. Files are opened read-only.
class DiskBaseDir final : public BaseDir {
public:
    explicit DiskBaseDir(std::string dir) : dir_(std::move(dir)) {}
    std::unique_ptr<BaseFile> Open(std::string_view name) override;
    std::optional<std::string> Find(std::string_view name) override;

private:
    std::string dir_;  // empty for the current folder, else ending in '/'
};

// A folder held in memory, for tests and the fuzz targets.
class MemoryBaseDir final : public BaseDir {
public:
    using Files = std::map<std::string, std::vector<uint8_t>>;
    explicit MemoryBaseDir(Files files) : files_(std::move(files)) {}
    std::unique_ptr<BaseFile> Open(std::string_view name) override;
    std::optional<std::string> Find(std::string_view name) override;

private:
    const Files::value_type *Lookup(std::string_view name) const;
    Files files_;
};

bool EqualNoCase(std::string_view a, std::string_view b);
