// Which window a file opens in: the base formats by name (any letter case, any
// directory), then the text test on the file's bytes, else the binary file window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "app/open-by-type.h"
#include "tests/core/resource-fixture.h"

namespace {

TEST(OpenByType, BaseFilesAreKnownByTheirNames)
{
    struct Case {
        const char *pszPath;
        DocOpener expected;
    };
    const Case aCases[] = {
        {"/bases/echo.SQD", DocOpener::Squish},
        {"/bases/echo.sqi", DocOpener::Squish},
        {"echo.Sql", DocOpener::Squish},
        {"/b/echo.sqb", DocOpener::Squish},
        {"/bases/net.JHR", DocOpener::Jam},
        {"net.jdt", DocOpener::Jam},
        {"C:\\bases\\net.jdx", DocOpener::Jam},
        {"/b/net.JLR", DocOpener::Jam},
        {"/hudson/MsgInfo.bbs", DocOpener::Hudson},
        {"/hudson/MSGHDR.BBS", DocOpener::Hudson},
        {"msgtxt.bbs", DocOpener::Hudson},
        {"/h/MsgIdx.bbs", DocOpener::Hudson},
        {"/h/msgtoidx.BBS", DocOpener::Hudson},
    };
    for (const Case &c : aCases)
        EXPECT_EQ(FileOpenerOf(c.pszPath), c.expected) << c.pszPath;
}

TEST(OpenByType, TheTextTestReadsTheBytes)
{
    const ScratchDir dir;
    struct Case {
        const char *pszName;
        std::string strBytes;
        DocOpener expected;
    };
    const Case aCases[] = {
        {"plain.txt", "hello\r\nworld\n", DocOpener::Text},
        {"controls.txt", std::string("tab\there\x0C\x1A\x7F\xFF"), DocOpener::Text},
        {"empty", "", DocOpener::Text},
        {"zero.bin", std::string(1, '\0'), DocOpener::Binary},
        {"late.bin", std::string(20000, 'a') + '\x08', DocOpener::Binary},
        // An extension that is not a base's: the contents decide.
        {"echo.sqx", "text\n", DocOpener::Text},
        {"MsgInfo.bak", std::string("\x01\x02", 2), DocOpener::Binary},
    };
    for (const Case &c : aCases)
        EXPECT_EQ(FileOpenerOf(dir.Write(c.pszName, Bytes(c.strBytes.begin(), c.strBytes.end())).c_str()), c.expected)
            << c.pszName;
    // A file that cannot be read goes to the binary window, which reports why.
    EXPECT_EQ(FileOpenerOf(dir.Path("missing").c_str()), DocOpener::Binary);
    EXPECT_EQ(FileOpenerOf(dir.Path("").c_str()), DocOpener::Binary);
    // A pipe or a device is not read (a pipe would wait for a writer, /dev/zero never
    // ends): the binary window refuses it.
    const std::string strFifo = dir.Path("pipe");
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    EXPECT_EQ(FileOpenerOf(strFifo.c_str()), DocOpener::Binary);
    EXPECT_EQ(FileOpenerOf("/dev/zero"), DocOpener::Binary);
}

// The file dialog's word for a file follows the same rules: the base names first, then
// the start of the contents; a pipe is not read.
TEST(OpenByType, TheKindTextNamesBasesTextAndBinary)
{
    const ScratchDir dir;
    EXPECT_EQ(FileKindText("/bases/echo.SQD"), "Squish base");
    EXPECT_EQ(FileKindText("/bases/net.jhr"), "JAM base");
    EXPECT_EQ(FileKindText("/hudson/MSGHDR.BBS"), "Hudson base");
    const std::string szText = "hello\n", szBinary("\x00\x01", 2);
    EXPECT_EQ(FileKindText(dir.Write("notes.txt", Bytes(szText.begin(), szText.end())).c_str()), "text");
    EXPECT_EQ(FileKindText(dir.Write("blob", Bytes(szBinary.begin(), szBinary.end())).c_str()), "binary");
    const std::string strFifo = dir.Path("pipe");
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    EXPECT_EQ(FileKindText(strFifo.c_str()), "binary");
}

// A registered opener receives the path; a kind without one gets the error box.
TEST(OpenByType, OpensThroughTheRegisteredOpener)
{
    const ScratchDir dir;
    const std::string strText = dir.Write("a.txt", Bytes{'h', 'i', '\n'});
    static std::string strOpened;
    strOpened.clear();
    RegisterDocOpener(DocOpener::Text, [](const char *path) {
        strOpened = path ? path : "(null)";
        return true;
    });
    EXPECT_TRUE(OpenFileByType(strText.c_str()));
    EXPECT_EQ(strOpened, strText);
    EXPECT_TRUE(OpenDocument(DocOpener::Text, nullptr));
    EXPECT_EQ(strOpened, "(null)");
    RegisterDocOpener(DocOpener::Text, nullptr);
    EXPECT_EQ(QueryDocOpener(DocOpener::Text), nullptr);
}

}  // namespace
