// `orx --check [--json] [--strict] PATH...`: the inspectors' checks without the screen,
// for scripts and cron. It reads the bases only and never touches the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bases/readers/findings.h"
#include "kw-text/support/chartab.h"

// The exit code when the command line asks for a check, else nothing (the program
// starts as usual). 0: no damage (notes may be listed); 1: damage, or with --strict
// any finding; 2: a base that cannot be read or a bad command line.
std::optional<int> RunCheckCommand(int argc, char **argv);

// The help of --check: the options, the exit codes, and every check with its severity
// and the inspector controls it marks.
std::string CheckHelpText();

// A finding as one line of text: "PATH: [msg N ]at 0xOFF: SEVERITY: FIELD: what".
std::string FindingLine(const Finding &finding);
void AppendFindingLine(std::string &line, const Finding &finding);
// A finding as one JSON object. Texts from the base come twice: decoded from the code
// page ("what", "text") and as their exact bytes in hexadecimal ("what_hex", "hex").
std::string FindingJson(const Finding &finding, CodePage cp);

// A JSON string literal of bytes from outside: quotes, backslashes and control
// characters escaped; a byte that is not part of valid UTF-8 written as \u00XX.
std::string JsonString(std::string_view sv);
// A JSON string literal of bytes in a DOS code page, each decoded to its character;
// control characters escaped.
std::string JsonCodePageString(std::string_view sv, CodePage cp);
// The bytes as lower-case hexadecimal digits, two per byte.
std::string HexBytes(std::string_view sv);
