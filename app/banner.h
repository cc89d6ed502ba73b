// The texts ORX prints on standard output: banner, usage and credits.
#pragma once

#include <string>

// "Orxan v1.05a/DPMI, Mmm dd yyyy, hh:mm:ss" with the build's date and time.
std::string BannerTitle();
// A blank line, the title line, the attribution lines and a blank line.
std::string BannerText();
std::string UsageText();
// The acknowledgements printed after the banner at a normal exit.
std::string CreditsText();
// The lines that say what the program is and who wrote it.
std::string AttributionText();
// The About box: the title and the attribution lines.
std::string AboutText();

// Formats a compiler date ("Nov  2 1999") the way the banner shows it ("Nov 02 1999").
std::string BuildDateText(const char *pszCompilerDate);
