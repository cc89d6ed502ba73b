// The free memory the status line shows: the system's available memory (MemAvailable
// of /proc/meminfo) plus the free space inside the program's own heap.
#include <malloc.h>

#include <cstdio>
#include <cstring>

#include "app/status.h"

namespace {

uint64_t AvailableSystemMemory()
{
    std::FILE *pf = std::fopen("/proc/meminfo", "r");
    if (!pf)
        return 0;
    uint64_t cb = 0;
    char szLine[128];
    while (std::fgets(szLine, sizeof szLine, pf)) {
        unsigned long long ullKb = 0;
        if (std::sscanf(szLine, "MemAvailable: %llu kB", &ullKb) == 1) {
            cb = static_cast<uint64_t>(ullKb) * 1024;
            break;
        }
    }
    std::fclose(pf);
    return cb;
}

}  // namespace

uint64_t QueryFreeMemory()
{
    const struct mallinfo2 mi = mallinfo2();
    return AvailableSystemMemory() + mi.fordblks;
}
