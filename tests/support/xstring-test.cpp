// The checked string routines: each refuses every named null pointer with its own text,
// and otherwise behaves as the run-time routine (ASCII-only case folding).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "kw-text/support/aux-util.h"
#include "kw-text/support/xstring.h"

namespace {

struct NullCase {
    const char *pszWhat;
    std::function<void()> call;
};

// Every routine with each of its pointers null in turn (the others valid).
std::vector<NullCase> NullCases()
{
    static char sz[16] = "abc";
    static const char *const pszNull = nullptr;
    static char *const pchNull = nullptr;
    const char *M = "mod";
    return {
        {"x_strlen: psz", [=] { x_strlen(M, 1, pszNull); }},
        {"x_strcpy: psz1", [=] { x_strcpy(M, 1, pchNull, "a"); }},
        {"x_strcpy: psz2", [=] { x_strcpy(M, 1, sz, pszNull); }},
        {"x_strncpy: psz1", [=] { x_strncpy(M, 1, pchNull, "a", 1); }},
        {"x_strncpy: psz2", [=] { x_strncpy(M, 1, sz, pszNull, 1); }},
        {"x_strcat: psz1", [=] { x_strcat(M, 1, pchNull, "a"); }},
        {"x_strcat: psz2", [=] { x_strcat(M, 1, sz, pszNull); }},
        {"x_strncat: psz1", [=] { x_strncat(M, 1, pchNull, "a", 1); }},
        {"x_strncat: psz2", [=] { x_strncat(M, 1, sz, pszNull, 1); }},
        {"x_strcmp: psz1", [=] { x_strcmp(M, 1, pszNull, "a"); }},
        {"x_strcmp: psz2", [=] { x_strcmp(M, 1, "a", pszNull); }},
        {"x_stricmp: psz1", [=] { x_stricmp(M, 1, pszNull, "a"); }},
        {"x_stricmp: psz2", [=] { x_stricmp(M, 1, "a", pszNull); }},
        {"x_strlwr: psz", [=] { x_strlwr(M, 1, pchNull); }},
        {"x_strupr: psz", [=] { x_strupr(M, 1, pchNull); }},
        {"x_strchr: psz", [=] { x_strchr(M, 1, pszNull, 'a'); }},
        {"x_strrchr: psz", [=] { x_strrchr(M, 1, pszNull, 'a'); }},
        {"x_strstr: psz1", [=] { x_strstr(M, 1, pszNull, "a"); }},
        {"x_strstr: psz2", [=] { x_strstr(M, 1, "a", pszNull); }},
        {"x_strtok: psz1", [=] { x_strtok(M, 1, pchNull, " "); }},  // no continuing
        {"x_strtok: psz2", [=] { x_strtok(M, 1, sz, pszNull); }},
        {"x_memchr: p", [=] { x_memchr(M, 1, static_cast<const void *>(nullptr), 0, 1); }},
        {"x_memset: p", [=] { x_memset(M, 1, nullptr, 0, 1); }},
        {"x_memcmp: p1", [=] { x_memcmp(M, 1, nullptr, sz, 1); }},
        {"x_memcmp: p2", [=] { x_memcmp(M, 1, sz, nullptr, 1); }},
        {"x_memicmp: p1", [=] { x_memicmp(M, 1, nullptr, sz, 1); }},
        {"x_memicmp: p2", [=] { x_memicmp(M, 1, sz, nullptr, 1); }},
        {"x_memcpy: p1", [=] { x_memcpy(M, 1, nullptr, sz, 1); }},
        {"x_memcpy: p2", [=] { x_memcpy(M, 1, sz, nullptr, 1); }},
        {"x_memmove: p1", [=] { x_memmove(M, 1, nullptr, sz, 1); }},
        {"x_memmove: p2", [=] { x_memmove(M, 1, sz, nullptr, 1); }},
    };
}

TEST(CheckedStrings, NullPointerReportsCallerAndArgumentAndExitsWith1)
{
    // Month, day, year, then the time, as the compiler gives them.
    const std::string strStamp = "[A-Z][a-z][a-z] [ 123][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-6][0-9]";
    EXPECT_EXIT(
        x_strcpy("orx-util", 4000000000u, static_cast<char *>(nullptr), "a"), ::testing::ExitedWithCode(1),
        ::testing::MatchesRegex("\norx-util\\(4000000000\\): x_strcpy: psz1 == NULL in build " + strStamp + "\a\n"));
    for (const NullCase &c : NullCases())
        EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(1),
                    ::testing::HasSubstr(std::string("\nmod(1): ") + c.pszWhat + " == NULL in build "))
            << c.pszWhat;
}

void RestoreScreen() { std::fputs("[restore]", stderr); }

// The report must come after the terminal is put back, or leaving the alternate screen
// takes it away before the user reads it.
TEST(CheckedStrings, NullPointerIsReportedAfterTheScreenIsRestored)
{
    EXPECT_EXIT(
        {
            setvbuf(stderr, nullptr, _IONBF, 0);
            AuxSetFatalCallbacks(RestoreScreen, nullptr);
            x_strlen("mod", 3, nullptr);
        },
        ::testing::ExitedWithCode(1), ::testing::StartsWith("[restore]\nmod(3): x_strlen: psz == NULL"));
}

// Each returns its destination; strncpy pads with zeros up to n and adds no terminator
// when the source is as long as n or longer.
TEST(CheckedStrings, CopyAndAppendResultsAndTruncation)
{
    const char *M = "mod";
    char ach[8];
    std::memset(ach, '#', sizeof ach);
    EXPECT_EQ(x_strncpy(M, 1, ach, "abcdef", 3), ach);
    EXPECT_EQ(std::string(ach, sizeof ach), "abc#####") << "no terminator after a cut";
    EXPECT_EQ(x_strncpy(M, 1, ach, "xyz", 3), ach);
    EXPECT_EQ(std::string(ach, sizeof ach), "xyz#####") << "exactly n: still none";
    EXPECT_EQ(x_strncpy(M, 1, ach, "q", 4), ach);
    EXPECT_EQ(std::string(ach, sizeof ach), std::string("q\0\0\0####", 8));

    char sz[16] = "ab";
    EXPECT_EQ(x_strcat(M, 1, sz, "cd"), sz);
    EXPECT_EQ(x_strncat(M, 1, sz, "efgh", 2), sz);
    EXPECT_STREQ(sz, "abcdef") << "strncat always terminates";
    EXPECT_EQ(x_strncat(M, 1, sz, "", 5), sz);
    EXPECT_STREQ(sz, "abcdef");
}

TEST(CheckedStrings, BehaveAsTheRunTimeRoutines)
{
    const char *M = "mod";
    char sz[32];
    EXPECT_EQ(x_strcpy(M, 1, sz, "Hello"), sz);
    EXPECT_EQ(x_strlen(M, 1, sz), 5u);
    x_strcat(M, 1, sz, ", world");
    x_strncat(M, 1, sz, "!!!", 1);
    EXPECT_STREQ(sz, "Hello, world!");
    EXPECT_EQ(x_strchr(M, 1, sz, 'o'), sz + 4);
    EXPECT_EQ(x_strrchr(M, 1, sz, 'o'), sz + 8);
    EXPECT_EQ(x_strstr(M, 1, sz, "world"), sz + 7);
    EXPECT_EQ(x_strchr(M, 1, sz, 'z'), nullptr);
    EXPECT_STREQ(x_strupr(M, 1, sz), "HELLO, WORLD!");
    EXPECT_STREQ(x_strlwr(M, 1, sz), "hello, world!");

    EXPECT_EQ(x_stricmp(M, 1, "JAM Base", "jam base"), 0);
    EXPECT_LT(x_stricmp(M, 1, "abc", "ABD"), 0);
    EXPECT_LT(x_stricmp(M, 1, "ab", "ABC"), 0);
    EXPECT_LT(x_stricmp(M, 1, "_", "A"), 0);  // letters compare as lower case: '_' < 'a'
    // Only ASCII folds: the Cyrillic letters of the code page stay apart.
    EXPECT_NE(x_stricmp(M, 1, "\xA0", "\x80"), 0);
    char szCyr[] = "\xA0z";
    EXPECT_STREQ(x_strupr(M, 1, szCyr), "\xA0Z");
    EXPECT_EQ(x_memicmp(M, 1, "AB\0x", "ab\0y", 3), 0);  // zero bytes do not stop it
    EXPECT_NE(x_memicmp(M, 1, "AB\0x", "ab\0y", 4), 0);
    EXPECT_LT(x_strcmp(M, 1, "A", "a"), 0);

    char szTok[] = "  one two";
    EXPECT_STREQ(x_strtok(M, 1, szTok, " "), "one");
    x_memset(M, 1, sz, 'x', 3);
    sz[3] = 'y';
    x_memmove(M, 1, sz + 1, sz, 4);  // overlapping
    EXPECT_EQ(std::string(sz, 5), "xxxxy");
    x_memcpy(M, 1, sz, "abc", 4);
    EXPECT_EQ(x_memchr(M, 1, static_cast<const void *>(sz), 'c', 3), sz + 2);
    EXPECT_EQ(x_memcmp(M, 1, sz, "abc", 4), 0);
    x_strncpy(M, 1, sz, "xy", 5);
    EXPECT_EQ(x_memcmp(M, 1, sz, "xy\0\0\0", 5), 0);
}

}  // namespace
