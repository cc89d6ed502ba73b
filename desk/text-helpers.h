// Small string and list helpers: blanks, padded copies, owned strings, lists of texts
// and a path's extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kw-text/support/kw-types.h"
#include "kw-text/support/list.h"

// Moves *ppsz past white space (0x09-0x0D and blanks); the first other character.
char SkipBlanks(char **ppsz);
// SkipBlanks, then cuts trailing white space off (never the first character); the
// first character, 0 for an empty or all-blank text.
char TrimBlanks(char **ppsz);
// The source into a target of cbTarget characters: a shorter source is padded with
// zeros, a longer one is cut to cbTarget characters without a terminator. The source's
// length (0 for null).
size_t CopyPadded(char *pchTarget, const char *pszSource, size_t cbTarget);
// *ppsz becomes an owned copy of pszNew (freed with ReplaceString(ppsz, nullptr));
// FALSE, with nothing changed, when memory is short.
BOOL ReplaceString(char **ppsz, const char *pszNew);

// A list element holding a text: its length, then the characters and a zero.
struct TEXTELEMENT : LE {
    uint16_t cch;
    char ach[1];
};
// A text element of cch characters (-1: up to the zero), put into the list at sPos
// when a list is given (0 first, -1 last); null when memory is short or the list
// refuses it.
TEXTELEMENT *NewTextElement(PLE *ppleList, const char *pch, int cch, int16_t sPos);
// Removes and frees the element at sPos; FALSE when there is none.
BOOL RemoveTextElement(PLE *ppleList, int16_t sPos);

// Gives a path the extension (with its dot) when it has none, or always with fForce;
// an empty path stays empty.
void ChangeExtension(std::string &strPath, const char *pszExt, BOOL fForce);
