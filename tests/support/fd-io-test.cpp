// The owning descriptor closes what it holds exactly once; the write-all routine
// delivers every byte through a descriptor that is full at times, and fails on one
// that can take nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "kw-text/support/fd-io.h"

namespace {

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

TEST(UniqueFd, ClosesOnceAndHandsOver)
{
    int afd[2];
    ASSERT_EQ(pipe(afd), 0);
    {
        UniqueFd fdRead(afd[0]);
        UniqueFd fdMoved(std::move(fdRead));
        EXPECT_FALSE(fdRead.Valid());
        EXPECT_EQ(fdMoved.Get(), afd[0]);
        UniqueFd fdWrite(afd[1]);
        EXPECT_EQ(fdWrite.Release(), afd[1]);
    }
    EXPECT_FALSE(IsOpen(afd[0]));
    EXPECT_TRUE(IsOpen(afd[1])) << "a released descriptor is not closed";
    close(afd[1]);
}

TEST(WriteAll, WaitsWhileTheDescriptorIsFullAndFailsWhenNothingCanBeWritten)
{
    int afd[2];
    ASSERT_EQ(pipe(afd), 0);
    UniqueFd fdRead(afd[0]);
    UniqueFd fdWrite(afd[1]);
    ASSERT_EQ(fcntl(fdWrite.Get(), F_SETFL, O_NONBLOCK), 0);

    // Far more than a pipe holds, so the writer meets EAGAIN until the reader drains.
    std::string sz(1 << 20, '\0');
    for (size_t i = 0; i < sz.size(); ++i)
        sz[i] = static_cast<char>('a' + i % 26);
    std::string szRead;
    std::thread reader([&] {
        char ach[4096];
        ssize_t cb;
        while ((cb = read(fdRead.Get(), ach, sizeof ach)) > 0)
            szRead.append(ach, static_cast<size_t>(cb));
    });
    const bool fWritten = WriteAll(fdWrite.Get(), sz);
    fdWrite.Reset();
    reader.join();
    EXPECT_TRUE(fWritten);
    EXPECT_EQ(szRead, sz);

    EXPECT_FALSE(WriteAll(-1, "x"));
}

}  // namespace
