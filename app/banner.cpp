// The texts ORX prints on standard output: banner, usage and credits.
#include "app/banner.h"

#include "app/app-state.h"

// Builds the program's output texts as plain strings and prints nothing itself. BannerText sets
// the dated title and the attribution between blank lines, while AboutText puts the same
// attribution under the bare title, without date or time.
std::string BuildDateText(const char *pszCompilerDate)
{
    std::string sz = pszCompilerDate;
    // A day below 10 leaves a blank at index 4, which becomes '0'; "Nov 12 1999" has '1' there and
    // stays as it is. The size test keeps a shorter string from being indexed past its end.
    if (sz.size() > 4 && sz[4] == ' ')
        sz[4] = '0';
    return sz;
}

std::string BannerTitle() { return std::string(kProgramTitle) + ", " + BuildDateText(__DATE__) + ", " + __TIME__; }

std::string AttributionText()
{
    return "FidoNet message base inspector: Squish, JAM and Hudson bases as stored on disk.\n"
           "Written by the ORX developers.\n";
}

std::string BannerText() { return "\n" + BannerTitle() + "\n" + AttributionText() + "\n"; }

std::string AboutText() { return std::string(kProgramTitle) + "\n\n" + AttributionText(); }

std::string UsageText()
{
    return "Usage: ORX [options] [file[s]]\n\n"
           "      /H /?        - display this help screen\n"
           "      /O<g|w>      - use gray|white color map\n"
           "      /VM<mode[h]> - video mode number (dec or hex)\n"
           "      /VF<font>    - font to load {8x8|8x14|8x16}\n";
}

std::string CreditsText()
{
    return "The JAM message base format is the work of its authors, who hold its rights.\n"
           "The Squish message base format is the work of its author, who holds its rights.\n"
           "The Hudson message base format is the work of its author, who holds its rights.\n";
}
