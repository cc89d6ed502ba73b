// Base files on disk (read through one cached block, so walks that step through a file
// cost few system calls) and in memory.
#include "bases/readers/base-file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool EqualNoCase(std::string_view a, std::string_view b)
{
    auto lower = [](char ch) { return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

namespace {

// Reads go through one aligned block; a read larger than the block goes straight to
// the file.
class DiskBaseFile final : public BaseFile {
public:
    DiskBaseFile(int fd, std::string path, uint64_t cb) : fd_(fd), path_(std::move(path)), cb_(cb) {}
    ~DiskBaseFile() override { ::close(fd_); }
    DiskBaseFile(const DiskBaseFile &) = delete;
    DiskBaseFile &operator=(const DiskBaseFile &) = delete;

    const std::string &Path() const override { return path_; }
    uint64_t Size() const override { return cb_; }
    uint64_t SizeNow() const override
    {
        struct stat st {};
        return ::fstat(fd_, &st) == 0 ? uint64_t(st.st_size) : 0;
    }
    size_t ReadAt(uint64_t off, std::span<uint8_t> ab) override
    {
        if (off >= cb_)
            return 0;
        const size_t cbWant = size_t(std::min<uint64_t>(ab.size(), cb_ - off));
        if (cbWant > kBlock)
            return ReadFile(off, ab.first(cbWant));
        if (off < offBlock_ || off + cbWant > offBlock_ + block_.size()) {
            offBlock_ = off & ~uint64_t(kAlign - 1);
            block_.resize(kBlock + kAlign);
            block_.resize(ReadFile(offBlock_, block_));
        }
        // The block starts at or before off; it ends short only where the file did.
        const uint64_t offBlockEnd = offBlock_ + block_.size();
        const size_t cbHave = off < offBlockEnd ? size_t(std::min<uint64_t>(cbWant, offBlockEnd - off)) : 0;
        std::copy_n(block_.begin() + ptrdiff_t(off - offBlock_), cbHave, ab.begin());
        return cbHave;
    }

private:
    static constexpr size_t kBlock = 64 * 1024;
    static constexpr size_t kAlign = 4096;

    size_t ReadFile(uint64_t off, std::span<uint8_t> ab) const
    {
        size_t cbDone = 0;
        while (cbDone < ab.size()) {
            const ssize_t cb = ::pread(fd_, ab.data() + cbDone, ab.size() - cbDone, off_t(off + cbDone));
            if (cb < 0 && errno == EINTR)
                continue;
            if (cb <= 0)
                break;
            cbDone += size_t(cb);
        }
        return cbDone;
    }

    int fd_;
    std::string path_;
    uint64_t cb_;
    std::vector<uint8_t> block_;
    uint64_t offBlock_ = 0;
};

class MemoryBaseFile final : public BaseFile {
public:
    MemoryBaseFile(std::string path, const std::vector<uint8_t> &ab) : path_(std::move(path)), ab_(ab) {}
    const std::string &Path() const override { return path_; }
    uint64_t Size() const override { return ab_.size(); }
    uint64_t SizeNow() const override { return ab_.size(); }
    size_t ReadAt(uint64_t off, std::span<uint8_t> ab) override
    {
        if (off >= ab_.size())
            return 0;
        const size_t cb = size_t(std::min<uint64_t>(ab.size(), ab_.size() - off));
        std::copy_n(ab_.begin() + ptrdiff_t(off), cb, ab.begin());
        return cb;
    }

private:
    std::string path_;
    const std::vector<uint8_t> &ab_;
};

}  // namespace

std::optional<std::string> DiskBaseDir::Find(std::string_view name)
{
    const std::string exact = dir_ + std::string(name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return exact;
    DIR *pdir = ::opendir(dir_.empty() ? "." : dir_.c_str());
    if (!pdir)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent *pent = ::readdir(pdir)) {
        if (EqualNoCase(pent->d_name, name)) {
            const std::string path = dir_ + pent->d_name;
            if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                found = path;
                break;
            }
        }
    }
    ::closedir(pdir);
    return found;
}

std::unique_ptr<BaseFile> DiskBaseDir::Open(std::string_view name)
{
    const auto path = Find(name);
    if (!path)
        return nullptr;
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<DiskBaseFile>(fd, *path, uint64_t(st.st_size));
}

const MemoryBaseDir::Files::value_type *MemoryBaseDir::Lookup(std::string_view name) const
{
    // An exact match wins over one in another case.
    if (const auto it = files_.find(std::string(name)); it != files_.end())
        return &*it;
    for (const auto &entry : files_)
        if (EqualNoCase(entry.first, name))
            return &entry;
    return nullptr;
}

std::optional<std::string> MemoryBaseDir::Find(std::string_view name)
{
    if (const auto *pentry = Lookup(name))
        return pentry->first;
    return std::nullopt;
}

std::unique_ptr<BaseFile> MemoryBaseDir::Open(std::string_view name)
{
    if (const auto *pentry = Lookup(name))
        return std::make_unique<MemoryBaseFile>(pentry->first, pentry->second);
    return nullptr;
}
