// The payload decoders: accelerator tables (private copies, byte counts), help tables,
// menu templates and their fill, and dialog templates with their creation walk; every
// count or offset that runs past its bytes is refused.
#include <cstring>
#include <map>

#include "kw-text/core/resources/resource-decode.h"
#include "tests/core/resource-fixture.h"
#include "tests/support/scoped-codepage.h"

namespace {

// ---------------------------------------------------------------------------------
// Accelerator tables

TEST(ResourceAccel, PayloadToPrivateTable)
{
    // The payload is a count word followed by entries of three words: flags, key, command. Three
    // entries make 2 + 3 * 6 = 20 bytes.
    Bytes ab;
    PutU16(ab, 3);
    for (const ACCEL &acc : {ACCEL{AF_CHAR | AF_ALT, 'x', 105}, ACCEL{AF_CHAR, 0xA0, 7},
                             ACCEL{AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, 0x23, 0x8004}}) {
        PutU16(ab, acc.fs);
        PutU16(ab, acc.key);
        PutU16(ab, acc.cmd);
    }
    const auto acct = AccelTableFromPayload(ab);
    ASSERT_TRUE(acct);
    // Upper-casing depends on the code page. In code page 866, 0xA0 is the small Cyrillic a and
    // 0x80 its capital, so this must be in force before the table is created.
    const ScopedCodePage cp(CodePage::Cp866);
    // The decoder hands the keys over as they are; the case change happens here, in the toolkit's
    // own copy. That is why acct still holds 'x' afterwards.
    ACCELTABLE *pacct = WinCreateAccelTable(&*acct);
    ASSERT_TRUE(pacct);
    // Character keys are upper-cased through the toolkit's table (Cyrillic a too);
    // a virtual key of the same value is left alone.
    const std::vector<ACCEL> aExpected{
        {AF_CHAR | AF_ALT, 'X', 105}, {AF_CHAR, 0x80, 7}, {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, 0x23, 0x8004}};
    EXPECT_EQ(pacct->aaccel, aExpected);
    EXPECT_EQ(acct->aaccel[0].key, 'x');  // the source stays as it was

    // Without a destination the answer is the number of bytes a full copy takes.
    EXPECT_EQ(WinCopyAccelTable(pacct, nullptr, 0), 2 + 3 * 6);
    ACCELTABLE acctDst;
    EXPECT_EQ(WinCopyAccelTable(pacct, &acctDst, 100), 20);
    EXPECT_EQ(acctDst.aaccel, aExpected);
    // Of 13 bytes, 2 go to the count and 11 are left, enough for one entry of 6. The answer is the
    // 8 bytes used, and the copied table holds that one entry.
    EXPECT_EQ(WinCopyAccelTable(pacct, &acctDst, 13), 8);  // whole entries only
    EXPECT_EQ(acctDst.aaccel.size(), 1u);
    EXPECT_EQ(WinCopyAccelTable(pacct, &acctDst, 1), 0);  // not even the count
    EXPECT_TRUE(WinDestroyAccelTable(pacct));

    ab.pop_back();  // the last entry cut short
    // The count still says 3 but 19 bytes are left. The table is refused as a whole, not shortened
    // to the two entries that are complete.
    EXPECT_FALSE(AccelTableFromPayload(ab));
    EXPECT_FALSE(AccelTableFromPayload(Bytes{1}));
    // A count of zero is a valid, empty table, whereas a single byte cannot even hold the count.
    EXPECT_TRUE(AccelTableFromPayload(Bytes{0, 0}));
}

// ---------------------------------------------------------------------------------
// Help tables

TEST(ResourceHelp, LookupFirstEntryAndBufferSizes)
{
    // A count word, then for each entry an id and a text ending in zero. Id 10 appears twice on
    // purpose, to show which entry a lookup finds.
    Bytes ab;
    PutU16(ab, 3);
    PutU16(ab, 10);
    PutText(ab, "first");
    PutU16(ab, 20);
    PutText(ab, "");
    PutU16(ab, 10);
    PutText(ab, "second");
    const auto ht = HelpTableFromPayload(ab);
    ASSERT_TRUE(ht);

    char sz[16] = "untouched";
    // The size includes the closing zero: "first" is 5 characters and answers 6.
    EXPECT_EQ(WinQueryHelpContext(&*ht, 10, sizeof sz, sz), 6);  // the first entry with id 10
    EXPECT_STREQ(sz, "first");
    EXPECT_EQ(WinQueryHelpContext(&*ht, 10, 0, nullptr), 6);  // no buffer: the size needed
    EXPECT_EQ(WinQueryHelpContext(&*ht, 10, 6, sz), 6);       // exactly enough
    std::strcpy(sz, "untouched");
    // A buffer that is too small is left alone; the text is not cut to fit.
    EXPECT_EQ(WinQueryHelpContext(&*ht, 10, 5, sz), 0);  // one byte short
    EXPECT_STREQ(sz, "untouched");
    // An empty text answers 1, for its zero, which keeps it apart from the 0 of an id that is not
    // in the table.
    EXPECT_EQ(WinQueryHelpContext(&*ht, 20, sizeof sz, sz), 1);  // an empty context
    EXPECT_STREQ(sz, "");
    EXPECT_EQ(WinQueryHelpContext(&*ht, 30, sizeof sz, sz), 0);
    EXPECT_EQ(WinQueryHelpContext(nullptr, 10, sizeof sz, sz), 0);

    Bytes abCut = ab;
    abCut.pop_back();  // the last text loses its zero
    EXPECT_FALSE(HelpTableFromPayload(abCut));
    Bytes abCount;
    // The count promises two entries and the bytes end after one.
    PutU16(abCount, 2);
    PutU16(abCount, 1);
    PutText(abCount, "only one");
    EXPECT_FALSE(HelpTableFromPayload(abCount));
}

// ---------------------------------------------------------------------------------
// Menu templates

void PutMenuItem(Bytes &ab, uint16_t id, uint16_t afStyle, uint16_t afAttr, const std::string &szText)
{
    // One item as the payload holds it: three words and a text. If afStyle has MIS_SUBMENU, the
    // caller must put the submenu's count and items right behind it, because the parser expects
    // them there.
    PutU16(ab, id);
    PutU16(ab, afStyle);
    PutU16(ab, afAttr);
    PutText(ab, szText);
}

// A bar with File (Open, a nested Recent submenu) and a last item whose submenu is the
// last thing in the payload.
Bytes NestedMenu()
{
    // Nothing marks the end of a submenu except its count. After "a.txt" both Recent (1 item) and
    // File (2 items) are used up, so "~Help" belongs to the bar again. A wrong count here would
    // move every later item to another menu.
    Bytes ab;
    PutU16(ab, 2);
    PutMenuItem(ab, 100, MIS_TEXT | MIS_SUBMENU, 0, "~File");
    PutU16(ab, 2);
    PutMenuItem(ab, 101, MIS_TEXT, MIA_CHECKED, "~Open\tF3");
    PutMenuItem(ab, 110, MIS_TEXT | MIS_SUBMENU, 0, "~Recent");
    PutU16(ab, 1);
    PutMenuItem(ab, 111, MIS_TEXT, MIA_DISABLED, "a.txt");
    PutMenuItem(ab, 200, MIS_TEXT | MIS_SUBMENU, 0, "~Help");
    PutU16(ab, 1);
    PutMenuItem(ab, 201, MIS_TEXT, 0, "~Index");
    return ab;
}

// What a fill does, as lines: "create <menu> <id>" and "insert <menu> <id> <style>
// <attribute> <submenu> <text>", menus named by the id they were created with.
struct FillTrace {
    std::vector<std::string> aszLines;
    std::map<HWND, uint16_t> mapIds;
    std::vector<std::unique_ptr<int>> apSubMenus;  // distinct addresses as fake handles
    // At -1 no insertion fails, since the counter moves away from 0 with each one. A value n lets
    // n insertions through and fails the next.
    int cInsertsBeforeFailure = -1;
    int16_t sFailure = -2;
    bool fFailCreate = false;

    // A handle that is not in mapIds, such as the null submenu of a plain item, prints as "null".
    // The test has to enter the bar itself before the fill.
    std::string Name(HWND hwnd) const
    {
        const auto it = mapIds.find(hwnd);
        return it == mapIds.end() ? "null" : std::to_string(it->second);
    }

    // Both functions capture this, so the trace must stay in place for as long as they are used.
    MenuFillOps Ops()
    {
        return MenuFillOps{
            [this](HWND hwndMenu, uint16_t id) -> HWND {
                // Recorded before the outcome is decided, so a failing call is in the trace too
                // and tests can see where the fill ended.
                aszLines.push_back("create " + Name(hwndMenu) + " " + std::to_string(id));
                if (fFailCreate)
                    return nullptr;
                // The address of each int serves as the handle. The ints stay alive with the
                // trace, so no two submenus share an address, and growth of the vector moves the
                // pointers but not the ints.
                apSubMenus.push_back(std::make_unique<int>(id));
                const HWND hwnd = reinterpret_cast<HWND>(apSubMenus.back().get());
                mapIds[hwnd] = id;
                return hwnd;
            },
            [this](HWND hwndMenu, const MENUITEM &mi, const char *pszText) -> int16_t {
                char sz[64];
                // With %#x a zero prints as plain "0", without 0x, which is how the expected lines
                // show an empty attribute. The buffer takes only the numbers; the text is appended
                // as a string and so cannot be cut.
                std::snprintf(sz, sizeof sz, "insert %s %u %#x %#x %s %d ", Name(hwndMenu).c_str(), mi.id, mi.afStyle,
                              mi.afAttribute, Name(mi.hwndSubMenu).c_str(), mi.iPosition);
                aszLines.push_back(sz + std::string(pszText));
                if (cInsertsBeforeFailure == 0)
                    return sFailure;
                // Not reached once the counter is 0, so every insertion after the first failing
                // one would fail as well.
                --cInsertsBeforeFailure;
                return 0;
            },
        };
    }
};

TEST(ResourceMenu, TemplateFillsInOrder)
{
    const auto aItems = ParseMenuTemplate(NestedMenu());
    ASSERT_TRUE(aItems);
    FillTrace trace;
    int iBar = 0;
    const HWND hwndBar = reinterpret_cast<HWND>(&iBar);
    // The bar was not made by the create function, so it gets its name, 1, by hand.
    trace.mapIds[hwndBar] = 1;
    EXPECT_TRUE(FillMenuFromTemplate(hwndBar, *aItems, trace.Ops()));
    // A submenu is created before its item is inserted, because the insertion carries the new
    // handle, and it is filled right after that, before the next item of the parent. 0x11 is
    // MIS_TEXT with MIS_SUBMENU.
    const std::vector<std::string> aExpected{
        "create 1 100",   "insert 1 100 0x11 0 100 -1 ~File",     "insert 100 101 0x1 0x2000 null -1 ~Open\tF3",
        "create 100 110", "insert 100 110 0x11 0 110 -1 ~Recent", "insert 110 111 0x1 0x4000 null -1 a.txt",
        "create 1 200",   "insert 1 200 0x11 0 200 -1 ~Help",     "insert 200 201 0x1 0 null -1 ~Index",
    };
    EXPECT_EQ(trace.aszLines, aExpected);
}

TEST(ResourceMenu, FillEndsAtTheFirstFailure)
{
    const auto aItems = ParseMenuTemplate(NestedMenu());
    ASSERT_TRUE(aItems);
    int iBar = 0;
    const HWND hwndBar = reinterpret_cast<HWND>(&iBar);

    FillTrace traceInsert;
    traceInsert.mapIds[hwndBar] = 1;
    traceInsert.cInsertsBeforeFailure = 2;  // the third insertion answers -2
    EXPECT_FALSE(FillMenuFromTemplate(hwndBar, *aItems, traceInsert.Ops()));
    // Create 100, insert 100, insert 101, create 110, insert 110: the third insertion fails, and
    // neither "a.txt" nor the Help branch is tried.
    EXPECT_EQ(traceInsert.aszLines.size(), 5u);
    EXPECT_EQ(traceInsert.aszLines.back(), "insert 100 110 0x11 0 110 -1 ~Recent");

    FillTrace traceCreate;
    traceCreate.mapIds[hwndBar] = 1;
    traceCreate.fFailCreate = true;
    EXPECT_FALSE(FillMenuFromTemplate(hwndBar, *aItems, traceCreate.Ops()));
    // A failed creation ends the fill before the item itself is inserted.
    EXPECT_EQ(traceCreate.aszLines, std::vector<std::string>{"create 1 100"});
}

TEST(ResourceMenu, TemplatesThatRunPastTheirBytesAreRefused)
{
    const Bytes abGood = NestedMenu();
    ASSERT_TRUE(ParseMenuTemplate(abGood));
    // Every cut of the walk short of its end runs past the bytes.
    for (size_t cb = 0; cb < abGood.size(); ++cb)
        EXPECT_FALSE(ParseMenuTemplate(Bytes(abGood.begin(), abGood.begin() + static_cast<long>(cb)))) << cb;
    // Bytes after the walk are not the template's business.
    Bytes abTrailing = abGood;
    abTrailing.push_back(0x55);
    EXPECT_TRUE(ParseMenuTemplate(abTrailing));

    Bytes abCount;
    PutU16(abCount, 3);
    PutMenuItem(abCount, 1, MIS_TEXT, 0, "one");
    EXPECT_FALSE(ParseMenuTemplate(abCount));

    const auto aEmpty = ParseMenuTemplate(Bytes{0, 0});
    // An empty menu is a successful parse with no items, which callers must tell apart from a
    // refusal.
    ASSERT_TRUE(aEmpty);
    EXPECT_TRUE(aEmpty->empty());
}

TEST(ResourceMenu, NestingDeeperThanTheLimitIsRefused)
{
    // A chain of cLevels items, each opening the next one's menu, closed by an empty innermost
    // menu. The counts are right at any length, so only the depth can get it refused.
    auto chain = [](int cLevels) {
        Bytes ab;
        for (int i = 0; i < cLevels; ++i) {
            PutU16(ab, 1);
            PutMenuItem(ab, static_cast<uint16_t>(i), MIS_TEXT | MIS_SUBMENU, 0, "s");
        }
        PutU16(ab, 0);
        return ab;
    };
    EXPECT_TRUE(ParseMenuTemplate(chain(kMenuMaxDepth)));
    EXPECT_FALSE(ParseMenuTemplate(chain(kMenuMaxDepth + 1)));
}

// ---------------------------------------------------------------------------------
// Dialog templates

struct ItemSpec {
    // Counts direct children only; their records, each followed by its own children, come straight
    // after this one.
    uint16_t cChildren;
    // Offsets are counted from the start of the template, and 0 means there is no string.
    uint16_t offClass, offText;
    uint32_t flStyle;
    int16_t x, y, cx, cy;
    uint16_t id, offCtlData;
};

// One record of 30 bytes. The 0xAAAA words would show up as wrong values if the parser read one of
// them by mistake.
void PutDlgItem(Bytes &ab, const ItemSpec &item)
{
    PutU16(ab, 0xAAAA);  // the words that are never read hold rubbish
    PutU16(ab, item.cChildren);
    PutU16(ab, 0xAAAA);
    PutU16(ab, item.offClass);
    PutU16(ab, 0xAAAA);
    PutU16(ab, item.offText);
    PutU32(ab, item.flStyle);
    // Negative positions and sizes are stored as their 16-bit pattern, -1 as 0xFFFF, and must come
    // back signed.
    PutU16(ab, static_cast<uint16_t>(item.x));
    PutU16(ab, static_cast<uint16_t>(item.y));
    PutU16(ab, static_cast<uint16_t>(item.cx));
    PutU16(ab, static_cast<uint16_t>(item.cy));
    PutU16(ab, item.id);
    PutU16(ab, 0xAAAA);
    PutU16(ab, item.offCtlData);
}

// Root (2 children) -> group (1 child) -> button; then a list box. The strings and
// the control data follow the four items, which end at 4 + 4 * 30 = 124.
Bytes DialogTemplate(const std::vector<ItemSpec> &aItems, uint16_t cbOverride = 0)
{
    // The offsets in the comments at the line ends hold for exactly four items. With another
    // number of items, or a string of another length, the offsets in kTree have to change too.
    Bytes ab;
    PutU16(ab, 0);
    PutU16(ab, 0xAAAA);
    for (const ItemSpec &item : aItems)
        PutDlgItem(ab, item);
    PutText(ab, "#FWIN");                                        // 124
    PutText(ab, " Title ");                                      // 130
    PutText(ab, "#STAT");                                        // 138
    PutText(ab, "#BTTN");                                        // 144
    ab.insert(ab.end(), {12, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // 150: 12 bytes of frame data
    // An override changes the size word alone and leaves the bytes as they are, so a test can make
    // the two disagree. Without one it is the real size, 162.
    const uint16_t cb = cbOverride ? cbOverride : static_cast<uint16_t>(ab.size());
    // Low byte first: 162 is stored as 0xA2, 0x00.
    ab[0] = static_cast<uint8_t>(cb);
    ab[1] = static_cast<uint8_t>(cb >> 8);
    return ab;
}

// Columns follow ItemSpec: children, class, text, style, x, y, cx, cy, id, control data. Root and
// button share the text at 130, and only the root has control data.
const std::vector<ItemSpec> kTree{
    {2, 124, 130, 0x80000000, 10, 5, 40, 12, 1100, 150},
    {1, 138, 0, 0x80010000, 1, 1, 20, 5, 10, 0},
    {0, 144, 130, 0x80030020, 2, 2, 10, -1, 11, 0},
    {0, 138, 0, 0x00000007, -3, 7, 30, 1, 12, 0},
};

TEST(ResourceDialog, ItemsInPreOrderWithTheirParents)
{
    const Bytes ab = DialogTemplate(kTree);
    const auto aItems = ParseDlgTemplate(ab);
    ASSERT_TRUE(aItems);
    ASSERT_EQ(aItems->size(), 4u);
    const std::vector<int> aiParents{(*aItems)[0].iParent, (*aItems)[1].iParent, (*aItems)[2].iParent,
                                     (*aItems)[3].iParent};
    // Parents are indexes into the same list, -1 for the root. Item 2 uses up the group's single
    // child, so item 3 goes back to the root as its second.
    EXPECT_EQ(aiParents, (std::vector<int>{-1, 0, 1, 0}));

    const DLGITEMINFO &root = (*aItems)[0];
    EXPECT_STREQ(root.pszClass, "#FWIN");
    EXPECT_STREQ(root.pszText, " Title ");
    EXPECT_EQ(root.flStyle, 0x80000000u);
    EXPECT_EQ(root.x, 10);
    EXPECT_EQ(root.cy, 12);
    EXPECT_EQ(root.id, 1100);
    // The item points into the template's bytes and does not copy them, so ab must outlive aItems.
    EXPECT_EQ(root.pCtlData, ab.data() + 150);
    EXPECT_EQ(root.cbCtlData, 12u);

    const DLGITEMINFO &button = (*aItems)[2];
    EXPECT_STREQ(button.pszClass, "#BTTN");
    // Compares the pointers, not the characters.
    EXPECT_EQ(button.pszText, root.pszText);  // one string, two items
    EXPECT_EQ(button.cy, -1);
    EXPECT_EQ((*aItems)[3].x, -3);
    EXPECT_EQ((*aItems)[1].pszText, nullptr);  // offset 0: no text
    EXPECT_EQ((*aItems)[1].pCtlData, nullptr);
}

TEST(ResourceDialog, TemplatesPastTheirBytesAreRefused)
{
    struct Case {
        const char *pszWhat;
        Bytes ab;
    };
    // Changes one item of a fresh copy of kTree and builds the template again, so each case
    // differs from the good template in one respect.
    auto withItem = [](size_t i, auto change, uint16_t cbOverride = 0) {
        std::vector<ItemSpec> aItems = kTree;
        change(aItems[i]);
        return DialogTemplate(aItems, cbOverride);
    };
    // Needed where cbTemplate is lowered to 149 or 150: the frame data at 150 would then lie
    // outside and be a second reason to refuse.
    auto noCtlData = [](ItemSpec &it) { it.offCtlData = 0; };
    const Bytes abGood = DialogTemplate(kTree);
    const Case aCases[] = {
        {"cbTemplate below 34", DialogTemplate(kTree, 33)},
        {"cbTemplate beyond the bytes", DialogTemplate(kTree, 163)},
        {"too short for a header", Bytes{40}},
        {"children beyond the items", withItem(1, [](ItemSpec &it) { it.cChildren = 9; })},
        {"a root that promises more", withItem(0, [](ItemSpec &it) { it.cChildren = 0xFFFF; })},
        {"a class offset past the end", withItem(2, [](ItemSpec &it) { it.offClass = 500; })},
        {"control data past the end", withItem(0, [](ItemSpec &it) { it.offCtlData = 162; })},
        // cbTemplate, not the record, bounds the strings: "#BTTN" loses its zero.
        {"a string beyond cbTemplate", withItem(0, noCtlData, 149)},
    };
    for (const Case &c : aCases)
        EXPECT_FALSE(ParseDlgTemplate(c.ab)) << c.pszWhat;
    EXPECT_TRUE(ParseDlgTemplate(abGood));
    // "#BTTN" takes 144 to 149 with its zero. A size of 150 just includes that zero, where 149
    // left it out.
    EXPECT_TRUE(ParseDlgTemplate(withItem(0, noCtlData, 150)));

    // 34 bytes: a root alone, without strings, is a template.
    Bytes abMinimal;
    PutU16(abMinimal, 34);
    PutU16(abMinimal, 0);
    PutDlgItem(abMinimal, ItemSpec{0, 0, 0, 0, 0, 0, 5, 5, 7, 0});
    const auto aMinimal = ParseDlgTemplate(abMinimal);
    ASSERT_TRUE(aMinimal);
    EXPECT_EQ(aMinimal->size(), 1u);
    EXPECT_EQ((*aMinimal)[0].pszClass, nullptr);
}

TEST(ResourceDialog, WalkCreatesInTemplateOrderAndStopsAtAFailure)
{
    const Bytes ab = DialogTemplate(kTree);
    const auto aItems = ParseDlgTemplate(ab);
    ASSERT_TRUE(aItems);
    std::map<HWND, uint16_t> mapIds;
    std::vector<std::unique_ptr<int>> apWindows;
    int iParent = 0;
    const HWND hwndParent = reinterpret_cast<HWND>(&iParent);
    // The outer parent is entered as 0 because the lookup of a parent below must find it.
    mapIds[hwndParent] = 0;
    std::vector<std::string> aszCreated;
    uint16_t idFailing = 0xFFFF;
    auto create = [&](const DLGITEMINFO &item, HWND hwndItemParent) -> HWND {
        // at() throws for a handle that is not in the map, so a child handed over before its
        // parent was created would fail the test. The line is written before the failure check, so
        // the failing item is listed too.
        aszCreated.push_back(std::to_string(item.id) + " in " + std::to_string(mapIds.at(hwndItemParent)));
        if (item.id == idFailing)
            return nullptr;
        apWindows.push_back(std::make_unique<int>(item.id));
        const HWND hwnd = reinterpret_cast<HWND>(apWindows.back().get());
        mapIds[hwnd] = item.id;
        return hwnd;
    };
    EXPECT_TRUE(WalkDlgTemplate(*aItems, hwndParent, create));
    EXPECT_EQ(aszCreated, (std::vector<std::string>{"1100 in 0", "10 in 1100", "11 in 10", "12 in 1100"}));

    // The ints of the first walk stay alive in apWindows, so the second walk gets new addresses
    // and cannot confuse its windows with the old ones.
    aszCreated.clear();
    idFailing = 11;
    EXPECT_FALSE(WalkDlgTemplate(*aItems, hwndParent, create));
    // Item 12 is a child of the root, not of the failing button, and still is not tried: a failure
    // ends the whole walk, not just its branch.
    EXPECT_EQ(aszCreated, (std::vector<std::string>{"1100 in 0", "10 in 1100", "11 in 10"}));
}

}  // namespace
