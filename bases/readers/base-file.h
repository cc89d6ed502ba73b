// The base readers' view of the file layer: a base file is a file read at offsets,
// and a folder finds a base's files without regard to letter case.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/support/file-find.h"
#include "kw-text/support/offset-file.h"

// A base file: a file read at offsets, never written.
using BaseFile = OffsetFile;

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
