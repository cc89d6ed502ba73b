// Fuzz target: a help source the compiler is given. It is compiled; what compiles is
// read back through the toolkit's reader and every topic decoded, which must give back
// a body for each topic without error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kw-text/controls/help-file.h"
#include "res/hc/hc-compile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    const HcResult result = HcCompile({{"fuzz.hsrc", std::string(reinterpret_cast<const char *>(pb), cb)}});
    if (!result.aszErrors.empty())
        return 0;
    HelpError err = HelpError::None;
    const std::unique_ptr<HelpFile> pfile =
        HelpFile::FromFile(std::make_unique<MemoryFile>("fuzz.hlp", result.abFile), err);
    if (!pfile)
        std::abort();
    for (unsigned i = 0; i < pfile->TopicCount(); ++i) {
        std::vector<uint8_t> abBody;
        if (pfile->ReadTopic(i, abBody) != HelpError::None)
            std::abort();
    }
    return 0;
}
