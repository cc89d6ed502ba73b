// The Hudson inspector on bases written by the test-base builder: its panels and the
// boards list (texts, marks and the screen), the text assembled into the view, the
// dump's range and its length-byte and tail marks, the two index files as lines,
// walking MsgHdr.bbs with refused targets, the error boxes, damaged bases and a base
// that changes while open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/open-by-type.h"
#include "bases/hudson/hudson-inspector.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/readers/index-lines.h"
#include "desk/desk.h"
#include "kw-text/controls/listbox.h"
#include "tests/bases/inspector-fixture.h"

namespace {

// Sets only what the tests vary; the other members keep the defaults of TestMessage, whose text
// and names some tests expect on the screen.
TestMessage Msg(const char *pszSubject, uint8_t board = 1, bool fDeleted = false)
{
    TestMessage msg;
    msg.subject = pszSubject;
    msg.board = board;
    msg.fDeleted = fDeleted;
    return msg;
}

// The base most tests start from. Its headers stand at 0, 187 and 374 in MsgHdr.bbs, and the first
// two messages take text record 0 and text records 1 and 2. The deleted third message keeps its
// header but is not counted, so the total is 2 while the highest number is 3.
std::vector<TestMessage> ThreeMessages()
{
    TestMessage one = Msg("First", 1);
    one.kludges = {"MSGID: 2:5020/1 12345678"};
    one.text = "Hello, world.\rSecond line.\r";
    TestMessage two = Msg("Second", 3);
    two.to = "John Smith";
    two.text = std::string(300, 'x') + "\ry\r";  // two records: 255 and 48 characters
    TestMessage three = Msg("Gone", 1, true);
    return {one, two, three};
}

using Marks = std::vector<std::pair<int64_t, int64_t>>;

// Each test writes a built base to the test's folder, opens the inspector on it and drives it with
// the commands a user would give. Results are read back from the dialog's controls, from
// Children(), which logs what the view, dump and index windows were given, and from the beeps and
// box texts.
class HudsonInspectorTest : public InspectorTest {
protected:
    // Ends in a slash, as the inspector's own folder does, so a file name can be added directly
    // when a title is compared.
    std::string Folder() const { return szDir_ + "/"; }
    // Writes only the files that the base holds. One left by an earlier base stays in the folder,
    // so tests that take a file away empty the folder first.
    std::string WriteBase(const BuiltBase &base)
    {
        EXPECT_TRUE(WriteBaseFiles(Folder(), base.files));
        return Folder();
    }
    HWND OpenHudson(const std::string &szPath, bool fChildren = false)
    {
        // A function that returns a value cannot use ASSERT, so a failed open is only noted here,
        // the window is tested before use and callers assert on the handle.
        const HWND hwndDlg = InspectorOpen(std::make_unique<HudsonInspector>(HudsonBaseFolder(szPath)));
        EXPECT_TRUE(hwndDlg) << szPath;
        // The dump, view and index get their contents once they are open, so tests that look at
        // Children() either ask for all three here or open one themselves.
        if (hwndDlg && fChildren)
            for (const uint16_t id : {IDM_DUMP_VIEW, IDM_VIEW_DUMP, IDM_VIEW_INDEX})
                Command(hwndDlg, id);
        return hwndDlg;
    }
    // The position is the byte offset of the shown header in MsgHdr.bbs: 187 is the second
    // message.
    static int64_t Current(HWND hwndDlg) { return InspectorOf(hwndDlg)->CurrentPosition(); }
    static std::vector<std::string> BoardLines(HWND hwndDlg)
    {
        const HWND hwndList = WinWindowFromID(hwndDlg, IDC_HU_BOARDS);
        std::vector<std::string> lines;
        const auto c = uint16_t(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, 0, 0));
        // The list box answers with a pointer to the item's text; emplace_back copies it, so the
        // lines outlast the dialog.
        for (uint16_t i = 0; i < c; ++i)
            lines.emplace_back(reinterpret_cast<const char *>(WinSendMsg(hwndList, LM_QUERYITEMTEXT, i, 0)));
        return lines;
    }
    // at() throws for a misspelt name, where operator[] would quietly add an empty file to the
    // base.
    std::vector<uint8_t> &File(BuiltBase &base, const char *pszName) { return base.files.at(pszName); }
};

struct FieldCase {
    uint16_t id;
    const char *pszText;
};

TEST_F(HudsonInspectorTest, ShowsTheBaseInformationAndTheFirstHeaderWithEveryField)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // Offsets in the first header: 12, 14 and 20 are net, node and zone of the destination, 16, 18
    // and 21 those of the origin.
    PutU16(File(base, "MSGHDR.BBS"), 12, 5020);  // addresses: 2:5020/1 to 1:234/56
    PutU16(File(base, "MSGHDR.BBS"), 14, 1);
    PutU8(File(base, "MSGHDR.BBS"), 20, 2);
    PutU16(File(base, "MSGHDR.BBS"), 16, 234);
    PutU16(File(base, "MSGHDR.BBS"), 18, 56);
    PutU8(File(base, "MSGHDR.BBS"), 21, 1);
    PutU16(File(base, "MSGHDR.BBS"), 24, 0x0248);  // Pvt Local Sent
    const HWND hwndDlg = OpenHudson(WriteBase(base));
    ASSERT_TRUE(hwndDlg);
    // The text's place is worked out from record numbers: it starts at 0 * 256 and ends at (0 + 1)
    // * 256 = 0x100.
    const FieldCase kFields[] = {
        {IDC_HU_TOTAL_MSGS, "2"},
        {IDC_HU_LOW_MSG, "1"},
        {IDC_HU_HIGH_MSG, "3"},
        {IDC_HU_MSG_NUM, "1"},
        {IDC_HU_PREV_REPLY, "0"},
        {IDC_HU_NEXT_REPLY, "0"},
        {IDC_HU_TIMES_READ, "0000"},
        {IDC_HU_START_REC, "0"},
        {IDC_HU_TEXT_START, "00000000"},
        {IDC_HU_NUM_RECS, "1"},
        {IDC_HU_TEXT_END, "00000100"},
        {IDC_HU_DEST, "2:5020/1"},
        {IDC_HU_ORIG, "1:234/56"},
        {IDC_HU_COST, "0"},
        {IDC_HU_ATTR, "0248"},
        {IDC_HU_ATTR_TEXT, "Pvt Local Sent "},
        {IDC_HU_BOARD, "1"},
        {IDC_HU_TIME, "14:30"},
        {IDC_HU_DATE, "03-15-26"},
        {IDC_HU_TO, "All"},
        {IDC_HU_FROM, "Sysop"},
        {IDC_HU_SUBJECT, "First"},
    };
    for (const FieldCase &c : kFields)
        EXPECT_EQ(Field(hwndDlg, c.id), c.pszText) << "control " << c.id;
    // The range covers the inspector's field controls; a sound base must leave all of them
    // unmarked.
    EXPECT_TRUE(MarkedIds(hwndDlg, 1401, 1429).empty());
    EXPECT_EQ(WinQueryDlgItemTextPtr(hwndDlg, IDD_HUDSON), "Base header in " + Folder() + "MSGINFO.BBS:");
    EXPECT_EQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_HU_MSG_GROUP),
              "Message header at 00000000 in " + Folder() + "MSGHDR.BBS:");
    // Both sides are char pointers here, so EXPECT_EQ would compare addresses. The titles above
    // compare with a std::string and so by content.
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_HU_BOARDS), "Boards:");
    const std::vector<std::string> lines = BoardLines(hwndDlg);
    // 200 boards at ten to a line. The first line counts one message each for boards 1 and 3; the
    // deleted one on board 1 is left out.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], "001-010     1     0     1     0     0     0     0     0     0     0");
    EXPECT_EQ(lines[19], "191-200     0     0     0     0     0     0     0     0     0     0");
    EXPECT_TRUE(aBoxTexts.empty());
}

TEST_F(HudsonInspectorTest, TheDialogReadsOnAnEightyColumnScreen)
{
    const HWND hwndDlg = OpenHudson(WriteBase(BuildHudson(ThreeMessages())));
    ASSERT_TRUE(hwndDlg);
    const std::string szDir = Folder();
    // Only the start of each row is compared, so whatever stands to the right of these texts is
    // free to change.
    const std::vector<std::string> kRows = {
        "║Base header in " + szDir + "MSGINFO.BBS:",
        "║ Total: 2    Lowest: 1     Highest: 3",
        "║ │001-010     1     0     1     0     0     0     0     0     0     0  ↑",
        "║ Number: 1      Reply to: 0      Next reply: 0      Read: 0000  Cost: 0",
        "║ Text rec: 0     at: 00000000  Recs: 1      End: 00000100   Board: 1",
        "║ Attr: 0000  <none>",
        "║ From: Sysop                                Orig:",
        "║ To:   All                                  Dest:",
        "║ Date: 03-15-26  Time: 14:30",
        "║ Subj: First",
    };
    // The screen rows of the texts above, in the same order; the two lists must stay equally long.
    const int kY[] = {1, 2, 4, 9, 10, 11, 12, 13, 14, 15};
    for (size_t i = 0; i < std::size(kY); ++i)
        EXPECT_EQ(ScreenRow(kY[i]).substr(0, kRows[i].size()), kRows[i]) << "row " << kY[i];
    // The buttons fit inside the frame.
    const std::string szButtons = ScreenRow(17);
    EXPECT_NE(szButtons.find("Last"), std::string::npos) << szButtons;
    // The frame character takes three bytes in UTF-8, so the last three bytes of the row are its
    // right border.
    EXPECT_EQ(szButtons.substr(szButtons.size() - 3), "║") << szButtons;
}

TEST_F(HudsonInspectorTest, TheTotalIsMarkedWhenTheBoardsDoNotAddUpToIt)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    const HWND hwndSound = OpenHudson(WriteBase(base));
    EXPECT_EQ(Field(hwndSound, IDC_HU_TOTAL_MSGS), "2");
    // Closed before the base is rewritten, so that the controls read below belong to the second
    // dialog.
    WinSendMsg(hwndSound, WM_CLOSE, 0, 0);
    // The counts are 16-bit numbers from offset 6, board n at 6 + 2 * (n - 1), so board 151 is at
    // 306. The boards now add up to 3 against a total of 2.
    PutU16(File(base, "MSGINFO.BBS"), 6 + 2 * 150, 1);  // board 151 holds one more
    const HWND hwndDlg = OpenHudson(WriteBase(base));
    EXPECT_EQ(Field(hwndDlg, IDC_HU_TOTAL_MSGS), "2*");
    // Board 151 opens the line with index (151 - 1) / 10 = 15.
    EXPECT_EQ(BoardLines(hwndDlg)[15], "151-160     1     0     0     0     0     0     0     0     0     0");
    EXPECT_EQ(MarkedIds(hwndDlg, 1401, 1429), std::vector<uint16_t>{IDC_HU_TOTAL_MSGS});
}

TEST_F(HudsonInspectorTest, TheViewGetsTheTextAcrossItsRecords)
{
    const BuiltBase base = BuildHudson(ThreeMessages());
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    // The control line keeps its leading 01 byte, and each carriage return of the stored text
    // becomes a line feed.
    EXPECT_EQ(ViewText(hwndDlg), "\x01MSGID: 2:5020/1 12345678\nHello, world.\nSecond line.\n");
    EXPECT_EQ(Children().lTextOff, 0);
    // The length counts whole records of 256 bytes, not the characters in them.
    EXPECT_EQ(Children().lTextLen, 256);
    Command(hwndDlg, IDC_HU_NEXT);
    EXPECT_EQ(Current(hwndDlg), 187);
    // 255 characters in the first record and the rest in the second, without a break.
    EXPECT_EQ(ViewText(hwndDlg), std::string(300, 'x') + "\ny\n");
    // The second text starts at record 1, so at 1 * 256, and takes 2 * 256 bytes.
    EXPECT_EQ(Children().lTextOff, 256);
    EXPECT_EQ(Children().lTextLen, 512);
    EXPECT_EQ(Children().lDumpOff, 256);
    EXPECT_EQ(Children().lDumpLen, 512);
}

TEST_F(HudsonInspectorTest, SoftReturnsStayOnlyWhenTheOptionSaysSo)
{
    TestMessage msg;
    // The literal is split because b is a hexadecimal digit: "\x8Db" would be read as one escape.
    msg.text = "a\x8D"
               "b\r\nc";
    const std::string szDir = WriteBase(BuildHudson({msg}));
    const struct {
        uint16_t fsOptions;
        // In both cases the carriage return and line feed pair gives a single line break; only the
        // 8D byte depends on the option.
        std::string szShown;
    } kCases[] = {{0, "ab\nc"},
                  {kViewSoftReturns, "a\x8D"
                                     "b\nc"}};
    for (const auto &c : kCases) {
        // Set before the inspector opens, since the text is put together when the view is filled.
        DeskSetViewOptions(c.fsOptions);
        const HWND hwndDlg = OpenHudson(szDir, true);
        EXPECT_EQ(ViewText(hwndDlg), c.szShown) << c.fsOptions;
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    }
}

TEST_F(HudsonInspectorTest, TheDumpMarksEachLengthByteAndEachTail)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // Record 2 starts at 2 * 256, and its first byte is its length.
    File(base, "MSGTXT.BBS")[2 * 256] = 0;  // the second message's second record: length 0
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    const uint8_t cchFirst = File(base, "MSGTXT.BBS")[0];
    // The marks are ranges with both ends included. The length byte is at 0, the text fills 1 to
    // cchFirst, and the tail runs from cchFirst + 1 to 255, the record's last byte.
    EXPECT_EQ(DumpMarks(hwndDlg), (Marks{{0, 0}, {cchFirst + 1, 255}}));
    Command(hwndDlg, IDM_DUMP_NEXT);
    // Length 255: only the length byte; length 0: the whole record after it.
    EXPECT_EQ(DumpMarks(hwndDlg), (Marks{{256, 256}, {512, 512}, {513, 767}}));
    // The emptied record adds nothing, so the view ends after the 255 characters of the record
    // before it.
    EXPECT_EQ(ViewText(hwndDlg), std::string(255, 'x'));
}

TEST_F(HudsonInspectorTest, AHeaderWithoutTextRecordsIsMarkedAndShowsNoText)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // Offset 10 holds the number of text records. With 0 the end falls on the start, so both the
    // count and the end are marked.
    PutU16(File(base, "MSGHDR.BBS"), 10, 0);
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    EXPECT_EQ(MarkedIds(hwndDlg, 1401, 1429), (std::vector<uint16_t>{IDC_HU_NUM_RECS, IDC_HU_TEXT_END}));
    EXPECT_EQ(Field(hwndDlg, IDC_HU_TEXT_END), "00000000*");
    EXPECT_EQ(ViewText(hwndDlg), "");
    EXPECT_EQ(Children().lTextLen, 0);
    EXPECT_EQ(Children().lDumpLen, 0);
    EXPECT_TRUE(DumpMarks(hwndDlg).empty());
    EXPECT_TRUE(aBoxTexts.empty());
}

TEST_F(HudsonInspectorTest, TheIndexListsBothFilesSideBySide)
{
    const BuiltBase base = BuildHudson(ThreeMessages());
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    const std::vector<ChildLog::Line> &lines = Children().aLines;
    // The three messages stand between a header line and a footer line, so message i is line i +
    // 1.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].szText, "msgn \xC4\xC2 board \xC2 name " + std::string(29, '\xC4'));
    EXPECT_EQ(lines[1].szText, "1     \xB3 001   \xB3 All");
    EXPECT_EQ(lines[2].szText, "2     \xB3 003   \xB3 John Smith");
    // A deleted message has the number 65535 in the index, so its header cannot be found by
    // number, only by the place of its record.
    EXPECT_EQ(lines[3].szText, "65535 \xB3 001   \xB3 * Deleted *");
    EXPECT_EQ(lines[4].szText, HudsonIndexFooterLine());
    EXPECT_EQ((std::vector<uint16_t>{lines[1].fs, lines[2].fs, lines[3].fs}), (std::vector<uint16_t>{0, 0, TIS_GREY}));
    EXPECT_EQ(lines[2].ulHandle, 2u);
    EXPECT_EQ(Children().cIndexRecords, 3);
    // Three records of 3 bytes: the size is that of MsgIdx.bbs alone.
    EXPECT_EQ(Children().cbIndex, 9);
    EXPECT_EQ(Children().iSelected, 1);
    EXPECT_EQ(InspectorOf(hwndDlg)->IndexPath(), Folder() + "MSG*IDX.BBS");

    // The deleted line still loads the header at its record's place.
    Children().iSelected = 3;
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Current(hwndDlg), 2 * 187);
    EXPECT_EQ(Field(hwndDlg, IDC_HU_ATTR_TEXT), "DELETED ");
    EXPECT_EQ(Children().iSelected, 3);
    // The header and footer lines only beep.
    const int cBeeps = Beeps();
    for (const int64_t i : {0, 4}) {
        Children().iSelected = i;
        WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    }
    EXPECT_EQ(Beeps(), cBeeps + 2);
    EXPECT_EQ(Current(hwndDlg), 2 * 187);
}

TEST_F(HudsonInspectorTest, IndexFilesOfDifferentLengthsListTheShorter)
{
    std::vector<TestMessage> msgs;
    for (int i = 0; i < 10; ++i)
        msgs.push_back(Msg("m"));
    BuiltBase base = BuildHudson(msgs);
    // A MsgToIdx.bbs record is 36 bytes, so nine remain beside the ten in MsgIdx.bbs.
    File(base, "MSGTOIDX.BBS").resize(9 * 36);
    const HWND hwndDlg = OpenHudson(WriteBase(base));
    const int cBeeps = Beeps();
    // The index is opened only now, after the beeps were counted, so that the beep below can come
    // from nothing but reading it.
    Command(hwndDlg, IDC_HU_INDEX);
    EXPECT_EQ(Beeps(), cBeeps + 1);  // the assertion
    // Nine paired records with the header and footer lines, although the record count below still
    // tells the ten of MsgIdx.bbs.
    EXPECT_EQ(Children().aLines.size(), 9u + 2);
    EXPECT_EQ(Children().cIndexRecords, 10);
    EXPECT_TRUE(aBoxTexts.empty());
}

// A header past the index files' records (a tosser that has written MsgHdr.bbs but not
// yet the index) has no line: the line of the header shown before is not left selected,
// whether the unchanged index only moves the selection or is read again.
TEST_F(HudsonInspectorTest, AHeaderWithoutAnIndexLineLeavesNoLineSelected)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // Both files are cut to two records, so they agree with each other and only the third header
    // lacks a line.
    File(base, "MSGIDX.BBS").resize(2 * 3);
    File(base, "MSGTOIDX.BBS").resize(2 * 36);
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    EXPECT_EQ(Children().iSelected, 1);
    const int cFills = Children().cIndexFills;
    Command(hwndDlg, IDC_HU_LAST);
    EXPECT_EQ(Current(hwndDlg), 2 * 187);
    EXPECT_EQ(Children().cIndexFills, cFills);  // the index only followed
    EXPECT_EQ(Children().iSelected, -1);
    Command(hwndDlg, IDC_HU_PREV);
    EXPECT_EQ(Children().iSelected, 2);
}

TEST_F(HudsonInspectorTest, WalkingMsgHdrRefusesTargetsOutsideIt)
{
    const BuiltBase base = BuildHudson(ThreeMessages());
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    const int cBeeps = Beeps();
    // The inspector is at 0, so the step back would leave the file: it beeps and stays. Commands
    // of the view, the index, the dump and the dialog's own buttons all move this one position.
    Command(hwndDlg, IDM_VIEW_PREV);
    EXPECT_EQ(Beeps(), cBeeps + 1);
    EXPECT_EQ(Current(hwndDlg), 0);
    Command(hwndDlg, IDC_HU_LAST, CMDSRC_ACCELERATOR);
    EXPECT_EQ(Current(hwndDlg), 2 * 187);
    EXPECT_EQ(Field(hwndDlg, IDC_HU_SUBJECT), "Gone");
    EXPECT_EQ(Children().iSelected, 3);
    // 374 + 187 = 561 is the length of MsgHdr.bbs, so there is no header to go to.
    Command(hwndDlg, IDM_INDX_NEXT);  // next on the last header: the end of MsgHdr.bbs
    EXPECT_EQ(Beeps(), cBeeps + 2);
    EXPECT_EQ(Current(hwndDlg), 2 * 187);
    Command(hwndDlg, IDM_DUMP_FIRST);
    EXPECT_EQ(Current(hwndDlg), 0);
    Command(hwndDlg, IDM_INDX_REFRESH);
    EXPECT_EQ(Field(hwndDlg, IDC_HU_SUBJECT), "First");
    EXPECT_TRUE(aBoxTexts.empty());
}

TEST_F(HudsonInspectorTest, AnEmptyBaseTakesAnyTargetWithoutBoxes)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // The count is at offset 4. MsgHdr.bbs keeps its three headers, so the last one can still be
    // reached.
    PutU16(File(base, "MSGINFO.BBS"), 4, 0);  // a total of 0
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    const int cBeeps = Beeps();
    Command(hwndDlg, IDC_HU_LAST);
    // The same step to 561 that is refused with a beep when the total is not 0.
    Command(hwndDlg, IDC_HU_NEXT);  // past the end: an unreadable header, no box
    EXPECT_EQ(Beeps(), cBeeps);
    EXPECT_FALSE(Enabled(hwndDlg, IDC_HU_MSG_GROUP));
    EXPECT_EQ(Field(hwndDlg, IDC_HU_SUBJECT), "-");
    // With no header to show, the title drops both offset and file name.
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_HU_MSG_GROUP), "Message header:");
    EXPECT_EQ(ViewText(hwndDlg), "");
    EXPECT_EQ(Children().lDumpLen, 0);
    EXPECT_TRUE(aBoxTexts.empty());
}

TEST_F(HudsonInspectorTest, TextRecordsPastTheEndOfMsgTxtGiveMarksAndOneBox)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // Offset 8 is the first text record. Record 100 would start at 100 * 256 = 25600, or 0x6400,
    // far past the end of MsgTxt.bbs.
    PutU16(File(base, "MSGHDR.BBS"), 8, 100);
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    // Opening the view and the dump has already read the text, so the boxes are cleared to count
    // those of one refresh.
    aBoxTexts.clear();
    const int cBeeps = Beeps();
    Command(hwndDlg, IDC_HU_REFRESH);
    EXPECT_EQ(MarkedIds(hwndDlg, 1401, 1429),
              (std::vector<uint16_t>{IDC_HU_START_REC, IDC_HU_TEXT_START, IDC_HU_NUM_RECS, IDC_HU_TEXT_END}));
    // The view's read fails in a box; the dump's request after it and the assertion beep.
    EXPECT_GE(Beeps(), cBeeps + 2);
    ASSERT_EQ(aBoxTexts.size(), 1u);
    EXPECT_EQ(aBoxTexts[0], "Can't read message text at 00006400, 256 byte(s)");
    EXPECT_EQ(ViewText(hwndDlg), "");
    EXPECT_TRUE(DumpMarks(hwndDlg).empty());
}

TEST_F(HudsonInspectorTest, ATruncatedMsgHdrEndsInAPartHeaderBox)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // 424 bytes: two whole headers and 50 bytes of the third.
    File(base, "MSGHDR.BBS").resize(2 * 187 + 50);
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    Command(hwndDlg, IDC_HU_NEXT);
    EXPECT_EQ(Current(hwndDlg), 187);
    // 374 still lies inside the file, so the step is taken and only the read fails.
    Command(hwndDlg, IDC_HU_NEXT);  // into the last 50 bytes: a short read
    ASSERT_EQ(aBoxTexts.size(), 1u);
    EXPECT_EQ(aBoxTexts[0], "Can't read message header in:\n\n" + Folder() + "MSGHDR.BBS");
    EXPECT_FALSE(Enabled(hwndDlg, IDC_HU_MSG_GROUP));
    EXPECT_EQ(ViewText(hwndDlg), "");
    EXPECT_EQ(Children().aLines.size(), 5u);  // the index is still there
    Command(hwndDlg, IDC_HU_LAST);            // 50 - 187 + 374: an offset inside a header
    // The last position is the file's length less one header, 424 - 187 = 237. A full 187 bytes
    // can be read from there, so no second box appears.
    EXPECT_EQ(Current(hwndDlg), 2 * 187 + 50 - 187);
    EXPECT_EQ(aBoxTexts.size(), 1u);
}

TEST_F(HudsonInspectorTest, AShortMsgInfoStopsTheWholeStep)
{
    BuiltBase base = BuildHudson(ThreeMessages());
    // One byte short of a whole record, which is 6 bytes and 200 counts of 2 bytes, 406 in all.
    File(base, "MSGINFO.BBS").resize(405);
    const HWND hwndDlg = OpenHudson(WriteBase(base), true);
    ASSERT_FALSE(aBoxTexts.empty());
    EXPECT_EQ(aBoxTexts[0], "Can't read base header in:\n\n" + Folder() + "MSGINFO.BBS");
    EXPECT_FALSE(Enabled(hwndDlg, IDD_HUDSON));
    EXPECT_FALSE(Enabled(hwndDlg, IDC_HU_MSG_GROUP));
    EXPECT_EQ(Field(hwndDlg, IDC_HU_TOTAL_MSGS), "-");
    EXPECT_TRUE(BoardLines(hwndDlg).empty());
    EXPECT_TRUE(Children().aLines.empty());
    EXPECT_EQ(ViewText(hwndDlg), "");
    // Navigation still runs the step (a total of 0 takes any target) and ends the same.
    aBoxTexts.clear();
    Command(hwndDlg, IDC_HU_NEXT);
    // The step reads MsgInfo.bbs again and stops there, so the files after it add no boxes of
    // their own.
    EXPECT_EQ(aBoxTexts.size(), 1u);
}

TEST_F(HudsonInspectorTest, MissingFilesSayWhichInTheirBoxes)
{
    const struct {
        const char *pszMissing;
        const char *pszBox;
        bool fNextRefused;  // no MsgHdr.bbs: no header to step to
    } kCases[] = {
        {"MSGINFO.BBS", "MSGINFO.BBS", false},  // a missing file is named in the case of the others
        {"MSGTXT.BBS", "MSGTXT.BBS", false},
        {"MSGHDR.BBS", "MSGHDR.BBS", true},
        {"MSGTOIDX.BBS", "MSGTOIDX.BBS", false},
    };
    for (const auto &c : kCases) {
        BuiltBase base = BuildHudson(ThreeMessages());
        base.files.erase(c.pszMissing);
        // The folder is emptied for each case; otherwise the file left by the case before would
        // stand in for the missing one.
        std::filesystem::remove_all(szDir_);
        std::filesystem::create_directory(szDir_);
        aBoxTexts.clear();
        const HWND hwndDlg = OpenHudson(WriteBase(base), true);
        ASSERT_TRUE(hwndDlg);
        ASSERT_FALSE(aBoxTexts.empty()) << c.pszMissing;
        EXPECT_EQ(aBoxTexts[0], "Can't open file. No such file or directory:\n\n" + Folder() + c.pszBox);
        // A step is refused with a beep, or ends in the same box.
        aBoxTexts.clear();
        const int cBeeps = Beeps();
        Command(hwndDlg, IDC_HU_NEXT);
        // Without MsgHdr.bbs the step is refused before anything is read: a beep and no box. In
        // the other cases the step runs without a beep and meets the missing file again.
        EXPECT_EQ(Beeps(), cBeeps + (c.fNextRefused ? 1 : 0)) << c.pszMissing;
        EXPECT_EQ(aBoxTexts.size(), c.fNextRefused ? 0u : 1u) << c.pszMissing;
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    }
}

TEST_F(HudsonInspectorTest, TheBaseOpensByItsFolderOrAnyFileAndNamesItsFilesAsOnDisk)
{
    BuiltBase built = BuildHudson(ThreeMessages());
    MemoryBaseDir::Files files;
    for (auto &[name, bytes] : built.files) {
        std::string szLower = name;
        // The cast keeps a char above 127 from reaching tolower as a negative number, which is
        // undefined.
        for (char &ch : szLower)
            ch = char(std::tolower(uint8_t(ch)));
        files[szLower] = bytes;
    }
    ASSERT_TRUE(WriteBaseFiles(Folder(), files));
    // The files on disk are in lower case while these names are not, so both functions have to
    // recognise a name in any case.
    for (const char *pszName : {"msginfo.bbs", "MsgHdr.bbs", "MSGTXT.BBS", "msgIdx.BBS", "MsgToIdx.bbs"}) {
        EXPECT_EQ(HudsonBaseFolder(Folder() + pszName), Folder()) << pszName;
        EXPECT_EQ(FileOpenerOf((Folder() + pszName).c_str()), DocOpener::Hudson) << pszName;
    }
    EXPECT_EQ(HudsonBaseFolder(szDir_), Folder());
    EXPECT_EQ(FileOpenerOf(szDir_.c_str()), DocOpener::Hudson);
    RegisterHudsonInspector();
    ASSERT_TRUE(OpenDocument(DocOpener::Hudson, szDir_.c_str()));
    // The base is already open through its folder; opening it again by a file gives a second
    // inspector, not the first one brought forward.
    ASSERT_TRUE(OpenDocument(DocOpener::Hudson, (Folder() + "MSGHDR.BBS").c_str()));
    int cInspectors = 0;
    for (HWND hwnd = WinQueryWindow(DeskWorkArea(), QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
        if (const Inspector *pspy = InspectorOf(hwnd)) {
            ++cInspectors;
            EXPECT_EQ(pspy->Path(), Folder() + "msgtxt.bbs");
            EXPECT_EQ(pspy->StatusText(), "Viewing base in " + Folder() + "msg*.bbs");
            EXPECT_EQ(pspy->IndexPath(), Folder() + "msg*idx.bbs");
            EXPECT_EQ(WinQueryDlgItemTextPtr(hwnd, IDC_HU_MSG_GROUP),
                      "Message header at 00000000 in " + Folder() + "msghdr.bbs:");
        }
    EXPECT_EQ(cInspectors, 2);
    // Takes the opener away again, since the registration is not tied to this test's windows.
    RegisterDocOpener(DocOpener::Hudson, nullptr);
    // A folder without a base is no Hudson base.
    std::filesystem::create_directory(Folder() + "empty");
    EXPECT_NE(FileOpenerOf((Folder() + "empty").c_str()), DocOpener::Hudson);
    // One that lost its MsgInfo.bbs still is: its inspector says what is missing.
    const std::string szLost = Folder() + "lost/";
    std::filesystem::create_directory(szLost);
    // Two files are enough for the folder to be taken for a base.
    for (const char *pszName : {"msghdr.bbs", "msgtxt.bbs"})
        std::filesystem::copy_file(Folder() + pszName, szLost + pszName);
    EXPECT_EQ(FileOpenerOf((Folder() + "lost").c_str()), DocOpener::Hudson);
    EXPECT_EQ(HudsonBaseFolder(Folder() + "lost"), szLost);
    aBoxTexts.clear();
    const HWND hwndLost = OpenHudson(Folder() + "lost");
    ASSERT_TRUE(hwndLost);
    ASSERT_FALSE(aBoxTexts.empty());
    EXPECT_EQ(aBoxTexts[0], "Can't open file. No such file or directory:\n\n" + szLost + "msginfo.bbs");
    EXPECT_EQ(InspectorOf(hwndLost)->StatusText(), "Viewing base in " + szLost + "msg*.bbs");
}

TEST_F(HudsonInspectorTest, ABaseThatChangesWhileOpenIsReadAgainAtEachStep)
{
    std::vector<TestMessage> msgs = ThreeMessages();
    const HWND hwndDlg = OpenHudson(WriteBase(BuildHudson(msgs)), true);
    Command(hwndDlg, IDC_HU_LAST);
    ASSERT_EQ(Field(hwndDlg, IDC_HU_SUBJECT), "Gone");
    // A tosser appends a message: the next step reaches it and the index grows.
    msgs.push_back(Msg("Fourth"));
    ASSERT_TRUE(WriteBaseFiles(Folder(), BuildHudson(msgs).files));
    // The step goes from 374 to 561, which was the end of the file until the fourth header was
    // written there.
    Command(hwndDlg, IDC_HU_NEXT);
    EXPECT_EQ(Field(hwndDlg, IDC_HU_SUBJECT), "Fourth");
    EXPECT_EQ(Children().aLines.size(), 6u);
    EXPECT_EQ(Children().iSelected, 4);
    // A packer leaves one message: the header shown is gone, one box at most.
    ASSERT_TRUE(WriteBaseFiles(Folder(), BuildHudson({Msg("Only")}).files));
    // Makes sure that one header of 187 bytes is left while the inspector still stands at 561.
    std::filesystem::resize_file(Folder() + "MSGHDR.BBS", 187);
    Command(hwndDlg, IDC_HU_REFRESH);
    EXPECT_LE(aBoxTexts.size(), 1u);
    EXPECT_EQ(Children().aLines.size(), 3u);
    // Back at 0 the inspector recovers without being reopened, and the view shows the new
    // message's default text.
    Command(hwndDlg, IDC_HU_FIRST);
    EXPECT_EQ(Field(hwndDlg, IDC_HU_SUBJECT), "Only");
    EXPECT_EQ(ViewText(hwndDlg), "Hello, world.\n");
}

// Damaged bases: every step ends with marks or at most one box, never a crash or hang.
struct Damage {
    const char *pszName;
    // A plain function pointer: the lambdas below capture nothing and convert to it, which lets
    // the table be constexpr.
    void (*pfnApply)(BuiltBase &);
};

// The sizes are chosen to break inside a record: 300 bytes of MsgTxt.bbs are one record and 44
// bytes, 200 of MsgHdr.bbs one header and 13 bytes, and 13 of MsgIdx.bbs four records and one
// byte, against three in MsgToIdx.bbs.
constexpr Damage kDamages[] = {
    {"text records past MsgTxt.bbs", [](BuiltBase &b) { PutU16(b.files.at("MSGHDR.BBS"), 187 + 8, 0xFFFF); }},
    {"a huge record count", [](BuiltBase &b) { PutU16(b.files.at("MSGHDR.BBS"), 10, 0xFFFF); }},
    {"MsgTxt.bbs cut inside a record", [](BuiltBase &b) { b.files.at("MSGTXT.BBS").resize(300); }},
    {"a truncated MsgHdr.bbs", [](BuiltBase &b) { b.files.at("MSGHDR.BBS").resize(200); }},
    {"a MsgInfo.bbs shorter than its record", [](BuiltBase &b) { b.files.at("MSGINFO.BBS").resize(10); }},
    {"string lengths past their fields",
     [](BuiltBase &b) {
         // The length bytes of five texts in the first header. They stand at most 36 bytes apart,
         // so a length of 255 runs over the fields that follow.
         for (const size_t off : {27, 33, 42, 78, 114})
             PutU8(b.files.at("MSGHDR.BBS"), off, 0xFF);
     }},
    {"an index of 13 bytes", [](BuiltBase &b) { b.files.at("MSGIDX.BBS").resize(13); }},
    {"empty index files",
     [](BuiltBase &b) {
         b.files.at("MSGIDX.BBS").clear();
         b.files.at("MSGTOIDX.BBS").clear();
     }},
};

TEST_F(HudsonInspectorTest, DamagedBasesAreWalkedWithMarksOrOneBoxPerStep)
{
    // Walks forward, back and to the end, then tries a step past the end and a refresh, so both
    // refused and accepted targets are met in each damaged base.
    constexpr uint16_t kSteps[] = {IDM_VIEW_FIRST, IDM_VIEW_NEXT, IDM_VIEW_NEXT, IDM_VIEW_PREV,
                                   IDM_VIEW_LAST,  IDM_VIEW_NEXT, IDC_HU_REFRESH};
    for (const Damage &damage : kDamages) {
        BuiltBase base = BuildHudson(ThreeMessages());
        damage.pfnApply(base);
        // A clean folder for each damage, so no file of the case before is left.
        std::filesystem::remove_all(szDir_);
        std::filesystem::create_directory(szDir_);
        aBoxTexts.clear();
        const HWND hwndDlg = OpenHudson(WriteBase(base), true);
        ASSERT_TRUE(hwndDlg) << damage.pszName;
        EXPECT_LE(aBoxTexts.size(), 1u) << damage.pszName;
        for (const uint16_t id : kSteps) {
            // Cleared before each command, so the limit of one box holds for the single step and
            // not for the whole walk.
            aBoxTexts.clear();
            Command(hwndDlg, id);
            // If the dialog is gone the test ends here, as the remaining commands would go to a
            // dead window.
            ASSERT_TRUE(WinIsWindow(hwndDlg)) << damage.pszName;
            EXPECT_LE(aBoxTexts.size(), 1u) << damage.pszName << " step " << id;
        }
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    }
}

}  // namespace
