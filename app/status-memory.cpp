// The free memory the status line shows: the system's available memory (MemAvailable
// of /proc/meminfo) plus the free space inside the program's own heap.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/status.h"

namespace {

uint64_t AvailableSystemMemory()
{
    std::ifstream in("/proc/meminfo");
    std::string szLine;
    while (std::getline(in, szLine)) {
        unsigned long long ullKb = 0;
        if (std::sscanf(szLine.c_str(), "MemAvailable: %llu kB", &ullKb) == 1)
            return static_cast<uint64_t>(ullKb) * 1024;
    }
    return 0;
}

}  // namespace

uint64_t QueryFreeMemory()
{
    const struct mallinfo2 mi = mallinfo2();
    return AvailableSystemMemory() + mi.fordblks;
}
