// What the text file layer's own files share beyond their names: failures, stamps and
// the checksum of an open file.
#pragma once

#include <sys/stat.h>

#include <cstdint>

#include "tools/text-file.h"

FileOutcome Failure(const char *pszMessage, int iErrno);
// A directory, FIFO or device where a regular file was wanted.
FileOutcome NotRegular();
FileStamp StampOf(const struct stat &st);
// The checksum of the whole file open at fd (read from its start); false on a read error.
bool ChecksumOfFd(int fd, uint64_t &ullSum);
