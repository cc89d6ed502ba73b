// The terminal input's start: the feature query (kitty keyboard, synchronized output,
// the terminal's name) ended by the device attributes and a hard timeout, answered
// while the program runs, and the input modes, each pushed with its inverse on the
// terminal's restore list.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

#include "kw-text/device/input/terminal-input.h"
#include "kw-text/device/terminal/restore.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/device/terminal/terminal-sgr.h"
#include "kw-text/support/fd-io.h"

namespace {

// The application keypad: the keypad's Enter, operators and digits come as their own
// sequences (ESC O M, ESC O k, ...), so the keypad Enter and the grey + and - are told
// apart from the main keys. Only for terminals that send xterm's codes there.
constexpr std::string_view kKeypadApplication = "\x1b=";
constexpr std::string_view kKeypadNumeric = "\x1b>";
// The DEC private modes by number. Every mouse movement is reported (1003), as a PC
// mouse driver reports it, in the SGR form (1006); a terminal without 1003 (PuTTY)
// keeps the movement with a button held (1002), asked for first.
constexpr uint16_t kModeCursorKeys = 1, kModeKeypad = 66, kModeFocusReports = 1004, kModeMetaSendsEscape = 1036;
constexpr uint16_t kModeBracketedPaste = 2004, kModeButtonMotion = 1002, kModeAnyMotion = 1003, kModeSgrMouse = 1006;
constexpr uint16_t kModeAutowrap = 7, kModeCursorVisible = 25;
// modifyOtherKeys level 1: Ctrl with Enter, Tab, digits and punctuation comes encoded.
// Level 2 would also encode Ctrl+Shift+letter, but xterm then sends nothing at all for
// Alt or Ctrl with a letter outside Latin-1, so a Russian layout's Alt+letter menus
// and shortcuts would be dead.
constexpr std::string_view kModifyOtherKeys = "\x1b[>4;1m";
constexpr uint32_t kModifyOtherKeysLevel = 1;
constexpr std::string_view kModifyOtherKeysReset = "\x1b[>4m";
// Which modifyOtherKeys level is in force, ended by the device attributes.
constexpr std::string_view kModifyOtherKeysQuery = "\x1b[?4m\x1b[c";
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

std::string PrivateMode(uint16_t usMode, bool fOn) { return "\x1b[?" + std::to_string(usMode) + (fOn ? "h" : "l"); }

ModeState ModeStateFromReport(uint32_t ulValue)
{
    return ulValue <= 4 ? static_cast<ModeState>(ulValue + 1) : ModeState::Unknown;
}

// The terminal's name in its XTVERSION answer: "XTerm(379)", "tmux 3.3a", "kitty(0.26.5)".
std::string_view TerminalName(std::string_view szVersion)
{
    return szVersion.substr(0, std::min(szVersion.find('('), szVersion.find(' ')));
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The numbers of a version ("0.26.5", "379") compared with a least one.
bool VersionAtLeast(std::string_view szVersion, std::initializer_list<unsigned> least)
{
    const size_t iOpen = szVersion.find('(');
    std::string_view sv = iOpen == szVersion.npos ? std::string_view{} : szVersion.substr(iOpen + 1);
    for (const unsigned uLeast : least) {
        unsigned u = 0;
        size_t i = 0;
        while (i < sv.size() && sv[i] >= '0' && sv[i] <= '9')
            u = std::min(u * 10 + unsigned(sv[i++] - '0'), 1000000u);
        if (i == 0)
            return false;
        if (u != uLeast)
            return u > uLeast;
        sv.remove_prefix(i < sv.size() && sv[i] == '.' ? i + 1 : i);
    }
    return true;
}

// DECRQSS's answer for the cursor style: its number and " q" ("2 q").
bool IsCursorStyleAnswer(std::string_view sz)
{
    if (sz.size() < 3 || sz.size() > 4 || !sz.ends_with(" q"))
        return false;
    return std::all_of(sz.begin(), sz.end() - 2, [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

ModeState TerminalFeatures::Mode(uint16_t usMode) const
{
    for (size_t i = 0; i < std::size(kReportedModes); ++i)
        if (kReportedModes[i] == usMode)
            return aModes[i];
    return ModeState::Unreported;
}

bool UsesXtermKeypad(std::string_view szVersion)
{
    static constexpr std::string_view kNames[] = {"XTerm",   "tmux",   "kitty",  "foot",
                                                  "WezTerm", "mintty", "iTerm2", "ghostty"};
    const std::string_view szName = TerminalName(szVersion);
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [szName](std::string_view sz) { return SameName(sz, szName); });
}

bool IsStTerminal(const char *pszTerm)
{
    const std::string_view svTerm = pszTerm ? pszTerm : "";
    return svTerm == "st" || svTerm.starts_with("st-");
}

PointerShapeNames PointerShapesOf(std::string_view szVersion)
{
    const std::string_view szName = TerminalName(szVersion);
    if (SameName(szName, "XTerm") && VersionAtLeast(szVersion, {367}))
        return PointerShapeNames::X11;
    if (SameName(szName, "kitty") && VersionAtLeast(szVersion, {0, 31}))
        return PointerShapeNames::Css;
    if (SameName(szName, "foot") && VersionAtLeast(szVersion, {1, 15}))
        return PointerShapeNames::Css;
    return PointerShapeNames::None;
}

bool OffersRepeatSequence(const TerminalFeatures &features, bool fLinuxConsole, const char *pszTerm)
{
    static constexpr std::string_view kNames[] = {"XTerm", "kitty", "foot", "WezTerm"};
    const std::string_view svTerm = pszTerm ? pszTerm : "";
    const std::string_view szName = TerminalName(features.szVersion);
    const bool fKnown = std::any_of(std::begin(kNames), std::end(kNames),
                                    [szName](std::string_view sz) { return SameName(sz, szName); });
    return fKnown && features.fAnswered && !features.fInsideTmux && !fLinuxConsole && !svTerm.starts_with("screen") &&
           !svTerm.starts_with("tmux") && svTerm != "linux";
}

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
            for (size_t i = 0; i < std::size(kReportedModes); ++i)
                if (reply.Param(0) == kReportedModes[i])
                    features.aModes[i] = ModeStateFromReport(reply.Param(1));
            break;
        case ReplyKind::StatusString:
            if (IsCursorStyleAnswer(reply.szText))
                features.szCursorStyle = "\x1b[" + reply.szText;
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

// The feature query goes out and the program goes on: its answers are read with the
// keys (TakeFeatureReplies), and the features are taken up when the device attributes
// come or the timeout has passed.
void TerminalInput::BeginFeatureQuery()
{
    repliesStart_.clear();
    repliesStart_.swap(repliesAhead_);
    fAsking_ = WriteAll(fd_, kFeatureQuery);
    msAskedAt_ = QueryTime();
    if (!fAsking_)
        EndFeatureQuery();
}

void TerminalInput::TakeFeatureReplies()
{
    decoder_.TakeReplies(repliesStart_);
    const bool fAnswered = std::any_of(repliesStart_.begin(), repliesStart_.end(), [](const TerminalReply &reply) {
        return reply.kind == ReplyKind::PrimaryAttributes;
    });
    if (fAnswered || fHungUp_ || QueryTime() - msAskedAt_ >= msQueryTimeout_)
        EndFeatureQuery();
}

void TerminalInput::EndFeatureQuery()
{
    fAsking_ = false;
    std::vector<TerminalReply> replies;
    replies.swap(repliesStart_);
    const auto itEnd = std::find_if(replies.begin(), replies.end(), [](const TerminalReply &reply) {
        return reply.kind == ReplyKind::PrimaryAttributes;
    });
    if (itEnd != replies.end()) {
        repliesAhead_.assign(std::make_move_iterator(itEnd + 1), std::make_move_iterator(replies.end()));
        replies.erase(itEnd + 1, replies.end());
    }
    features_ = JudgeFeatureReplies(replies, TmuxEnvironment());
    TermSetAnswersSentinel(features_.fAnswered);
    SetModes();
    // The display's own modes (REP, synchronized output, pointer shapes) change only
    // how the next frames are written: what is on the screen stays right.
}

void TerminalInput::AwaitFeatures()
{
    while (fAsking_) {
        const uint32_t msSpent = QueryTime() - msAskedAt_;
        ReadTerminal(true, msSpent < msQueryTimeout_ ? msQueryTimeout_ - msSpent : 0);
        TakeDecoded();
    }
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

// Sets a DEC private mode (or, for the keypad, its ESC = / ESC > form) and puts on the
// restore list what the terminal reported at start; a mode it did not report goes back
// to its power-on state, which is reset for all of these.
void TerminalInput::SetPrivateMode(uint16_t usMode, bool fOn, std::string_view szOn, std::string_view szOff)
{
    const std::string szSet = szOn.empty() ? PrivateMode(usMode, true) : std::string(szOn);
    const std::string szReset = szOff.empty() ? PrivateMode(usMode, false) : std::string(szOff);
    const ModeState state = features_.Mode(usMode);
    const bool fWasOn = state == ModeState::Set || state == ModeState::AlwaysSet;
    TermSetMode(fOn ? szSet : szReset, fWasOn ? szSet : szReset);
}

// A mode set before the query: its inverse becomes what the terminal reported.
void TerminalInput::ReviseFoundMode(uint16_t usMode, std::string_view szSet, std::string_view szOn,
                                    std::string_view szOff)
{
    const ModeState state = features_.Mode(usMode);
    if (state == ModeState::Set || state == ModeState::AlwaysSet)
        TermReviseInverse(szSet, szOn);
    else if (state == ModeState::Reset || state == ModeState::AlwaysReset)
        TermReviseInverse(szSet, szOff);
}

// modifyOtherKeys: Alt, Ctrl and Shift come encoded with the keys that have no string
// of their own. A terminal that names itself is asked for the level before (to put it
// back) and after (when it confirms the level, it encodes Alt with every key that sends
// a sequence, so an ESC before a sequence is no Alt prefix).
void TerminalInput::SetModifyOtherKeys()
{
    const bool fAsk = !features_.szVersion.empty();
    const auto fnLevel = [this]() -> std::optional<uint32_t> {
        const std::vector<TerminalReply> replies = Ask(kModifyOtherKeysQuery);
        TakeDecoded();
        for (const TerminalReply &reply : replies)
            if (reply.kind == ReplyKind::ModifyOtherKeys && reply.Param(0) == 4)
                return reply.Param(1);
        return std::nullopt;
    };
    const std::optional<uint32_t> found = fAsk ? fnLevel() : std::nullopt;
    TermSetMode(kModifyOtherKeys,
                found ? "\x1b[>4;" + std::to_string(*found) + "m" : std::string(kModifyOtherKeysReset));
    if (fAsk && fnLevel() == kModifyOtherKeysLevel)
        decoder_.Settings().fAltEncoded = true;
}

void TerminalInput::SetModes()
{
    DecoderSettings &ds = decoder_.Settings();
    if (!(settings_.fsOptions & INPO_NOKEYBOARD)) {
        if (features_.fKittyKeyboard && !PushKittyFlags())
            features_.fKittyKeyboard = false;
        if (features_.fKittyKeyboard) {
            ds.fKitty = true;
        } else {
            SetPrivateMode(kModeMetaSendsEscape, true);
            SetModifyOtherKeys();
            const bool fSt = IsStTerminal(std::getenv("TERM"));
            ds.fStKeys = fSt;
            if (!fLinuxConsole_ && (UsesXtermKeypad(features_.szVersion) || fSt)) {
                SetPrivateMode(kModeKeypad, true, kKeypadApplication, kKeypadNumeric);
                ds.fApplicationKeypad = true;
            }
        }
        // Normal cursor keys (CSI A..D), whatever the shell left: a terminal that then
        // sends ESC O A means Ctrl with it.
        SetPrivateMode(kModeCursorKeys, false);
        ds.fNormalCursorKeys = true;
    }
    SetPrivateMode(kModeBracketedPaste, true);
    if (!(settings_.fsOptions & INPO_NOMOUSE)) {
        SetPrivateMode(kModeButtonMotion, true);
        SetPrivateMode(kModeAnyMotion, true);
        SetPrivateMode(kModeSgrMouse, true);
        // A terminal that does not know the SGR form reports in the X10 form instead.
        const ModeState sgr = features_.Mode(kModeSgrMouse);
        ds.fMouseReports = sgr != ModeState::Set && sgr != ModeState::Reset && sgr != ModeState::AlwaysSet;
    }
    // Focus reports, unless the terminal said it has none.
    const ModeState focus = features_.Mode(kModeFocusReports);
    if (focus != ModeState::Unknown && focus != ModeState::AlwaysReset) {
        SetPrivateMode(kModeFocusReports, true);
        ds.fFocusReports = true;
    }
    // The display hid the cursor and switched autowrap off before anyone could ask; it
    // asked first, and what the terminal had goes back at the end.
    ReviseFoundMode(kModeAutowrap, seq::kAutowrapOff, seq::kAutowrapOn, seq::kAutowrapOff);
    ReviseFoundMode(kModeCursorVisible, seq::kHideCursor, seq::kShowCursor, seq::kHideCursor);
    // The cursor style goes back to what the terminal said it had; one that did not say
    // gets its own default (CSI 0 SP q), as before.
    if (!features_.szCursorStyle.empty())
        TermReviseInverseOf(seq::kDefaultCursorStyle, features_.szCursorStyle);
    if (features_.fSynchronizedOutput)
        VioSetSynchronizedOutput(TRUE);
    if (const PointerShapeNames names = PointerShapesOf(features_.szVersion);
        names != PointerShapeNames::None && !(settings_.fsOptions & INPO_NOMOUSE))
        VioSetPointerShapes(names);
    features_.fRepeatSequence = OffersRepeatSequence(features_, fLinuxConsole_, std::getenv("TERM"));
    if (features_.fRepeatSequence)
        VioSetRepeatSequence(TRUE);
}
