// The terminal input's start: the feature query (kitty keyboard, synchronized output,
// the terminal's name) ended by the device attributes and a hard timeout, and the input
// modes, each pushed with its inverse on the terminal's restore list.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "kw-text/device/restore.h"
#include "kw-text/device/terminal-display.h"
#include "kw-text/device/terminal-input.h"

namespace {

// Each mode with the sequence that undoes it.
struct InputMode {
    std::string_view szSet;
    std::string_view szUnset;
};

constexpr InputMode kMetaSendsEscape{"\x1b[?1036h", "\x1b[?1036l"};
constexpr InputMode kModifyOtherKeys{"\x1b[>4;2m", "\x1b[>4m"};
// The application keypad: the keypad's Enter, operators and digits come as their own
// sequences (ESC O M, ESC O k, ...), so the keypad Enter and the grey + and - are
// told apart from the main keys.
constexpr InputMode kApplicationKeypad{"\x1b=", "\x1b>"};
constexpr InputMode kBracketedPaste{"\x1b[?2004h", "\x1b[?2004l"};
// Every movement is reported (1003), as a PC mouse driver reports it, in SGR form.
constexpr InputMode kMouseReports{"\x1b[?1003h\x1b[?1006h", "\x1b[?1006l\x1b[?1003l"};
constexpr std::string_view kKittyPop = "\x1b[<u";

std::string KittyPush() { return "\x1b[>" + std::to_string(kKittyFlagsRequested) + "u"; }

bool TmuxEnvironment()
{
    const char *psz = std::getenv("TMUX");
    return psz && *psz;
}

bool WriteAll(int fd, std::string_view sz)
{
    while (!sz.empty()) {
        const ssize_t cb = write(fd, sz.data(), sz.size());
        if (cb < 0 && errno == EINTR)
            continue;
        if (cb <= 0)
            return false;
        sz.remove_prefix(size_t(cb));
    }
    return true;
}

}  // namespace

TerminalFeatures JudgeFeatureReplies(const std::vector<TerminalReply> &replies, bool fTmuxEnvironment)
{
    TerminalFeatures features;
    features.fInsideTmux = fTmuxEnvironment;
    bool fKittyClaimed = false;
    for (const TerminalReply &reply : replies) {
        if (reply.kind == ReplyKind::PrimaryAttributes) {
            features.fAnswered = true;
            break;
        }
        switch (reply.kind) {
        case ReplyKind::KittyFlags:
            fKittyClaimed = true;
            break;
        case ReplyKind::ModeReport:
            // DECRPM for mode 2026: 1 set, 2 reset, both mean the terminal knows it.
            if (reply.Param(0) == 2026 && (reply.Param(1) == 1 || reply.Param(1) == 2))
                features.fSynchronizedOutput = true;
            break;
        case ReplyKind::Version:
            features.szVersion = reply.szText;
            if (reply.szText.starts_with("tmux"))
                features.fInsideTmux = true;
            break;
        default:
            break;
        }
    }
    // A reply that came after the device attributes answered something else, or
    // nothing came at all: only what was claimed in time counts.
    features.fKittyKeyboard = features.fAnswered && fKittyClaimed && !features.fInsideTmux;
    if (!features.fAnswered)
        features.fSynchronizedOutput = false;
    return features;
}

// Asks and waits for the device attributes at most msQueryTimeout_. What the user
// types meanwhile is decoded as usual and delivered later; an answer that comes after
// the wait is decoded as a reply and dropped, never taken for keys.
void TerminalInput::QueryFeatures()
{
    std::vector<TerminalReply> replies;
    if (WriteAll(fd_, kFeatureQuery)) {
        const uint32_t msStart = QueryTime();
        for (;;) {
            const uint32_t msSpent = QueryTime() - msStart;
            if (msSpent >= msQueryTimeout_)
                break;
            ReadTerminal(true, msQueryTimeout_ - msSpent);
            std::vector<TerminalReply> batch;
            decoder_.TakeReplies(batch);
            bool fEnd = false;
            for (TerminalReply &reply : batch) {
                fEnd = fEnd || reply.kind == ReplyKind::PrimaryAttributes;
                replies.push_back(std::move(reply));
            }
            if (fEnd || fHungUp_)
                break;
        }
    }
    features_ = JudgeFeatureReplies(replies, TmuxEnvironment());
    // Keys typed during the wait are queued for the first retrieval.
    TakeDecoded();
}

void TerminalInput::SetModes()
{
    if (!(settings_.fsOptions & kInputNoKeyboard)) {
        if (features_.fKittyKeyboard) {
            TermSetMode(KittyPush(), kKittyPop);
            decoder_.Settings().fKitty = true;
        } else {
            TermSetMode(kMetaSendsEscape.szSet, kMetaSendsEscape.szUnset);
            TermSetMode(kModifyOtherKeys.szSet, kModifyOtherKeys.szUnset);
            TermSetMode(kApplicationKeypad.szSet, kApplicationKeypad.szUnset);
        }
    }
    TermSetMode(kBracketedPaste.szSet, kBracketedPaste.szUnset);
    if (!(settings_.fsOptions & kInputNoMouse))
        TermSetMode(kMouseReports.szSet, kMouseReports.szUnset);
    if (features_.fSynchronizedOutput)
        VioSetSynchronizedOutput(TRUE);
}
