// Writes the sample bases: one Squish, one JAM and one Hudson base of the same messages
// (36 unless a count is given) into the folders squish/, jam/ and hudson/ below the
// folder given. Hudson's 16-bit record numbers hold no more than a few thousand
// messages, so a larger count writes Squish and JAM only. A style of "first" or "second"
// writes the bases as the two message-base libraries leave them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/bases/builder/base-builder.h"

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 4) {
        std::fputs("usage: make-sample-bases FOLDER [COUNT [first|second]]\n", stderr);
        return 2;
    }
    const std::filesystem::path top = argv[1];
    const size_t count = argc >= 3 ? std::strtoul(argv[2], nullptr, 10) : 36;
    const std::string_view styleName = argc == 4 ? argv[3] : "";
    const WriterStyle style = styleName == "first"    ? FirstLibraryStyle()
                              : styleName == "second" ? SecondLibraryStyle()
                                                      : WriterStyle{};
    const auto msgs = SampleMessages(count);
    struct Base {
        const char *pszFolder;
        BuiltBase built;
    };
    std::vector<Base> bases = {{"squish", BuildSquish("ECHO", msgs, style)}, {"jam", BuildJam("ECHO", msgs, style)}};
    if (count <= 5000)
        bases.push_back({"hudson", BuildHudson(msgs)});
    for (const auto &base : bases) {
        std::filesystem::create_directories(top / base.pszFolder);
        if (!WriteBaseFiles((top / base.pszFolder).string(), base.built.files)) {
            std::fprintf(stderr, "make-sample-bases: can't write %s\n", base.pszFolder);
            return 1;
        }
    }
    return 0;
}
