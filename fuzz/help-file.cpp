// Fuzz target: a corrupt help file. The header is read, each of the first topics is
// read, decoded and laid out at a few widths with its lines turned to text and its
// link targets looked at, each title is read as the topic list reads it, and a few
// context strings are searched; the whole input is also decoded as a compressed body.
// Nothing may read outside the input or the bodies.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kw-text/controls/help-file.h"
#include "kw-text/controls/help-layout.h"
#include "kw-text/controls/help-lzh.h"

namespace {

volatile size_t g_cbSeen;

constexpr unsigned kTopicsTried = 16;

void LayOut(const std::vector<uint8_t> &abBody)
{
    for (const int cx : {1, 9, 80}) {
        const HelpLayout lay = HelpLayOut(abBody, cx);
        for (size_t i = 0; i < lay.lines.size() && i < 64; ++i)
            g_cbSeen =
                g_cbSeen + HelpLinesText(abBody, lay, static_cast<int32_t>(i), 0, static_cast<int32_t>(i), 200).size();
        for (const HelpLink &link : lay.links)
            g_cbSeen = g_cbSeen + abBody[link.offRun];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    const std::vector<uint8_t> ab(pb, pb + cb);
    {
        std::vector<uint8_t> abOut(cb > 0 ? ab[0] * 64u : 0);
        LzhDecode(ab, cb % 2 == 0, abOut);
        std::vector<uint8_t> abWindow(kHelpTitleWindow);
        LzhDecode(ab, false, abWindow, true);
    }
    HelpError err = HelpError::None;
    const std::unique_ptr<HelpFile> pfile = HelpFile::FromFile(std::make_unique<MemoryFile>("fuzz.hlp", ab), err);
    if (!pfile)
        return 0;
    g_cbSeen = g_cbSeen + pfile->Title().size();
    for (unsigned i = 0; i < std::min<unsigned>(pfile->TopicCount(), kTopicsTried); ++i) {
        std::vector<uint8_t> abBody;
        if (pfile->ReadTopic(i, abBody) == HelpError::None) {
            g_cbSeen = g_cbSeen + HelpBodyTitle(abBody).size();
            LayOut(abBody);
        }
        g_cbSeen = g_cbSeen + pfile->TopicTitle(i).size();
    }
    for (const char *psz : {"contents", "A", "desktop", "\xA6"}) {
        uint16_t iTopic = 0;
        g_cbSeen = g_cbSeen + static_cast<size_t>(pfile->FindContext(psz, iTopic)) + iTopic;
    }
    return 0;
}
