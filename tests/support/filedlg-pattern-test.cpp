// The file dialog's patterns: wildcard matching, folding paths, and what typing a
// name, a wildcard or a directory does to the dialog's state.
#include <gtest/gtest.h>

#include <string>

#include "kw-text/support/filedlg.h"
#include "support/filedlg-fixture.h"
#include "support/scoped-codepage.h"

namespace {

// Checks the dialog's pattern handling from the bottom up: matching one name, folding a path, then
// ApplyFileSpec, which reads typed text against a state and the disk. Its result tells what became
// of the state: Wildcard means a folder and masks to list, PlainFile means szDirectory +
// szFileSpec is the full path, and Invalid means nothing changed. Relative text starts from the
// directory the call before left in the state, so the order of calls within a test matters.
struct MatchCase {
    const char *pszSpec, *pszName;
    bool fMatch;
};

// A pattern must cover the whole name, and "?" takes exactly one character. Only a final ".*" may
// match nothing: in "read*.*" the first star takes "me" and the rest is empty, whereas ".txt"
// needs its dot, so "txt" fails.
constexpr MatchCase kMatches[] = {
    {"*.*", "readme", true},  // ".*" also takes names without a dot
    {"*.*", ".profile", true},
    {"*.*", "a.tar.gz", true},
    {"*.txt", "notes.TXT", true},  // case folded
    {"*.txt", "notes.txt.bak", false},
    {"*.txt", "txt", false},
    {"msg?.jhr", "MSG1.JHR", true},
    {"msg?.jhr", "msg12.jhr", false},
    {"*", "anything.at.all", true},
    {"a*b*c", "aXXbYYc", true},
    {"a*b*c", "aXXbYY", false},
    {"name", "name", true},
    {"name", "names", false},
    {"read*.*", "readme", true},
    {"", "x", false},
};

TEST(FileDlgSpec, MatchesWildcards)
{
    for (const MatchCase &c : kMatches)
        EXPECT_EQ(MatchFileSpec(c.pszSpec, c.pszName), c.fMatch) << c.pszSpec << " vs " << c.pszName;
}

TEST(FileDlgSpec, MatchFoldsThroughTheScreensCaseTable)
{
    const std::string szLower = "\xA0\xA1.txt";  // two Cyrillic lower-case letters in 866
    const std::string szUpper = "\x80\x81.TXT";
    {
        ScopedCodePage cp(CodePage::Cp866);
        EXPECT_TRUE(MatchFileSpec(szLower, szUpper));
    }
    ScopedCodePage cp(CodePage::Cp437);
    // In 437 these bytes are different accented letters, not two cases of the same one.
    EXPECT_FALSE(MatchFileSpec(szLower, szUpper));
}

TEST(FileDlgSpec, FoldsPaths)
{
    // A ".." above the root is dropped, and the result has no trailing slash unless it is the root
    // itself.
    const std::pair<const char *, const char *> kFolds[] = {
        {"/", "/"},         {"/a/b/../c", "/a/c"}, {"/a/./b/", "/a/b"}, {"/..", "/"},
        {"/../../x", "/x"}, {"\\a\\b\\..", "/a"},  {"//a//b", "/a/b"},  {"/a/b/c/../../..", "/"},
    };
    for (const auto &[pszIn, pszOut] : kFolds)
        EXPECT_EQ(FoldPath(pszIn), pszOut) << pszIn;
}

// Real folders are needed because the same text means a directory or a file depending on what
// exists on disk.
class ApplySpec : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.Mkdir("sub dir/deeper");
        dir.File("plain.txt");
        dir.File("sub dir/inner.txt");
        state.szDirectory = dir.Dir();
    }

    ScratchDir dir;
    FILEDLGSTATE state;
};

TEST_F(ApplySpec, EntersADirectoryByNameKeepingTheMasks)
{
    state.szNameMask = "*";
    state.szExtMask = ".txt";
    // The text holds no wildcard, but naming an existing folder gives the same kind. The spec is
    // rebuilt from the masks: "*" + ".txt" is "*.txt".
    EXPECT_EQ(ApplyFileSpec(state, "sub dir"), FileSpecKind::Wildcard);
    EXPECT_EQ(state.szDirectory, dir.Dir("sub dir"));
    EXPECT_EQ(state.szFileSpec, "*.txt");
    EXPECT_EQ(state.szExtMask, ".txt");

    EXPECT_EQ(ApplyFileSpec(state, "..\\sub dir\\deeper"), FileSpecKind::Wildcard);  // backslashes too
    EXPECT_EQ(state.szDirectory, dir.Dir("sub dir/deeper"));
    EXPECT_EQ(ApplyFileSpec(state, ".."), FileSpecKind::Wildcard);
    EXPECT_EQ(state.szDirectory, dir.Dir("sub dir"));
}

TEST_F(ApplySpec, AWildcardChangesTheMasks)
{
    EXPECT_EQ(ApplyFileSpec(state, "*.TXT"), FileSpecKind::Wildcard);
    EXPECT_EQ(state.szNameMask, "*");
    EXPECT_EQ(state.szExtMask, ".TXT");  // kept as typed: names here have case
    EXPECT_EQ(state.szFileSpec, "*.TXT");
    EXPECT_EQ(state.szDirectory, dir.Dir());

    // The folder part is entered and the rest becomes the masks. "in*" has no dot, so the old
    // extension mask is cleared, not kept.
    EXPECT_EQ(ApplyFileSpec(state, "sub dir/in*"), FileSpecKind::Wildcard);
    EXPECT_EQ(state.szNameMask, "in*");
    EXPECT_EQ(state.szExtMask, "");
    EXPECT_EQ(state.szDirectory, dir.Dir("sub dir"));

    EXPECT_EQ(ApplyFileSpec(state, ""), FileSpecKind::Wildcard);  // empty: the masks again
    EXPECT_EQ(state.szFileSpec, "in*");
}

TEST_F(ApplySpec, APlainNameIsAFileEvenWithBlanksOrGone)
{
    EXPECT_EQ(ApplyFileSpec(state, "sub dir/inner.txt"), FileSpecKind::PlainFile);
    EXPECT_EQ(state.szDirectory + state.szFileSpec, dir.Dir("sub dir") + "inner.txt");
    // The full path leads back out of "sub dir". The file does not exist, and its blanks at both
    // ends and in the middle must survive.
    EXPECT_EQ(ApplyFileSpec(state, dir.Dir() + " two  blanks "), FileSpecKind::PlainFile);
    EXPECT_EQ(state.szFileSpec, " two  blanks ");
    EXPECT_EQ(ApplyFileSpec(state, "a:b:c"), FileSpecKind::PlainFile);  // colons are plain bytes here
}

TEST_F(ApplySpec, ParentOfTheRootIsTheRoot)
{
    EXPECT_EQ(ApplyFileSpec(state, "/.."), FileSpecKind::Wildcard);
    EXPECT_EQ(state.szDirectory, "/");
    // Starting from the root, going up must neither fail nor double the slash.
    EXPECT_EQ(ApplyFileSpec(state, ".."), FileSpecKind::Wildcard);
    EXPECT_EQ(state.szDirectory, "/");
}

TEST_F(ApplySpec, InvalidPatternsLeaveTheStateAlone)
{
    state.szFileSpec = "*.txt";
    const FILEDLGSTATE before = state;
    // In turn: a missing folder, a file used as a folder, two stars side by side, and a full path
    // through a missing folder. The strings are spelled std::string because the braced list needs
    // one type.
    for (const std::string &str :
         {std::string("no such dir/x"), std::string("plain.txt/x"), std::string("a**b"), dir.Dir() + "gone/*.*"}) {
        EXPECT_EQ(ApplyFileSpec(state, str), FileSpecKind::Invalid) << str;
        EXPECT_EQ(state.szDirectory, before.szDirectory);
        EXPECT_EQ(state.szFileSpec, before.szFileSpec);
        EXPECT_EQ(state.szNameMask, before.szNameMask);
    }
}

TEST_F(ApplySpec, APathOfFourThousandCharactersIsEntered)
{
    std::string szSub;
    // Each pass adds 201 characters, so the path ends between 4000 and 4200. A name of 200 stays
    // below the usual limit of 255 bytes for one path component.
    while (dir.Dir().size() + szSub.size() < 4000)
        szSub += std::string(200, 'd') + "/";
    dir.Mkdir(szSub);
    dir.File(szSub + "deep.txt");
    const std::string szDeep = dir.Dir(szSub);
    ASSERT_GE(szDeep.size(), 4000u);
    EXPECT_EQ(ApplyFileSpec(state, szDeep), FileSpecKind::Wildcard);
    EXPECT_EQ(state.szDirectory, szDeep);
    // A short name must still join onto the long directory without being cut.
    EXPECT_EQ(ApplyFileSpec(state, "deep.txt"), FileSpecKind::PlainFile);
    EXPECT_EQ(state.szDirectory + state.szFileSpec, szDeep + "deep.txt");
}

}  // namespace
