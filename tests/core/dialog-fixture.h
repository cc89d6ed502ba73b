// What the dialog tests share: dialog templates written from a list of items, and a
// fixture with the frame, menu and control classes on an 80 x 25 headless screen, a
// dialog procedure that writes down what reaches it, and key helpers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kw-text/controls/controls.h"
#include "tests/core/resource-fixture.h"
#include "tests/core/track-fixture.h"

// One template item; the items of a template stand in pre-order, each followed by
// its cChildren children.
struct DlgItemSpec {
    DlgItemSpec(const char *pszClassIn, const char *pszTextIn, uint32_t flStyleIn, int16_t xIn, int16_t yIn,
                int16_t cxIn, int16_t cyIn, uint16_t idIn, uint16_t cChildrenIn = 0, Bytes abCtlDataIn = {})
        : pszClass(pszClassIn), pszText(pszTextIn), flStyle(flStyleIn), x(xIn), y(yIn), cx(cxIn), cy(cyIn), id(idIn),
          cChildren(cChildrenIn), abCtlData(std::move(abCtlDataIn))
    {
    }
    const char *pszClass = nullptr;
    const char *pszText = nullptr;
    uint32_t flStyle = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint16_t cChildren = 0;
    Bytes abCtlData;
};

// The template's bytes in the resource file's layout: header, items, then each item's
// class, text and control data.
inline Bytes DlgTemplate(const std::vector<DlgItemSpec> &aItems)
{
    Bytes ab(kDlgHeaderSize + aItems.size() * kDlgItemSize);
    auto put16 = [&](size_t off, uint16_t us) {
        ab[off] = static_cast<uint8_t>(us);
        ab[off + 1] = static_cast<uint8_t>(us >> 8);
    };
    auto append = [&](const Bytes &abData) {
        const auto off = static_cast<uint16_t>(ab.size());
        ab.insert(ab.end(), abData.begin(), abData.end());
        return off;
    };
    auto appendText = [&](const char *psz) {
        if (!psz)
            return uint16_t{0};
        Bytes abText(psz, psz + std::char_traits<char>::length(psz) + 1);
        return append(abText);
    };
    for (size_t i = 0; i < aItems.size(); ++i) {
        const DlgItemSpec &item = aItems[i];
        const size_t off = kDlgHeaderSize + i * kDlgItemSize;
        put16(off + 2, item.cChildren);
        put16(off + 6, appendText(item.pszClass));
        put16(off + 10, appendText(item.pszText));
        put16(off + 12, static_cast<uint16_t>(item.flStyle));
        put16(off + 14, static_cast<uint16_t>(item.flStyle >> 16));
        put16(off + 16, static_cast<uint16_t>(item.x));
        put16(off + 18, static_cast<uint16_t>(item.y));
        put16(off + 20, static_cast<uint16_t>(item.cx));
        put16(off + 22, static_cast<uint16_t>(item.cy));
        put16(off + 24, item.id);
        if (!item.abCtlData.empty())
            put16(off + 28, append(item.abCtlData));
    }
    put16(0, static_cast<uint16_t>(ab.size()));
    return ab;
}

// A frame's creation data as a template stores it (cb, flags, id, 32-bit file field).
inline Bytes DlgFrameData(uint32_t flCreateFlags, uint16_t cb = kFrameCDataSize)
{
    Bytes ab;
    PutU16(ab, cb);
    PutU32(ab, flCreateFlags);
    PutU16(ab, 0);
    PutU32(ab, 0xDEADBEEF);  // a DOS address on disk: never used as one
    return ab;
}

inline constexpr uint32_t kDlgFrameFlags = FCF_TITLEBAR | FCF_DLGBORDER;
inline constexpr uint32_t kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

class DialogTest : public ToolkitTest {
public:
    static DialogTest *pCurrent;
    std::vector<std::string> log;     // what reached the dialog procedure
    MRESULT mrInitDlg = FALSE;        // the answer to WM_INITDLG
    uint16_t idInitFocus = 0;         // set the focus to this item on WM_INITDLG
    HWND hwndInitProposed = nullptr;  // WM_INITDLG's mp1
    void *pInitParams = nullptr;      // WM_INITDLG's mp2
    bool fDestroyOnInit = false;

protected:
    void ProvideClasses() override
    {
        WinProvideFrameClasses();
        WinProvideMenuClass();
        WinProvideControlClasses();
    }

    void SetUp() override
    {
        pCurrent = this;
        display.SetSize(ScreenSize{80, 25});
        ToolkitTest::SetUp();
        WinSetWindowPos(hwndDesktop, nullptr, 0, 0, 80, 25, SWP_SIZE);
        Idle();
    }

    void TearDown() override
    {
        ToolkitTest::TearDown();
        pCurrent = nullptr;
    }

    HWND Create(const Bytes &abTemplate, void *pParams = nullptr)
    {
        HWND hwnd = WinCreateDlg(hwndDesktop, nullptr, DlgProc, abTemplate.data(), pParams);
        Idle();
        return hwnd;
    }

    static HWND Item(HWND hwndDlg, uint16_t id) { return WinWindowFromID(hwndDlg, id); }
    static uint16_t FocusId() { return WinQueryWindowUShort(WinQueryFocus(), QWS_ID); }

    static MRESULT SendKey(HWND hwnd, uint16_t vk, uint16_t fs = 0)
    {
        return WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(static_cast<uint16_t>(KC_VIRTUALKEY | fs), 1, 0),
                          CharMsgMp2(0, vk));
    }
    static MRESULT SendChar(HWND hwnd, char ch)
    {
        return WinSendMsg(hwnd, WM_CHAR, CharMsgMp1(KC_CHAR, 1, 0), CharMsgMp2(static_cast<uint8_t>(ch), 0));
    }

    static MRESULT DlgProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
    {
        DialogTest *pt = pCurrent;
        switch (msg) {
        case WM_INITDLG:
            pt->log.push_back("initdlg");
            pt->hwndInitProposed = HWNDFROMMP(mp1);
            pt->pInitParams = PVOIDFROMMP<void>(mp2);
            if (pt->fDestroyOnInit) {
                WinDestroyWindow(hwnd);
                return FALSE;
            }
            if (pt->idInitFocus)
                WinSetFocus(WinWindowFromID(hwnd, pt->idInitFocus));
            return pt->mrInitDlg;
        case WM_COMMAND:
            pt->log.push_back("command " + std::to_string(SHORT1FROMMP(mp1)));
            break;
        }
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
};

inline DialogTest *DialogTest::pCurrent = nullptr;
