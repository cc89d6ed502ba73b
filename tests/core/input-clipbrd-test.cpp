// The clipboard: entries by format while it is open, who frees what, the owner and the
// viewer, delayed rendering, and the host clipboard behind option 0x20.
#include <cstring>

#include "kw-text/device/terminal/clipboard-host.h"
#include "route-fixture.h"

namespace {

class FakeHost final : public HostClipboard {
public:
    bool fAvailable = true;
    bool fAccept = true;
    // No value means the host has no text at all, which is not the same as an empty string.
    std::optional<std::string> szText;
    int cEmpty = 0;
    std::vector<std::string> aszSet;

    bool IsAvailable() override { return fAvailable; }
    void Empty() override
    {
        ++cEmpty;
        szText.reset();
    }
    bool SetText(std::string_view sz) override
    {
        // Logged before the answer is decided, so a refused text shows up here as well; only an
        // accepted one replaces szText.
        aszSet.emplace_back(sz);
        if (fAccept)
            szText = std::string(sz);
        return fAccept;
    }
    std::optional<std::string> QueryText() override { return szText; }
};

class ClipbrdTest : public RouteTest {
protected:
    FakeHost host;

    void SetUp() override
    {
        RouteTest::SetUp();
        // The host is handed over by address and is a member of the fixture, so TearDown has to
        // withdraw it before the fixture goes away.
        ClipSetHost(&host);
    }

    void TearDown() override
    {
        // The clipboard lives for the whole run: leave it empty and closed.
        WinCloseClipbrd();
        // The second argument is the mask and the first the new bits: 0 under this mask switches
        // the option off, so it cannot carry over into the next test.
        WinSetSystemOptions(0, WSO_HOSTCLIPBOARD);
        // Owner and viewer go before the emptying below, which would otherwise send
        // WM_DESTROYCLIPBOARD and WM_DRAWCLIPBOARD to windows of a finished test.
        WinSetClipbrdOwner(nullptr);
        WinSetClipbrdViewer(nullptr);
        // Emptying fails on a closed clipboard, hence the open and close around it.
        WinOpenClipbrd();
        WinEmptyClipbrd();
        WinCloseClipbrd();
        ClipSetHost(nullptr);
        RouteTest::TearDown();
    }

    // Allocates the text the way CFI_CLIPBRDFREE entries need it. Once set, the block belongs to
    // the clipboard and the test must not free it.
    static char *Text(const char *psz) { return WinAllocClipbrdText(psz, std::strlen(psz)); }

    int Count(HWND hwnd, uint16_t msg) const
    {
        int c = 0;
        for (const QMSG &qmsg : allMessages)
            c += qmsg.hwnd == hwnd && qmsg.msg == msg;
        return c;
    }

    // Holds messages only for windows passed to Watch, in order of arrival.
    std::vector<QMSG> allMessages;

    void Watch(HWND hwnd)
    {
        handlers[hwnd] = [this](HWND h, uint16_t msg, MPARAM mp1, MPARAM mp2) -> std::optional<MRESULT> {
            QMSG qmsg;
            qmsg.hwnd = h;
            qmsg.msg = msg;
            qmsg.mp1 = mp1;
            qmsg.mp2 = mp2;
            allMessages.push_back(qmsg);
            // Plays the owner's part in delayed rendering: the data is set while the query that
            // asked for it is still running, so the clipboard is already open here.
            if (msg == WM_RENDERFMT && SHORT1FROMMP(mp1) == CF_DSPTEXT)
                WinSetClipbrdData(Text("rendered"), CF_DSPTEXT, CFI_CLIPBRDFREE);
            return std::nullopt;
        };
    }
};

TEST_F(ClipbrdTest, CallsWorkOnlyWhileOpenAndKeepFormatsInOrder)
{
    EXPECT_FALSE(WinCloseClipbrd());
    EXPECT_FALSE(WinEmptyClipbrd());
    // Static because CFI_OWNERFREE leaves the memory with the caller while the clipboard keeps the
    // pointer; the buffer has to outlive the entry, which may last until TearDown.
    static char szOwned[] = "x";
    EXPECT_FALSE(WinSetClipbrdData(szOwned, CF_TEXT, CFI_OWNERFREE)) << "not open";
    ASSERT_TRUE(WinOpenClipbrd());
    EXPECT_FALSE(WinOpenClipbrd()) << "already open";
    EXPECT_FALSE(WinSetClipbrdData(nullptr, 0, 0)) << "format 0";

    // Set first but enumerated last further down, so the order checked there is not the order of
    // insertion.
    static char szDisplay[] = "shown";
    ASSERT_TRUE(WinSetClipbrdData(szDisplay, CF_DSPTEXT, CFI_OWNERFREE));
    ASSERT_TRUE(WinSetClipbrdData(Text("first"), CF_TEXT, CFI_CLIPBRDFREE));
    ASSERT_TRUE(WinSetClipbrdData(Text("second"), CF_TEXT, CFI_CLIPBRDFREE)) << "replaces and frees the first";
    EXPECT_STREQ(static_cast<const char *>(WinQueryClipbrdData(CF_TEXT)), "second");
    EXPECT_EQ(WinQueryClipbrdData(CF_DSPTEXT), szDisplay);
    EXPECT_EQ(WinQueryClipbrdData(CF_PS), nullptr);

    // Enumeration starts with 0, takes the previous format to find the next, and ends when 0 comes
    // back.
    EXPECT_EQ(WinEnumClipbrdFmts(0), CF_TEXT);
    EXPECT_EQ(WinEnumClipbrdFmts(CF_TEXT), CF_DSPTEXT);
    EXPECT_EQ(WinEnumClipbrdFmts(CF_DSPTEXT), 0);
    uint16_t fsInfo = 0;
    ASSERT_TRUE(WinQueryClipbrdFmtInfo(CF_DSPTEXT, &fsInfo));
    EXPECT_EQ(fsInfo, CFI_OWNERFREE);
    EXPECT_FALSE(WinQueryClipbrdFmtInfo(CF_PS, &fsInfo));
    EXPECT_TRUE(WinCloseClipbrd());
    EXPECT_EQ(WinQueryClipbrdData(CF_TEXT), nullptr) << "closed again";
    EXPECT_TRUE(host.aszSet.empty()) << "option 0x20 is off";
}

TEST_F(ClipbrdTest, OwnerHearsOfEmptyingAndRendersOnDemandViewerOfChanges)
{
    HWND hwndOwner = Window("owner", hwndDesktop, 0, 0, 5, 5);
    HWND hwndViewer = Window("viewer", hwndDesktop, 10, 0, 5, 5);
    Watch(hwndOwner);
    Watch(hwndViewer);
    ASSERT_TRUE(WinSetClipbrdViewer(hwndViewer));
    EXPECT_EQ(Count(hwndViewer, WM_DRAWCLIPBOARD), 1) << "a new viewer draws at once";
    ASSERT_TRUE(WinSetClipbrdOwner(hwndOwner));
    EXPECT_EQ(WinQueryClipbrdOwner(), hwndOwner);

    ASSERT_TRUE(WinOpenClipbrd());
    WinCloseClipbrd();
    EXPECT_EQ(Count(hwndViewer, WM_DRAWCLIPBOARD), 1) << "nothing changed";

    ASSERT_TRUE(WinOpenClipbrd());
    ASSERT_TRUE(WinEmptyClipbrd());
    EXPECT_EQ(Count(hwndOwner, WM_DESTROYCLIPBOARD), 1);
    // Null data is a promise: the entry exists, and the query on the next line makes the owner
    // render it through its Watch handler.
    ASSERT_TRUE(WinSetClipbrdData(nullptr, CF_DSPTEXT, CFI_CLIPBRDFREE));
    EXPECT_STREQ(static_cast<const char *>(WinQueryClipbrdData(CF_DSPTEXT)), "rendered");
    EXPECT_EQ(Count(hwndOwner, WM_RENDERFMT), 1);
    WinCloseClipbrd();
    // Emptying, setting and rendering within one open add a single notice, sent by the close: the
    // count goes from 1 to 2.
    EXPECT_EQ(Count(hwndViewer, WM_DRAWCLIPBOARD), 2);

    // A destroyed viewer is forgotten rather than sent to.
    WinDestroyWindow(hwndViewer);
    EXPECT_EQ(WinQueryClipbrdViewer(), nullptr);
    ASSERT_TRUE(WinOpenClipbrd());
    WinEmptyClipbrd();
    EXPECT_TRUE(WinCloseClipbrd());
}

TEST_F(ClipbrdTest, TextAlsoGoesToTheHostWhenTheOptionIsSet)
{
    WinSetSystemOptions(WSO_HOSTCLIPBOARD, WSO_HOSTCLIPBOARD);
    ASSERT_TRUE(WinOpenClipbrd());
    ASSERT_TRUE(WinEmptyClipbrd());
    EXPECT_EQ(host.cEmpty, 1);
    ASSERT_TRUE(WinSetClipbrdData(Text("line one\nline two"), CF_TEXT, CFI_CLIPBRDFREE));
    EXPECT_EQ(host.aszSet, std::vector<std::string>{"line one\nline two"});
    uint16_t fsInfo = 0;
    ASSERT_TRUE(WinQueryClipbrdFmtInfo(CF_TEXT, &fsInfo));
    // The caller passed only CFI_CLIPBRDFREE; the clipboard added CFI_HOSTTEXT because the host
    // accepted the text.
    EXPECT_EQ(fsInfo, CFI_HOSTTEXT | CFI_CLIPBRDFREE);

    // The host's own text wins when it has some.
    host.szText = "from elsewhere";
    EXPECT_STREQ(static_cast<const char *>(WinQueryClipbrdData(CF_TEXT)), "from elsewhere");
    WinCloseClipbrd();

    // A host that refuses the text leaves the flag off; an unavailable one is not asked.
    host.fAccept = false;
    // Drops "from elsewhere", which would otherwise win over the entry set next.
    host.szText.reset();
    ASSERT_TRUE(WinOpenClipbrd());
    ASSERT_TRUE(WinSetClipbrdData(Text("kept here"), CF_TEXT, CFI_CLIPBRDFREE));
    ASSERT_TRUE(WinQueryClipbrdFmtInfo(CF_TEXT, &fsInfo));
    EXPECT_EQ(fsInfo, CFI_CLIPBRDFREE);
    EXPECT_STREQ(static_cast<const char *>(WinQueryClipbrdData(CF_TEXT)), "kept here");
    WinCloseClipbrd();
    host.fAvailable = false;
    // The log holds two texts by now, the refused "kept here" among them; cleared, it shows
    // whether the unavailable host is offered another.
    host.aszSet.clear();
    ASSERT_TRUE(WinOpenClipbrd());
    ASSERT_TRUE(WinSetClipbrdData(Text("alone"), CF_TEXT, CFI_CLIPBRDFREE));
    EXPECT_TRUE(host.aszSet.empty());
    WinCloseClipbrd();
}

TEST_F(ClipbrdTest, CellBuffersAreDestroyedWithTheEntry)
{
    ASSERT_TRUE(WinOpenClipbrd());
    const SIZEL sizl{4, 2};
    PS *pps = PsCreate(nullptr, &sizl, nullptr, 0);
    ASSERT_TRUE(pps);
    // Even with flags 0 the buffer passes to the clipboard, so the test must not destroy it
    // itself.
    ASSERT_TRUE(WinSetClipbrdData(pps, CF_PS, 0));
    EXPECT_EQ(WinQueryClipbrdData(CF_PS), pps);
    EXPECT_TRUE(WinEmptyClipbrd());  // frees it: the sanitizers would see a leak otherwise
    EXPECT_EQ(WinQueryClipbrdData(CF_PS), nullptr);
    WinCloseClipbrd();
}

}  // namespace
