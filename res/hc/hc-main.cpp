// orx-hc, the help compiler the build runs: orx-hc -o OUTPUT SOURCE... compiles the
// help sources in the order given into one help file. Mistakes are printed as
// "file:line: message" and the exit code is 1; the output is then left as it was.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "res/hc/hc-compile.h"

int main(int argc, char **argv)
{
    std::string szOutput;
    std::vector<HcSource> aSources;
    for (int i = 1; i < argc; ++i) {
        const std::string szArg = argv[i];
        if (szArg == "-o" && i + 1 < argc) {
            szOutput = argv[++i];
            continue;
        }
        std::ifstream in(szArg, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", szArg.c_str());
            return 1;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        aSources.push_back({szArg, ss.str()});
    }
    if (szOutput.empty() || aSources.empty()) {
        std::fputs("usage: orx-hc -o OUTPUT SOURCE...\n", stderr);
        return 2;
    }
    const HcResult result = HcCompile(aSources);
    for (const std::string &sz : result.aszErrors)
        std::fprintf(stderr, "%s\n", sz.c_str());
    if (!result.aszErrors.empty())
        return 1;
    const std::string szTemp = szOutput + ".tmp";
    {
        std::ofstream out(szTemp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(result.abFile.data()),
                  static_cast<std::streamsize>(result.abFile.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", szOutput.c_str());
            std::remove(szTemp.c_str());
            return 1;
        }
    }
    if (std::rename(szTemp.c_str(), szOutput.c_str()) != 0) {
        std::remove(szTemp.c_str());
        std::fprintf(stderr, "%s: cannot be written\n", szOutput.c_str());
        return 1;
    }
    return 0;
}
