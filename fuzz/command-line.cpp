// Fuzz target: arbitrary command lines through the option scanner, the /VM, /VF, /O
// and /! readers and the long options (--help, --version, the unknown ones).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app-state.h"
#include "app/options.h"
#include "kw-text/support/path-show.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    // Arguments are separated by zero bytes, as in an argument vector.
    std::vector<std::string> args{"orx"};
    std::string szArg;
    for (size_t i = 0; i < cb; ++i) {
        if (pb[i] == 0) {
            args.push_back(szArg);
            szArg.clear();
        } else {
            szArg += static_cast<char>(pb[i]);
        }
    }
    args.push_back(szArg);
    std::vector<char *> argv;
    for (std::string &sz : args)
        argv.push_back(sz.data());
    argv.push_back(nullptr);
    argcSaved = static_cast<int>(args.size());
    argvSaved = argv.data();

    if (const char *pszMode = ScanOption('V', 'M')) {
        uint16_t usMode = 0;
        ParseVideoMode(pszMode, &usMode);
    }
    if (const char *pszFont = ScanOption('V', 'F'))
        FontHeightFromName(pszFont);
    ColourMapFromOptions();
    DeviceOptionsFromCommandLine();
    ScanOption('?', 0);
    const LongOption opt = FindLongOption(argcSaved, argvSaved);
    if (opt.kind == LongOptionKind::Unknown || opt.kind == LongOptionKind::CheckNotFirst) {
        // The argument is named, escaped: no byte of it reaches the terminal as a control
        // byte, and the lines end only where the message ends them.
        const std::string szError = LongOptionError(opt);
        if (opt.kind == LongOptionKind::Unknown && szError.find(EscapedForOutput(opt.pszArg)) == std::string::npos)
            __builtin_trap();
        for (const char ch : szError)
            if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7F)
                __builtin_trap();
    }
    argcSaved = 0;
    argvSaved = nullptr;
    return 0;
}
