// The list container: every operation walks the links from the first element.
#include "kw-text/support/list.h"

#include <cstdlib>

PLE LstCreateElement(uint16_t cb)
{
    if (cb < sizeof(LE))
        return nullptr;
    // calloc gives the zero-filled block whose links are both null, as insertion expects;
    // records derived from LE are plain data that live in this block.
    return static_cast<PLE>(std::calloc(1, cb));
}

void LstDestroyElement(PLE ple) { std::free(ple); }

namespace {

// Whether the list already holds kLstMaxElements; the walk stops there.
bool IsFull(PLE pleList)
{
    int16_t s = 0;
    for (; pleList && s < kLstMaxElements; pleList = pleList->pleNext)
        ++s;
    return s == kLstMaxElements;
}

}  // namespace

int16_t LstInsertElement(PLE *ppleList, PLE ple, int16_t sPos)
{
    if (!ppleList || !ple)
        return -1;
    // One more element would give it a position, or the list a count, that wraps.
    if (IsFull(*ppleList))
        return -1;
    PLE pleFirst = *ppleList;
    if (!pleFirst) {
        if (sPos != 0 && sPos != -1)
            return -1;
        ple->plePrev = ple->pleNext = nullptr;
        *ppleList = ple;
        return 0;
    }
    if (sPos == 0) {
        ple->plePrev = nullptr;
        ple->pleNext = pleFirst;
        pleFirst->plePrev = ple;
        *ppleList = ple;
        return 0;
    }
    PLE pleBefore = pleFirst;
    int16_t sIndex = 0;
    if (sPos == -1) {
        while (pleBefore->pleNext) {
            pleBefore = pleBefore->pleNext;
            ++sIndex;
        }
        sPos = static_cast<int16_t>(sIndex + 1);
    } else {
        if (sPos < 0)
            return -1;
        for (; sIndex < sPos - 1; ++sIndex) {
            pleBefore = pleBefore->pleNext;
            if (!pleBefore)
                return -1;
        }
    }
    ple->plePrev = pleBefore;
    ple->pleNext = pleBefore->pleNext;
    if (ple->pleNext)
        ple->pleNext->plePrev = ple;
    pleBefore->pleNext = ple;
    return sPos;
}

PLE LstQueryElement(PLE pleList, int16_t sPos)
{
    if (!pleList)
        return nullptr;
    if (sPos == -1) {
        while (pleList->pleNext)
            pleList = pleList->pleNext;
        return pleList;
    }
    if (sPos < 0)
        return nullptr;
    for (int16_t s = 0; pleList && s < sPos; ++s)
        pleList = pleList->pleNext;
    return pleList;
}

PLE LstRemoveElement(PLE *ppleList, int16_t sPos)
{
    if (!ppleList)
        return nullptr;
    PLE ple = LstQueryElement(*ppleList, sPos);
    if (!ple)
        return nullptr;
    if (ple->plePrev)
        ple->plePrev->pleNext = ple->pleNext;
    else
        *ppleList = ple->pleNext;
    if (ple->pleNext)
        ple->pleNext->plePrev = ple->plePrev;
    ple->plePrev = ple->pleNext = nullptr;
    return ple;
}

int16_t LstQueryElementIndex(PLE pleList, PLE ple)
{
    for (int16_t s = 0; pleList; pleList = pleList->pleNext, ++s)
        if (pleList == ple)
            return s;
    return -1;
}

int16_t LstQueryElementCount(PLE pleList)
{
    int16_t s = 0;
    for (; pleList; pleList = pleList->pleNext)
        ++s;
    return s;
}
