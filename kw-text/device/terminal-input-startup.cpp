// The terminal input's start: the feature query (kitty keyboard, synchronized output,
// the terminal's name) ended by the device attributes and a hard timeout, and the input
// modes, each pushed with its inverse on the terminal's restore list.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string>

#include "kw-text/device/fd-io.h"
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
// told apart from the main keys. Not on the Linux console, which sends its keypad's
// -, * and / there as ESC O S, R and Q, the sequences of F4, F3 and F2.
constexpr InputMode kApplicationKeypad{"\x1b=", "\x1b>"};
constexpr InputMode kBracketedPaste{"\x1b[?2004h", "\x1b[?2004l"};
// Every movement is reported (1003), as a PC mouse driver reports it, in SGR form.
constexpr InputMode kMouseReports{"\x1b[?1003h\x1b[?1006h", "\x1b[?1006l\x1b[?1003l"};
constexpr std::string_view kKittyPop = "\x1b[<u";
// Which kitty flags are in force, ended by the device attributes.
constexpr std::string_view kKittyFlagsQuery = "\x1b[?u\x1b[c";
// The flag without which a kitty terminal reports no releases.
constexpr uint32_t kKittyEventTypes = 2;

std::string KittyPush() { return "\x1b[>" + std::to_string(kKittyFlagsRequested) + "u"; }

bool TmuxEnvironment()
{
    const char *psz = std::getenv("TMUX");
    return psz && *psz;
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

// Sends queries that end with the device attributes and waits for that answer at most
// msQueryTimeout_; the replies up to it come back, those read past it are kept for the
// next question. What the user types meanwhile is decoded as usual and delivered
// later; an answer that comes after the wait is decoded as a reply and dropped, never
// taken for keys.
std::vector<TerminalReply> TerminalInput::Ask(std::string_view szQuery)
{
    std::vector<TerminalReply> replies;
    replies.swap(repliesAhead_);
    const auto fnAnswered = [&replies] {
        return std::any_of(replies.begin(), replies.end(),
                           [](const TerminalReply &reply) { return reply.kind == ReplyKind::PrimaryAttributes; });
    };
    if (WriteAll(fd_, szQuery)) {
        const uint32_t msStart = QueryTime();
        while (!fnAnswered() && !fHungUp_) {
            const uint32_t msSpent = QueryTime() - msStart;
            if (msSpent >= msQueryTimeout_)
                break;
            ReadTerminal(true, msQueryTimeout_ - msSpent);
            std::vector<TerminalReply> batch;
            decoder_.TakeReplies(batch);
            std::move(batch.begin(), batch.end(), std::back_inserter(replies));
        }
    }
    const auto itEnd = std::find_if(replies.begin(), replies.end(), [](const TerminalReply &reply) {
        return reply.kind == ReplyKind::PrimaryAttributes;
    });
    if (itEnd != replies.end()) {
        repliesAhead_.assign(std::make_move_iterator(itEnd + 1), std::make_move_iterator(replies.end()));
        replies.erase(itEnd + 1, replies.end());
    }
    return replies;
}

void TerminalInput::QueryFeatures()
{
    features_ = JudgeFeatureReplies(Ask(kFeatureQuery), TmuxEnvironment());
    // Keys typed during the wait are queued for the first retrieval.
    TakeDecoded();
}

// A terminal may know the kitty protocol yet keep only some of its flags (the oldest
// keep just the first): it is asked which it took, and one that reports no releases
// stays with the legacy modes, or every key it sent in the protocol's form would be
// held down for good. The trial push is taken back, so only one is left on its stack.
bool TerminalInput::PushKittyFlags()
{
    const std::string szPush = KittyPush();
    const std::vector<TerminalReply> replies = Ask(szPush + std::string(kKittyFlagsQuery));
    WriteAll(fd_, kKittyPop);
    TakeDecoded();
    const auto it = std::find_if(replies.begin(), replies.end(),
                                 [](const TerminalReply &reply) { return reply.kind == ReplyKind::KittyFlags; });
    if (it == replies.end() || !(it->Param(0) & kKittyEventTypes))
        return false;
    TermSetMode(szPush, kKittyPop);
    return true;
}

void TerminalInput::SetModes()
{
    if (!(settings_.fsOptions & kInputNoKeyboard)) {
        if (features_.fKittyKeyboard && !PushKittyFlags())
            features_.fKittyKeyboard = false;
        if (features_.fKittyKeyboard) {
            decoder_.Settings().fKitty = true;
        } else {
            TermSetMode(kMetaSendsEscape.szSet, kMetaSendsEscape.szUnset);
            TermSetMode(kModifyOtherKeys.szSet, kModifyOtherKeys.szUnset);
            if (!fLinuxConsole_)
                TermSetMode(kApplicationKeypad.szSet, kApplicationKeypad.szUnset);
        }
    }
    TermSetMode(kBracketedPaste.szSet, kBracketedPaste.szUnset);
    if (!(settings_.fsOptions & kInputNoMouse))
        TermSetMode(kMouseReports.szSet, kMouseReports.szUnset);
    if (features_.fSynchronizedOutput)
        VioSetSynchronizedOutput(TRUE);
}
