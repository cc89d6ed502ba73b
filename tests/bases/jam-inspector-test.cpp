// The JAM inspector on bases written by the test-base builder: its panels (texts and
// marks), the subfield list, walking the headers with refused targets, what the view,
// dump and index windows are given, the error boxes, damaged bases and a base that
// changes while it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/open-by-type.h"
#include "bases/inspector/inspector-messages.h"
#include "bases/jam/jam-inspector.h"
#include "bases/readers/index-lines.h"
#include "bases/windows/base-windows.h"
#include "desk/desk.h"
#include "desk/dump-blocks.h"
#include "kw-text/controls/listbox.h"
#include "kw-text/controls/tree.h"
#include "kw-text/support/aux-util.h"
#include "res/orx-ids.h"
#include "tests/bases/inspector-fixture.h"

namespace {

// Each test writes a built JAM base into the scratch folder, opens an inspector on it, drives it
// with commands and window messages, and compares the controls, the beeps and what the children
// were told. Inspector::CurrentPosition is the state most tests turn on: the offset in the .JHR of
// the header on show, checked against the offsets the builder reports. Children() and aBoxTexts
// gather over a test, so steps either clear them or compare with a count taken just before. A file
// is changed first and the command that reads it again comes after. kFirst is the offset of the
// first message header, right behind the 1024-byte base header.
constexpr uint32_t kFirst = 1024;

// The default text is 14 bytes long, its closing CR included, and several tests rely on that
// number.
TestMessage Message(const char *pszSubject, const char *pszText = "Hello, world.\r", bool fDeleted = false)
{
    TestMessage msg;
    msg.subject = pszSubject;
    msg.text = pszText;
    msg.fDeleted = fDeleted;
    return msg;
}

// The texts are 14, 5 and 10 bytes and lie end to end in the .JDT, so they start at 0, 14 and 19
// (hex 13). Offsets and lengths expected further down come from these numbers, so a changed text
// changes them too. The two kludges of the first message become its MSGID and PID subfields.
std::vector<TestMessage> ThreeMessages()
{
    TestMessage one = Message("Hello");
    one.kludges = {"MSGID: 2:5020/1 12345678", "PID: ORX"};
    return {one, Message("Second", "Bye.\r"), Message("Third", "Last one.\r")};
}

// Helpers for a base named ECHO. The usual order is to build, alter the bytes through Jhr, write
// with WriteJam and open; Resave then replaces the files under an inspector that is already open.
class JamInspectorTest : public InspectorTest {
protected:
    static int64_t Current(HWND hwndDlg) { return InspectorOf(hwndDlg)->CurrentPosition(); }
    std::string WriteJam(const BuiltBase &base) { return Write(base, "ECHO.JHR"); }
    // A failed ASSERT here leaves only this helper, not the test that called it, which goes on
    // with the failure recorded.
    void Resave(const BuiltBase &base) { ASSERT_TRUE(WriteBaseFiles(szDir_ + "/", base.files)); }
    // Gives the builder's bytes by reference, so an edit must come before the base is written to
    // reach the disk. It throws when the base was built under another name.
    static std::vector<uint8_t> &Jhr(BuiltBase &base) { return base.files.at("ECHO.JHR"); }
};

struct FieldCase {
    uint16_t id;
    // Borrowed, not copied: the string behind it must live as long as the table.
    const char *pszText;
};

TEST_F(JamInspectorTest, ShowsTheFirstHeaderWithEveryFieldAndItsSubfields)
{
    const BuiltBase base = BuildJam("ECHO", ThreeMessages());
    const HWND hwndDlg = OpenJam(WriteJam(base));
    ASSERT_TRUE(hwndDlg);
    // The length depends on the subfields the builder wrote, so it is read back from the header,
    // at byte 8. It has a variable of its own because the table keeps only a pointer to its
    // characters.
    const std::string szSubfieldLen = std::to_string(GetU32(base.files.at("ECHO.JHR"), kFirst + 8));
    const FieldCase kFields[] = {
        {IDC_JAM_SIGNATURE, "004d414a"},
        {IDC_JAM_CREATED, "14/Mar/26 14:30"},
        {IDC_JAM_MOD_COUNTER, "3"},
        {IDC_JAM_ACTIVE, "3"},
        {IDC_JAM_PASSWORD, "ffffffff"},
        {IDC_JAM_BASE_MSG, "1"},
        {IDC_JAM_MSG_SIGNATURE, "004d414a"},
        {IDC_JAM_REVISION, "1"},
        {IDC_JAM_RESERVED, "0000"},
        {IDC_JAM_SUBFIELD_LEN, szSubfieldLen.c_str()},
        {IDC_JAM_TIMES_READ, "0"},
        {IDC_JAM_MSGID_CRC, "00000000"},
        {IDC_JAM_REPLY_TO, "0"},
        {IDC_JAM_WRITTEN, "15/Mar/26 14:30"},
        {IDC_JAM_RECEIVED, "15/Mar/26 14:30"},
        {IDC_JAM_PROCESSED, "15/Mar/26 14:30"},
        {IDC_JAM_MSG_NUM, "1"},
        {IDC_JAM_ATTR, "01000000"},
        {IDC_JAM_ATTR_TEXT, "typeEcho "},
        {IDC_JAM_ATTR2, "00000000"},
        {IDC_JAM_TEXT_OFFSET, "00000000"},
        {IDC_JAM_TEXT_LENGTH, "14"},
        {IDC_JAM_MSG_PASSWORD, "ffffffff"},
        {IDC_JAM_COST, "0"},
    };
    for (const FieldCase &c : kFields)
        EXPECT_EQ(Field(hwndDlg, c.id), c.pszText) << "control " << c.id;
    // The range spans the value controls of both panels, so a sound base must show no mark in
    // either of them.
    EXPECT_TRUE(MarkedIds(hwndDlg, 1301, 1331).empty());
    EXPECT_EQ(WinQueryDlgItemTextPtr(hwndDlg, IDD_JAM), "Base header in " + Path("ECHO.JHR") + ":");
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_JAM_MSG_GROUP), "Message header at 00000400:");
    EXPECT_EQ(
        ListLines(hwndDlg, IDC_JAM_SUBFIELDS),
        (std::vector<std::string>{"   OADDRESS '2:5020/1'", " SENDERNAME 'Sysop'", "  RECVRNAME 'All'",
                                  "    SUBJECT 'Hello'", "      MSGID '2:5020/1 12345678'", "        PID 'ORX'"}));
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_JAM_SUBFIELDS), "SubFields:");
    EXPECT_TRUE(aBoxTexts.empty());
    EXPECT_EQ(InspectorOf(hwndDlg)->StatusText(), "Viewing base in " + Path("ECHO.JHR"));

    // Choosing a subfield titles the list with its header's offset (the second
    // subfield follows the first's 8-byte header and 8 bytes of data).
    const HWND hwndList = WinWindowFromID(hwndDlg, IDC_JAM_SUBFIELDS);
    // Items count from 0, so 1 is SENDERNAME. Its header is at 1024 + 76 + 8 + 8 = 1116, which is
    // 45c in hex.
    WinSendMsg(hwndList, LM_SELECTITEM, MPFROMITEM(1), MPFROMSHORT(TRUE));
    EXPECT_STREQ(WinQueryDlgItemTextPtr(hwndDlg, IDC_JAM_SUBFIELDS), "SubField at 0000045c:");

    // The panels fit an 80 x 25 screen, and a child window goes under the attributes.
    EXPECT_NE(ScreenRow(2).find("Signature: 004d414a"), std::string::npos) << ScreenRow(2);
    EXPECT_NE(ScreenRow(9).find("Processed: 15/Mar/26 14:30"), std::string::npos) << ScreenRow(9);
    Command(hwndDlg, IDC_JAM_VIEW);
    // hwndView is the client window; the place on the work area belongs to its parent, the frame.
    SWP swp{};
    WinQueryWindowPos(WinQueryWindow(InspectorOf(hwndDlg)->hwndView, QW_PARENT), &swp);
    RECTL rcl{};
    const HWND hwndAttr = WinWindowFromID(hwndDlg, IDC_JAM_ATTR);
    WinQueryWindowRect(hwndAttr, &rcl);
    // The rectangle is in the group's own coordinates and must be brought to the work area's
    // before it can be compared with the frame's. The count is 2 because a RECTL is mapped as two
    // points.
    WinMapWindowPoints(hwndAttr, DeskWorkArea(), &rcl, 2);
    EXPECT_EQ(swp.y, rcl.yBottom + 1);
}

// One value of the first header changed, and what its field then shows.
struct HeaderCase {
    const char *pszName;
    // Counted from the start of the message header, not of the file.
    size_t off;
    // Written as 32 bits, except at offset 4, where the field has only 16.
    uint32_t ul;
    uint16_t id;
    std::string szShown;
};

// Each case changes one value in a freshly built base, so the cases don't add up, and looks at the
// one control that shows it. The base header's checks follow together on a single base.
TEST_F(JamInspectorTest, EachFieldShowsItsValueAndMarksWhatItsCheckNames)
{
    // The question marks are escaped because two of them before a slash would form a trigraph. The
    // highest 32-bit time falls in 2106 and shows its day as question marks but still its hour,
    // without a mark, while time 0 is a readable date with one. 951782400 is 11016 whole days
    // after 1970 began, which is 29 February 2000. Attribute bits without a name show as their hex
    // value, in their place among the names.
    const HeaderCase kCases[] = {
        {"subfield length 0", 8, 0, IDC_JAM_SUBFIELD_LEN, "0*"},
        {"all 32 attribute bits", 52, 0xFFFFFFFF, IDC_JAM_ATTR_TEXT,
         "Local Transit Pvt Read Sent KillSent ArchSent Hold Crash Imm Dir Gate FileReq File TruncFile KillFile "
         "RcptReq ConfReq Orphan Encript Compress Esc ForcePickup typeLocal typeEcho typeNet 0x04000000 0x08000000 "
         "0x10000000 NoDisp Locked DELETED "},
        {"no attributes", 52, 0, IDC_JAM_ATTR_TEXT, "<none>"},
        {"date in 2106", 36, 0xFFFFFFFF, IDC_JAM_WRITTEN, "\?\?/\?\?\?/\?\? 06:28"},
        {"29 February 2000", 40, 951782400, IDC_JAM_RECEIVED, "29/Feb/00 00:00"},
        {"date 0", 44, 0, IDC_JAM_PROCESSED, "01/Jan/70 00:00*"},
        {"revision 2", 4, 2, IDC_JAM_REVISION, "2*"},
        {"message number 0", 48, 0, IDC_JAM_MSG_NUM, "0*"},
        {"second attributes", 56, 1, IDC_JAM_ATTR2, "00000001*"},
        {"a password", 68, 0x1234, IDC_JAM_MSG_PASSWORD, "00001234*"},
        {"text past the .JDT", 64, 100000, IDC_JAM_TEXT_LENGTH, "100000*"},
    };
    for (const HeaderCase &c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Built anew for every case, so that a value changed by the case before is gone.
        BuiltBase base = BuildJam("ECHO", ThreeMessages());
        if (c.off == 4)
            PutU16(Jhr(base), kFirst + 4, uint16_t(c.ul));
        else
            PutU32(Jhr(base), kFirst + c.off, c.ul);
        const HWND hwndDlg = OpenJam(WriteJam(base));
        EXPECT_EQ(Field(hwndDlg, c.id), c.szShown);
        // With a length of 0 there is no subfield area to walk, so the list must be empty although
        // the subfields' bytes are still in the file.
        if (c.off == 8) {
            EXPECT_TRUE(ListLines(hwndDlg, IDC_JAM_SUBFIELDS).empty());
        }
        // Only the length was changed, but offset and length are checked as a pair: 0 + 100000
        // passes the end of a 29-byte .JDT, and both are marked.
        if (c.off == 64) {
            EXPECT_EQ(MarkedIds(hwndDlg, 1301, 1331),
                      (std::vector<uint16_t>{IDC_JAM_TEXT_OFFSET, IDC_JAM_TEXT_LENGTH}));
        }
        // The dialog is closed before the next case writes its own ECHO files.
        WinSendMsg(hwndDlg, WM_CLOSE, 0, 0);
    }
    // The base header's checks.
    BuiltBase base = BuildJam("ECHO", ThreeMessages());
    // These four are the signature, the creation date, the password and the base message number.
    // The counters at 8 and 12 stay as built, and the marks expected below leave them out.
    PutU32(Jhr(base), 0, 0x12345678);
    PutU32(Jhr(base), 4, 0);
    PutU32(Jhr(base), 16, 0);
    PutU32(Jhr(base), 20, 0);
    const HWND hwndDlg = OpenJam(WriteJam(base));
    EXPECT_EQ(MarkedIds(hwndDlg, 1301, 1306),
              (std::vector<uint16_t>{IDC_JAM_SIGNATURE, IDC_JAM_CREATED, IDC_JAM_PASSWORD, IDC_JAM_BASE_MSG}));
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_SIGNATURE), "12345678*");
}

TEST_F(JamInspectorTest, ALongSubfieldIsCutWithItsMarkAndAnEmptyOneShowsTwoQuotes)
{
    std::vector<TestMessage> msgs = ThreeMessages();
    msgs[0].subject = std::string(300, 's');
    // An empty name is still written as a subfield of length 0, which keeps the subject at index 3
    // of the list.
    msgs[0].to = "";
    const HWND hwndDlg = OpenJam(WriteJam(BuildJam("ECHO", msgs)));
    const std::vector<std::string> lines = ListLines(hwndDlg, IDC_JAM_SUBFIELDS);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "  RECVRNAME ''");
    // The text before the value takes 13 characters, so 232 of the 300 fit before the line reaches
    // 245; the three dots and the closing quote come after that.
    EXPECT_EQ(lines[3], "    SUBJECT '" + std::string(245 - 13, 's') + "...'");

    // Header strings are the base's bytes, shown through the screen's code page: a
    // code page 866 name stays as it is stored.
    msgs[0].from = "\x8F\xE0\xA8\xA2\xA5\xE2";
    // The file is replaced while the dialog is open, so the list shows the new name only after the
    // refresh below.
    Write(BuildJam("ECHO", msgs), "ECHO.JHR");
    Command(hwndDlg, IDM_VIEW_REFRESH);
    EXPECT_EQ(ListLines(hwndDlg, IDC_JAM_SUBFIELDS).at(1), " SENDERNAME '\x8F\xE0\xA8\xA2\xA5\xE2'");
}

// The commands come in turn from the dialog's buttons and from the view, dump and index menus;
// they all move the same current position. A refused step beeps, leaves the position alone and
// opens no box.
TEST_F(JamInspectorTest, WalkingRefusesTargetsOutsideTheHeaderFile)
{
    const BuiltBase base = BuildJam("ECHO", ThreeMessages());
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    // Beeps are compared with this count and not with 0, so that one sounded earlier doesn't
    // matter.
    const int cBeeps = Beeps();
    Command(hwndDlg, IDM_VIEW_PREV);  // the first header has no previous one
    EXPECT_EQ(Beeps(), cBeeps + 1);
    EXPECT_EQ(Current(hwndDlg), kFirst);

    Command(hwndDlg, IDC_JAM_NEXT, CMDSRC_ACCELERATOR);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[1]));
    Command(hwndDlg, IDM_DUMP_LAST);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[2]));
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_NUM), "3");
    Command(hwndDlg, IDM_INDX_NEXT);  // past the last header: the file's end
    EXPECT_EQ(Beeps(), cBeeps + 2);
    Command(hwndDlg, IDC_JAM_PREV);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[1]));
    Command(hwndDlg, IDM_VIEW_FIRST);
    EXPECT_EQ(Current(hwndDlg), kFirst);
    // The free-frame commands mean nothing here.
    Command(hwndDlg, IDM_DUMP_LASTFREE);
    // Neither this position nor the beep count below changes: the command is passed over without a
    // sound, unlike a refused step.
    EXPECT_EQ(Current(hwndDlg), kFirst);
    EXPECT_EQ(Beeps(), cBeeps + 2);
    EXPECT_TRUE(aBoxTexts.empty());
}

// A tosser appends a message while the base is open: Next from the last header reaches
// it at once, without F5 first.
TEST_F(JamInspectorTest, NextReachesAHeaderAppendedWhileOpen)
{
    const BuiltBase base = BuildJam("ECHO", ThreeMessages());
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    Command(hwndDlg, IDC_JAM_LAST);
    ASSERT_EQ(Current(hwndDlg), int64_t(base.offsets[2]));

    // The first three messages are the same as before and the new one goes behind them, so the
    // position the inspector holds still names the third header.
    std::vector<TestMessage> aFour = ThreeMessages();
    aFour.push_back(aFour.front());
    const BuiltBase grown = BuildJam("ECHO", aFour);
    // If the third header had moved, the step below would start from a place that is no header,
    // and the test would say nothing about appending.
    ASSERT_EQ(grown.offsets[2], base.offsets[2]);
    Resave(grown);
    const int cBeeps = Beeps();
    Command(hwndDlg, IDC_JAM_NEXT);
    EXPECT_EQ(Beeps(), cBeeps);
    EXPECT_EQ(Current(hwndDlg), int64_t(grown.offsets[3]));
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_NUM), "4");
}

// The .JHR ends at byte 1024, just where the first message header would begin. The base panel is
// filled, the message panel is empty and disabled, and each of the two steps below beeps once.
TEST_F(JamInspectorTest, ABaseOfOnlyItsHeaderShowsItAndLastBeeps)
{
    const HWND hwndDlg = OpenJam(WriteJam(BuildJam("ECHO", {})), true);
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_ACTIVE), "0");
    EXPECT_FALSE(Enabled(hwndDlg, IDC_JAM_MSG_SIGNATURE));
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_SIGNATURE), "-");
    const int cBeeps = Beeps();
    Command(hwndDlg, IDC_JAM_LAST);
    Command(hwndDlg, IDM_VIEW_NEXT);
    EXPECT_EQ(Beeps(), cBeeps + 2);
    EXPECT_TRUE(aBoxTexts.empty());
    // Not even the head and foot lines are put in when there are no records.
    EXPECT_TRUE(Children().aLines.empty());  // an empty .JDX leaves the list empty
}

TEST_F(JamInspectorTest, TheViewTurnsCrIntoLineEndsDropsLfAndSoftCrUnlessKept)
{
    std::vector<TestMessage> msgs = {Message("One", "One\r\nTwo\nThree\r"), Message("Two", "Soft\x8Dwrap\r")};
    const BuiltBase base = BuildJam("ECHO", msgs);
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    // The CR of the CR LF pair makes the line end and its LF goes; the lone LF goes without
    // leaving a gap, which joins Two and Three.
    EXPECT_EQ(ViewText(hwndDlg), "One\nTwoThree\n");
    EXPECT_EQ(Children().lTextOff, 0);
    // The children are told the range in the file, not the length of the text shown: 15 bytes are
    // stored and 13 characters are left in the view.
    EXPECT_EQ(Children().lTextLen, 15);
    EXPECT_EQ(Children().lDumpOff, 0);
    EXPECT_EQ(Children().lDumpLen, 15);

    Command(hwndDlg, IDM_VIEW_NEXT);
    EXPECT_EQ(ViewText(hwndDlg), "Softwrap\n");
    EXPECT_EQ(Children().lTextOff, 15);
    EXPECT_EQ(Children().lDumpOff, 15);
    // The view holds text that is already converted, so the refresh follows to have it converted
    // again under the new option.
    DeskSetViewOptions(kViewSoftReturns);
    Command(hwndDlg, IDM_VIEW_REFRESH);
    EXPECT_EQ(ViewText(hwndDlg), "Soft\x8Dwrap\n");

    // A text of length 0 sends its offset with length 0.
    BuiltBase empty = BuildJam("ECHO", {Message("Empty", "")});
    // The new file has one message while the inspector stands on the second header of the old one.
    // Going to the first header puts it back on a place that exists.
    Resave(empty);
    Command(hwndDlg, IDM_VIEW_FIRST);
    EXPECT_EQ(ViewText(hwndDlg), "");
    EXPECT_EQ(Children().lTextOff, 0);
    EXPECT_EQ(Children().lTextLen, 0);
    EXPECT_TRUE(aBoxTexts.empty());
}

// The dump's blocks are the current message's text in the .JDT: the first request
// starts the area at the text offset, later ones are served from where they ask, at
// most 16384 bytes and never past the text; a request outside the text is refused and
// logged in the JAM inspector's words.
TEST_F(JamInspectorTest, TheDumpIsServedTheTextFromTheJdtInBlocks)
{
    // Just over 40000 bytes make two full blocks of 16384 and a third of a little over 7200, so
    // the cut at the text's end can be seen.
    std::string szBig;
    for (int i = 0; szBig.size() < 40000; ++i)
        szBig += "Line " + std::to_string(i) + " of a long text.\r";
    const std::vector<TestMessage> msgs = {Message("Short"), Message("Long", szBig.c_str()), Message("Empty", "")};
    const BuiltBase base = BuildJam("ECHO", msgs);
    const std::string szLog = Path("orx.log");
    // The variable is set before the log is reset, so that the log opened from here on is the one
    // in the scratch folder.
    setenv("KW-LOG", szLog.c_str(), 1);
    AuxLogReset();
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    Command(hwndDlg, IDM_DUMP_NEXT);
    const std::vector<uint8_t> &jdt = base.files.at("ECHO.JDT");
    const int64_t off = GetU32(base.files.at("ECHO.JHR"), base.offsets[1] + 60);
    const int64_t cb = int64_t(szBig.size());
    // With the text at 0, a block taken from the start of the file would look the same as one from
    // the start of the text. The short message in front rules that out.
    ASSERT_GT(off, 0);
    // Stands for the dump window asking its owner for data. The inspector fills the HDB in place
    // and answers 1 when it served a block and 0 when it refused.
    auto request = [&](HDB &hdb) {
        return int64_t(WinSendMsg(hwndDlg, WM_DUMPREQUEST, MPFROM2SHORT(FID_CLIENT, HDN_QUERYDATA), MPFROMP(&hdb)));
    };
    // lOff is an offset in the .JDT, not in the text, so it indexes the file's bytes directly.
    auto bytesOf = [&](const HDB &hdb) {
        return std::vector<uint8_t>(jdt.begin() + hdb.lOff, jdt.begin() + hdb.lOff + hdb.cbData);
    };

    // lOff is left at 0, which lies before this text; the answer must move it to the text's start.
    HDB first{.cbData = kHexDumpMaxBlock};
    ASSERT_EQ(request(first), 1);
    EXPECT_EQ(first.lOff, off);
    EXPECT_EQ(first.lMin, off);
    // lMax is one past the last byte of the text, so the first offset to be refused is lMax
    // itself.
    EXPECT_EQ(first.lMax, off + cb);
    ASSERT_EQ(first.cbData, kHexDumpMaxBlock);
    EXPECT_EQ(std::vector<uint8_t>(first.pData, first.pData + first.cbData), bytesOf(first));
    EXPECT_EQ(Children().lDumpOff, off);
    EXPECT_EQ(Children().lDumpLen, cb);
    // A served block belongs to the one who asked, so each successful request is paired with a
    // release.
    FreeDumpBlock(first);

    HDB last{.lOff = off + 2 * kHexDumpMaxBlock, .cbData = kHexDumpMaxBlock};
    ASSERT_EQ(request(last), 1);
    // The request asks for a full block and cbData comes back as what was left of the text.
    EXPECT_EQ(last.cbData, cb - 2 * kHexDumpMaxBlock);
    EXPECT_EQ(std::vector<uint8_t>(last.pData, last.pData + last.cbData), bytesOf(last));
    FreeDumpBlock(last);

    // This asks at lMax, the nearest offset that must be refused. No block comes back, so there is
    // none to release.
    HDB past{.lOff = off + cb, .cbData = kHexDumpMaxBlock};
    EXPECT_EQ(request(past), 0);
    EXPECT_EQ(past.pData, nullptr);

    // A text of length 0 has nothing to serve: the dump is told its start.
    Command(hwndDlg, IDM_DUMP_NEXT);
    HDB empty{.cbData = kHexDumpMaxBlock};
    EXPECT_EQ(request(empty), 0);
    EXPECT_EQ(Children().lDumpOff, off + cb);
    EXPECT_EQ(Children().lDumpLen, 0);
    EXPECT_TRUE(aBoxTexts.empty());

    // The log is closed before it is read, so that all its lines are in the file. Clearing the
    // variable and resetting the log again keeps later tests from writing to this one's file.
    AuxLogClose();
    std::stringstream ss;
    ss << std::ifstream(szLog).rdbuf();
    unsetenv("KW-LOG");
    AuxLogReset();
    EXPECT_NE(ss.str().find("Assertion failed: phdb->lOff < loff + (LONG) cb,"), std::string::npos) << ss.str();
}

// A text offset past the end of the .JDT: the seek there succeeds and the read fails,
// in the dump as in the view.
TEST_F(JamInspectorTest, ATextPastTheJdtIsAReadFailureInTheDumpAsInTheView)
{
    BuiltBase base = BuildJam("ECHO", ThreeMessages());
    // Byte 60 of the header is the text offset. The length stays 14, which is why the boxes below
    // name 14 bytes.
    PutU32(Jhr(base), kFirst + 60, 0x100000);
    const HWND hwndDlg = OpenJam(WriteJam(base));
    Command(hwndDlg, IDC_JAM_DUMP);
    ASSERT_TRUE(InspectorOf(hwndDlg)->hwndDump);
    HDB hdb{.cbData = kHexDumpMaxBlock};
    EXPECT_EQ(int64_t(WinSendMsg(hwndDlg, WM_DUMPREQUEST, MPFROM2SHORT(FID_CLIENT, HDN_QUERYDATA), MPFROMP(&hdb))), 0);
    Command(hwndDlg, IDC_JAM_VIEW);
    // The first box comes from the dump's request and the second from opening the view; the base
    // was opened without children so that neither had read the text before.
    EXPECT_EQ(aBoxTexts, (std::vector<std::string>{"Can't read message text at 00100000, 14 byte(s)",
                                                   "Can't read message text at 00100000, 14 byte(s)"}));
}

// A .JDX record is 8 bytes, a CRC and then the header's offset, and the list adds a head line and
// a foot line around the records. Line n is therefore message n, and three records of 24 bytes
// make five lines.
TEST_F(JamInspectorTest, TheIndexShowsEveryRecordWithDeletedOnesInactive)
{
    std::vector<TestMessage> msgs = ThreeMessages();
    msgs[1].fDeleted = true;
    const BuiltBase base = BuildJam("ECHO", msgs);
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    const std::vector<uint8_t> &jdx = base.files.at("ECHO.JDX");
    const std::vector<ChildLog::Line> &lines = Children().aLines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].szText, "msgn \xC4\xC4\xC4\xC4\xC4\xC4\xC2 offs \xC4\xC4\xC4\xC4\xC2 crc32 \xC4\xC4");
    EXPECT_EQ(lines[1].szText, InspectorPrintf("1          \xB3 00000400 \xB3 %08x", GetU32(jdx, 0)));
    // The handle is the offset of the message's header, which is the same value the current
    // position takes on that message.
    EXPECT_EQ(lines[1].ulHandle, kFirst);
    EXPECT_EQ(lines[1].fs, 0);
    // A deleted message has ffffffff for its offset, so the line has no header to lead to. Its CRC
    // is still shown, and its flags set it apart from the others.
    EXPECT_EQ(lines[2].szText, InspectorPrintf("2          \xB3 ffffffff \xB3 %08x", GetU32(jdx, 8)));
    EXPECT_EQ(lines[2].fs, 4);
    EXPECT_EQ(lines[4].szText,
              std::string(11, '\xC4') + "\xC1" + std::string(10, '\xC4') + "\xC1" + std::string(9, '\xC4'));
    EXPECT_EQ(Children().cIndexRecords, 3);
    EXPECT_EQ(Children().cbIndex, 24);
    EXPECT_EQ(Children().iSelected, 1);

    // The index follows the walk without being read again.
    const int cFills = Children().cIndexFills;
    Command(hwndDlg, IDM_VIEW_LAST);
    EXPECT_EQ(Children().iSelected, 3);
    EXPECT_EQ(Children().cIndexFills, cFills);

    // Choosing a line goes there; the deleted entry goes to the first header; the
    // head line only beeps.
    Children().iSelected = 2;
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Current(hwndDlg), kFirst);
    Children().iSelected = 3;
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[2]));
    const int cBeeps = Beeps();
    Children().iSelected = 0;
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Beeps(), cBeeps + 1);
    EXPECT_TRUE(aBoxTexts.empty());
}

TEST_F(JamInspectorTest, AnIndexThatIsNoWholeRecordsEndsWithAReadError)
{
    BuiltBase base = BuildJam("ECHO", ThreeMessages());
    // 19 bytes are two whole records and 3 bytes of a third.
    base.files.at("ECHO.JDX").resize(19);
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    // Hex 13 is 19, the place where the failed read came to the end of the file, not 16, where the
    // record starts; the 8 is the size asked for.
    EXPECT_EQ(aBoxTexts, std::vector<std::string>{"Can't read message index at 00000013, 8 byte(s)"});
    // The two whole records are not shown either: a failed read leaves the list empty, and only
    // the index suffers, as the message number below shows.
    EXPECT_TRUE(Children().aLines.empty());
    EXPECT_EQ(Children().cIndexRecords, 0);
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_NUM), "1");
}

TEST_F(JamInspectorTest, AMissingIndexIsSaidOnceAndNoIndexWindowIsOffered)
{
    BuiltBase base = BuildJam("ECHO", ThreeMessages());
    base.files.erase("ECHO.JDX");
    const HWND hwndDlg = OpenJam(WriteJam(base));
    ASSERT_EQ(aBoxTexts.size(), 1u);
    EXPECT_EQ(aBoxTexts[0],
              "The base has no index file: its headers and texts are shown, without an index window:\n\n" +
                  Path("ECHO.JDX"));
    EXPECT_EQ(aBoxCaptions.at(0), kMsgBoxNoteCaption) << "it informs: the base is shown";
    EXPECT_FALSE(Enabled(hwndDlg, IDC_JAM_INDEX));
    const int cBeeps = Beeps();
    Command(hwndDlg, IDM_VIEW_INDEX);
    // The menu command can't be greyed by the button, so it beeps instead of opening a window.
    EXPECT_EQ(Beeps(), cBeeps + 1);
    EXPECT_EQ(InspectorOf(hwndDlg)->hwndIndx, nullptr);
    Command(hwndDlg, IDC_JAM_INDEX, CMDSRC_ACCELERATOR);  // the key of a disabled button does nothing
    EXPECT_EQ(InspectorOf(hwndDlg)->hwndIndx, nullptr);
    Command(hwndDlg, IDC_JAM_VIEW);
    Command(hwndDlg, IDM_VIEW_NEXT);
    Command(hwndDlg, IDM_VIEW_LAST);
    // Opening the view and walking don't repeat the note, though the index is still gone.
    EXPECT_EQ(aBoxTexts.size(), 1u);
    EXPECT_EQ(ViewText(hwndDlg), "Last one.\n");

    // The index comes back: it is offered again.
    Resave(BuildJam("ECHO", ThreeMessages()));
    // All three files are back on disk, but the button is enabled only once the base is read
    // again.
    Command(hwndDlg, IDM_VIEW_REFRESH);
    EXPECT_TRUE(Enabled(hwndDlg, IDC_JAM_INDEX));
    Command(hwndDlg, IDM_VIEW_INDEX);
    EXPECT_NE(InspectorOf(hwndDlg)->hwndIndx, nullptr);
    EXPECT_EQ(Children().aLines.size(), 5u);
}

TEST_F(JamInspectorTest, AMissingOrShortTextFileMarksTheTextAndIsSaidOnce)
{
    BuiltBase base = BuildJam("ECHO", ThreeMessages());
    base.files.erase("ECHO.JDT");
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    EXPECT_EQ(MarkedIds(hwndDlg, 1301, 1331), (std::vector<uint16_t>{IDC_JAM_TEXT_OFFSET, IDC_JAM_TEXT_LENGTH}));
    // The view was opened with the base and had no text to read, yet there is one box for the
    // missing file and not one for each window.
    EXPECT_EQ(aBoxTexts,
              std::vector<std::string>{"Can't open file. No such file or directory:\n\n" + Path("ECHO.JDT")});
    Command(hwndDlg, IDM_VIEW_NEXT);
    EXPECT_EQ(aBoxTexts.size(), 1u);
    // The box is not repeated at the next message, but the mark is: it tells of the header now on
    // show.
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_TEXT_LENGTH), "5*");
    // Without a .JDT the view is given an empty range rather than the 5 bytes the header claims.
    EXPECT_EQ(Children().lTextLen, 0);

    // A .JDT shorter than the last text: the headers show with the text marked, and
    // the view says which block it could not read.
    BuiltBase shortText = BuildJam("ECHO", ThreeMessages());
    std::vector<uint8_t> &jdt = shortText.files.at("ECHO.JDT");
    // The texts take 29 bytes, so 26 are left: the last one starts at 19 and only 7 of its 10
    // bytes can be read.
    jdt.resize(jdt.size() - 3);
    Resave(shortText);
    aBoxTexts.clear();
    Command(hwndDlg, IDM_VIEW_LAST);
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_NUM), "3");
    EXPECT_EQ(MarkedIds(hwndDlg, 1301, 1331), (std::vector<uint16_t>{IDC_JAM_TEXT_OFFSET, IDC_JAM_TEXT_LENGTH}));
    ASSERT_EQ(aBoxTexts.size(), 1u);
    // The offset named is where the file ended, 26 or hex 1a, not the text's start at 19, and the
    // length is the whole text's.
    EXPECT_EQ(aBoxTexts[0], InspectorPrintf("Can't read message text at %08zx, 10 byte(s)", jdt.size()));
    EXPECT_EQ(ViewText(hwndDlg), "");
}

TEST_F(JamInspectorTest, DamagedSubfieldLengthsEndInMarksOrOneBoxNeverALoop)
{
    // The last header's subfield length nearly wraps, over zeros to the end of file.
    BuiltBase base = BuildJam("ECHO", ThreeMessages());
    // The length becomes 4294967280, 16 short of 2^32, with 40 zero bytes behind the header.
    SetJamSubfieldLengthOverZeros(base, "ECHO", 40);
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    Command(hwndDlg, IDM_VIEW_LAST);
    const uint64_t offLast = base.offsets[2];
    EXPECT_EQ(Current(hwndDlg), int64_t(offLast));
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_SUBFIELD_LEN), "4294967280");
    const std::vector<std::string> lines = ListLines(hwndDlg, IDC_JAM_SUBFIELDS);
    // The 40 zero bytes read as five subfields of 8 bytes, each of type 0 with no data. The sixth
    // header would lie past the end of the file, and the walk stops there with a line in the list
    // instead of a box.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "   OADDRESS ''");
    EXPECT_EQ(lines[5],
              InspectorPrintf("Can't read subfield header at %08llx", (unsigned long long)(offLast + 76 + 40)));
    const int cBeeps = Beeps();
    Command(hwndDlg, IDM_VIEW_NEXT);  // 4 GB ahead: past the file
    // In 32 bits, 76 + 4294967280 would wrap to 60 and lead back inside this same header. The beep
    // and the unchanged position show that the target counts as past the file.
    EXPECT_EQ(Beeps(), cBeeps + 1);
    EXPECT_EQ(Current(hwndDlg), int64_t(offLast));
    Command(hwndDlg, IDM_VIEW_PREV);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[1]));

    // A subfield header that crosses the end of its area: the walk goes on to a
    // place that is no header, which its signature shows.
    BuiltBase crossed = BuildJam("ECHO", ThreeMessages());
    CrossJamSubfieldArea(crossed, "ECHO", 0);
    Resave(crossed);
    Command(hwndDlg, IDM_VIEW_FIRST);
    Command(hwndDlg, IDM_VIEW_NEXT);
    // The length in the first header now leads 4 bytes short of the second one, and Next follows
    // it as it stands.
    EXPECT_EQ(Current(hwndDlg), int64_t(crossed.offsets[1]) - 4);
    EXPECT_EQ(MarkedIds(hwndDlg, 1311, 1311), std::vector<uint16_t>{IDC_JAM_MSG_SIGNATURE});
    EXPECT_TRUE(aBoxTexts.empty());

    // A subfield length that leads past the end of the file: "last" stops before it.
    BuiltBase huge = BuildJam("ECHO", ThreeMessages());
    // The second header claims about 2 GB of subfields. The third is still in the file, but the
    // way to it leads through the second one's length, so the second is the last that can be
    // reached.
    PutU32(Jhr(huge), huge.offsets[1] + 8, 0x7FFFFFFF);
    Resave(huge);
    Command(hwndDlg, IDM_VIEW_LAST);
    EXPECT_EQ(Current(hwndDlg), int64_t(huge.offsets[1]));
    EXPECT_TRUE(aBoxTexts.empty());
}

TEST_F(JamInspectorTest, ABaseThatChangesWhileOpenIsReadAgainAtEachStep)
{
    const HWND hwndDlg = OpenJam(WriteJam(BuildJam("ECHO", ThreeMessages())), true);
    Command(hwndDlg, IDM_VIEW_LAST);
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_NUM), "3");

    // A tosser appends a message: "last" finds it, and the index is read again.
    std::vector<TestMessage> msgs = ThreeMessages();
    msgs.push_back(Message("Fourth", "New.\r"));
    const BuiltBase grown = BuildJam("ECHO", msgs);
    Resave(grown);
    // Taken after the save and before the command, so that any growth in the count is due to that
    // command.
    const int cFills = Children().cIndexFills;
    Command(hwndDlg, IDM_VIEW_LAST);
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_NUM), "4");
    EXPECT_EQ(ViewText(hwndDlg), "New.\n");
    EXPECT_GT(Children().cIndexFills, cFills);
    EXPECT_EQ(Children().iSelected, 4);

    // The .JHR cut inside the header shown: one box, nothing of it stays on show.
    BuiltBase cut = grown;
    // 40 of the header's 76 bytes are left, so the header starts inside the file but can't be read
    // whole.
    Jhr(cut).resize(grown.offsets[3] + 40);
    Resave(cut);
    Command(hwndDlg, IDM_VIEW_REFRESH);
    EXPECT_EQ(aBoxTexts, std::vector<std::string>{InspectorPrintf("Can't read message header at %08llx in:\n\n",
                                                                  (unsigned long long)grown.offsets[3]) +
                                                  Path("ECHO.JHR")});
    EXPECT_EQ(ViewText(hwndDlg), "");
    // The dash means disabled and empty: the values read before the cut must not stay in the
    // panel.
    EXPECT_EQ(Field(hwndDlg, IDC_JAM_MSG_NUM), "-");
    // "last" meets the cut header: its box, and no second one for the step.
    aBoxTexts.clear();
    Command(hwndDlg, IDM_VIEW_LAST);
    EXPECT_EQ(aBoxTexts.size(), 1u);
}

// The base is written as Echo in mixed case and asked for without an extension, by each of its
// files and in other cases. Every such name must come out as the .JHR path spelled as on disk.
TEST_F(JamInspectorTest, TheBaseOpensByAnyOfItsNamesAndShowsItsPathAsOnDisk)
{
    const std::string szJhr = Write(BuildJam("Echo", ThreeMessages()), "Echo.JHR");
    for (const std::string &szName : {Path("echo"), Path("ECHO.jdt"), Path("Echo.JDX"), Path("echo.jlr")}) {
        EXPECT_EQ(JamHeaderPath(szName), szJhr) << szName;
        EXPECT_EQ(FileOpenerOf(szName.c_str()), DocOpener::Jam) << szName;
        EXPECT_TRUE(NamesBaseOnDisk(szName.c_str())) << szName;
    }
    EXPECT_FALSE(NamesBaseOnDisk(Path("other").c_str()));
    EXPECT_FALSE(NamesBaseOnDisk(Path("other.jhr").c_str()));
    RegisterJamInspector();
    ASSERT_TRUE(OpenDocument(DocOpener::Jam, Path("echo.jdx").c_str()));
    // The opener hands back no window, so the new inspector is found as the topmost window of the
    // work area.
    const Inspector *pspy = InspectorOf(WinQueryWindow(DeskWorkArea(), QW_TOP));
    ASSERT_TRUE(pspy);
    EXPECT_EQ(pspy->Path(), szJhr);
    EXPECT_EQ(pspy->IndexPath(), Path("Echo.JDX"));
    EXPECT_EQ(pspy->ViewPath(), Path("Echo.JDT"));
    // The registration outlives the dialog, so it is taken back before the test ends.
    RegisterDocOpener(DocOpener::Jam, nullptr);

    const HWND hwndNone = OpenJam(Path("NONE.JHR"));
    ASSERT_FALSE(aBoxTexts.empty());
    EXPECT_EQ(aBoxTexts.back(), "Can't open base. No such file or directory:\n\n" + Path("NONE.JHR"));
    // A base that isn't there still gets a dialog, with its fields disabled, so the handle can be
    // used after the box.
    EXPECT_FALSE(Enabled(hwndNone, IDC_JAM_SIGNATURE));
}

}  // namespace

namespace {

// All three files exist but hold no bytes, so the failure is in reading the base header and not in
// opening. Every command may then give at most one box, and must leave the dialog in place.
TEST_F(JamInspectorTest, EmptyFilesGiveOneBoxPerStep)
{
    const HWND hwndDlg = OpenJam(Write({{{"ECHO.JHR", {}}, {"ECHO.JDT", {}}, {"ECHO.JDX", {}}}, {}}, "ECHO.JHR"));
    EXPECT_EQ(aBoxTexts, std::vector<std::string>{"Can't read base header in:\n\n" + Path("ECHO.JHR")});
    for (const uint16_t id :
         {IDM_VIEW_DUMP, IDM_VIEW_INDEX, IDM_DUMP_VIEW, IDM_VIEW_NEXT, IDM_VIEW_LAST, IDM_VIEW_PREV}) {
        aBoxTexts.clear();
        Command(hwndDlg, id);
        // Work that a command left waiting is done here, so that a box it opens is counted with
        // that command.
        Idle();
        EXPECT_LE(aBoxTexts.size(), 1u) << id << ": " << (aBoxTexts.empty() ? "" : aBoxTexts[0]);
        ASSERT_TRUE(InspectorOf(hwndDlg)) << id;
    }
}

}  // namespace

namespace {

// With the real view, dump and index windows: the view and the dump are of the .JDT's
// text, the index of the .JDX with its deleted entry grey.
TEST_F(JamInspectorTest, TheRealWindowsShowTheTextTheDumpAndTheIndexLines)
{
    ASSERT_TRUE(RegisterBaseWindows());
    // The makers are set before the base is opened, since opening it with children creates the
    // three windows through them.
    SetInspectorWindowMakers({.pfnView = ViewCreate, .pfnDump = DumpCreate, .pfnIndex = IndxCreate});
    std::vector<TestMessage> msgs = ThreeMessages();
    msgs[1].fDeleted = true;
    const BuiltBase base = BuildJam("ECHO", msgs);
    const HWND hwndDlg = OpenJam(WriteJam(base), true);
    Inspector &spy = *InspectorOf(hwndDlg);
    ASSERT_TRUE(spy.hwndView && spy.hwndDump && spy.hwndIndx);
    EXPECT_EQ(BaseWindowStatusText(spy.hwndView), "Viewing msg at 00000000 of 14 bytes in " + Path("ECHO.JDT"));
    EXPECT_EQ(BaseWindowStatusText(spy.hwndIndx), "Viewing index of 3 entries in " + Path("ECHO.JDX"));
    // The count includes the head and foot lines, while the status text above counts the records
    // alone.
    EXPECT_EQ(int64_t(WinSendMsg(spy.hwndIndx, TM_QUERYCOUNT, 0, FALSE)), 5);
    // The head line is item 0, so item 2 is the second message, the deleted one.
    EXPECT_EQ(int64_t(WinSendMsg(spy.hwndIndx, TM_QUERYITEMSTATE, MPFROMITEM(2), MPARAM(TIS_GREY))), TIS_GREY);
    EXPECT_EQ(int64_t(WinSendMsg(spy.hwndIndx, TM_QUERYITEMSTATE, MPFROMITEM(3), MPARAM(TIS_GREY))), 0);

    // Choosing the third line goes there; the view follows.
    WinSendMsg(spy.hwndIndx, TM_SELECTITEM, MPFROMITEM(3, TRUE), 0);
    WinSendMsg(hwndDlg, WM_INDXSELECT, MPFROM2SHORT(FID_CLIENT, 1), 0);
    EXPECT_EQ(Current(hwndDlg), int64_t(base.offsets[2]));
    EXPECT_EQ(ViewText(hwndDlg), "Last one.\n");
    // Hex 13 is 14 + 5: the deleted message's text still takes its place in the .JDT.
    EXPECT_EQ(BaseWindowStatusText(spy.hwndView), "Viewing msg at 00000013 of 10 bytes in " + Path("ECHO.JDT"));
    EXPECT_TRUE(aBoxTexts.empty());
}

}  // namespace
