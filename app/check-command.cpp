// The check command: each base named is located, walked and checked by the same readers
// the inspectors use; one line (or JSON object) per finding, then a summary.
#include "app/check-command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bases/readers/base-check.h"
#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/terminal/terminal-display.h"
#include "kw-text/support/path-show.h"

namespace {

// Runs the base checks from the command line and turns their results into text or JSON on standard
// output. RunCheckCommand collects the paths, then locates and checks each base in turn; findings
// arrive through a sink while a base is being walked, so they are printed before that base's
// totals are known. The string helpers differ by source: JsonString takes bytes that may be UTF-8,
// such as paths, and JsonCodePageString takes bytes read from a base. The totals over all paths
// give the summary line and the exit code.
constexpr const char *kUsage = "usage: orx --check [--json] [--strict] PATH...  (orx --check --help for more)\n";

int Utf8SequenceLength(std::string_view sv, size_t i)
{
    const auto b = uint8_t(sv[i]);
    const int cb = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    // A sequence cut short by the end of the view gives 0. Past this test the length is at least 2
    // and fits, so the loop and the read of sv[i + 1] stay inside the view.
    if (cb == 0 || i + size_t(cb) > sv.size())
        return 0;
    for (int k = 1; k < cb; ++k)
        if ((uint8_t(sv[i + size_t(k)]) & 0xC0) != 0x80)
            return 0;
    const auto b1 = uint8_t(sv[i + 1]);
    // Overlong forms, surrogates and values above U+10FFFF are not valid UTF-8.
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 >= 0xA0) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 >= 0x90))
        return 0;
    return cb;
}

void AppendEscaped(std::string &out, uint8_t b)
{
    char sz[8];
    std::snprintf(sz, sizeof sz, "\\u%04x", b);
    out += sz;
}

// A quote or backslash escaped, a printable ASCII byte as it is; false for the rest.
bool AppendAscii(std::string &out, uint8_t b)
{
    if (b == '"' || b == '\\') {
        out += '\\';
        out += char(b);
        return true;
    }
    // DEL (0x7F) is outside the range, so like the control characters it is left to the caller to
    // escape.
    if (b >= 0x20 && b < 0x7F) {
        out += char(b);
        return true;
    }
    return false;
}

void PrintLine(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

// A zero in aidControl is an empty slot and is skipped. Ids 12, 0 and 15 give "12,15"; all zeros
// give an empty string, which FindingJson turns into an empty array.
std::string Controls(const CheckInfo &info)
{
    std::string s;
    for (const uint16_t id : info.aidControl)
        if (id != 0)
            s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
}

struct Totals {
    uint32_t cBases = 0, cMessages = 0, cDamage = 0, cNotes = 0, cUnreadable = 0;
};

std::string SummaryLine(const Totals &t)
{
    return "checked " + std::to_string(t.cBases) + " base(s), " + std::to_string(t.cMessages) +
           " message(s): " + std::to_string(t.cDamage) + " damage, " + std::to_string(t.cNotes) + " note(s)" +
           (t.cUnreadable ? ", " + std::to_string(t.cUnreadable) + " unreadable" : std::string());
}

// Unlike the text summary, which leaves out a zero count of unreadable bases, the object has the
// same keys on every run, so a script need not test for them.
std::string SummaryJson(const Totals &t)
{
    return "{\"summary\":{\"bases\":" + std::to_string(t.cBases) + ",\"messages\":" + std::to_string(t.cMessages) +
           ",\"damage\":" + std::to_string(t.cDamage) + ",\"notes\":" + std::to_string(t.cNotes) +
           ",\"unreadable\":" + std::to_string(t.cUnreadable) + "}}";
}

}  // namespace

std::string JsonString(std::string_view sv)
{
    std::string out = "\"";
    for (size_t i = 0; i < sv.size();) {
        const auto b = uint8_t(sv[i]);
        // The empty branch is intended: AppendAscii has already written the byte, and only the
        // step to the next one remains.
        if (AppendAscii(out, b)) {
        } else if (const int cb = b >= 0x80 ? Utf8SequenceLength(sv, i) : 0; cb > 0) {
            out.append(sv.substr(i, size_t(cb)));
            i += size_t(cb);
            // The whole sequence has been copied and skipped, so the single-byte step at the
            // loop's end must not run as well.
            continue;
        } else {
            AppendEscaped(out, b);
        }
        ++i;
    }
    return out + "\"";
}

std::string JsonCodePageString(std::string_view sv, CodePage cp)
{
    std::string out = "\"";
    for (const char ch : sv) {
        const auto b = uint8_t(ch);
        if (AppendAscii(out, b))
            continue;
        // AppendAscii has taken the printable bytes, so below 0x80 only control characters and DEL
        // are left. They are escaped rather than decoded, since the code page has glyphs for them
        // that would hide the real byte.
        if (b < 0x80)
            AppendEscaped(out, b);  // control characters stay what they are
        else
            AppendUtf8(out, GlyphToUnicode(b, cp));
    }
    return out + "\"";
}

std::string HexBytes(std::string_view sv)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(sv.size() * 2);
    for (const char ch : sv) {
        // The cast comes before the shift because char may be signed: 0xE9 would otherwise become
        // a negative index. As unsigned it gives 14 and 9, hence "e9".
        s += kDigits[uint8_t(ch) >> 4];
        s += kDigits[uint8_t(ch) & 15];
    }
    return s;
}

// Convenience form for a single finding; RunCheckCommand uses AppendFindingLine with one string it
// keeps, so that a long run need not build a new one per line.
std::string FindingLine(const Finding &finding)
{
    std::string line;
    AppendFindingLine(line, finding);
    return line;
}

void AppendFindingLine(std::string &line, const Finding &finding)
{
    // The path and the description can hold bytes from outside the program, so both are escaped;
    // the severity and field names come from the program's own tables.
    line += EscapedForOutput(finding.path);
    line += ": ";
    if (finding.msg) {
        line += "msg ";
        line += std::to_string(*finding.msg);
        line += ' ';
    }
    line += "at ";
    line += Hex32(finding.off);
    line += ": ";
    line += SeverityName(SeverityOf(finding.check));
    line += ": ";
    line += FieldName(finding.check);
    line += ": ";
    line += EscapedForOutput(finding.what);
}

// "control" is the first slot of aidControl as it stands, even when 0, while "controls" lists the
// non-zero ones. A finding that belongs to no message has "msg":null, and "values" is left out
// altogether when there are none, so a consumer must accept its absence.
std::string FindingJson(const Finding &finding, CodePage cp)
{
    const CheckInfo &info = InfoOf(finding.check);
    std::string s = "{\"path\":" + JsonString(finding.path) +
                    ",\"msg\":" + (finding.msg ? std::to_string(*finding.msg) : std::string("null")) +
                    ",\"offset\":" + std::to_string(finding.off) + ",\"severity\":\"" +
                    std::string(SeverityName(info.severity)) + "\",\"field\":" + JsonString(info.pszField) +
                    ",\"control\":" + std::to_string(info.aidControl[0]) + ",\"controls\":[" + Controls(info) +
                    "],\"what\":" + JsonCodePageString(finding.what, cp) + ",\"what_hex\":\"" + HexBytes(finding.what) +
                    "\"";
    if (!finding.values.empty()) {
        s += ",\"values\":[";
        for (size_t i = 0; i < finding.values.size(); ++i) {
            const QuotedValue &value = finding.values[i];
            s += (i ? "," : "") + std::string("{\"name\":") + JsonString(value.pszName) +
                 ",\"text\":" + JsonCodePageString(value.bytes, cp) + ",\"hex\":\"" + HexBytes(value.bytes) + "\"}";
        }
        s += "]";
    }
    return s + "}";
}

std::string CheckHelpText()
{
    std::string s = kUsage;
    s += "\nChecks Squish, JAM and Hudson bases as the inspector reads them and prints one line per\n"
         "finding: PATH: [msg N ]at OFFSET: SEVERITY: FIELD: what is wrong. A summary line ends the\n"
         "output. PATH is a base file in any letter case, a base's name without extension, or the\n"
         "folder of a Hudson base.\n\n"
         "  --json    one JSON object per finding, then {\"summary\":...}; texts from the base come\n"
         "            decoded from the screen's code page (437, or 866) and as exact bytes in hex\n"
         "  --strict  exit 1 for any finding, notes included\n\n"
         "Severities: damage (a reader or tosser will misread the base: pointers outside the file,\n"
         "loops, lengths past the end, the index out of step with the data, counts that disagree\n"
         "with the walk) and note (the inspector marks the value, but writers differ).\n"
         "Exit codes: 0 no damage (notes may be listed), 1 damage (--strict: any finding),\n"
         "2 a base that cannot be read or a bad command line.\n\n"
         "Checks (FIELD, severity, inspector controls it marks, rule):\n";
    for (const CheckInfo &info : AllChecks()) {
        char sz[256];
        // The temporary strings live until the end of the full expression, so their c_str()
        // pointers are valid throughout the call. The rows come from the table of checks, so the
        // help follows it without a second list to maintain.
        std::snprintf(sz, sizeof sz, "  %-24s %-6s %-9s %s\n", info.pszField,
                      std::string(SeverityName(info.severity)).c_str(), Controls(info).c_str(), info.pszRule);
        s += sz;
    }
    return s;
}

std::optional<int> RunCheckCommand(int argc, char **argv)
{
    // Only the first argument selects the check; nullopt lets main go on to the normal start-up.
    if (argc < 2 || std::strcmp(argv[1], "--check") != 0)
        return std::nullopt;
    bool fJson = false, fStrict = false;
    std::vector<std::string> paths;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            fJson = true;
        } else if (std::strcmp(argv[i], "--strict") == 0) {
            fStrict = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(CheckHelpText().c_str(), stdout);
            return 0;
        } else {
            paths.emplace_back(argv[i]);
        }
    }
    if (paths.empty()) {
        // The usage goes to standard error, so a script reading standard output gets no stray text
        // among its results.
        std::fputs(kUsage, stderr);
        return 2;
    }
    const CodePage cp = EnvironmentCodePage();
    // Output is written in large blocks: a base with a finding on every message must
    // not cost a system call a line.
    static char szOut[1 << 16];
    // setvbuf must come before the first output to the stream. The buffer is static because stdout
    // goes on using it after this function returns, until the program ends.
    std::setvbuf(stdout, szOut, _IOFBF, sizeof szOut);
    std::string line;
    // The sink holds line by reference, so line must outlive it. Text output clears and refills
    // that one string and keeps its capacity; JSON output builds a new string for each finding.
    const FindingSink sink = [fJson, cp, &line](Finding &&finding) {
        if (fJson) {
            PrintLine(FindingJson(finding, cp));
            return;
        }
        line.clear();
        AppendFindingLine(line, finding);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    };
    Totals totals;
    for (const std::string &path : paths) {
        const auto base = LocateBase(path);
        CheckSummary summary;
        if (base) {
            DiskBaseDir dir(base->dir);
            summary = CheckBase(dir, *base, sink);
        } else {
            // A path that names no base gets the same kind of summary as a base that can't be
            // read, so one branch below reports both.
            summary.fReadable = false;
            summary.error = "no Squish, JAM or Hudson base here";
        }
        // Counted whether or not the base could be read: two good bases and one bad path give 3
        // bases, 1 unreadable. A path given twice is checked and counted twice.
        ++totals.cBases;
        if (!summary.fReadable) {
            ++totals.cUnreadable;
            PrintLine(fJson ? "{\"path\":" + JsonString(path) + ",\"error\":" + JsonString(summary.error) + "}"
                            : EscapedForOutput(path) + ": can't read the base: " + EscapedForOutput(summary.error));
        }
        totals.cMessages += summary.cMessages;
        totals.cDamage += summary.cDamage;
        totals.cNotes += summary.cNotes;
    }
    PrintLine(fJson ? SummaryJson(totals) : SummaryLine(totals));
    std::fflush(stdout);
    // An unreadable base outranks damage: one unreadable base beside another with three damaged
    // places gives 2, not 1.
    if (totals.cUnreadable)
        return 2;
    // The conditional applies to the whole "or". No damage and two notes give 0, or 1 with
    // --strict.
    return totals.cDamage || (fStrict && totals.cNotes) ? 1 : 0;
}
