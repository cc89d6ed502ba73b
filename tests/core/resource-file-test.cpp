// The resource file itself: where a load finds it, the record scan (first record wins,
// a short cb ends the records, truncation), executables, and WinLoadString's blocks.
#include <unistd.h>

#include <cstring>

#include "kw-text/core/resources/resource-scan.h"
#include "tests/core/resource-fixture.h"

namespace {

// Runs a test from inside a folder and goes back afterwards.
class CurrentDirScope {
public:
    explicit CurrentDirScope(const std::string &szDir)
    {
        char sz[4096];
        szOld_ = getcwd(sz, sizeof sz) ? sz : "/";
        EXPECT_EQ(chdir(szDir.c_str()), 0);
    }
    ~CurrentDirScope() { EXPECT_EQ(chdir(szOld_.c_str()), 0); }

private:
    std::string szOld_;
};

std::string LoadedString(const char *pszFile, uint16_t id, uint16_t cchMax = 256)
{
    char sz[256] = "untouched";
    const uint16_t cch = WinLoadString(pszFile, id, cchMax, sz);
    return cch == 0 && std::strcmp(sz, "untouched") == 0 ? "<none>" : std::string(sz);
}

Bytes TitleRecord(const std::string &szTitle) { return Record(RT_STRING, 1, StringBlock({szTitle})); }

// ---------------------------------------------------------------------------------

TEST(ResourceScan, FirstMatchingRecordWinsAndOthersAreSkipped)
{
    const Bytes abFile = Concat({
        Record(RT_MENU, 5, {1, 2, 3}),                                     // same id, other type
        Record(77, 5, {9, 9}),                                             // a type nobody knows
        Record(RT_STRING, 5, {0xA1}), Record(RT_STRING, 5, {0xA2, 0xA2}),  // the same type and id again
    });
    MemoryResourceStream stream(abFile);
    const Bytes abRecord = ScanResourceRecords(stream, false, RT_STRING, 5);
    EXPECT_EQ(abRecord, Record(RT_STRING, 5, {0xA1}));
}

TEST(ResourceScan, ShortCbEndsTheRecordsAndTruncationFails)
{
    struct Case {
        const char *pszWhat;
        Bytes abFile;
    };
    const Case aCases[] = {
        {"cb 7 ends the scan before a matching record",
         Concat({Record(RT_MENU, 1, {}, 7), Record(RT_STRING, 1, {0x11})})},
        {"cb 0 ends it as well", Concat({Record(RT_MENU, 1, {}, 0), Record(RT_STRING, 1, {0x11})})},
        {"a header cut short", Concat({Record(RT_MENU, 1, {}), Bytes{3, 0, 1, 0}})},
        {"a payload cut short", Bytes(Record(RT_STRING, 1, {1, 2, 3, 4}, 20))},
        {"a skip past the end", Concat({Record(RT_MENU, 1, {}, 400), Record(RT_STRING, 1, {0x11})})},
        {"an empty file", Bytes{}},
    };
    for (const Case &c : aCases) {
        MemoryResourceStream stream(c.abFile);
        EXPECT_TRUE(ScanResourceRecords(stream, false, RT_STRING, 1).empty()) << c.pszWhat;
    }
}

TEST(ResourceScan, ExecutableImageEnd)
{
    struct Case {
        uint16_t cbLastPage, cPages;
        std::optional<size_t> offExpected;
    };
    const Case aCases[] = {
        {0, 20, 10240},  // a last-page count of 0 stands for a full page
        {17, 20, 9745}, {512, 1, 512},
        {0, 0, 0},      {5, 0, std::nullopt},  // a partly filled page of an image with no pages
    };
    for (const Case &c : aCases) {
        Bytes ab{'M', 'Z'};
        PutU16(ab, c.cbLastPage);
        PutU16(ab, c.cPages);
        EXPECT_EQ(ExecutableImageEnd(ab), c.offExpected) << c.cbLastPage << " " << c.cPages;
    }
    EXPECT_EQ(ExecutableImageEnd(Bytes{'Z', 'M', 0, 0, 1, 0}), std::nullopt);
    EXPECT_EQ(ExecutableImageEnd(Bytes{'M', 'Z', 0, 0}), std::nullopt);
}

TEST(ResourceScan, NamesEndingInExeAreExecutables)
{
    EXPECT_TRUE(IsExecutableName("ORX.EXE"));
    EXPECT_TRUE(IsExecutableName("/opt/orx/bin/orx.exe"));
    EXPECT_TRUE(IsExecutableName("Orx.ExE"));
    EXPECT_FALSE(IsExecutableName("orx"));
    EXPECT_FALSE(IsExecutableName("orx.exe.RES"));
    EXPECT_FALSE(IsExecutableName("EXE"));
}

// An executable: MZ header (17 bytes in the last of 20 pages), image, then records.
Bytes Executable(const Bytes &abRecords)
{
    Bytes ab{'M', 'Z'};
    PutU16(ab, 17);
    PutU16(ab, 20);
    ab.resize(9745, 0xCC);
    ab.insert(ab.end(), abRecords.begin(), abRecords.end());
    return ab;
}

TEST(ResourceFile, ExecutableRecordsBeginAfterTheImage)
{
    ScratchDir dir;
    const Bytes abExe = Executable(TitleRecord("appended"));
    // The name decides: in lower case it is still an executable; without .exe the
    // scan starts at 0 and the MZ header's words end it at once.
    const std::string szLower = dir.Write("prog.exe", abExe);
    const std::string szUpper = dir.Write("PROG.EXE", abExe);
    const std::string szPlain = dir.Write("prog.bin", abExe);
    EXPECT_EQ(LoadedString(szLower.c_str(), 0), "appended");
    EXPECT_EQ(LoadedString(szUpper.c_str(), 0), "appended");
    EXPECT_EQ(LoadedString(szPlain.c_str(), 0), "<none>");

    const std::string szNoMz = dir.Write("nomz.exe", Concat({Bytes{'X', 'X', 0, 0, 0, 0}, TitleRecord("x")}));
    EXPECT_EQ(LoadedString(szNoMz.c_str(), 0), "<none>");
    const std::string szShort = dir.Write("short.exe", Bytes{'M', 'Z', 0});
    EXPECT_EQ(LoadedString(szShort.c_str(), 0), "<none>");
}

TEST(ResourceFile, FoundAsNamedBesideTheProgramOrInTheProgramItself)
{
    ScratchDir dir;
    const std::string szProgram = dir.Write("bin/prog", TitleRecord("in the program"));
    dir.Write("bin/BESIDE.RES", TitleRecord("beside the program"));
    dir.Write("share/orx/SHARED.RES", TitleRecord("in share/orx"));
    dir.Write("work/HERE.RES", TitleRecord("in the current folder"));
    dir.Write("work/BESIDE.RES", TitleRecord("current folder first"));
    dir.Write("bin/lower.res", TitleRecord("case differs"));
    ProgramPathScope program(szProgram);
    CurrentDirScope cwd(dir.Path("work"));

    struct Case {
        const char *pszName;
        const char *pszExpected;
    };
    const Case aCases[] = {
        {"HERE.RES", "in the current folder"},
        {"BESIDE.RES", "current folder first"},
        {"../bin/BESIDE.RES", "beside the program"},
        {"SHARED.RES", "in share/orx"},
        {"LOWER.RES", "case differs"},
        {"here.res", "in the current folder"},
        // A name with a folder that does not hold it goes to the program itself, not
        // to the program's folder.
        {"nowhere/BESIDE.RES", "in the program"},
        {"MISSING.RES", "in the program"},
        {"", "in the program"},
        {nullptr, "in the program"},
    };
    for (const Case &c : aCases)
        EXPECT_EQ(LoadedString(c.pszName, 0), c.pszExpected) << (c.pszName ? c.pszName : "(null)");
}

TEST(ResourceFile, ANameThatIsAFolderIsNotTheFile)
{
    ScratchDir dir;
    const std::string szProgram = dir.Write("bin/prog", TitleRecord("in the program"));
    dir.Write("bin/ORX.RES/inside", Bytes{});
    ProgramPathScope program(szProgram);
    EXPECT_EQ(LoadedString(dir.Path("bin/ORX.RES").c_str(), 0), "in the program");
}

TEST(ResourceFile, WinLoadResourceReturnsTheWholeRecord)
{
    ScratchDir dir;
    const Bytes abMenu = Record(RT_MENU, 300, {1, 0, 7, 0, 1, 0, 0, 0, 'A', 0});
    const std::string szFile = dir.Write("T.RES", Concat({TitleRecord("t"), abMenu}));
    ProgramPathScope program(dir.Path("no-such-program"));
    EXPECT_EQ(WinLoadResource(szFile.c_str(), RT_MENU, 300), abMenu);
    EXPECT_TRUE(WinLoadResource(szFile.c_str(), RT_MENU, 301).empty());
    // The program's own file does not exist: nothing to fall back to.
    EXPECT_TRUE(WinLoadResource(dir.Path("none.res").c_str(), RT_MENU, 300).empty());
}

// ---------------------------------------------------------------------------------

TEST(ResourceString, BlocksCutsAndFailures)
{
    ScratchDir dir;
    Bytes abBlock1 = StringBlock({"zero", "one"});
    // String 15, the last entry of block 1.
    Bytes abLast = StringBlock({});
    abLast.resize(abLast.size() - 2);
    abLast.push_back(8);
    PutText(abLast, "fifteen");
    const std::string szFile = dir.Write(
        "S.RES", Concat({
                     Record(RT_STRING, 1, abLast), Record(RT_STRING, 1, abBlock1),  // a second block 1: never read
                     Record(RT_STRING, 2, StringBlock({"sixteen", "seventeen"})),
                     Record(RT_STRING, 3, Bytes{5, 'a', 'b', 'c', 'd', 0, 9, 'c', 'u', 't'}),  // cut short
                     Record(RT_STRING, 4, Bytes{0, 0, 0}),                                     // a length byte of 0
                 }));
    ProgramPathScope program(dir.Path("no-such-program"));
    const char *psz = szFile.c_str();

    struct Case {
        uint16_t id;
        uint16_t cchMax;
        const char *pszExpected;
        uint16_t cchExpected;
    };
    const Case aCases[] = {
        {15, 256, "fifteen", 7},  {0, 256, "", 0},            // block 1 is the first record's: entry 0 is empty
        {16, 256, "sixteen", 7},  {17, 256, "seventeen", 9},  // the second entry of block 2
        {18, 256, "", 0},                                     // a slot the block leaves empty
        {17, 5, "seve", 4},                                   // cut to cchMax - 1
        {17, 10, "seventeen", 9}, {17, 1, "", 0},
        {32, 256, "abcd", 4},     {33, 256, "<none>", 0},  // runs past the record
        {48, 256, "<none>", 0},   {64, 256, "<none>", 0},  // no block 5

        {17, 0, "<none>", 0},  // cchMax 0 loads nothing
    };
    for (const Case &c : aCases) {
        char sz[300] = "untouched";
        const uint16_t cch = WinLoadString(psz, c.id, c.cchMax, sz);
        EXPECT_EQ(cch, c.cchExpected) << c.id << "/" << c.cchMax;
        EXPECT_EQ(cch == 0 && std::strcmp(sz, "untouched") == 0 ? std::string("<none>") : std::string(sz),
                  c.pszExpected)
            << c.id << "/" << c.cchMax;
    }
}

TEST(ResourceString, LongestStringAndZeroLengthByte)
{
    ScratchDir dir;
    const std::string szFile = dir.Write("L.RES", Concat({
                                                      Record(RT_STRING, 1, StringBlock({std::string(254, 'w')})),
                                                      Record(RT_STRING, 2, Bytes{0, 0, 0}),
                                                  }));
    ProgramPathScope program(dir.Path("no-such-program"));
    char sz[300];
    EXPECT_EQ(WinLoadString(szFile.c_str(), 0, sizeof sz, sz), 254);
    EXPECT_EQ(std::string(sz), std::string(254, 'w'));
    EXPECT_EQ(WinLoadString(szFile.c_str(), 16, sizeof sz, sz), 0);
}

}  // namespace
