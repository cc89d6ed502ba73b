// Fuzz target: arbitrary terminal input through the input decoder, cut into reads at
// the places and clock steps the input itself chooses. Nothing may crash or hang, the
// records must be well formed, and once input stops nothing may be left waiting. The
// keys are then written back as a terminal sends them (for a shell that gets keys typed
// ahead of it), which must decode again without trouble.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kw-text/device/input/input-decoder.h"
#include "kw-text/device/input/terminal-input.h"
#include "kw-text/device/shell/terminal-shell.h"

namespace {

bool IsWellFormed(const InputRecord &rec)
{
    if (rec.kind == InputKind::Key) {
        if (rec.bScan >= 0x80 || rec.usChar > 0xFF || rec.cRepeat != 1)
            return false;
        if ((rec.fsKey & KC_CHAR) != 0 && (rec.usChar == 0 || (rec.fsKey & KC_KEYUP) != 0))
            return false;
        return ((rec.fsKey & KC_SCANCODE) != 0) == (rec.bScan != 0) &&
               ((rec.fsKey & KC_VIRTUALKEY) != 0) == (rec.vk != 0);
    }
    return rec.ptl.x >= 0 && rec.ptl.y >= 0 && rec.usButton <= 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    if (cb == 0)
        return 0;
    DecoderSettings settings;
    settings.fKitty = (pb[0] & 1) != 0;
    settings.fSwapButtons = (pb[0] & 2) != 0;
    settings.fF10IsLoneAlt = (pb[0] & 4) != 0;
    settings.fMouseReports = (pb[0] & 0x10) != 0;
    settings.fFocusReports = (pb[0] & 0x20) != 0;
    settings.fApplicationKeypad = settings.fNormalCursorKeys = (pb[0] & 0x40) != 0;
    settings.fAltEncoded = (pb[0] & 0x80) != 0;
    settings.fStKeys = (pb[0] & 0x48) == 0x48;
    InputDecoder decoder(settings);
    if (pb[0] & 8)
        decoder.ExpectCursorReport();

    std::vector<InputRecord> records;
    std::vector<TerminalReply> replies;
    uint32_t msNow = 0;
    PointerTrack pointer;
    std::vector<QMSG> aqmsg;
    size_t i = 1;
    while (i < cb) {
        // A control byte: the read's length (1-16 bytes), the clock step before it,
        // and whether the clock is ticked after it.
        const uint8_t bControl = pb[i++];
        const size_t cbRead = std::min<size_t>((bControl & 0x0F) + 1u, cb - i);
        msNow += static_cast<uint32_t>((bControl >> 4) & 0x07) * 13u;
        decoder.Feed(std::span(pb + i, cbRead), msNow);
        i += cbRead;
        if (bControl & 0x80)
            decoder.Tick(msNow);
        decoder.TakeRecords(records);
        decoder.TakeReplies(replies);
        for (const InputRecord &rec : records)
            if (!IsWellFormed(rec))
                __builtin_trap();
        AppendInputMessages(records, pointer, false, aqmsg);
    }
    InputDecoder again;
    again.Feed(KeysAsTerminalInput(aqmsg), 0);
    again.Tick(1u << 20);
    if (again.Deadline())
        __builtin_trap();
    // Every byte is consumed: once the timeouts have passed, nothing waits.
    if (const std::optional<uint32_t> deadline = decoder.Deadline())
        decoder.Tick(*deadline);
    if (decoder.Deadline())
        __builtin_trap();
    return 0;
}
