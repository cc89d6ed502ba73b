// Descriptors and writes: an owning file descriptor, and the one routine that writes a
// whole buffer to a descriptor, with one policy for interrupted and full writes.
#pragma once

#include <cstddef>
#include <string_view>

// Owns a file descriptor and closes it when it goes; -1 holds none.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd &&other) noexcept : fd_(other.Release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Hands the descriptor over without closing it.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes the descriptor held (if any) and holds fd instead.
    void Reset(int fd = -1);

private:
    int fd_ = -1;
};

// Writes every byte or fails. An interrupted write is repeated at once; a descriptor
// that cannot take more now (EAGAIN) is waited for, 100 ms at a time; any other error,
// or a write of nothing, fails. Only write and poll are called, so the crash handlers
// use it too.
bool WriteAll(int fd, const char *pch, std::size_t cb);
inline bool WriteAll(int fd, std::string_view sz) { return WriteAll(fd, sz.data(), sz.size()); }
