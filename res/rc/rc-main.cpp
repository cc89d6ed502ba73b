// orx-rc, the resource compiler the build runs: orx-rc -o OUTPUT SCRIPT... compiles the
// scripts in the order given into one resource file. Mistakes are printed as
// "file:line: message" and the exit code is 1; the output is then left as it was.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "res/rc/rc-compile.h"

namespace {

int Usage()
{
    std::fputs("usage: orx-rc -o OUTPUT SCRIPT...\n", stderr);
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
bool WriteWhole(const std::string &szPath, const std::vector<uint8_t> &ab)
{
    const std::string szTemp = szPath + ".tmp";
    {
        std::ofstream out(szTemp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char *>(ab.data()), static_cast<std::streamsize>(ab.size()));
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

}  // namespace

int main(int argc, char **argv)
{
    std::string szOutput;
    std::vector<RcSource> aSources;
    for (int i = 1; i < argc; ++i) {
        const std::string szArg = argv[i];
        if (szArg == "-o") {
            if (++i >= argc)
                return Usage();
            szOutput = argv[i];
            continue;
        }
        RcSource src;
        src.szName = szArg;
        if (!ReadWhole(szArg, src.szText)) {
            std::fprintf(stderr, "%s: cannot read: %s\n", szArg.c_str(), std::strerror(errno));
            return 1;
        }
        aSources.push_back(std::move(src));
    }
    if (szOutput.empty() || aSources.empty())
        return Usage();

    std::vector<uint8_t> abFile;
    RcDiagnostic diag;
    if (!CompileResourceScript(aSources, abFile, diag)) {
        std::fprintf(stderr, "%s\n", diag.Text().c_str());
        return 1;
    }
    if (!WriteWhole(szOutput, abFile)) {
        std::fprintf(stderr, "%s: cannot write: %s\n", szOutput.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
