// Two ways of folding case live side by side in one program: the toolkit's, through
// the screen's code page (for names and input the user types), and the file layer's,
// ASCII only (for names on disk). Each must stay what it is wherever it is called
// from: with both under one name, the linker would keep only one of them for all
// callers. This program links the readers and the toolkit and calls both out of line.
#include <gtest/gtest.h>

#include "bases/readers/base-file.h"
#include "kw-text/support/chartab.h"
#include "kw-text/support/file-find.h"

namespace {

struct FoldCase {
    const char *psz1;
    const char *psz2;
    bool fScreen;  // equal through the code page
    bool fAscii;   // equal with ASCII folding
};
constexpr FoldCase kFolds[] = {
    {"ECHO.SQD", "echo.sqd", true, true},
    {"\xA0\xE0", "\x80\x90", true, false},  // Cyrillic small and capital letters
    {"a\xA0", "A\xA0", true, true},
    {"abc", "abcd", false, false},
};

TEST(CaseFolding, TheToolkitFoldsTheCodePageAndTheFileLayerAsciiOnly)
{
    // Called through pointers, so the calls are not folded into this file; the screen
    // shows code page 866 here.
    SetScreenCodePage(CodePage::Cp866);
    bool (*pfnScreen)(std::string_view, std::string_view) = EqualNoCase;
    bool (*pfnAscii)(std::string_view, std::string_view) = EqualNoCaseAscii;
    for (const FoldCase &c : kFolds) {
        EXPECT_EQ(pfnScreen(c.psz1, c.psz2), c.fScreen) << c.psz1;
        EXPECT_EQ(pfnAscii(c.psz1, c.psz2), c.fAscii) << c.psz1;
    }
    // A folder in memory finds its files by ASCII folding.
    MemoryBaseDir dir({{"\x80.SQD", {1}}});
    EXPECT_TRUE(dir.Find("\x80.sqd"));
    EXPECT_FALSE(dir.Find("\xA0.SQD"));
    SetScreenCodePage(CodePage::Cp437);
}

}  // namespace
