// ORX's own resource file as the build made it beside the executable: the title that
// start-up checks, the desktop's menus and keys, and a status string for every item;
// and start-up's title check reading it.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "app/app-state.h"
#include "app/startup-steps.h"
#include "app/status.h"
#include "kw-text/core/resources/resource-decode.h"
#include "kw-text/device/input/input-decoder.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/kw-text.h"
#include "kw-text/support/chartab.h"
#include "res/orx-ids.h"
#include "res/rc/rc-keys.h"
#include "tests/res/built-resources.h"
#include "tests/res/rc-fixture.h"

namespace {

// The built file is checked against fixed lists and against itself: menus are parsed into trees,
// and their ids and key labels are looked up among the strings and accelerator tables of the same
// file. OrxResources finds that file before each of its tests and fails there if it is absent. One
// test goes further and feeds raw terminal bytes through InputDecoder and WinTranslateAccel to see
// which command comes out. ResourceTitle points start-up's reader at one file after another
// through the shared DeskSetResFile setting, and puts the old value back.
class OrxResources : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running, so the tests use szFile without
    // checking it again.
    void SetUp() override
    {
        szFile = BuiltResourceFile();
        ASSERT_FALSE(szFile.empty()) << "ORX_BINARY is not set (run the tests through ctest)";
        ASSERT_TRUE(std::filesystem::exists(szFile)) << szFile;
    }

    // A menu that cannot be parsed is recorded as a failure and comes back as an empty list, so
    // the callers' loops run zero times. EXPECT is used because ASSERT needs a function returning
    // void.
    std::vector<MenuTemplateItem> Menu(uint16_t id) const
    {
        const auto aItems = ParseMenuTemplate(ResourcePayload(WinLoadResource(szFile.c_str(), RT_MENU, id)));
        EXPECT_TRUE(aItems) << "menu " << id;
        return aItems.value_or(std::vector<MenuTemplateItem>{});
    }

    // The buffer starts empty and WinLoadString leaves it alone when the id's block is not in the
    // file, so a missing string and an empty one both come back as "".
    std::string String(uint16_t id) const
    {
        char sz[256] = "";
        WinLoadString(szFile.c_str(), id, sizeof sz, sz);
        return sz;
    }

    std::string szFile;
    ProgramPathScope program_{"/nonexistent/orx"};
};

// Flattens a menu tree, each parent before its children. The result points into aItems and is
// appended to apItems, so the tree must outlive the list and must not change meanwhile.
void CollectItems(const std::vector<MenuTemplateItem> &aItems, std::vector<const MenuTemplateItem *> &apItems)
{
    for (const MenuTemplateItem &item : aItems) {
        apItems.push_back(&item);
        CollectItems(item.aSubItems, apItems);
    }
}

TEST_F(OrxResources, TitleIsStringZero) { EXPECT_EQ(String(0), kProgramTitle); }

TEST_F(OrxResources, MenuBarCarriesEveryDesktopCommand)
{
    const auto aBar = Menu(1);
    std::vector<const MenuTemplateItem *> apItems;
    CollectItems(aBar, apItems);
    // Sets, because an id may stand in several menus. Separators land among the commands too,
    // which does no harm: below, commands are only looked up by id.
    std::set<uint16_t> setCommands, setSubMenus;
    for (const MenuTemplateItem *pitem : apItems)
        (pitem->afStyle & MIS_SUBMENU ? setSubMenus : setCommands).insert(pitem->id);
    // Submenus must match this set exactly, so a new one fails here until it is listed; a new
    // command passes unnoticed.
    const std::set<uint16_t> setExpectedSubMenus{100, 200, 800};
    EXPECT_EQ(setSubMenus, setExpectedSubMenus);
    for (uint16_t id : {101, 102, 103, 104, 105, 121, 122, 123, 124, 125, 126, 202, 203, 204,
                        205, 206, 801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 900})
        EXPECT_TRUE(setCommands.count(id)) << "command " << id << " is in no menu";
}

TEST_F(OrxResources, EveryItemHasStatusHelpAndAMnemonicOfItsOwn)
{
    for (uint16_t idMenu : {1, 910}) {
        const auto aItems = Menu(idMenu);
        // A work list of menu levels, starting with the top one. Submenus are added while it is
        // walked, hence the index loop: push_back would invalidate iterators of apLevels, but not
        // the item vectors it points to.
        std::vector<const std::vector<MenuTemplateItem> *> apLevels{&aItems};
        for (size_t iLevel = 0; iLevel < apLevels.size(); ++iLevel) {
            // A fresh set for each level: a letter has to be unique among neighbours, and may be
            // used again in another submenu.
            std::set<char> setMnemonics;
            for (const MenuTemplateItem &item : *apLevels[iLevel]) {
                if (item.afStyle & MIS_SUBMENU)
                    apLevels.push_back(&item.aSubItems);
                if (item.afStyle & MIS_SEPARATOR)
                    continue;
                EXPECT_FALSE(String(item.id).empty()) << "no status help for item " << item.id;
                const size_t iTilde = item.szText.find('~');
                // Without this stop, npos + 1 would wrap to 0 and the first letter of the text
                // would pass for its mnemonic.
                ASSERT_NE(iTilde, std::string::npos) << item.szText;
                ASSERT_LT(iTilde + 1, item.szText.size()) << item.szText;
                // Case is folded first, so "~Open" and "Cl~ose" on one level both claim 'O', and
                // the second insert fails.
                EXPECT_TRUE(setMnemonics.insert(UpperChar(item.szText[iTilde + 1])).second)
                    << "mnemonic of \"" << item.szText << "\" is taken in menu " << idMenu;
            }
        }
    }
}

// Menu help on an 80-column status line, next to the clock and a memory figure as
// wide as a machine with a terabyte shows, is read whole.
TEST_F(OrxResources, EveryStatusHelpFitsAnEightyColumnStatusLine)
{
    for (uint16_t idMenu : {1, 910}) {
        const auto aItems = Menu(idMenu);
        std::vector<const std::vector<MenuTemplateItem> *> apLevels{&aItems};
        for (size_t iLevel = 0; iLevel < apLevels.size(); ++iLevel) {
            for (const MenuTemplateItem &item : *apLevels[iLevel]) {
                if (item.afStyle & MIS_SUBMENU)
                    apLevels.push_back(&item.aSubItems);
                if (item.afStyle & MIS_SEPARATOR)
                    continue;
                const std::string szHelp = String(item.id);
                StatusRow row;
                row.pszText = szHelp.c_str();
                // The widest figure below 2^40, which is 1099511627775. The shift is done in 64
                // bits because 40 is too far for an int.
                row.cbFree = (uint64_t{1} << 40) - 1;
                std::string szRow;
                // Keeping the low byte of each cell turns the row into plain text that can be
                // searched.
                for (uint16_t usCell : StatusComposeRow(80, row))
                    szRow += static_cast<char>(usCell & 0xFF);
                // The blank after the help is the proof that it ended by itself: text that was cut
                // short, or that ran into the next field, is not found with a space behind it.
                // Empty help would pass, which the previous test rules out.
                EXPECT_NE(szRow.find(szHelp + " "), std::string::npos) << "cut: " << szRow;
            }
        }
    }
}

TEST_F(OrxResources, AcceleratorTableHasTheDesktopKeys)
{
    ACCELTABLE *pacct = WinLoadAccelTable(szFile.c_str(), 1);
    ASSERT_TRUE(pacct);
    std::map<std::pair<uint16_t, uint16_t>, uint16_t> mapKeys;
    // The modifiers are part of the map's key, so Alt+F4 and Ctrl+F4 are two entries. emplace
    // refuses a second entry for the same pair instead of replacing the first.
    for (const ACCEL &acc : pacct->aaccel)
        EXPECT_TRUE(mapKeys.emplace(std::pair(acc.fs, acc.key), acc.cmd).second) << "key given twice: " << acc.key;
    WinDestroyAccelTable(pacct);

    struct Expected {
        const char *pszKey;
        uint16_t cmd;
    };
    const Expected aExpected[] = {
        {"Alt+X", 105},
        {"Alt+F4", 805},
        {"Alt+F5", 810},
        {"Alt+F6", 806},
        {"Alt+F7", 803},
        {"Alt+F8", 804},
        {"Alt+F9", 802},
        {"Alt+F10", 801},
        {"Shift+F4", 808},
        {"Shift+F5", 807},
        // Second keys for those a terminal or the desktop keeps for itself.
        {"Ctrl+V", 204},
        {"Ctrl+F4", 805},
        {"F11", 900},
    };
    for (const Expected &e : aExpected) {
        ACCEL acc;
        std::string szError;
        ASSERT_TRUE(ParseKeyName(e.pszKey, acc, szError));
        // The whole fs has to match, so a table entry carrying an extra flag such as AF_SYSCOMMAND
        // would not be found by its plain key name.
        const auto it = mapKeys.find({acc.fs, acc.key});
        ASSERT_NE(it, mapKeys.end()) << e.pszKey;
        EXPECT_EQ(it->second, e.cmd) << e.pszKey;
    }

    // Each key a menu item shows after its tab ("Alt+F4, Ctrl+F4") is a key of the
    // table for that item: the desktop's, or for the text's commands (the desktop's Edit
    // menu, the text window's pop-up) the text window's own, which comes first.
    ACCELTABLE *pacctText = WinLoadAccelTable(szFile.c_str(), IDA_TEXT);
    ASSERT_TRUE(pacctText);
    std::map<std::pair<uint16_t, uint16_t>, uint16_t> mapTextKeys;
    for (const ACCEL &acc : pacctText->aaccel)
        mapTextKeys.emplace(std::pair(acc.fs, acc.key), acc.cmd);
    WinDestroyAccelTable(pacctText);
    for (uint16_t idMenu : {uint16_t{1}, uint16_t{910}, uint16_t{IDM_TEXT_POPUP}}) {
        const auto aItems = Menu(idMenu);
        std::vector<const MenuTemplateItem *> apItems;
        CollectItems(aItems, apItems);
        for (const MenuTemplateItem *pitem : apItems) {
            const size_t iTab = pitem->szText.find('\t');
            if (iTab == std::string::npos)
                continue;
            std::string_view svKeys = std::string_view(pitem->szText).substr(iTab + 1);
            while (!svKeys.empty()) {
                // For "Alt+F4, Ctrl+F4" the comma is at 6: "Alt+F4" is taken and 8 characters are
                // dropped. The next round finds no comma, takes "Ctrl+F4" to the end and empties
                // the view, which ends the loop.
                const size_t iComma = svKeys.find(", ");
                const std::string szKey(svKeys.substr(0, iComma));
                svKeys.remove_prefix(iComma == svKeys.npos ? svKeys.size() : iComma + 2);
                ACCEL acc;
                std::string szError;
                ASSERT_TRUE(ParseKeyName(szKey, acc, szError)) << pitem->szText;
                auto it = mapTextKeys.find({acc.fs, acc.key});
                // The desktop's table is asked when the text's table lacks the key, and also when
                // it gives the key to another command.
                if (it == mapTextKeys.end() || it->second != pitem->id)
                    it = mapKeys.find({acc.fs, acc.key});
                ASSERT_NE(it, mapKeys.end()) << pitem->szText;
                EXPECT_EQ(it->second, pitem->id) << pitem->szText;
            }
        }
    }
}

TEST_F(OrxResources, KeysThatTerminalsSendReachTheirCommands)
{
    ACCELTABLE *pacct = WinLoadAccelTable(szFile.c_str(), 1);
    ASSERT_TRUE(pacct);
    struct Sent {
        const char *pszWhat;
        std::string_view svBytes;
        uint16_t cmd;
    };
    constexpr Sent kSent[] = {
        {"Ctrl+V", "\x16", 204},
        {"Ctrl+F4 (xterm, tmux)", "\x1b[1;5S", 805},
        {"Ctrl+F4 (rxvt)", "\x1b[14^", 805},
        {"Shift+F1 (xterm)", "\x1b[1;2P", 900},
        {"Shift+F1 (PuTTY, rxvt: F11's bytes)", "\x1b[23~", 900},
        {"Shift+Ins", "\x1b[2;2~", 204},
        {"Ctrl+S", "\x13", IDM_SAVE},
        {"Ctrl+A", "\x01", IDM_SELECT_ALL},
        {"Alt+Backspace", "\x1b\x7f", IDM_UNDO},
        {"Ctrl+Y", "\x19", IDM_REDO},
    };
    for (const Sent &sent : kSent) {
        // A new decoder for each case, so that nothing left over from one sequence can colour the
        // next.
        InputDecoder decoder;
        decoder.Feed(sent.svBytes, 1000);
        ASSERT_FALSE(decoder.Records().empty()) << sent.pszWhat;
        QMSG qmsg;
        qmsg.msg = WM_CHAR;
        qmsg.mp1 = decoder.Records()[0].CharMp1();
        qmsg.mp2 = decoder.Records()[0].CharMp2();
        // A match rewrites the message in place: WM_CHAR becomes WM_COMMAND with the command in
        // the low half of mp1, which the next two checks read.
        EXPECT_TRUE(WinTranslateAccel(nullptr, pacct, &qmsg)) << sent.pszWhat;
        EXPECT_EQ(qmsg.msg, WM_COMMAND) << sent.pszWhat;
        EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), sent.cmd) << sent.pszWhat;
    }
    // Ctrl+Z is the text window's undo; the desktop's table leaves it alone, so that
    // where no text takes it the key reaches the desktop, which stops the program.
    ACCELTABLE *pacctText = WinLoadAccelTable(szFile.c_str(), IDA_TEXT);
    ASSERT_TRUE(pacctText);
    // The same key in two encodings: the control byte, and the kitty form, where 122 is the code
    // of 'z' and 5 is 1 plus 4 for Ctrl.
    for (const Sent &sent : {Sent{"Ctrl+Z", "\x1a", IDM_UNDO}, Sent{"kitty Ctrl+Z", "\x1b[122;5u", IDM_UNDO}}) {
        InputDecoder decoderZ;
        // Length tells the two apart: the single byte leaves kitty mode off, the eight-byte
        // sequence turns it on.
        decoderZ.Settings().fKitty = sent.svBytes.size() > 1;
        decoderZ.Feed(sent.svBytes, 1000);
        ASSERT_FALSE(decoderZ.Records().empty()) << sent.pszWhat;
        QMSG qmsg;
        qmsg.msg = WM_CHAR;
        qmsg.mp1 = decoderZ.Records()[0].CharMp1();
        qmsg.mp2 = decoderZ.Records()[0].CharMp2();
        // Translation changes the message it is given, so the desktop's table gets a copy and the
        // text's table still sees the original key.
        QMSG qmsgDesktop = qmsg;
        EXPECT_FALSE(WinTranslateAccel(nullptr, pacct, &qmsgDesktop)) << sent.pszWhat;
        EXPECT_TRUE(WinTranslateAccel(nullptr, pacctText, &qmsg)) << sent.pszWhat;
        EXPECT_EQ(qmsg.msg, WM_COMMAND) << sent.pszWhat;
        EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), sent.cmd) << sent.pszWhat;
    }
    // The desktop's table is kept a little longer, for the Ctrl+Del check below.
    WinDestroyAccelTable(pacctText);
    // Ctrl+Del is the text's delete to the next word: the desktop leaves it alone.
    InputDecoder decoder;
    decoder.Feed("\x1b[3;5~", 1000);
    ASSERT_FALSE(decoder.Records().empty());
    QMSG qmsg;
    qmsg.msg = WM_CHAR;
    qmsg.mp1 = decoder.Records()[0].CharMp1();
    qmsg.mp2 = decoder.Records()[0].CharMp2();
    EXPECT_FALSE(WinTranslateAccel(nullptr, pacct, &qmsg));
    WinDestroyAccelTable(pacct);
}

// ---------------------------------------------------------------------------------
// Start-up's resource version check reads string 0 of DeskResFile().

class ResourceTitle : public ::testing::Test {
protected:
    void TearDown() override { DeskSetResFile(szSaved_); }

    std::optional<std::string> Title()
    {
        char sz[256];
        // Filler, so that a buffer the loader never wrote cannot pass for an empty title, which
        // one case below expects.
        std::memset(sz, 'q', sizeof sz);
        if (!LoadResourceTitle(sz, sizeof sz))
            return std::nullopt;
        return std::string(sz);
    }

    ScratchDir dir;
    ProgramPathScope program_{dir.Path("no-such-program")};

private:
    // Read while the fixture is being constructed, before a test body can change the setting;
    // TearDown writes it back.
    std::string szSaved_ = DeskResFile();
};

TEST_F(ResourceTitle, LoadedDifferentOrMissing)
{
    DeskSetResFile(BuiltResourceFile());
    EXPECT_EQ(Title(), std::optional<std::string>(kProgramTitle));

    DeskSetResFile(dir.Write("OLD.RES", Compile("string 0 \"Orxan v1.04/DPMI\"")));
    EXPECT_EQ(Title(), std::optional<std::string>("Orxan v1.04/DPMI"));  // loaded, a version mismatch

    // An empty string 0 is a wrong version too, not a missing one.
    DeskSetResFile(dir.Write("EMPTY.RES", Compile("string 1 \"only string 1\"")));
    EXPECT_EQ(Title(), std::optional<std::string>(""));

    // String 16 is the first of block 2. Block 1 is absent, so there is no slot for string 0 to
    // read and loading fails.
    DeskSetResFile(dir.Write("NOTITLE.RES", Compile("string 16 \"block 2 only\"")));
    EXPECT_EQ(Title(), std::nullopt);

    DeskSetResFile(dir.Path("MISSING.RES"));
    EXPECT_EQ(Title(), std::nullopt);
}

}  // namespace
