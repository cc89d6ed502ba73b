// The checked string and memory routines: a null pointer is reported with the caller's
// module and line and the build's date, and ends the program.
#include "kw-text/support/xstring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kw-text/support/aux-util.h"

namespace {

// "Sep 16 1999 07:02:01": the moment this file was built.
constexpr const char kBuildStamp[] = __DATE__ " " __TIME__;

// Reports a null pointer and ends the program without returning. Check comes here on the first
// null pointer it meets, and the routines below call Check for their pointers before they touch
// any memory, so the run-time routine behind the failing call has not run and nothing has been
// half copied. The caller's module and line are passed down unchanged from the call site and are
// used for nothing but this message.
[[noreturn]] void NullArgument(const char *pszModule, uint32_t ulLine, const char *pszWhat)
{
    // Leaving the alternate screen afterwards would take the report away with it.
    AuxRestoreScreen();
    // The module name is the one argument not checked beforehand, so a null one is printed as
    // empty text; %s must not be given a null pointer.
    std::fprintf(stderr, "\n%s(%lu): %s == NULL in build %s\a\n", pszModule ? pszModule : "",
                 static_cast<unsigned long>(ulLine), pszWhat, kBuildStamp);
    std::fflush(stderr);
    // std::exit still runs atexit functions and the destructors of static objects, so those must
    // cope with a caller that stopped in the middle of its work.
    std::exit(1);
}

// Every routine names its pointers in the order of its arguments.
inline void Check(const char *pszModule, uint32_t ulLine, const void *p, const char *pszWhat)
{
    if (!p)
        NullArgument(pszModule, ulLine, pszWhat);
}

// The run-time library's case conversion: ASCII letters only, whatever the locale.
constexpr unsigned char AsciiLower(unsigned char ch)
{
    // Bytes from 0x80 up pass through unchanged, so accented letters of a code page keep their
    // case.
    return ch >= 'A' && ch <= 'Z' ? static_cast<unsigned char>(ch - 'A' + 'a') : ch;
}

constexpr unsigned char AsciiUpper(unsigned char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<unsigned char>(ch - 'a' + 'A') : ch;
}

// Compares lower-cased bytes; stops at a zero byte when fStopAtZero.
int CompareAsciiNoCase(const unsigned char *pb1, const unsigned char *pb2, size_t n, bool fStopAtZero)
{
    for (size_t i = 0; i < n; ++i) {
        // The bytes are unsigned, so 0x80 and above sort after ASCII, as strcmp sorts them.
        const int i1 = AsciiLower(pb1[i]);
        const int i2 = AsciiLower(pb2[i]);
        // The sign shows the order after lowering. 'Z' against '_' gives 122 - 95 = 27, so the
        // letter sorts after the underscore; comparing in upper case would turn that round.
        if (i1 != i2)
            return i1 - i2;
        // Both bytes are equal at this point, so one test covers both strings. If only one string
        // had ended, the difference above would have returned already: "ab" against "abc" gives 0
        // - 99.
        if (fStopAtZero && i1 == 0)
            return 0;
    }
    return 0;
}

}  // namespace

size_t x_strlen(const char *pszModule, uint32_t ulLine, const char *psz)
{
    Check(pszModule, ulLine, psz, "x_strlen: psz");
    return std::strlen(psz);
}

char *x_strcpy(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2)
{
    Check(pszModule, ulLine, psz1, "x_strcpy: psz1");
    Check(pszModule, ulLine, psz2, "x_strcpy: psz2");
    return std::strcpy(psz1, psz2);
}

// As strncpy does, fills the rest of n with zero bytes when psz2 is short, and writes no
// terminator when psz2 has n or more characters. The caller must then add one.
char *x_strncpy(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2, size_t n)
{
    Check(pszModule, ulLine, psz1, "x_strncpy: psz1");
    Check(pszModule, ulLine, psz2, "x_strncpy: psz2");
    return std::strncpy(psz1, psz2, n);
}

char *x_strcat(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2)
{
    Check(pszModule, ulLine, psz1, "x_strcat: psz1");
    Check(pszModule, ulLine, psz2, "x_strcat: psz2");
    return std::strcat(psz1, psz2);
}

// Here n limits the characters taken from psz2, not the size of psz1; a terminator follows them,
// so psz1 needs room for its own text plus n + 1 bytes.
char *x_strncat(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2, size_t n)
{
    Check(pszModule, ulLine, psz1, "x_strncat: psz1");
    Check(pszModule, ulLine, psz2, "x_strncat: psz2");
    return std::strncat(psz1, psz2, n);
}

int x_strcmp(const char *pszModule, uint32_t ulLine, const char *psz1, const char *psz2)
{
    Check(pszModule, ulLine, psz1, "x_strcmp: psz1");
    Check(pszModule, ulLine, psz2, "x_strcmp: psz2");
    return std::strcmp(psz1, psz2);
}

int x_stricmp(const char *pszModule, uint32_t ulLine, const char *psz1, const char *psz2)
{
    Check(pszModule, ulLine, psz1, "x_stricmp: psz1");
    Check(pszModule, ulLine, psz2, "x_stricmp: psz2");
    // SIZE_MAX leaves the zero byte as the only end, so both strings must be terminated.
    return CompareAsciiNoCase(reinterpret_cast<const unsigned char *>(psz1),
                              reinterpret_cast<const unsigned char *>(psz2), SIZE_MAX, true);
}

char *x_strlwr(const char *pszModule, uint32_t ulLine, char *psz)
{
    Check(pszModule, ulLine, psz, "x_strlwr: psz");
    // Changes the caller's buffer in place, so psz must not point to a string literal.
    for (char *pch = psz; *pch; ++pch)
        *pch = static_cast<char>(AsciiLower(static_cast<unsigned char>(*pch)));
    return psz;
}

char *x_strupr(const char *pszModule, uint32_t ulLine, char *psz)
{
    Check(pszModule, ulLine, psz, "x_strupr: psz");
    for (char *pch = psz; *pch; ++pch)
        *pch = static_cast<char>(AsciiUpper(static_cast<unsigned char>(*pch)));
    return psz;
}

// The const and non-const forms exist so that the result is as writable as the string passed in.
// Searching for 0 finds the terminator, not null.
const char *x_strchr(const char *pszModule, uint32_t ulLine, const char *psz, int ch)
{
    Check(pszModule, ulLine, psz, "x_strchr: psz");
    return std::strchr(psz, ch);
}

char *x_strchr(const char *pszModule, uint32_t ulLine, char *psz, int ch)
{
    Check(pszModule, ulLine, psz, "x_strchr: psz");
    return std::strchr(psz, ch);
}

const char *x_strrchr(const char *pszModule, uint32_t ulLine, const char *psz, int ch)
{
    Check(pszModule, ulLine, psz, "x_strrchr: psz");
    return std::strrchr(psz, ch);
}

char *x_strrchr(const char *pszModule, uint32_t ulLine, char *psz, int ch)
{
    Check(pszModule, ulLine, psz, "x_strrchr: psz");
    return std::strrchr(psz, ch);
}

const char *x_strstr(const char *pszModule, uint32_t ulLine, const char *psz1, const char *psz2)
{
    Check(pszModule, ulLine, psz1, "x_strstr: psz1");
    Check(pszModule, ulLine, psz2, "x_strstr: psz2");
    return std::strstr(psz1, psz2);
}

char *x_strstr(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2)
{
    Check(pszModule, ulLine, psz1, "x_strstr: psz1");
    Check(pszModule, ulLine, psz2, "x_strstr: psz2");
    return std::strstr(psz1, psz2);
}

char *x_strtok(const char *pszModule, uint32_t ulLine, char *psz1, const char *psz2)
{
    Check(pszModule, ulLine, psz1, "x_strtok: psz1");
    Check(pszModule, ulLine, psz2, "x_strtok: psz2");
    // No tokenisation is ever continued, so the position is not kept between calls.
    char *pszRest = nullptr;
    // Leading delimiters are skipped, so the result need not equal psz1. With "," as the
    // delimiter, ",a,b" returns a pointer to "a" and the second comma becomes a zero byte; a text
    // of delimiters alone returns null.
    return strtok_r(psz1, psz2, &pszRest);
}

const void *x_memchr(const char *pszModule, uint32_t ulLine, const void *p, int ch, size_t n)
{
    Check(pszModule, ulLine, p, "x_memchr: p");
    return std::memchr(p, ch, n);
}

void *x_memchr(const char *pszModule, uint32_t ulLine, void *p, int ch, size_t n)
{
    Check(pszModule, ulLine, p, "x_memchr: p");
    return std::memchr(p, ch, n);
}

void *x_memset(const char *pszModule, uint32_t ulLine, void *p, int ch, size_t n)
{
    Check(pszModule, ulLine, p, "x_memset: p");
    return std::memset(p, ch, n);
}

int x_memcmp(const char *pszModule, uint32_t ulLine, const void *p1, const void *p2, size_t n)
{
    Check(pszModule, ulLine, p1, "x_memcmp: p1");
    Check(pszModule, ulLine, p2, "x_memcmp: p2");
    return std::memcmp(p1, p2, n);
}

// Zero bytes are compared like any others and do not end the comparison, so exactly n bytes must
// be readable on both sides unless a difference comes first.
int x_memicmp(const char *pszModule, uint32_t ulLine, const void *p1, const void *p2, size_t n)
{
    Check(pszModule, ulLine, p1, "x_memicmp: p1");
    Check(pszModule, ulLine, p2, "x_memicmp: p2");
    return CompareAsciiNoCase(static_cast<const unsigned char *>(p1), static_cast<const unsigned char *>(p2), n, false);
}

// Null is refused even when n is 0, so a caller with an empty block that has no storage must skip
// the call. The blocks must not overlap; x_memmove is the one for that.
void *x_memcpy(const char *pszModule, uint32_t ulLine, void *p1, const void *p2, size_t n)
{
    Check(pszModule, ulLine, p1, "x_memcpy: p1");
    Check(pszModule, ulLine, p2, "x_memcpy: p2");
    return std::memcpy(p1, p2, n);
}

void *x_memmove(const char *pszModule, uint32_t ulLine, void *p1, const void *p2, size_t n)
{
    Check(pszModule, ulLine, p1, "x_memmove: p1");
    Check(pszModule, ulLine, p2, "x_memmove: p2");
    return std::memmove(p1, p2, n);
}
