// The status line: the memory figure in Kb and Mb, the row with a text cut by the
// figure, the push/pop stack, the clock and the low-memory watch that blinks.
#include "tests/app/desktop-fixture.h"

namespace {

std::tm Noon()
{
    std::tm tm{};
    tm.tm_hour = 12;
    tm.tm_min = 3;
    tm.tm_sec = 9;
    return tm;
}

bool fCanAllocate = true;
uint64_t cbFree = 0;

class Status : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        fCanAllocate = true;
        cbFree = uint64_t{1023} << 10;
        StatusSetProbes(StatusProbes{Noon, [] { return cbFree; }, [] { return fCanAllocate; }});
    }
    void TearDown() override
    {
        DesktopTest::TearDown();
        StatusSetProbes(StatusProbes{});
    }
    HWND Line(int16_t cx = 40)
    {
        return WinCreateWindow(hwndDesktop, "=Stat", nullptr, WS_VISIBLE, 0, 24, cx, 1, hwndDesktop, HWND_TOP, 0,
                               nullptr);
    }
    static std::string Text(const std::vector<uint16_t> &acells)
    {
        std::string sz;
        for (uint16_t us : acells)
            sz += static_cast<char>(us & 0xFF);
        return sz;
    }
};

TEST_F(Status, MemoryFigureInKilobytesThenMegabytes)
{
    struct Case {
        uint64_t cbFree;
        const char *pszText;
    };
    const Case kCases[] = {
        {0, " \xB3 0Kb"},
        {1023ull << 10, " \xB3 1023Kb"},
        {(1024ull << 10) - 1, " \xB3 1023Kb"},
        {1024ull << 10, " \xB3 1Mb"},
        {2047ull << 10, " \xB3 1Mb"},
        {3ull << 30, " \xB3 3072Mb"},
    };
    for (const Case &c : kCases)
        EXPECT_EQ(StatusMemoryText(c.cbFree), c.pszText) << c.cbFree;
}

TEST_F(Status, RowShowsTimeTextAndMemoryWhichWinsAtTheRightEdge)
{
    StatusRow row;
    row.tmNow = Noon();
    row.pszText = "A status text far longer than the row can hold";
    row.cbFree = 5ull << 20;
    row.bAttr = 0x30;
    row.bLowAttr = 0x4E;
    std::vector<uint16_t> acells = StatusComposeRow(40, row);
    EXPECT_EQ(Text(acells), "12:03:09 \xB3 A status text far longe \xB3 5Mb");
    EXPECT_EQ(acells[39] >> 8, 0x30);
    row.fLowMemory = true;
    acells = StatusComposeRow(40, row);
    // The figure without its blank and bar takes the low-memory colour.
    EXPECT_EQ(acells[35] >> 8, 0x30);
    EXPECT_EQ(acells[36] >> 8, 0x4E);
    EXPECT_EQ(acells[39] >> 8, 0x4E);
    // A row narrower than its parts keeps the figure.
    EXPECT_EQ(Text(StatusComposeRow(6, row)), " \xB3 5Mb");
}

TEST_F(Status, PushAndPopRestoreTheTextsInOrder)
{
    // No status line: the calls do nothing.
    StatusSetText("ignored");
    EXPECT_EQ(StatusQueryText(), nullptr);
    EXPECT_FALSE(StatusPushText("x"));
    HWND hwndLine = Line();
    ASSERT_TRUE(hwndLine);
    EXPECT_EQ(DeskStatusLine(), hwndLine);
    // No current text: a push changes nothing.
    EXPECT_FALSE(StatusPushText("first"));
    EXPECT_FALSE(StatusPopText());
    StatusSetText("base");
    EXPECT_TRUE(StatusPushText("one"));
    EXPECT_TRUE(StatusPushText("two"));
    EXPECT_EQ(StatusText(), "two");
    EXPECT_TRUE(StatusPopText());
    EXPECT_EQ(StatusText(), "one");
    EXPECT_TRUE(StatusPopText());
    EXPECT_EQ(StatusText(), "base");
    EXPECT_FALSE(StatusPopText());
    EXPECT_EQ(StatusText(), "base");
    // The row as painted.
    EXPECT_EQ(RowText(hwndLine), "12:03:09 \xB3 base" + std::string(16, ' ') + " \xB3 1023Kb");
    WinDestroyWindow(hwndLine);
    EXPECT_EQ(DeskStatusLine(), nullptr);
}

TEST_F(Status, LowMemoryBlinksTheFigureAndSoundsEachSecond)
{
    HWND hwndLine = Line();
    ASSERT_TRUE(hwndLine);
    const auto bLow = static_cast<uint8_t>(WinQuerySysColor(43) >> 8);
    const auto bNormal = static_cast<uint8_t>(WinQuerySysColor(42) >> 8);
    ASSERT_NE(bLow, bNormal);
    auto attrAt = [&](int x) { return static_cast<uint8_t>(WinQueryWindowPS(hwndLine)->At(x, 0) >> 8); };
    auto tick = [&] {
        dev.ulNow += 1000;
        QMSG qmsg;
        while (WinPeekMsg(&qmsg, nullptr, 0, 0, PM_REMOVE))
            WinDispatchMsg(&qmsg);
    };
    fCanAllocate = false;
    tick();
    // " \xB3 1023Kb" from column 31: the figure from column 33 blinks.
    EXPECT_EQ(attrAt(39), bLow);
    EXPECT_EQ(attrAt(33), bLow);
    EXPECT_EQ(attrAt(32), bNormal);
    tick();
    EXPECT_EQ(attrAt(39), bNormal);
    tick();
    EXPECT_EQ(attrAt(39), bLow);
    EXPECT_EQ(dev.aAlarms.size(), 3u);
    fCanAllocate = true;
    tick();
    EXPECT_EQ(attrAt(39), bNormal) << "1023 Kb is short even though 8 Kb could still be had";
    EXPECT_EQ(dev.aAlarms.size(), 4u);
    cbFree = uint64_t{2} << 30;
    tick();
    EXPECT_EQ(attrAt(39), bNormal);
    EXPECT_EQ(dev.aAlarms.size(), 4u);
    // The figure alone falling short is enough: allocations hardly ever fail here.
    cbFree = uint64_t{15} << 20;
    tick();
    EXPECT_EQ(attrAt(36), bLow);
    EXPECT_EQ(dev.aAlarms.size(), 5u);
}

TEST_F(Status, FreeMemoryOfThisSystemIsAPlausibleFigure)
{
    const uint64_t cb = QueryFreeMemory();
    EXPECT_GT(cb, uint64_t{1} << 20);
    EXPECT_LT(cb, uint64_t{1} << 50);
}

}  // namespace
