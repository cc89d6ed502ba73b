// Video modes as terminal sizes: the known text modes, the resize request, and the size
// found at start kept to be asked back.
#include "kw-text/device/display/video-mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/device/terminal/terminal-sgr.h"
#include "kw-text/support/fd-io.h"

namespace {

struct ModeSize {
    uint16_t usMode;
    ScreenSize size;
};
// The PC's text modes: BIOS 0-3 and 7, and the VESA text modes.
constexpr ModeSize kTextModes[] = {
    {0x00, {40, 25}},  {0x01, {40, 25}},   {0x02, {80, 25}},   {0x03, {80, 25}},   {0x07, {80, 25}},
    {0x108, {80, 60}}, {0x109, {132, 25}}, {0x10A, {132, 43}}, {0x10B, {132, 50}}, {0x10C, {132, 60}},
};

std::optional<ScreenSize> sizeFound;  // the terminal's size before the first change
int fdTarget = -1;

ScreenSize CurrentSize()
{
    if (VioTerminalFd() >= 0)
        return TerminalSizeOf(VioTerminalFd());
    const UniqueFd fd(open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC));
    return TerminalSizeOf(fd.Get());
}

void WriteRequest(ScreenSize size)
{
    const std::string sz = ResizeRequest(size);
    if (fdTarget >= 0 || VioTerminalFd() >= 0) {
        WriteAll(fdTarget >= 0 ? fdTarget : VioTerminalFd(), sz);
        return;
    }
    // Before the display is open (or after it closed) the request goes to the terminal itself.
    const UniqueFd fd(open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() >= 0)
        WriteAll(fd.Get(), sz);
}

}  // namespace

std::optional<ScreenSize> TextSizeOfMode(uint16_t usMode)
{
    for (const ModeSize &mode : kTextModes)
        if (mode.usMode == usMode)
            return mode.size;
    return std::nullopt;
}

std::string ResizeRequest(ScreenSize size)
{
    std::string sz = "\x1b[8;";
    AppendDecimal(sz, size.cy);
    sz += ';';
    AppendDecimal(sz, size.cx);
    sz += 't';
    return sz;
}

BOOL VioGetMode(uint16_t *pusMode)
{
    const ScreenSize size = CurrentSize();
    if (!sizeFound)
        sizeFound = size;
    uint16_t usMode = kModeTerminalSize;
    for (const ModeSize &mode : kTextModes)
        if (mode.usMode < 0x100 && mode.size == size && mode.usMode != 0x02 && mode.usMode != 0x07) {
            usMode = mode.usMode;
            break;
        }
    if (pusMode)
        *pusMode = usMode;
    return TRUE;
}

BOOL VioSetMode(uint16_t usMode)
{
    if (!sizeFound)
        sizeFound = CurrentSize();
    const std::optional<ScreenSize> size = usMode == kModeTerminalSize ? sizeFound : TextSizeOfMode(usMode);
    if (!size || (usMode >= 0x100 && usMode != kModeTerminalSize))
        return FALSE;
    WriteRequest(*size);
    return TRUE;
}

BOOL VioVesaPresent() { return FALSE; }

BOOL VioVesaGetMode(uint16_t *) { return FALSE; }

BOOL VioVesaSetMode(uint16_t usMode)
{
    if (usMode < 0x100)
        return FALSE;
    if (!sizeFound)
        sizeFound = CurrentSize();
    const std::optional<ScreenSize> size = TextSizeOfMode(usMode);
    if (!size)
        return FALSE;
    WriteRequest(*size);
    return TRUE;
}

BOOL VioLoadRomFont(uint16_t, uint16_t, BOOL) { return FALSE; }

void VioSetModeTarget(int fd) { fdTarget = fd; }
