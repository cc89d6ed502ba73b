// Input scripts: key names with modifiers to the bytes of an xterm-like terminal (with
// modifyOtherKeys for the combinations that have no older form), SGR mouse reports for
// clicks and drags, and the script's text form.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/headless/headless-input.h"

namespace {

// Bits to be OR-ed together. Their values are the ones xterm adds up, so ModifierParam can use the
// mask as it is; renumbering them would change what is sent.
enum : unsigned { kShift = 1, kAlt = 2, kCtrl = 4 };

constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kCsi = "\x1b[";
constexpr int kLargestCell = 2047;  // what an SGR report can carry is larger; a screen is not

// How a named key is sent: a CSI letter (ESC [ 1 ; m X with modifiers), an SS3 letter
// (ESC O X, the modifiers in CSI form), a keypad key in the application keypad (ESC O X,
// the modifiers as ESC O m X), a CSI number with ~, or a plain code.
enum class Form : uint8_t { CsiLetter, Ss3Letter, Ss3Pad, Tilde, Code };

struct NamedKey {
    std::string_view szName;
    Form form;
    unsigned uValue;  // the letter, the number before ~, or the code
};

// Searched from the front without regard to case; aliases such as Ins and Insert are separate rows
// with the same value. Esc is missing because KeyNameToBytes handles it before the search.
constexpr std::array<NamedKey, 46> kNamedKeys = {{
    {"Up", Form::CsiLetter, 'A'},   {"Down", Form::CsiLetter, 'B'}, {"Right", Form::CsiLetter, 'C'},
    {"Left", Form::CsiLetter, 'D'}, {"Home", Form::CsiLetter, 'H'}, {"End", Form::CsiLetter, 'F'},
    {"F1", Form::Ss3Letter, 'P'},   {"F2", Form::Ss3Letter, 'Q'},   {"F3", Form::Ss3Letter, 'R'},
    {"F4", Form::Ss3Letter, 'S'},   {"F5", Form::Tilde, 15},        {"F6", Form::Tilde, 17},
    {"F7", Form::Tilde, 18},        {"F8", Form::Tilde, 19},        {"F9", Form::Tilde, 20},
    {"F10", Form::Tilde, 21},       {"F11", Form::Tilde, 23},       {"F12", Form::Tilde, 24},
    {"Insert", Form::Tilde, 2},     {"Ins", Form::Tilde, 2},        {"Delete", Form::Tilde, 3},
    {"Del", Form::Tilde, 3},        {"PageUp", Form::Tilde, 5},     {"PgUp", Form::Tilde, 5},
    {"PageDown", Form::Tilde, 6},   {"PgDn", Form::Tilde, 6},       {"Enter", Form::Code, 13},
    {"Tab", Form::Code, 9},         {"Backspace", Form::Code, 127}, {"Space", Form::Code, 32},
    {"KPEnter", Form::Ss3Pad, 'M'}, {"KP+", Form::Ss3Pad, 'k'},     {"KP-", Form::Ss3Pad, 'm'},
    {"KP*", Form::Ss3Pad, 'j'},     {"KP/", Form::Ss3Pad, 'o'},     {"KP.", Form::Ss3Pad, 'n'},
    {"KP0", Form::Ss3Pad, 'p'},     {"KP1", Form::Ss3Pad, 'q'},     {"KP2", Form::Ss3Pad, 'r'},
    {"KP3", Form::Ss3Pad, 's'},     {"KP4", Form::Ss3Pad, 't'},     {"KP5", Form::Ss3Pad, 'u'},
    {"KP6", Form::Ss3Pad, 'v'},     {"KP7", Form::Ss3Pad, 'w'},     {"KP8", Form::Ss3Pad, 'x'},
    {"KP9", Form::Ss3Pad, 'y'},
}};

// The sizes are compared first because std::equal reads as many characters of sz2 as sz1 has. The
// unsigned char cast is needed since a byte of a UTF-8 character can be a negative char, which
// tolower does not accept.
bool SameName(std::string_view sz1, std::string_view sz2)
{
    return sz1.size() == sz2.size() && std::equal(sz1.begin(), sz1.end(), sz2.begin(), [](char c1, char c2) {
               return std::tolower(static_cast<unsigned char>(c1)) == std::tolower(static_cast<unsigned char>(c2));
           });
}

// The xterm modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
std::string ModifierParam(unsigned fsMods) { return std::to_string(1 + fsMods); }

// modifyOtherKeys' form, for what has no other.
std::string OtherKey(unsigned fsMods, uint32_t cp)
{
    return std::string(kCsi) + "27;" + ModifierParam(fsMods) + ";" + std::to_string(cp) + "~";
}

// Modifiers go into the sequence as a number: Ctrl is 4, so Ctrl+Left is ESC [ 1 ; 5 D, Shift+F5
// is ESC [ 15 ; 2 ~ and Alt+KP5 is ESC O 3 u. Plain codes leave the switch and are settled below
// it.
std::string NamedKeyBytes(const NamedKey &key, unsigned fsMods)
{
    const char chValue = static_cast<char>(key.uValue);
    switch (key.form) {
    case Form::CsiLetter:
        return fsMods ? std::string(kCsi) + "1;" + ModifierParam(fsMods) + chValue : std::string(kCsi) + chValue;
    case Form::Ss3Letter:
        return fsMods ? std::string(kCsi) + "1;" + ModifierParam(fsMods) + chValue : std::string(kEsc) + "O" + chValue;
    case Form::Ss3Pad:
        return std::string(kEsc) + "O" + (fsMods ? ModifierParam(fsMods) : "") + chValue;
    case Form::Tilde:
        return std::string(kCsi) + std::to_string(key.uValue) + (fsMods ? ";" + ModifierParam(fsMods) : "") + "~";
    case Form::Code:
        break;
    }
    const auto b = static_cast<char>(key.uValue);
    if (fsMods == 0)
        return std::string(1, b);
    // Alt alone is an ESC in front of the code, so Alt+Enter is ESC and 13.
    if (fsMods == kAlt)
        return std::string(kEsc) + b;
    if (fsMods == kShift && key.uValue == 9)
        return std::string(kCsi) + "Z";
    // The NUL is built by count, since a string made from the literal "\0" would be empty.
    if (fsMods == kCtrl && key.uValue == 32)
        return std::string(1, '\0');
    // What has no older form ends here: Ctrl+Enter is ESC [ 27 ; 5 ; 13 ~.
    return OtherKey(fsMods, key.uValue);
}

std::string CharacterKeyBytes(std::string_view szChar, uint32_t cp, unsigned fsMods)
{
    // Without modifiers the character goes out as written, so "A" and "Shift+a" both send A.
    if (fsMods == 0)
        return std::string(szChar);
    const bool fLetter = cp < 0x80 && std::isalpha(static_cast<int>(cp));
    if (fLetter) {
        const auto chLower = static_cast<char>(std::tolower(static_cast<int>(cp)));
        const auto chUpper = static_cast<char>(std::toupper(static_cast<int>(cp)));
        // A control code is the low five bits of the letter: x is 0x78, so Ctrl+x sends 0x18.
        // Ctrl+i gives 9 and Ctrl+m gives 13, the same bytes as Tab and Enter.
        const char chCtrl = static_cast<char>(chLower & 0x1F);
        switch (fsMods) {
        case kShift:
            return std::string(1, chUpper);
        case kCtrl:
            return std::string(1, chCtrl);
        // The case of the letter in the name does not count here: "Alt+A" sends ESC a, and ESC A
        // takes "Alt+Shift+a".
        case kAlt:
            return std::string(kEsc) + chLower;
        case kAlt | kShift:
            return std::string(kEsc) + chUpper;
        case kAlt | kCtrl:
            return std::string(kEsc) + chCtrl;
        // Ctrl+Shift, with or without Alt, would lose the Shift in a control code. Ctrl+Shift+x is
        // therefore ESC [ 27 ; 6 ; 88 ~, with the code of the capital X.
        default:
            return OtherKey(fsMods, static_cast<uint32_t>(chUpper));
        }
    }
    if (fsMods == kAlt)
        return std::string(kEsc) + std::string(szChar);
    // Shift with a digit or a sign is not turned into another character, as that depends on the
    // keyboard layout: Shift+1 is ESC [ 27 ; 2 ; 49 ~.
    return OtherKey(fsMods, cp);
}

// Strips one modifier from the front of the name; false when none is there (or only
// the key itself would be left).
bool TakeModifier(std::string_view &szName, unsigned &fsMods)
{
    static constexpr std::array<std::pair<std::string_view, unsigned>, 3> kModifiers = {
        {{"Shift+", kShift}, {"Ctrl+", kCtrl}, {"Alt+", kAlt}}};
    for (const auto &[szPrefix, fs] : kModifiers) {
        // The strict comparison leaves at least one character, so "Ctrl++" is Ctrl with the plus
        // key, while "Ctrl+" stays whole and is refused later because it is not a single
        // character.
        if (szName.size() > szPrefix.size() && SameName(szName.substr(0, szPrefix.size()), szPrefix)) {
            szName.remove_prefix(szPrefix.size());
            fsMods |= fs;
            return true;
        }
    }
    return false;
}

// The SGR button code of a script button (1 left, 2 right, 3 middle).
int SgrButton(int iButton) { return iButton == 1 ? 0 : iButton == 2 ? 2 : 1; }

std::string SgrReport(int iCode, int x, int y, bool fRelease)
{
    // Script cells count from 0 and SGR reports from 1, so cell 0,0 is sent as 1;1. The final
    // letter alone tells a release (m) from a press or a motion (M).
    return std::string(kCsi) + "<" + std::to_string(iCode) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1) +
           (fRelease ? "m" : "M");
}

// ---------------------------------------------------------------------------------
// The text form.

std::vector<std::string> SplitWords(std::string_view szLine, std::string &szError)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < szLine.size()) {
        if (std::isspace(static_cast<unsigned char>(szLine[i]))) {
            ++i;
            continue;
        }
        std::string szWord;
        // A quote opens a quoted word only at the word's start; inside a bare word it is an
        // ordinary character. Text right after the closing quote begins a new word, and "" gives
        // an empty one.
        if (szLine[i] == '"') {
            ++i;
            bool fClosed = false;
            while (i < szLine.size()) {
                const char ch = szLine[i++];
                if (ch == '"') {
                    fClosed = true;
                    break;
                }
                if (ch == '\\' && i < szLine.size()) {
                    const char chEsc = szLine[i++];
                    szWord += chEsc == 'n'   ? '\n'
                              : chEsc == 'r' ? '\r'
                              : chEsc == 't' ? '\t'
                              : chEsc == 'e' ? '\x1b'
                                             : chEsc;
                    continue;
                }
                szWord += ch;
            }
            // The unfinished word is still added to the result, so the caller must look at szError
            // before it uses the words, as Parse does.
            if (!fClosed)
                szError = "a quoted text is not closed";
        } else {
            while (i < szLine.size() && !std::isspace(static_cast<unsigned char>(szLine[i])))
                szWord += szLine[i++];
        }
        words.push_back(std::move(szWord));
    }
    return words;
}

bool ParseNumber(const std::string &sz, int &i)
{
    // Six digits at most keep atoi within an int, so 999999 is the largest number a script can
    // hold. A sign is no digit, so negative numbers are refused; i is left alone on failure.
    if (sz.empty() || sz.size() > 6 ||
        !std::all_of(sz.begin(), sz.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
        return false;
    i = std::atoi(sz.c_str());
    return true;
}

}  // namespace

std::optional<std::string> KeyNameToBytes(std::string_view szName)
{
    unsigned fsMods = 0;
    // Modifiers may come in any order, and one given twice just sets its bit again.
    while (TakeModifier(szName, fsMods)) {
    }
    if (szName.empty())
        return std::nullopt;
    if (SameName(szName, "Alt") && fsMods == 0)
        return std::string(kCsi) + "21~";  // the lone Alt is F10 on every terminal
    // Esc stays out of the table because its Code form would send Alt+Esc as two ESC bytes; here
    // it becomes ESC [ 27 ; 3 ; 27 ~.
    if (SameName(szName, "Esc") || SameName(szName, "Escape"))
        return fsMods ? OtherKey(fsMods, 27) : std::string(kEsc);
    for (const NamedKey &key : kNamedKeys)
        if (SameName(szName, key.szName))
            return NamedKeyBytes(key, fsMods);
    const Utf8Char ch = DecodeUtf8(szName);
    // What is left must be exactly one character. Control characters and DEL are refused, so those
    // keys have to be named; U+FFFD is refused even when the name really contains it.
    if (ch.cb != szName.size() || ch.ch == 0xFFFD || ch.ch < 0x20 || ch.ch == 0x7F)
        return std::nullopt;
    return CharacterKeyBytes(szName, ch.ch, fsMods);
}

// ---------------------------------------------------------------------------------
// Building a script.

void InputScript::Fail(std::string szWhy)
{
    // The first reason is kept, since later steps of a chained script may fail too and would hide
    // it.
    if (szError_.empty())
        szError_ = std::move(szWhy);
}

// An unknown name adds no step but still returns the script, so a chain runs on and the caller has
// to ask Ok at the end.
InputScript &InputScript::Key(std::string_view szName)
{
    if (const std::optional<std::string> szBytes = KeyNameToBytes(szName))
        return Bytes(*szBytes);
    Fail("unknown key name \"" + std::string(szName) + "\"");
    return *this;
}

InputScript &InputScript::Keys(std::initializer_list<std::string_view> names)
{
    for (std::string_view szName : names)
        Key(szName);
    return *this;
}

// The text is sent unchanged, so a line feed in it goes out as 10, not as the 13 of the Enter key.
InputScript &InputScript::Text(std::string_view szUtf8) { return Bytes(szUtf8); }

InputScript &InputScript::Bytes(std::string_view szBytes)
{
    // HeadlessInput settles its decoder after each step, so an escape sequence has to be whole
    // within one call; split over two, its first part would be settled as a cut sequence.
    steps_.push_back(ScriptStep{ScriptStep::Kind::Bytes, std::string(szBytes), 0});
    return *this;
}

InputScript &InputScript::Wait(uint32_t ms)
{
    steps_.push_back(ScriptStep{ScriptStep::Kind::Wait, {}, ms});
    return *this;
}

InputScript &InputScript::Mouse(int x, int y, int iButton, bool fRelease, bool fMotion)
{
    if (x < 0 || y < 0 || x > kLargestCell || y > kLargestCell) {
        Fail("the cell " + std::to_string(x) + "," + std::to_string(y) + " is outside the screen");
        return *this;
    }
    // Button 0 passes here because MoveTo uses it for motion without a button; Press and Release
    // turn it away themselves.
    if (iButton < 0 || iButton > 3) {
        Fail("there is no mouse button " + std::to_string(iButton));
        return *this;
    }
    // Motion without a button is reported as button code 3 with the motion bit.
    const int iCode = (iButton == 0 ? 3 : SgrButton(iButton)) + (fMotion ? 32 : 0);
    // MoveTo(4, 2) has the code 3 + 32 = 35 and sends ESC [ < 35 ; 5 ; 3 M; a drag with the right
    // button has 2 + 32 = 34.
    return Bytes(SgrReport(iCode, x, y, fRelease));
}

InputScript &InputScript::MoveTo(int x, int y) { return Mouse(x, y, 0, false, true); }

InputScript &InputScript::Press(int x, int y, int iButton)
{
    // Mouse would accept button 0 and send code 3, so it is refused before the call. The comma
    // expression records the error and still yields the script for chaining.
    return iButton == 0 ? (Fail("there is no mouse button 0"), *this) : Mouse(x, y, iButton, false, false);
}

InputScript &InputScript::Release(int x, int y, int iButton)
{
    return iButton == 0 ? (Fail("there is no mouse button 0"), *this) : Mouse(x, y, iButton, true, false);
}

InputScript &InputScript::Click(int x, int y, int iButton) { return Press(x, y, iButton).Release(x, y, iButton); }

// No wait lies between the two clicks, so HeadlessInput::Type decodes both at the same clock time.
InputScript &InputScript::DoubleClick(int x, int y, int iButton) { return Click(x, y, iButton).Click(x, y, iButton); }

InputScript &InputScript::Drag(int x0, int y0, int x1, int y1, int iButton)
{
    Press(x0, y0, iButton);
    // The longer axis sets the number of reports, so the pointer moves by one cell at a time along
    // it. With both ends in the same cell the count is 0, and the loop with its divisions is
    // skipped.
    const int cSteps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 1; i <= cSteps; ++i) {
        // Integer division cuts towards zero, so half a step is added in the direction of travel
        // to round to the nearest cell. From 0,0 to 4,2 there are 4 steps, and y becomes 4/4 = 1,
        // 6/4 = 1, 8/4 = 2 and 10/4 = 2. The last step lands on x1, y1.
        const int x = x0 + ((x1 - x0) * i + (x1 > x0 ? cSteps / 2 : -cSteps / 2)) / cSteps;
        const int y = y0 + ((y1 - y0) * i + (y1 > y0 ? cSteps / 2 : -cSteps / 2)) / cSteps;
        // Mouse would send button 0 as plain motion; Press has already recorded the error for it.
        if (iButton != 0)
            Mouse(x, y, iButton, false, true);
    }
    return Release(x1, y1, iButton);
}

std::optional<InputScript> InputScript::Parse(std::string_view szScript, std::string *pszError)
{
    InputScript script;
    int iLine = 0;
    // Captures iLine by reference, so the message carries the line being read when it is called.
    const auto fail = [&](const std::string &szWhy) {
        if (pszError)
            *pszError = "line " + std::to_string(iLine) + ": " + szWhy;
        return std::nullopt;
    };
    while (!szScript.empty()) {
        const size_t ichEnd = szScript.find('\n');
        const std::string_view szLine = szScript.substr(0, ichEnd);
        // The last line may lack its line feed: find then gives npos, substr takes the rest and
        // the whole remainder is removed, which ends the loop.
        szScript.remove_prefix(ichEnd == szScript.npos ? szScript.size() : ichEnd + 1);
        ++iLine;
        std::string szError;
        const std::vector<std::string> words = SplitWords(szLine, szError);
        if (!szError.empty())
            return fail(szError);
        // A # counts as a comment only at the start of the line's first word; in "key a # b" it is
        // a key to be pressed.
        if (words.empty() || words[0].starts_with("#"))
            continue;
        const std::string &szVerb = words[0];
        std::vector<int> numbers;
        // Collects the values while testing them and stops at the first word that is no number, so
        // numbers is complete only when fNumbers is true. A step without arguments passes with an
        // empty list.
        const bool fNumbers = std::all_of(words.begin() + 1, words.end(), [&](const std::string &sz) {
            int i = 0;
            return ParseNumber(sz, i) && (numbers.push_back(i), true);
        });
        const size_t cArgs = words.size() - 1;
        const auto button = [&](size_t iArg) { return numbers.size() > iArg ? numbers[iArg] : 1; };
        // "key" and "text" come before the test for numbers because their arguments are free text:
        // "text 5" types a 5. Verbs must be in lower case, unlike key names.
        if (szVerb == "key" && cArgs >= 1) {
            for (size_t i = 1; i < words.size(); ++i)
                script.Key(words[i]);
        } else if (szVerb == "text" && cArgs == 1) {
            script.Text(words[1]);
        } else if (!fNumbers) {
            return fail("\"" + szVerb + "\" takes numbers");
        } else if (szVerb == "wait" && cArgs == 1) {
            script.Wait(static_cast<uint32_t>(numbers[0]));
        } else if (szVerb == "move" && cArgs == 2) {
            script.MoveTo(numbers[0], numbers[1]);
        } else if ((szVerb == "click" || szVerb == "dblclick" || szVerb == "press" || szVerb == "release") &&
                   (cArgs == 2 || cArgs == 3)) {
            if (szVerb == "click")
                script.Click(numbers[0], numbers[1], button(2));
            else if (szVerb == "dblclick")
                script.DoubleClick(numbers[0], numbers[1], button(2));
            else if (szVerb == "press")
                script.Press(numbers[0], numbers[1], button(2));
            else
                script.Release(numbers[0], numbers[1], button(2));
        } else if (szVerb == "drag" && (cArgs == 4 || cArgs == 5)) {
            script.Drag(numbers[0], numbers[1], numbers[2], numbers[3], button(4));
        } else {
            return fail("\"" + std::string(szLine) + "\" is not a step");
        }
        // Checked after each line so that an error recorded by a step is reported with the number
        // of the line that caused it; the steps built so far are dropped with the script.
        if (!script.Ok())
            return fail(script.Error());
    }
    return script;
}
