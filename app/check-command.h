// `orx --check PATH... [--json]`: the inspectors' checks without the screen, for scripts
// and cron. It reads the bases only and never touches the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The exit code when the command line asks for a check, else nothing (the program
// starts as usual). 0 clean, 1 findings, 2 a base that cannot be read or a bad command.
std::optional<int> RunCheckCommand(int argc, char **argv);

// A JSON string literal of bytes from outside: quotes, backslashes and control
// characters escaped; a byte that is not part of valid UTF-8 written as \u00XX.
std::string JsonString(std::string_view sv);
