// Fuzz target: any window title (a file name on the screen) as the window list shows it.
// Only the blanks that pad it go; every other byte at its ends stays, and the name
// after its last separator is always there whole, however narrow the list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/window-list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pbData, size_t cbData)
{
    if (cbData < 1 || cbData > 1000)
        return 0;
    const size_t cchList = pbData[0] % 120;
    const std::string_view svTitle(reinterpret_cast<const char *>(pbData + 1), cbData - 1);
    const std::string szShown = WindowListItemText(svTitle, cchList);

    // The list keeps the first 255 characters of a title, less its padding.
    std::string_view svKept = svTitle.substr(0, std::min<size_t>(svTitle.size(), 255));
    const size_t ichFirst = svKept.find_first_not_of(' ');
    if (ichFirst == std::string_view::npos) {
        if (!szShown.empty())
            std::abort();
        return 0;
    }
    svKept = svKept.substr(ichFirst, svKept.find_last_not_of(' ') - ichFirst + 1);
    if (szShown.size() > svKept.size() + 3)
        std::abort();  // at most the ellipsis more than the title
    const size_t ichName = svKept.rfind('/');
    const std::string_view svName = ichName == std::string_view::npos ? svKept : svKept.substr(ichName);
    if (!szShown.ends_with(svName))
        std::abort();
    if (szShown.front() == ' ' || szShown.back() != svKept.back())
        std::abort();
    return 0;
}
