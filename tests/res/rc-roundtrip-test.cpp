// Scripts through the compiler and back through the loaders, one record type at a
// time: what the script says is what the toolkit reads.
#include <cstring>

#include "kw-text/core/resources/resource-decode.h"
#include "kw-text/device/input/keys.h"
#include "tests/res/rc-fixture.h"

namespace {

// Scripts are compiled into a scratch file and read back with the toolkit's loaders, so the two
// sides are checked against each other. Strings, accelerators and help tables are read through
// their own load calls. Menus and dialogs are fetched as raw records and parsed, then compared
// field by field: menus as nested lists, dialogs as one flat list with parent indexes. The last
// test compiles two sources together.
std::string Loaded(const char *pszFile, uint16_t id)
{
    // A marker that survives when nothing is loaded, which tells a missing block from an empty
    // string.
    char sz[256] = "<none>";
    WinLoadString(pszFile, id, sizeof sz, sz);
    return sz;
}

TEST(RcRoundTrip, StringsInTheirBlocksWithCodePageBytes)
{
    // An id's block is id / 16 + 1. FIRST + 14 is 15, the last slot of block 1, and 16 opens block
    // 2; 4095 is the last slot of block 256. The literal is raw, so its backslashes reach the
    // script as they stand.
    const CompiledFile file(R"rcs(
        define FIRST 1
        string 0 "Orxan v1.05a/DPMI"
        strings {
            FIRST + 14   "fifteen"
            16           "┌─┐ │ └─┘"         # box drawing becomes code page 437
            17           "tab\there \x41\\ \"q\" \a"
            0x100        "½ ü é ░ ▒ ▓ █ ■ π"
            4095         ""
        }
    )rcs");
    EXPECT_EQ(Loaded(file.Path(), 0), "Orxan v1.05a/DPMI");
    EXPECT_EQ(Loaded(file.Path(), 15), "fifteen");
    // Each box character is three bytes of UTF-8 in the script and a single byte once compiled.
    EXPECT_EQ(Loaded(file.Path(), 16), "\xDA\xC4\xBF \xB3 \xC0\xC4\xD9");
    EXPECT_EQ(Loaded(file.Path(), 17), "tab\there A\\ \"q\" \a");
    EXPECT_EQ(Loaded(file.Path(), 256), "\xAB \x81 \x82 \xB0 \xB1 \xB2 \xDB \xFE \xE3");
    // FIRST only names the number 1; no text is given for it. Strings 0 and 15 are what create the
    // block.
    EXPECT_EQ(Loaded(file.Path(), 1), "");  // an empty slot of block 1
    EXPECT_EQ(Loaded(file.Path(), 4095), "");
    EXPECT_EQ(Loaded(file.Path(), 4094), "");      // block 256 exists, this slot is empty
    EXPECT_EQ(Loaded(file.Path(), 40), "<none>");  // block 3 was never written
}

TEST(RcRoundTrip, MenuTemplateWithNestingStylesAndAttributes)
{
    const Bytes abFile = Compile(R"rcs(
        menu 7 {
            submenu 100 "~File" {
                item 101 "~Open...\tF3" checked
                submenu 110 "~Recent" disabled {
                    item 111 "a.txt" style 0x0008
                }
                separator
                item 0x8004 "C~lose" syscommand help static attr 0x0100
            }
            item 900 "~Help"
        }
    )rcs");
    const ScratchDir dir;
    const ProgramPathScope program(dir.Path("none"));
    const std::string szFile = dir.Write("M.RES", abFile);
    const Bytes abRecord = WinLoadResource(szFile.c_str(), RT_MENU, 7);
    const auto aItems = ParseMenuTemplate(ResourcePayload(abRecord));
    ASSERT_TRUE(aItems);
    ASSERT_EQ(aItems->size(), 2u);
    const MenuTemplateItem &file = (*aItems)[0];
    EXPECT_EQ(file.id, 100);
    // Neither flag is written in the script: an item with text gets MIS_TEXT, and one opening a
    // list gets MIS_SUBMENU as well.
    EXPECT_EQ(file.afStyle, MIS_TEXT | MIS_SUBMENU);
    EXPECT_EQ(file.szText, "~File");
    // Direct children only; "a.txt" is counted under "~Recent".
    ASSERT_EQ(file.aSubItems.size(), 4u);
    EXPECT_EQ(file.aSubItems[0].szText, "~Open...\tF3");
    EXPECT_EQ(file.aSubItems[0].afAttribute, MIA_CHECKED);
    EXPECT_EQ(file.aSubItems[1].afAttribute, MIA_DISABLED);
    ASSERT_EQ(file.aSubItems[1].aSubItems.size(), 1u);
    // A numeric style is added to the default MIS_TEXT and does not replace it.
    EXPECT_EQ(file.aSubItems[1].aSubItems[0].afStyle, MIS_TEXT | 0x0008);
    // A separator has no id in the script and is stored with 0xFFFF, without MIS_TEXT.
    EXPECT_EQ(file.aSubItems[2].id, 0xFFFF);
    EXPECT_EQ(file.aSubItems[2].afStyle, MIS_SEPARATOR);
    EXPECT_EQ(file.aSubItems[2].szText, "");
    EXPECT_EQ(file.aSubItems[3].id, 0x8004);
    // These words set style bits, whereas checked and disabled above set attribute bits.
    EXPECT_EQ(file.aSubItems[3].afStyle, MIS_TEXT | MIS_SYSCOMMAND | MIS_HELP | MIS_STATIC);
    EXPECT_EQ(file.aSubItems[3].afAttribute, 0x0100);
    EXPECT_EQ((*aItems)[1].id, 900);
    EXPECT_TRUE((*aItems)[1].aSubItems.empty());
}

TEST(RcRoundTrip, AcceleratorTableByKeyName)
{
    const CompiledFile file(R"rcs(
        define IDM_EXIT 105
        accelerators 3 {
            "Alt+X"        IDM_EXIT
            "Shift+F4"     0x8013 syscommand
            "Ctrl+Ins"     203
            "Alt"          0 lonekey
            "F1"           0 help
            "alt+scan(0x10)" 7
            "Ctrl+Shift+a" 8
        }
    )rcs");
    ACCELTABLE *pacct = WinLoadAccelTable(file.Path(), 3);
    ASSERT_TRUE(pacct);
    // The vectors are compared in order, so the table must keep the script's sequence. Words after
    // the command, such as syscommand or lonekey, end up in fs beside the modifiers, and the
    // letter 'a' is stored as a capital.
    const std::vector<ACCEL> aExpected{
        {AF_CHAR | AF_ALT, 'X', 105},
        {AF_VIRTUALKEY | AF_SHIFT | AF_SYSCOMMAND, VK_F4, 0x8013},
        {AF_VIRTUALKEY | AF_CONTROL, VK_INSERT, 203},
        {AF_VIRTUALKEY | AF_LONEKEY, VK_ALT, 0},
        {AF_VIRTUALKEY | AF_HELP, VK_F1, 0},
        {AF_SCANCODE | AF_ALT, 0x10, 7},
        {AF_CHAR | AF_CONTROL | AF_SHIFT, 'A', 8},
    };
    EXPECT_EQ(pacct->aaccel, aExpected);
    WinDestroyAccelTable(pacct);
    // Asking for a table that the file lacks gives null.
    EXPECT_EQ(WinLoadAccelTable(file.Path(), 4), nullptr);
}

TEST(RcRoundTrip, HelpTable)
{
    const CompiledFile file(R"rcs(
        helptable 9 {
            1200 "SquishInspector"
            1300 "JamInspector"
            1200 "NeverSeen"
        }
    )rcs");
    HELPTABLE *pht = WinLoadHelpTable(file.Path(), 9);
    ASSERT_TRUE(pht);
    char sz[32];
    // The count includes the closing zero: 15 letters give 16. Of the two entries for 1200 the
    // first is found, so "NeverSeen" is never returned.
    EXPECT_EQ(WinQueryHelpContext(pht, 1200, sizeof sz, sz), 16);
    EXPECT_STREQ(sz, "SquishInspector");
    EXPECT_EQ(WinQueryHelpContext(pht, 1300, sizeof sz, sz), 13);
    EXPECT_STREQ(sz, "JamInspector");
    // An id that is not in the table gives 0.
    EXPECT_EQ(WinQueryHelpContext(pht, 1400, sizeof sz, sz), 0);
    WinDestroyHelpTable(pht);
}

TEST(RcRoundTrip, DialogTemplateTree)
{
    const Bytes abFile = Compile(R"rcs(
        dialog 1100 class "#FWIN" text " Window List " at 20 6 size 40 13
                style WS_VISIBLE | 0x0080 frame FCF_TITLEBAR | FCF_SYSMENU resid 1100 {
            control 1101 class "#LBOX" at 2 1 size 36 8 style WS_VISIBLE | WS_TABSTOP | WS_GROUP
            control 10 class "#STAT" at -1 9 size 38 1 {
                control DID_OK class "#BTTN" text "Ok" at 5 10 size 10 1
                        data [ u8 1  u16 0x1234  u32 -1  "xy" ]
            }
            control DID_CANCEL class "#BTTN" text "Cancel" at 25 10 size 10 1
        }
    )rcs");
    const ScratchDir dir;
    const ProgramPathScope program(dir.Path("none"));
    const std::string szFile = dir.Write("D.RES", abFile);
    // The parsed items carry bare pointers to class, text and control data, so the record stays in
    // a variable for as long as they are read.
    const Bytes abRecord = WinLoadResource(szFile.c_str(), RT_DIALOG, 1100);
    const auto aItems = ParseDlgTemplate(ResourcePayload(abRecord));
    ASSERT_TRUE(aItems);
    // The tree is flattened with parents first: dialog, list box, static, the button inside it,
    // then Cancel.
    ASSERT_EQ(aItems->size(), 5u);

    const DLGITEMINFO &root = (*aItems)[0];
    EXPECT_STREQ(root.pszClass, "#FWIN");
    EXPECT_STREQ(root.pszText, " Window List ");
    EXPECT_EQ(root.flStyle, 0x80000080u);
    EXPECT_EQ(root.x, 20);
    EXPECT_EQ(root.cy, 13);
    EXPECT_EQ(root.id, 1100);
    // Direct children only; the Ok button belongs to the static.
    EXPECT_EQ(root.cChildren, 3);
    ASSERT_GE(root.cbCtlData, 12u);
    // Numbers are stored low byte first: 12 is the length of this block, 3 the two FCF_ flags
    // joined, and 0x4C 0x04 is 0x044C, the resid 1100.
    EXPECT_EQ(Bytes(root.pCtlData, root.pCtlData + 12), (Bytes{12, 0, 3, 0, 0, 0, 0x4C, 0x04, 0, 0, 0, 0}));

    EXPECT_EQ((*aItems)[1].pszText, nullptr);  // no text given
    // WS_VISIBLE is the top bit; WS_TABSTOP and WS_GROUP together make the 3.
    EXPECT_EQ((*aItems)[1].flStyle, 0x80030000u);
    EXPECT_EQ((*aItems)[2].x, -1);
    // iParent is an index into this same list, so 0 is the dialog.
    EXPECT_EQ((*aItems)[2].iParent, 0);
    EXPECT_EQ((*aItems)[3].iParent, 2);  // the button inside the static
    EXPECT_EQ((*aItems)[3].id, 1);
    ASSERT_GE((*aItems)[3].cbCtlData, 10u);
    // One byte for u8, two for 0x1234 with the low one first, four of 0xFF for -1, and "xy" with a
    // closing zero: 10 in all.
    EXPECT_EQ(Bytes((*aItems)[3].pCtlData, (*aItems)[3].pCtlData + 10),
              (Bytes{1, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 'x', 'y', 0}));
    EXPECT_EQ((*aItems)[4].iParent, 0);
    EXPECT_STREQ((*aItems)[4].pszText, "Cancel");
    // Addresses are compared here, not text, so equal but separate copies of the name would fail.
    EXPECT_EQ((*aItems)[3].pszClass, (*aItems)[4].pszClass);  // one "#BTTN" for both
}

TEST(RcRoundTrip, SeveralSourcesShareTheirNames)
{
    // Order matters: the name is defined in the first source and used in the second.
    const RcSource aSources[] = {
        {"ids.rcs", "define IDM_A 300\n"},
        {"menus.rcs", "string IDM_A \"from the second file\"\n"},
    };
    Bytes ab;
    RcDiagnostic diag;
    ASSERT_TRUE(CompileResourceScript(aSources, ab, diag)) << diag.Text();
    const ScratchDir dir;
    const ProgramPathScope program(dir.Path("none"));
    EXPECT_EQ(Loaded(dir.Write("S.RES", ab).c_str(), 300), "from the second file");
}

}  // namespace
