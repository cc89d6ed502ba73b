// The check command: each base named is located, walked and checked by the same readers
// the inspectors use; one line (or JSON object) per finding, then a summary.
#include "app/check-command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bases/readers/base-check.h"
#include "kw-text/support/path-show.h"

namespace {

constexpr const char *kUsage = "usage: orx --check PATH... [--json]\n";

int Utf8SequenceLength(std::string_view sv, size_t i)
{
    const auto b = uint8_t(sv[i]);
    const int cb = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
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

std::string FindingLine(const Finding &finding)
{
    std::string line = EscapedForOutput(finding.path) + ": ";
    if (finding.msg)
        line += "msg " + std::to_string(*finding.msg) + " ";
    line += "at " + Hex32(finding.off) + ": " + std::string(FieldName(finding.check)) + ": " +
            EscapedForOutput(finding.what);
    return line;
}

std::string FindingJson(const Finding &finding)
{
    return "{\"path\":" + JsonString(finding.path) +
           ",\"msg\":" + (finding.msg ? std::to_string(*finding.msg) : std::string("null")) +
           ",\"offset\":" + std::to_string(finding.off) + ",\"field\":" + JsonString(FieldName(finding.check)) +
           ",\"control\":" + std::to_string(InfoOf(finding.check).idControl) + ",\"what\":" + JsonString(finding.what) +
           "}";
}

void PrintLine(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

std::string JsonString(std::string_view sv)
{
    std::string out = "\"";
    for (size_t i = 0; i < sv.size();) {
        const auto b = uint8_t(sv[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += char(b);
        } else if (b >= 0x20 && b < 0x7F) {
            out += char(b);
        } else if (const int cb = b >= 0x80 ? Utf8SequenceLength(sv, i) : 0; cb > 0) {
            out.append(sv.substr(i, size_t(cb)));
            i += size_t(cb);
            continue;
        } else {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\u%04x", b);
            out += sz;
        }
        ++i;
    }
    return out + "\"";
}

std::optional<int> RunCheckCommand(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--check") != 0)
        return std::nullopt;
    bool fJson = false;
    std::vector<std::string> paths;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0)
            fJson = true;
        else
            paths.emplace_back(argv[i]);
    }
    if (paths.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const FindingSink sink = [fJson](Finding &&finding) {
        PrintLine(fJson ? FindingJson(finding) : FindingLine(finding));
    };
    uint32_t cMessages = 0, cFindings = 0, cUnreadable = 0;
    for (const std::string &path : paths) {
        const auto base = LocateBase(path);
        CheckSummary summary;
        if (base) {
            DiskBaseDir dir(base->dir);
            summary = CheckBase(dir, *base, sink);
        } else {
            summary.fReadable = false;
            summary.error = "no Squish, JAM or Hudson base here";
        }
        if (!summary.fReadable) {
            ++cUnreadable;
            PrintLine(fJson ? "{\"path\":" + JsonString(path) + ",\"error\":" + JsonString(summary.error) + "}"
                            : EscapedForOutput(path) + ": can't read the base: " + EscapedForOutput(summary.error));
        }
        cMessages += summary.cMessages;
        cFindings += summary.cFindings;
    }
    if (!fJson)
        PrintLine("checked " + std::to_string(paths.size()) + " base(s), " + std::to_string(cMessages) +
                  " message(s): " + std::to_string(cFindings) + " finding(s)" +
                  (cUnreadable ? ", " + std::to_string(cUnreadable) + " unreadable" : std::string()));
    std::fflush(stdout);
    return cUnreadable ? 2 : cFindings ? 1 : 0;
}
