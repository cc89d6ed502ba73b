// Finding a file whatever the letter case of its name: DOS names come in any case, the
// files on disk in one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether two names are equal when ASCII letters are folded; other bytes compare as
// they are (file names on disk are not in the screen's code page).
bool EqualNoCaseAscii(std::string_view sv1, std::string_view sv2);

// The path of the regular file named szName in the folder szDir ("" for the current
// one), the exact name first, else any whose name differs only in ASCII case: of
// several, the first in byte order, so the choice does not depend on the folder's
// order. Nothing when there is none.
std::optional<std::string> FindFileNoCase(const std::string &szDir, std::string_view svName);
