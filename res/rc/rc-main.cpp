// orx-rc, the resource compiler the build runs: orx-rc [-o OUTPUT] [-h HEADER] SCRIPT...
// compiles the scripts in the order given into one resource file, and writes the C++
// header of the names they define (only when it changed, so what includes it is not
// rebuilt for nothing). Mistakes are printed as "file:line: message" and the exit code
// is 1; the outputs are then left as they were.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "res/rc/rc-header.h"
#include "res/rc/rc-parser.h"
#include "res/rc/rc-writer.h"

namespace {

int Usage()
{
    std::fputs("usage: orx-rc [-o OUTPUT] [-h HEADER] SCRIPT...\n", stderr);
    return 2;
}

bool ReadWhole(const std::string &szPath, std::string &szText)
{
    std::ifstream in(szPath, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    szText = ss.str();
    return !in.bad();
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool WriteWhole(const std::string &szPath, std::string_view ab)
{
    const std::string szTemp = szPath + ".tmp";
    {
        std::ofstream out(szTemp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(ab.data(), static_cast<std::streamsize>(ab.size()));
        out.close();
        if (!out) {
            std::remove(szTemp.c_str());
            return false;
        }
    }
    if (std::rename(szTemp.c_str(), szPath.c_str()) != 0) {
        std::remove(szTemp.c_str());
        return false;
    }
    return true;
}

bool WriteIfChanged(const std::string &szPath, const std::string &sz)
{
    std::string szOld;
    return (ReadWhole(szPath, szOld) && szOld == sz) || WriteWhole(szPath, sz);
}

std::string BaseName(const std::string &szPath)
{
    const size_t ich = szPath.rfind('/');
    return ich == std::string::npos ? szPath : szPath.substr(ich + 1);
}

}  // namespace

int main(int argc, char **argv)
{
    std::string szOutput, szHeader, szSourceNames;
    std::vector<RcSource> aSources;
    for (int i = 1; i < argc; ++i) {
        const std::string szArg = argv[i];
        if (szArg == "-o" || szArg == "-h") {
            if (++i >= argc)
                return Usage();
            (szArg == "-o" ? szOutput : szHeader) = argv[i];
            continue;
        }
        RcSource src;
        src.szName = szArg;
        if (!ReadWhole(szArg, src.szText)) {
            std::fprintf(stderr, "%s: cannot read: %s\n", szArg.c_str(), std::strerror(errno));
            return 1;
        }
        szSourceNames += (szSourceNames.empty() ? "" : ", ") + BaseName(szArg);
        aSources.push_back(std::move(src));
    }
    if ((szOutput.empty() && szHeader.empty()) || aSources.empty())
        return Usage();

    RcScript script;
    std::vector<uint8_t> abFile;
    RcDiagnostic diag;
    if (!ParseResourceScript(aSources, script, diag) || !WriteResourceFile(script, abFile, diag)) {
        std::fprintf(stderr, "%s\n", diag.Text().c_str());
        return 1;
    }
    const std::string_view svFile(reinterpret_cast<const char *>(abFile.data()), abFile.size());
    if (!szOutput.empty() && !WriteWhole(szOutput, svFile)) {
        std::fprintf(stderr, "%s: cannot write: %s\n", szOutput.c_str(), std::strerror(errno));
        return 1;
    }
    if (!szHeader.empty() && !WriteIfChanged(szHeader, EncodeDefinesHeader(script, szSourceNames))) {
        std::fprintf(stderr, "%s: cannot write: %s\n", szHeader.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
