// The command line's options: finding them, and reading the video mode and font values.
#include "app/options.h"

#include <cstring>
#include <string_view>

#include <unistd.h>

#include "app/app-state.h"
#include "kw-text/support/chartab.h"
#include "kw-text/support/path-show.h"

namespace {

// Sorts the command line into options and file names and turns option values into settings. Each
// lookup scans the arguments afresh and keeps no state. ScanOption relies on IsOptionArgument,
// which in turn relies on OptionsEnd, so all agree on where the options stop. The lookups without
// an argument vector read argcSaved and argvSaved, which must be filled first; until then they
// find nothing.
bool SameLetter(char ch1, char ch2) { return UpperChar(ch1) == UpperChar(ch2); }

bool IsDecimal(char ch) { return ch >= '0' && ch <= '9'; }

bool IsHex(char ch) { return IsDecimal(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'); }

// Reads all of sv as one number in the base; no sign, no prefix, no overflow past 16 bits.
std::optional<uint16_t> ReadNumber(std::string_view sv, unsigned uBase)
{
    if (sv.empty())
        return std::nullopt;
    uint32_t ul = 0;
    for (char ch : sv) {
        // The caller must have checked the characters, as nothing is rejected here. Setting bit
        // 0x20 folds letters to lower case, so 'F' and 'f' both give 15.
        const unsigned uDigit = IsDecimal(ch) ? unsigned(ch - '0') : unsigned((ch | 0x20) - 'a' + 10);
        ul = ul * uBase + uDigit;
        // Testing after each digit keeps the value at 16 bits before the next multiplication, so
        // the 32-bit sum can't wrap however long the text is. Hexadecimal 10000 is refused at its
        // fifth digit.
        if (ul > 0xFFFF)
            return std::nullopt;
    }
    return static_cast<uint16_t>(ul);
}

struct FontRow {
    const char *pszName;
    uint16_t usHeight;
};
constexpr FontRow kFonts[] = {
    {"8x8", 8},
    {"8x14", 14},
    {"8x16", 16},
};

}  // namespace

int OptionsEnd(int argc, char *const *argv)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::strcmp(argv[i], "--") == 0)
            return i;
    return argc;
}

bool IsOptionArgument(int argc, char *const *argv, int i)
{
    if (i <= 0 || i >= OptionsEnd(argc, argv) || !argv[i])
        return false;
    const char *psz = argv[i];
    if (psz[0] == '-')
        return true;
    if (psz[0] != '/')
        return false;
    // "/OG" is an option as long as no file of that name is in the root folder; "/home/x" has a
    // second slash and is a file. The result therefore depends on the disk at the time of the
    // call.
    return std::strchr(psz + 1, '/') == nullptr && access(psz, F_OK) != 0;
}

const char *ScanOption(int argc, char *const *argv, char chOption, char chSub)
{
    for (int i = 1; i < argc; ++i) {
        const char *psz = argv[i];
        // IsOptionArgument must be tested first: it rejects a null entry before psz[1] is read.
        if (!IsOptionArgument(argc, argv, i) || psz[1] == '\0' || !SameLetter(psz[1], chOption))
            continue;
        // A matching option without a value gives a pointer to an empty string, not null, so
        // callers can tell "given" from "absent".
        if (chSub == 0)
            return psz + 2;
        // Another sub-letter doesn't end the search: looking for 'V' and 'F' passes over "/VM3"
        // and finds a later "/VF8x8", returning "8x8".
        if (psz[2] != '\0' && SameLetter(psz[2], chSub))
            return psz + 3;
    }
    return nullptr;
}

const char *ScanOption(char chOption, char chSub) { return ScanOption(argcSaved, argvSaved, chOption, chSub); }

BOOL ParseVideoMode(const char *pszValue, uint16_t *pusMode)
{
    std::string_view sv = pszValue ? pszValue : "";
    std::optional<uint16_t> usValue;
    // The leading digit is required even for hexadecimal: "5Ah" gives 90 and "0FFh" gives 255, but
    // "FFh" is refused, and so is "5A", which lacks the suffix.
    if (!sv.empty() && IsDecimal(sv.front())) {
        if (sv.back() == 'h' || sv.back() == 'H') {
            sv.remove_suffix(1);
            bool fHex = true;
            for (char ch : sv)
                fHex = fHex && IsHex(ch);
            if (fHex)
                usValue = ReadNumber(sv, 16);
        } else {
            bool fDecimal = true;
            for (char ch : sv)
                fDecimal = fDecimal && IsDecimal(ch);
            if (fDecimal)
                usValue = ReadNumber(sv, 10);
        }
    }
    if (!usValue) {
        // Failure clears the global setting itself, whatever pusMode points at; *pusMode is
        // written only on success.
        usVideoMode = 0;
        return FALSE;
    }
    *pusMode = *usValue;
    return TRUE;
}

uint16_t FontHeightFromName(const char *pszName)
{
    for (const FontRow &row : kFonts)
        if (pszName && std::strcmp(pszName, row.pszName) == 0)
            return row.usHeight;
    return 0;
}

ColourMap ColourMapFromOptions()
{
    // The result is used only as a yes or no, so text after the two letters is ignored.
    if (ScanOption('O', 'G'))
        return ColourMap::Gray;
    if (ScanOption('O', 'W'))
        return ColourMap::White;
    return ColourMap::Default;
}

DeviceOptions DeviceOptionsFromCommandLine()
{
    DeviceOptions opts;
    if (const char *pszValue = ScanOption('!', 0)) {
        // For a bare "/!" this reads the terminator, which is neither letter, and both flags stay
        // false.
        if (SameLetter(pszValue[0], 'K'))
            opts.fNoKeyboardHooks = true;
        else if (SameLetter(pszValue[0], 'M'))
            opts.fNoMouseHandler = true;
    }
    return opts;
}

// The first argument starting with "--" decides, even an unknown one: "--foo --help" reports
// "--foo". A lone "--" is never reached, since the scan stops there. The returned pointer refers
// to the argument itself, so argv must outlive it.
LongOption FindLongOption(int argc, char *const *argv)
{
    const int iEnd = OptionsEnd(argc, argv);
    for (int i = 1; i < iEnd; ++i) {
        const char *psz = argv[i];
        if (!psz || psz[0] != '-' || psz[1] != '-')
            continue;
        const std::string_view sv(psz);
        if (sv == "--help")
            return {LongOptionKind::Help, psz};
        if (sv == "--version")
            return {LongOptionKind::Version, psz};
        // main handles --check as the first argument before normal start-up, so on that path it is
        // found here only in a later place.
        if (sv == "--check")
            return {LongOptionKind::CheckNotFirst, psz};
        return {LongOptionKind::Unknown, psz};
    }
    return {};
}

std::string LongOptionError(const LongOption &opt)
{
    // Shown escaped: a control byte in an argument must not drive the terminal.
    const std::string szArg = EscapedForOutput(opt.pszArg ? opt.pszArg : "");
    if (opt.kind == LongOptionKind::CheckNotFirst)
        return "orx: --check must be the first argument: orx --check [--json] [--strict] PATH...\n";
    // Every kind except CheckNotFirst gets this wording, so Help and Version must be dealt with
    // before the call.
    return "orx: unknown option '" + szArg + "'\nTry 'orx --help' for the options.\n";
}
