// The Squish inspector on bases written by the test-base builder: its panels (texts and
// marks), what the view, dump and index windows are given, walking the chains with
// refused targets, the error boxes, damaged bases and a base that changes while open.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/open-by-type.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/readers/index-lines.h"
#include "bases/squish/squish-inspector.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "res/orx-ids.h"
#include "tests/bases/inspector-fixture.h"

namespace {

// Offset of the first frame. The base header before it is 256 bytes long, so in these bases the
// first frame header lies at 0x100, the message header 28 bytes on at 0x11c, and the text another
// 238 bytes on at 0x20a.
constexpr uint32_t kFirst = 0x100;

// Sets the subject and the deleted mark and leaves the rest at TestMessage's defaults. The view
// text of such a message is therefore the default "Hello, world.", which the changed-base test
// below relies on.
TestMessage Titled(const char *pszSubject, bool fDeleted = false)
{
    TestMessage msg;
    msg.subject = pszSubject;
    msg.fDeleted = fDeleted;
    return msg;
}

// The first message keeps the default names and subject, which the field table in the first test
// expects as Sysop, All and Hello. The second has no kludges, so its shown text starts with an
// empty line.
std::vector<TestMessage> TwoMessages()
{
    TestMessage one;
    one.kludges = {"MSGID: 2:5020/1 12345678", "PID: ORX"};
    one.text = "Hello, world.\r";
    TestMessage two;
    two.subject = "Second";
    two.text = "Bye.\r";
    return {one, two};
}

// Adds to the common inspector fixture what the Squish tests need: the offset of the frame on
// show, and a way to replace the files under an open dialog.
class SquishInspectorTest : public InspectorTest {
protected:
    // The position is the file offset of the current frame, so tests compare it with kFirst or
    // with the offsets the builder returns.
    static int64_t Current(HWND hwndDlg) { return InspectorOf(hwndDlg)->CurrentPosition(); }
    // Writes over the files of the same names while the inspector stays open. The ASSERT returns
    // from this helper alone, so after a failed write the calling test still runs on.
    void Resave(const BuiltBase &base) { ASSERT_TRUE(WriteBaseFiles(szDir_ + "/", base.files)); }
};

// One control and the text it must show. A star at the end of the text stands for the mark on a
// doubtful value.
struct FieldCase {
    uint16_t id;
    std::string szText;
};

// Checks one sound base from three sides: the text of each field, the set of marked controls, and
// the colours on the screen. Both messages are live, so the free chain is empty.
TEST_F(SquishInspectorTest, ShowsTheFirstFrameWithEveryFieldAndMarksTheEmptyFreeChain)
{
    const BuiltBase base = BuildSquish("ECHO", TwoMessages());
    const HWND hwndDlg = OpenSquish(Write(base));
    ASSERT_TRUE(hwndDlg);
    // The lengths are taken from the built bytes, not written out, so the expected values follow
    // the builder. The text's zero is its last byte, at cbMsg1 - 239 from the start of the text:
    // the message less its 238-byte header, less one.
    const uint32_t cbMsg1 = GetU32(base.files.at("ECHO.SQD"), kFirst + 16);
    const std::string szEnd = InspectorPrintf("%08zx", base.files.at("ECHO.SQD").size());
    // The control length of 35 comes from the two kludges: 1 + 24 bytes for MSGID, 1 + 8 for PID,
    // and one zero that ends the block.
    const FieldCase kFields[] = {
        {IDC_SQ_BASE_LENGTH, "256"},
        {IDC_SQ_BASE_RESERVED, "0000"},
        {IDC_SQ_NUM_MSG, "2"},
        {IDC_SQ_HIGH_MSG, "2"},
        {IDC_SQ_UID_NEXT, "3"},
        {IDC_SQ_BEGIN_FRAME, "00000100"},
        {IDC_SQ_LAST_FRAME, InspectorPrintf("%08llx", (unsigned long long)base.offsets[1])},
        {IDC_SQ_FREE_FRAME, "00000000*"},  // a base with frames but no free chain
        {IDC_SQ_LAST_FREE, "00000000*"},
        {IDC_SQ_END_FRAME, szEnd},
        {IDC_SQ_FRAME_SIZE, "28"},
        {IDC_SQ_FRAME_ID, "afae4453"},
        {IDC_SQ_PREV, "00000000"},
        {IDC_SQ_FRAME_TYPE, "NORMAL"},
        {IDC_SQ_MSG_LENGTH, std::to_string(cbMsg1)},
        {IDC_SQ_CTRL_LENGTH, "35"},
        {IDC_SQ_TEXT_ZERO, std::to_string(cbMsg1 - 239)},
        {IDC_SQ_ATTR, "00020100"},
        {IDC_SQ_ATTR_TEXT, "Local umsgID "},
        {IDC_SQ_FROM, "Sysop"},
        {IDC_SQ_TO, "All"},
        {IDC_SQ_SUBJECT, "Hello"},
        {IDC_SQ_ORIG, "2:5020/1"},
        {IDC_SQ_DEST, ""},
        {IDC_SQ_WRITTEN, "15/Mar/26  14:30"},
        {IDC_SQ_UTC_OFFSET, "0"},
        {IDC_SQ_REPLIES, "0 0 0 0 0 0 0 0 0 "},
        {IDC_SQ_UMSGID, "1"},
        {IDC_SQ_FTSC_DATE, "15 Mar 26  14:30:00"},
    };
    // EXPECT, not ASSERT, so that one run lists every field that differs, each with its control
    // id.
    for (const FieldCase &c : kFields)
        EXPECT_EQ(Field(hwndDlg, c.id), c.szText) << "control " << c.id;
    // The range takes in the header, frame and message panels, so a stray mark on another field
    // fails here too.
    EXPECT_EQ(MarkedIds(hwndDlg, 1201, 1244), (std::vector<uint16_t>{IDC_SQ_FREE_FRAME, IDC_SQ_LAST_FREE}));
    EXPECT_EQ(WinQueryDlgItemTextPtr(hwndDlg, IDD_SQUISH), "Base header in " + Path("ECHO.SQD") + ":");
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_SQ_FRAME_GROUP), "Frame header at 00000100:");
    // 0x11c is the frame's offset 0x100 plus the 28 bytes of its header.
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_SQ_MSG_GROUP), "Message header at 0000011c:");
    EXPECT_TRUE(aBoxTexts.empty());

    // On the screen a marked value takes another colour than its neighbours.
    const int y = 4;
    const std::string szRow = ScreenRow(y);
    ASSERT_NE(szRow.find("First free: 00000000"), std::string::npos) << szRow;
    // 12 is the length of "First free: ", so xFree is the first digit of the value. "First: " with
    // its colon matches the neighbouring field and not "First free: ", and its value starts 7
    // columns on. The two attributes are read from values, not from labels.
    const int xFree = int(szRow.find("First free: ")) + 12;
    EXPECT_NE(display_.Attribute(xFree, y), display_.Attribute(int(szRow.find("First: ")) + 7, y));
}

// Names and the date string that fill their fields to the last byte, with no zero
// after them, show whole.
TEST_F(SquishInspectorTest, FullWidthNamesAndDateShowWhole)
{
    BuiltBase base = BuildSquish("ECHO", TwoMessages());
    std::vector<uint8_t> &sqd = base.files.at("ECHO.SQD");
    const std::string szFrom = "From a writer who fills all 36 bytes";
    const std::string szTo = "To the one reader of all thirty-six.";
    const std::string szDate = "15 Mar 26  14:30:00Z";
    // Start of the first message header. Within it the sender lies at 4, the addressee at 40 and
    // the date string at 218; with 36, 36 and 20 bytes they reach 40, 76 and 238, where the next
    // field or the text begins. A reader that looks for a zero would run on into those bytes.
    const size_t h = kFirst + 28;
    // Copies the characters without a terminating zero, which is the point of the case.
    std::copy(szFrom.begin(), szFrom.end(), sqd.begin() + ptrdiff_t(h + 4));
    std::copy(szTo.begin(), szTo.end(), sqd.begin() + ptrdiff_t(h + 40));
    std::copy(szDate.begin(), szDate.end(), sqd.begin() + ptrdiff_t(h + 218));
    const HWND hwndDlg = OpenSquish(Write(base));
    ASSERT_TRUE(hwndDlg);
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_FROM), szFrom);
    // The whole screen is searched as well as the field, because a control may hold the full
    // string and still cut it off when it is drawn.
    std::string szScreen;
    for (int y = 0; y < 25; ++y)
        szScreen += ScreenRow(y) + "\n";
    for (const std::string &sz : {szFrom, szTo, szDate})
        EXPECT_NE(szScreen.find(sz), std::string::npos) << sz << " in\n" << szScreen;
}

// Opens the child windows with the dialog and reads from their log what the inspector handed them.
// The view gets the text range of the message, the dump gets everything in the frame after the
// message header, and the index gets its lines and a selection.
TEST_F(SquishInspectorTest, TheChildrenGetTheTextTheDumpRangeAndTheIndex)
{
    const BuiltBase base = BuildSquish("ECHO", TwoMessages());
    const HWND hwndDlg = OpenSquish(Write(base), true);
    ASSERT_TRUE(hwndDlg);
    const std::vector<uint8_t> &sqd = base.files.at("ECHO.SQD");
    // 0x100 + 28 + 238 = 522, or 0x20a: the first byte after the frame header and the message
    // header.
    const int64_t offText = kFirst + 28 + 238;
    const int64_t cbText = GetU32(sqd, kFirst + 16) - 238;

    // Two kludges and a text line: three lines.
    constexpr char kShown[] = "\x01MSGID: 2:5020/1 12345678\n\x01PID: ORX\0\nHello, world.\n";
    // sizeof counts the zero after the kludges and the one the literal ends with. Made from the
    // pointer alone, the string would stop at the first zero, right after "PID: ORX".
    EXPECT_EQ(ViewText(hwndDlg), std::string(kShown, sizeof kShown));  // with the text's zero
    EXPECT_EQ(Children().lTextOff, offText);
    EXPECT_EQ(Children().lTextLen, cbText);
    EXPECT_EQ(Children().lDumpOff, offText);
    // The dump length is taken from the frame length at offset 12 and the text length from the
    // message length at 16. The two agree here and differ when a frame is longer than its message.
    EXPECT_EQ(Children().lDumpLen, int64_t(GetU32(sqd, kFirst + 12)) - 238);
    EXPECT_TRUE(DumpMarks(hwndDlg).empty());  // the message fills its frame

    const std::vector<ChildLog::Line> &lines = Children().aLines;
    // A head line, one line for each of the two records, and a foot line. Record n therefore
    // stands on line n, which is why the selection below is 1 for the first frame.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].szText, SquishIndexHeaderLine());
    // An index record has 12 bytes: the frame offset, the message id at 4 and the hash at 8. The
    // hash is read from the built index and the other columns are known.
    EXPECT_EQ(lines[1].szText, InspectorPrintf("1      \xB3 00000100 \xB3 1           \xB3 %08x \xB3 no",
                                               GetU32(base.files.at("ECHO.SQI"), 8)));
    // The line carries the frame's offset as its handle.
    EXPECT_EQ(lines[1].ulHandle, kFirst);
    EXPECT_EQ(lines[3].szText, SquishIndexFooterLine());
    EXPECT_EQ(SquishIndexFooterLine().size(), 51u);
    EXPECT_EQ(Children().cIndexRecords, 2);
    // Two records of 12 bytes.
    EXPECT_EQ(Children().cbIndex, 24);
    EXPECT_EQ(Children().iSelected, 1);

    // The next frame: the index was not read again, only its line moved.
    const int cFills = Children().cIndexFills;
    Command(hwndDlg, IDM_VIEW_NEXT);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[1]));
    EXPECT_EQ(Children().iSelected, 2);
    EXPECT_EQ(Children().cIndexFills, cFills);
    // The length is given because of the final zero: a line end, four characters, a line end and
    // the zero make 7 bytes.
    EXPECT_EQ(ViewText(hwndDlg), std::string("\nBye.\n\0", 7));
}

// Lengthens the last frame by 20 bytes without touching its message length. The dump must run to
// the end of the frame and mark the part that belongs to no message.
TEST_F(SquishInspectorTest, TheDumpMarksTheFrameTailBeyondTheMessage)
{
    BuiltBase base = BuildSquish("ECHO", TwoMessages());
    std::vector<uint8_t> &sqd = base.files.at("ECHO.SQD");
    const size_t offLast = base.offsets[1];
    // Three things have to change together: the frame length, the file's size and the end of the
    // frame area at offset 120. Otherwise the base would be damaged in other ways, and the case
    // would no longer be about the tail alone.
    const uint32_t cbFrame = GetU32(sqd, offLast + 12) + 20;
    PutU32(sqd, offLast + 12, cbFrame);
    sqd.resize(sqd.size() + 20, 0xEE);
    PutU32(sqd, 120, uint32_t(sqd.size()));
    const HWND hwndDlg = OpenSquish(Write(base), true);
    Command(hwndDlg, IDM_DUMP_LAST);
    // Frame and message lengths both count from the end of the 28-byte frame header, so both ends
    // of the mark are measured from here.
    const int64_t offData = int64_t(offLast) + 28;
    // The range includes both its ends. It starts at the byte after the message and ends at the
    // last byte of the frame, hence the -1, and so covers the 20 added bytes.
    EXPECT_EQ(DumpMarks(hwndDlg),
              (std::vector<std::pair<int64_t, int64_t>>{{offData + GetU32(sqd, offLast + 16), offData + cbFrame - 1}}));
    EXPECT_EQ(Children().lDumpLen, int64_t(cbFrame) - 238);
    // A frame longer than its message is accepted, so no control in this range is marked for it.
    EXPECT_TRUE(MarkedIds(hwndDlg, 1221, 1229).empty());
}

// The third message is deleted, so the message chain is frames 0 and 1 and the free chain holds
// frame 2. A step to a refused target beeps once and leaves the current frame as it was.
TEST_F(SquishInspectorTest, WalkingTheChainsRefusesTargetsOutsideTheFrameArea)
{
    std::vector<TestMessage> msgs = TwoMessages();
    msgs.push_back(Titled("Gone", true));
    const BuiltBase base = BuildSquish("ECHO", msgs);
    const HWND hwndDlg = OpenSquish(Write(base), true);
    const int cBeeps = Beeps();
    Command(hwndDlg, IDM_VIEW_PREV);  // prev of the first frame is 0
    EXPECT_EQ(Beeps(), cBeeps + 1);
    EXPECT_EQ(Current(hwndDlg), kFirst);

    Command(hwndDlg, IDC_SQ_LAST_FRAME, CMDSRC_ACCELERATOR);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[1]));
    // The last frame's next pointer is 0, which lies below the frame area, so the step is refused
    // just like the one before the first frame.
    Command(hwndDlg, IDM_DUMP_NEXT);
    EXPECT_EQ(Beeps(), cBeeps + 2);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[1]));

    // The free chain: a FREE frame, then a normal one chosen from the index is marked.
    Command(hwndDlg, IDM_DUMP_FIRSTFREE);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[2]));
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_FRAME_TYPE), "FREE");
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_SUBJECT), "Gone");
    // Nothing is marked: the type FREE is right while the free chain is walked, and the header's
    // free pointers are not zero in this base.
    EXPECT_TRUE(MarkedIds(hwndDlg, 1201, 1244).empty());
    // The selection is set in the log by hand and the message then tells the inspector that a line
    // was chosen.
    Children().iSelected = 1;
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Current(hwndDlg), kFirst);
    // Choosing from the index goes to the frame but stays on the free chain, where a NORMAL frame
    // is out of place. The command for the first frame then changes to the message chain, and the
    // same frame loses its mark.
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_FRAME_TYPE), "NORMAL*");
    Command(hwndDlg, IDM_INDX_FIRST);
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_FRAME_TYPE), "NORMAL");
    EXPECT_TRUE(aBoxTexts.empty());
}

// Moving to a frame must also move the selection in the index. A deleted message has no index
// record, so for its frame the selection has to be cleared and not left on the line of the frame
// shown before.
TEST_F(SquishInspectorTest, TheIndexSelectionFollowsToAFrameWithoutALine)
{
    std::vector<TestMessage> msgs = TwoMessages();
    msgs.push_back(Titled("Gone", true));
    const BuiltBase base = BuildSquish("ECHO", msgs);
    const HWND hwndDlg = OpenSquish(Write(base), true);
    Command(hwndDlg, IDM_INDX_NEXT);
    ASSERT_EQ(Children().iSelected, 2);
    // Taken after the first step, so that the comparison below covers the move to the free frame
    // alone.
    const int cFills = Children().cIndexFills;
    // The free frame has no index line: none stays selected, as after a fresh read.
    Command(hwndDlg, IDM_DUMP_FIRSTFREE);
    ASSERT_EQ(Current(hwndDlg), int64_t(base.offsets[2]));
    EXPECT_EQ(Children().iSelected, -1);
    EXPECT_EQ(Children().cIndexFills, cFills);
    Command(hwndDlg, IDM_INDX_FIRST);
    // After a move with no line selected, the selection is found again as soon as the frame has a
    // line.
    EXPECT_EQ(Children().iSelected, 1);
}

// With no frames the frame area ends where the header does, at 0x100. The zero pointers are then
// right and carry no mark, unlike the free pointers of a base that has frames.
TEST_F(SquishInspectorTest, ANewEmptyBaseShowsItsHeaderAndNoFrame)
{
    const HWND hwndDlg = OpenSquish(Write(BuildSquish("ECHO", {})), true);
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_END_FRAME), "00000100");
    EXPECT_TRUE(MarkedIds(hwndDlg, 1201, 1244).empty());
    EXPECT_TRUE(Enabled(hwndDlg, IDC_SQ_BASE_LENGTH));
    // The header's controls stay enabled while those of the frame are disabled and show a dash, so
    // the user can tell a missing frame from one filled with zeros.
    EXPECT_FALSE(Enabled(hwndDlg, IDC_SQ_FRAME_GROUP));
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_FRAME_ID), "-");
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_FROM), "-");
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_SQ_FRAME_GROUP), "Frame header:");
    EXPECT_EQ(ViewText(hwndDlg), "");
    EXPECT_EQ(Children().lTextLen, 0);
    EXPECT_EQ(Children().lDumpLen, 0);
    EXPECT_TRUE(Children().aLines.empty());  // an empty index adds no lines
    EXPECT_TRUE(aBoxTexts.empty());
}

// The target check holds back targets only while the header makes sense. With the frame area
// ending at 0 there are no limits to test against, so any target is taken, and one below the
// header length is raised to it.
TEST_F(SquishInspectorTest, AnInsaneHeaderTakesEveryTargetAndRaisesIt)
{
    BuiltBase base = BuildSquish("ECHO", TwoMessages());
    PutU32(base.files.at("ECHO.SQD"), 120, 0);  // the frame area ends at 0
    const HWND hwndDlg = OpenSquish(Write(base));
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_END_FRAME), "00000000*");
    Command(hwndDlg, IDC_SQ_LAST_FRAME);
    // Counted after the move to the last frame, since the step from there is the one that must not
    // beep.
    const int cBeeps = Beeps();
    Command(hwndDlg, IDC_SQ_NEXT);  // 0, raised to the header length
    EXPECT_EQ(Beeps(), cBeeps);
    // The target 0 was raised to 256, which is kFirst, so the step out of the last frame ends at
    // the first.
    EXPECT_EQ(Current(hwndDlg), kFirst);
}

// The byte at the end of the message is checked for zero, and the field shows its position or,
// when it is something else, a marked "no null".
TEST_F(SquishInspectorTest, TextWithoutItsZeroShowsNoNull)
{
    BuiltBase base = BuildSquish("ECHO", TwoMessages());
    std::vector<uint8_t> &sqd = base.files.at("ECHO.SQD");
    // The frames lie one after the other and the message fills its frame, so the byte before the
    // second frame is the last one of the first message.
    sqd[base.offsets[1] - 1] = 'x';  // the first message's terminating zero
    const HWND hwndDlg = OpenSquish(Write(base));
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_TEXT_ZERO), "no null*");
}

// The length goes with the text because the shown string ends in a zero, which a plain conversion
// would lose.
struct SoftCrCase {
    uint16_t fsOptions;
    const char *pszShown;
    size_t cbShown;
};

// The same file is opened once for each option value. The byte 0x8D is dropped by default and kept
// with kViewSoftReturns.
TEST_F(SquishInspectorTest, SoftReturnsStayOnlyWhenTheOptionSaysSo)
{
    TestMessage msg;
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \x8D escape.
    msg.text = "a\x8D"
               "b\r";
    const std::string szPath = Write(BuildSquish("ECHO", {msg}));
    constexpr SoftCrCase kCases[] = {{0, "\nab\n\0", 5},
                                     {kViewSoftReturns,
                                      "\na\x8D"
                                      "b\n\0",
                                      6}};
    for (const SoftCrCase &c : kCases) {
        // The option is set before the inspector opens, so that it holds when the view is filled
        // for the first time.
        DeskSetViewOptions(c.fsOptions);
        const HWND hwndDlg = OpenSquish(szPath, true);
        EXPECT_EQ(ViewText(hwndDlg), std::string(c.pszShown, c.cbShown)) << c.fsOptions;
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    }
}

// Clears the frame offset in the second index record. Its line is still listed, but greyed, and
// choosing it has no frame to go to.
TEST_F(SquishInspectorTest, AnIndexEntryWithoutAFrameIsFlaggedAndChoosingItBeeps)
{
    BuiltBase base = BuildSquish("ECHO", TwoMessages());
    // Offset 12 is the start of the second 12-byte record, whose first field is the frame offset.
    PutU32(base.files.at("ECHO.SQI"), 12, 0);
    const HWND hwndDlg = OpenSquish(Write(base), true);
    ASSERT_EQ(Children().aLines.size(), 4u);
    EXPECT_EQ(Children().aLines[1].fs, 0);
    EXPECT_EQ(Children().aLines[2].fs, TIS_GREY);
    Children().iSelected = 2;
    const int cBeeps = Beeps();
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Beeps(), cBeeps + 1);
    EXPECT_EQ(Current(hwndDlg), kFirst);
}

// A file of 100 bytes is shorter than the 256-byte base header, so reading fails at the first
// step. The dialog opens all the same, with its fields disabled, and a box names the file.
TEST_F(SquishInspectorTest, AnUnreadableHeaderLeavesAnEmptyDialogAndItsKeysIdle)
{
    std::ofstream(Path("ECHO.SQD"), std::ios::binary) << std::string(100, '\0');
    const HWND hwndDlg = OpenSquish(Path("ECHO.SQD"));
    ASSERT_EQ(aBoxTexts, std::vector<std::string>{"Can't read base header in:\n\n" + Path("ECHO.SQD")});
    EXPECT_FALSE(Enabled(hwndDlg, IDD_SQUISH));
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_BASE_LENGTH), "-");
    // Navigation still runs the step, and ends in the same box.
    Command(hwndDlg, IDM_VIEW_NEXT);
    EXPECT_EQ(aBoxTexts.size(), 2u);
    // A key for a disabled field does nothing; the menus still reach the buttons.
    Command(hwndDlg, IDC_SQ_NEXT, CMDSRC_ACCELERATOR);
    EXPECT_EQ(aBoxTexts.size(), 2u);
    // The button is disabled by hand to tell the two sources apart: a key respects the disabled
    // state, while the menu command opens the view in spite of it.
    DlgEnableItem(hwndDlg, IDC_SQ_VIEW, FALSE);
    Command(hwndDlg, IDC_SQ_VIEW, CMDSRC_ACCELERATOR);
    EXPECT_EQ(InspectorOf(hwndDlg)->hwndView, nullptr);
    Command(hwndDlg, IDM_DUMP_VIEW);
    EXPECT_NE(InspectorOf(hwndDlg)->hwndView, nullptr);
}

// Covers two files that are missing at different times: the data file when the dialog opens, and
// the index when its window is asked for.
TEST_F(SquishInspectorTest, MissingFilesSayWhichInTheirBoxes)
{
    const HWND hwndDlg = OpenSquish(Path("NONE.SQD"), true);
    ASSERT_TRUE(hwndDlg);
    ASSERT_FALSE(aBoxTexts.empty());
    // The first box alone is compared, because the child windows are opened as well and may add
    // boxes of their own.
    EXPECT_EQ(aBoxTexts[0], "Can't open base. No such file or directory:\n\n" + Path("NONE.SQD"));

    aBoxTexts.clear();
    BuiltBase base = BuildSquish("ECHO", TwoMessages());
    base.files.erase("ECHO.SQI");
    // Opened without children, so the missing index raises its box at the command and not earlier.
    // The list must then hold exactly that one text.
    const HWND hwndOther = OpenSquish(Write(base));
    Command(hwndOther, IDM_VIEW_INDEX);
    EXPECT_EQ(aBoxTexts,
              std::vector<std::string>{"Can't open file. No such file or directory:\n\n" + Path("ECHO.SQI")});
}

// Follows the handles the inspector keeps for its children: set when a child opens, cleared when
// the child's frame is destroyed, and set again by the next command.
TEST_F(SquishInspectorTest, ChildrenCloseWithTheInspectorAndReopenFresh)
{
    const HWND hwndDlg = OpenSquish(Write(BuildSquish("ECHO", TwoMessages())), true);
    Inspector &spy = *InspectorOf(hwndDlg);
    // A copy, because the member becomes null when the window goes and the frame has to be found
    // through the old handle.
    const HWND hwndView = spy.hwndView;
    ASSERT_TRUE(hwndView && spy.hwndDump && spy.hwndIndx);
    // The frame goes under the subject field.
    SWP swp{};
    WinQueryWindowPos(WinQueryWindow(hwndView, QW_PARENT), &swp);
    RECTL rcl{};
    WinQueryWindowRect(WinWindowFromID(hwndDlg, IDC_SQ_SUBJECT), &rcl);
    // A RECTL is handled as two points here, hence the 2. The field's rectangle is in its own
    // coordinates and must be mapped to the work area before it can be compared with the frame's
    // position.
    WinMapWindowPoints(WinWindowFromID(hwndDlg, IDC_SQ_SUBJECT), DeskWorkArea(), &rcl, 2);
    EXPECT_EQ(swp.y, rcl.yBottom + 1);

    WinDestroyWindow(WinQueryWindow(hwndView, QW_PARENT));
    EXPECT_EQ(spy.hwndView, nullptr);
    Command(hwndDlg, IDC_SQ_VIEW);
    ASSERT_NE(spy.hwndView, nullptr);
    // The reopened view gets the text range of the current record at once, without a step to
    // another frame.
    EXPECT_EQ(Children().lTextOff, kFirst + 28 + 238);

    // Copied before the close, since the inspector must not be read once its dialog is gone.
    const HWND hwndDump = spy.hwndDump;
    WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    EXPECT_FALSE(WinIsWindow(hwndDlg));
    EXPECT_FALSE(WinIsWindow(hwndDump));
    EXPECT_EQ(WinQueryWindow(DeskWorkArea(), QW_TOP), nullptr);
}

// A base can be named without an extension or by any of its files, in any case. Each name leads to
// the data file, spelt as it is on the disk.
TEST_F(SquishInspectorTest, TheBaseOpensByAnyOfItsNamesAndShowsItsPathAsOnDisk)
{
    const std::string szSqd = Write(BuildSquish("Echo", TwoMessages()), "Echo.SQD");
    for (const std::string &szName : {Path("echo"), Path("ECHO.sqi"), Path("Echo.SQD"), Path("ECHO.SQL")}) {
        EXPECT_EQ(SquishDataPath(szName), szSqd) << szName;
        EXPECT_EQ(FileOpenerOf(szName.c_str()), DocOpener::Squish) << szName;
    }
    RegisterSquishInspector();
    ASSERT_TRUE(OpenDocument(DocOpener::Squish, Path("echo").c_str()));
    // The base is already open, and opening it again makes a second inspector; it does not bring
    // up the first.
    ASSERT_TRUE(OpenDocument(DocOpener::Squish, szSqd.c_str()));
    int cInspectors = 0;
    // Walks all windows in the work area. InspectorOf gives null for those that are not
    // inspectors, so they are left out of the count.
    for (HWND hwnd = WinQueryWindow(DeskWorkArea(), QW_TOP); hwnd; hwnd = WinQueryWindow(hwnd, QW_NEXT))
        if (const Inspector *pspy = InspectorOf(hwnd)) {
            ++cInspectors;
            EXPECT_EQ(pspy->Path(), szSqd);
            EXPECT_EQ(pspy->StatusText(), "Viewing base in " + szSqd);
        }
    EXPECT_EQ(cInspectors, 2);
    // Takes the registration away again, so that it does not outlast this test.
    RegisterDocOpener(DocOpener::Squish, nullptr);
}

// Replaces a base of three messages by a smaller one while its last frame is on show. Neither the
// old position nor the kept index lines hold any longer, so the refresh has to read the files
// again.
TEST_F(SquishInspectorTest, ABaseThatChangesWhileOpenIsReadAgainAtEachStep)
{
    std::vector<TestMessage> msgs = TwoMessages();
    msgs.push_back(Titled("Third"));
    const BuiltBase base = BuildSquish("ECHO", msgs);
    const HWND hwndDlg = OpenSquish(Write(base), true);
    Command(hwndDlg, IDM_VIEW_LAST);
    ASSERT_EQ(Field(hwndDlg, IDC_SQ_SUBJECT), "Third");

    // A packer leaves one message: the frame shown is gone, the index has one line.
    const int cFills = Children().cIndexFills;
    Resave(BuildSquish("ECHO", {Titled("Only")}));
    Command(hwndDlg, IDM_VIEW_REFRESH);
    // The old offset may no longer hold a frame, so one box is allowed, but not more.
    EXPECT_LE(aBoxTexts.size(), 1u);
    EXPECT_GT(Children().cIndexFills, cFills);
    // The head, the one remaining record and the foot.
    EXPECT_EQ(Children().aLines.size(), 3u);
    Command(hwndDlg, IDM_VIEW_FIRST);
    EXPECT_EQ(Field(hwndDlg, IDC_SQ_SUBJECT), "Only");
    // The zero is appended as a string of its own, because in a literal it would end the
    // conversion.
    EXPECT_EQ(ViewText(hwndDlg), "\nHello, world.\n" + std::string(1, '\0'));
}

// Damaged bases: every step ends with marks or at most one box, never a crash or hang.
struct Damage {
    // Names the damage in the failure message, since all cases run in the same loop.
    const char *pszName;
    // Changes a freshly built base in place. The lambdas in the table capture nothing and so
    // convert to this plain function pointer.
    void (*pfnApply)(BuiltBase &);
};

// Uses at(), so a wrong file name throws and does not add an empty file to the base.
std::vector<uint8_t> &Sqd(BuiltBase &b) { return b.files.at("ECHO.SQD"); }

// Offsets below 0x100 lie in the base header: 104 is the first frame, 120 the end of the frame
// area and 130 the frame header size. Those written as 0x100 + n lie in the first frame header:
// next at 4, frame length at 12, message length at 16 and control length at 20.
constexpr Damage kDamages[] = {
    {"truncated in the first frame", [](BuiltBase &b) { Sqd(b).resize(0x100 + 100); }},
    {"truncated in the message text", [](BuiltBase &b) { Sqd(b).resize(b.offsets[1] - 5); }},
    {"zero frame length", [](BuiltBase &b) { PutU32(Sqd(b), 0x100 + 12, 0); }},
    {"huge lengths",
     [](BuiltBase &b) {
         // Values near the top of 32 bits, so that an end computed in that width wraps round:
         // 0x11C + 0xFFFFFFF0 is 0x10000010C, which would be cut to 0x10C and look like a place
         // inside the file.
         PutU32(Sqd(b), 0x100 + 12, 0xFFFFFFF0);
         PutU32(Sqd(b), 0x100 + 16, 0xFFFFFFF0);
         PutU32(Sqd(b), 0x100 + 20, 0xFFFFFF00);
     }},
    {"message length below its header", [](BuiltBase &b) { PutU32(Sqd(b), 0x100 + 16, 100); }},
    {"next into a loop", [](BuiltBase &b) { PutU32(Sqd(b), 0x100 + 4, 0x100); }},
    {"pointers outside the file",
     [](BuiltBase &b) {
         // With the area's end raised to 0x7FFFFFFF the target 0x7FFFFFF0 lies inside it and
         // passes the target check, so it is the read past the end of the file that has to fail.
         PutU32(Sqd(b), 104, 0x7FFFFFF0);
         PutU32(Sqd(b), 0x100 + 4, 0x7FFFFFF0);
         PutU32(Sqd(b), 120, 0x7FFFFFFF);
     }},
    {"frame header size zero", [](BuiltBase &b) { PutU16(Sqd(b), 130, 0); }},
    {"negative frame area end", [](BuiltBase &b) { PutU32(Sqd(b), 120, 0x80000000); }},
    {"index of 13 bytes", [](BuiltBase &b) { b.files.at("ECHO.SQI").resize(13); }},
    {"index into nowhere", [](BuiltBase &b) { PutU32(b.files.at("ECHO.SQI"), 0, 0x7FFFFFF0); }},
};

// Runs the same steps over each damaged base. What a field shows is left open; required are that
// every step returns and that it adds one box at most.
TEST_F(SquishInspectorTest, DamagedBasesAreWalkedWithMarksOrOneBoxPerStep)
{
    // Next is asked for twice in a row, which carries a looping or broken chain past its first
    // link. The two free-chain steps come after the message chain, and the refresh reads
    // everything once more.
    constexpr uint16_t kSteps[] = {IDM_VIEW_FIRST,     IDM_VIEW_NEXT,     IDM_VIEW_NEXT,
                                   IDM_VIEW_PREV,      IDM_VIEW_LAST,     IDM_VIEW_NEXT,
                                   IDM_DUMP_FIRSTFREE, IDM_DUMP_LASTFREE, IDM_VIEW_REFRESH};
    for (const Damage &damage : kDamages) {
        BuiltBase base = BuildSquish("ECHO", TwoMessages());
        damage.pfnApply(base);
        // Both files are removed first, so that nothing of the case before is left on the disk.
        std::filesystem::remove(Path("ECHO.SQD"));
        std::filesystem::remove(Path("ECHO.SQI"));
        aBoxTexts.clear();
        const HWND hwndDlg = OpenSquish(Write(base), true);
        ASSERT_TRUE(hwndDlg) << damage.pszName;
        for (const uint16_t id : kSteps) {
            // Counted per step, so boxes raised while the base was opened are not held against the
            // first command.
            const size_t cBefore = aBoxTexts.size();
            Command(hwndDlg, id);
            Inspector &spy = *InspectorOf(hwndDlg);
            // Puts the dump's cursor 64 KiB past the start of its range, far beyond a sound record
            // of this size, so that the dump has to deal with a place it may be unable to read.
            WinSendMsg(spy.hwndDump, HDM_SETCURSOR, MPARAM(Children().lDumpOff + 0x10000), 0);
            Idle();
            EXPECT_LE(aBoxTexts.size(), cBefore + 1)
                << damage.pszName << ", command " << id << ": " << (aBoxTexts.empty() ? "" : aBoxTexts.back());
        }
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    }
}

// Without its resource file the dialog template cannot be loaded. InspectorOpen then returns null
// after one beep and leaves no window in the work area.
TEST_F(SquishInspectorTest, ADialogThatCannotBeMadeBeepsAndKeepsNothing)
{
    const std::string szPath = Write(BuildSquish("ECHO", TwoMessages()));
    // The resource file is a setting of the desk, so it is kept here and put back. Between the two
    // settings the checks are EXPECTs, so a failure cannot skip the restore.
    const std::string szRes = DeskResFile();
    DeskSetResFile(Path("none.RES"));
    const int cBeeps = Beeps();
    EXPECT_EQ(InspectorOpen(std::make_unique<SquishInspector>(szPath)), nullptr);
    EXPECT_EQ(Beeps(), cBeeps + 1);
    DeskSetResFile(szRes);
    EXPECT_EQ(WinQueryWindow(DeskWorkArea(), QW_TOP), nullptr);
}

// With the real view, dump and index windows: what the user sees of the record.
TEST_F(SquishInspectorTest, TheRealWindowsShowTheTextTheDumpAndTheIndexLine)
{
    ASSERT_TRUE(RegisterBaseWindows());
    // Puts the real window makers in place of the fixture's, so the log in Children() no longer
    // tells anything and the windows are asked directly.
    SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    const BuiltBase base = BuildSquish("ECHO", TwoMessages());
    const HWND hwndDlg = OpenSquish(Write(base), true);
    Inspector &spy = *InspectorOf(hwndDlg);
    ASSERT_TRUE(spy.hwndView && spy.hwndDump && spy.hwndIndx);
    // The text begins at 0x20a, and its length is the message length, read at 0x110, less the 238
    // bytes of the message header.
    EXPECT_EQ(BaseWindowStatusText(spy.hwndView), InspectorPrintf("Viewing msg at 0000020a of %u bytes in ",
                                                                  GetU32(base.files.at("ECHO.SQD"), 0x110) - 238) +
                                                      Path("ECHO.SQD"));
    EXPECT_EQ(BaseWindowStatusText(spy.hwndIndx), "Viewing index of 2 entries in " + Path("ECHO.SQI"));
    // Two records with a head and a foot line.
    EXPECT_EQ(int64_t(WinSendMsg(spy.hwndIndx, TM_QUERYCOUNT, 0, FALSE)), 4);
    const char *pszLine = PVOIDFROMMP<const char>(WinSendMsg(spy.hwndIndx, TM_QUERYITEMTEXT, MPFROMITEM(2), FALSE));
    ASSERT_NE(pszLine, nullptr);
    // The first 19 characters end at the second column bar: 7 for the number, a bar, a space, 8
    // hex digits, a space and a bar. The message id and hash that follow are not compared.
    EXPECT_EQ(std::string(pszLine).substr(0, 19), InspectorPrintf("2      \xB3 %08x \xB3", unsigned(base.offsets[1])));

    // Choosing the second line goes there; the view follows.
    WinSendMsg(spy.hwndIndx, TM_SELECTITEM, MPFROMITEM(2, TRUE), 0);
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[1]));
    EXPECT_EQ(ViewText(hwndDlg), std::string("\nBye.\n\0", 7));
    EXPECT_EQ(int64_t(WinSendMsg(spy.hwndIndx, TM_QUERYSELECTION, MPFROMITEM(-1), 0)), 2);
    EXPECT_TRUE(aBoxTexts.empty());
}

// Where the focus goes after a command: a double click on a navigation field and an id
// the dialog does not know send it back to the Close button (while that is enabled) when
// it was in the dialog; a key's navigation leaves it; in another window it stays.
TEST_F(SquishInspectorTest, TheFocusGoesBackToCloseOnlyFromInsideTheDialog)
{
    ASSERT_TRUE(RegisterBaseWindows());
    SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    const HWND hwndDlg = OpenSquish(Write(BuildSquish("ECHO", TwoMessages())));
    Command(hwndDlg, IDC_SQ_VIEW);
    const HWND hwndView = InspectorOf(hwndDlg)->hwndView;
    ASSERT_TRUE(hwndView);
    const HWND hwndButton = WinWindowFromID(hwndDlg, IDC_SQ_VIEW);
    const HWND hwndClose = WinWindowFromID(hwndDlg, IDC_SQ_CLOSE);
    // An id that belongs to no control or command of the dialog.
    constexpr uint16_t kUnknown = 999;
    struct Case {
        const char *pszName;
        HWND hwndFocus;
        uint16_t id;
        // The source and the mouse flag together form the second parameter of WM_COMMAND; a double
        // click arrives with source 0 and the flag set.
        uint16_t usSource;
        bool fMouse;
        bool fCloseEnabled;
        HWND hwndExpected;
    };
    const Case kCases[] = {
        {"a key's next frame", hwndButton, IDC_SQ_NEXT, CMDSRC_ACCELERATOR, false, true, hwndButton},
        {"a double click on Next", hwndButton, IDC_SQ_NEXT, 0, true, true, hwndClose},
        {"an unknown id", hwndButton, kUnknown, CMDSRC_ACCELERATOR, false, true, hwndClose},
        {"an unknown id, Close disabled", hwndButton, kUnknown, CMDSRC_ACCELERATOR, false, false, hwndButton},
        {"the view's next frame", hwndView, IDM_VIEW_NEXT, CMDSRC_ACCELERATOR, false, true, hwndView},
        {"a double click, focus in the view", hwndView, IDC_SQ_NEXT, 0, true, true, hwndView},
        {"an unknown id, focus in the view", hwndView, kUnknown, CMDSRC_ACCELERATOR, false, true, hwndView},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Set for each case, so the one that disables Close does not affect those after it.
        WinEnableWindow(hwndClose, c.fCloseEnabled);
        WinSetFocus(c.hwndFocus);
        ASSERT_EQ(WinQueryFocus(), c.hwndFocus);
        // Sent directly and not through Command(), because the mouse flag has to be given. The
        // answer is 1 for the unknown id too, which means that the dialog treats it as handled.
        EXPECT_EQ(WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(c.id), MPFROM2SHORT(c.usSource, c.fMouse)), 1u);
        EXPECT_EQ(WinQueryFocus(), c.hwndExpected);
        // Back to the first frame, so that Next has a frame to go to in the following case. With
        // two messages, a second Next in a row would be refused.
        Command(hwndDlg, IDC_SQ_BEGIN_FRAME, CMDSRC_ACCELERATOR);
    }
    WinEnableWindow(hwndClose, TRUE);
}

// A child that comes up maximised (the documents open maximised, or the maximised state
// follows activation from a maximised sibling) stays maximised over the work area: it is
// not put over the dialog's lower part as a normal child is.
TEST_F(SquishInspectorTest, AChildThatOpensMaximisedIsNotPlacedOverTheDialog)
{
    ASSERT_TRUE(RegisterBaseWindows());
    SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    const uint16_t fsOptions = DeskAppOptions();
    // The inspector keeps the handles of the client windows, but the style, position and system
    // commands belong to the frame, which is the parent.
    const auto frameOf = [](HWND hwndClient) { return WinQueryWindow(hwndClient, QW_PARENT); };
    const auto maximised = [&](HWND hwndClient) {
        return (WinQueryWindowULong(frameOf(hwndClient), QWL_STYLE) & WS_MAXIMIZED) != 0;
    };
    const BuiltBase base = BuildSquish("ECHO", TwoMessages());
    const std::string szPath = Write(base);
    for (const bool fOpenMaximised : {true, false}) {
        SCOPED_TRACE(fOpenMaximised ? "documents open maximised" : "a maximised sibling");
        // Built from the start options and not from the current ones, so the second pass does not
        // inherit the flag set by the first.
        DeskSetAppOptions(uint16_t(kAppOptionsAtStart | (fOpenMaximised ? kAppOptionOpenMaximized : 0)));
        const HWND hwndDlg = OpenSquish(szPath);
        Inspector &spy = *InspectorOf(hwndDlg);
        Command(hwndDlg, IDC_SQ_DUMP);
        ASSERT_TRUE(spy.hwndDump);
        // In the second pass the dump opens at normal size and is maximised by hand; the view
        // opened next must take that state over from it.
        if (!fOpenMaximised)
            WinSendMsg(frameOf(spy.hwndDump), WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), 0);
        ASSERT_TRUE(maximised(spy.hwndDump));
        Command(hwndDlg, IDM_DUMP_VIEW);
        ASSERT_TRUE(spy.hwndView);
        EXPECT_TRUE(maximised(spy.hwndView));
        SWP swpView{}, swpArea{};
        WinQueryWindowPos(frameOf(spy.hwndView), &swpView);
        WinQueryWindowPos(DeskWorkArea(), &swpArea);
        // Limits and not exact values, because a maximised frame may reach beyond the edges of the
        // work area.
        EXPECT_LE(swpView.y, 0);  // not on the row below the subject
        EXPECT_GE(swpView.cx, swpArea.cx);
        EXPECT_GE(swpView.cy, swpArea.cy);
        // Restored, it lies where a child opened normally lies: on the row below the
        // subject, as wide as the dialog.
        WinSendMsg(frameOf(spy.hwndView), WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0);
        RECTL rclSubject{};
        WinQueryWindowRect(WinWindowFromID(hwndDlg, IDC_SQ_SUBJECT), &rclSubject);
        WinMapWindowPoints(WinWindowFromID(hwndDlg, IDC_SQ_SUBJECT), DeskWorkArea(), &rclSubject, 2);
        SWP swpDlg{};
        WinQueryWindowPos(hwndDlg, &swpDlg);
        WinQueryWindowPos(frameOf(spy.hwndView), &swpView);
        EXPECT_FALSE(maximised(spy.hwndView));
        EXPECT_EQ(swpView.y, rclSubject.yBottom + 1);
        EXPECT_EQ(swpView.x, swpDlg.x);
        EXPECT_EQ(swpView.cx, swpDlg.cx);
        WinDestroyWindow(hwndDlg);
    }
    // Gives back the options found at the start, since they belong to the desk and not to the
    // dialog.
    DeskSetAppOptions(fsOptions);
}

}  // namespace
