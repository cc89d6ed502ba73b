// The one list container of the toolkit: a doubly linked list of elements addressed
// by position from 0 (-1 is the last). A list is the pointer to its first element.
#pragma once

#include <cstdint>

// Every element begins with its two links; the caller's data follow. A record kept in
// a list derives from LE, and is created with LstCreateElement(sizeof(record)).
struct LE {
    LE *plePrev;
    LE *pleNext;
};
using PLE = LE *;

// A new zero-filled element of cb bytes; null when cb is smaller than the links or
// memory is short.
PLE LstCreateElement(uint16_t cb);
// Frees an element that is not in a list (null is allowed).
void LstDestroyElement(PLE ple);
// Positions and counts are 16-bit, as the messages that carry them (a list box's item
// index and count), so a list holds at most this many elements: positions 0-32766.
inline constexpr int16_t kLstMaxElements = INT16_MAX;

// The position the element now stands at, or -1 when that position does not exist or
// the list is full (kLstMaxElements); a refused insertion changes nothing.
int16_t LstInsertElement(PLE *ppleList, PLE ple, int16_t sPos);
// The removed element with both links cleared (not freed), or null.
PLE LstRemoveElement(PLE *ppleList, int16_t sPos);
PLE LstQueryElement(PLE pleList, int16_t sPos);
int16_t LstQueryElementIndex(PLE pleList, PLE ple);
int16_t LstQueryElementCount(PLE pleList);
