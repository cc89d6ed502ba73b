// The host clipboard: the installed one, and the terminal's, which writes OSC 52.
#include "kw-text/device/terminal/clipboard-host.h"

#include <unistd.h>

#include <cerrno>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/support/fd-io.h"

namespace {

// Picks the host clipboard in use and, for the terminal's own, turns text into one escape
// sequence. SetText checks the descriptor, suspension and length, then Osc52Sequence converts
// code-page bytes to UTF-8, encodes them in base64 and frames the result for a single WriteAll.
// ClipHost reads the installed pointer afresh at each call, so a replacement counts from the next
// call on.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendBase64(std::string &sz, std::string_view szData)
{
    size_t i = 0;
    for (; i + 3 <= szData.size(); i += 3) {
        // Through uint8_t first: where char is signed, a byte from 0x80 would sign-extend over its
        // neighbours' bits.
        const uint32_t ul = uint32_t(uint8_t(szData[i])) << 16 | uint32_t(uint8_t(szData[i + 1])) << 8 |
                            uint32_t(uint8_t(szData[i + 2]));
        sz += kBase64[(ul >> 18) & 63];
        sz += kBase64[(ul >> 12) & 63];
        sz += kBase64[(ul >> 6) & 63];
        sz += kBase64[ul & 63];
    }
    const size_t cLeft = szData.size() - i;
    if (cLeft == 0)
        return;
    // The missing low bytes count as zero: "A" (0x41) gives 16, 16, so "QQ=="; "AB" gives "QUI=".
    uint32_t ul = uint32_t(uint8_t(szData[i])) << 16;
    if (cLeft == 2)
        ul |= uint32_t(uint8_t(szData[i + 1])) << 8;
    sz += kBase64[(ul >> 18) & 63];
    sz += kBase64[(ul >> 12) & 63];
    sz += cLeft == 2 ? kBase64[(ul >> 6) & 63] : '=';
    sz += '=';
}

bool IsKeptControl(uint8_t b) { return b == '\t' || b == '\n' || b == '\r'; }

TerminalClipboard hostTerminal;
HostClipboard *phostInstalled = nullptr;

}  // namespace

HostClipboard &ClipHost() { return phostInstalled ? *phostInstalled : hostTerminal; }

// Only the pointer is kept and nothing is deleted, so the host must outlive its installation.
HostClipboard *ClipSetHost(HostClipboard *phost)
{
    HostClipboard *phostOld = phostInstalled;
    phostInstalled = phost;
    return phostOld;
}

std::string Osc52Sequence(std::string_view szText)
{
    std::string szUtf8;
    szUtf8.reserve(szText.size());
    for (const char ch : szText) {
        const auto b = static_cast<uint8_t>(ch);
        if (IsKeptControl(b))
            szUtf8 += ch;
        else
            AppendUtf8(szUtf8, GlyphToUnicode(b));
    }
    std::string sz = "\x1b]52;cp;";
    AppendBase64(sz, szUtf8);
    sz += "\x1b\\";
    return sz;
}

TerminalClipboard::TerminalClipboard(int (*pfnFd)()) : pfnFd_(pfnFd ? pfnFd : VioTerminalFd) {}

bool TerminalClipboard::IsAvailable() { return pfnFd_() >= 0 && !TermSuspended(); }

bool TerminalClipboard::SetText(std::string_view szText)
{
    // The limit counts code-page bytes, before UTF-8 and base64 lengthen them.
    if (!IsAvailable() || szText.size() > kOsc52MaxText)
        return false;
    return WriteAll(pfnFd_(), Osc52Sequence(szText));
}
