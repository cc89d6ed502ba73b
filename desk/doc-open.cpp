// The registry of document openers.
#include "desk/doc-open.h"

#include "desk/boxes.h"

#include <array>
#include <cstddef>

namespace {

// Keeps one function pointer per kind of document in a table that starts out all null, so a kind
// nobody has registered leads OpenDocument to the error box. The table's size relies on Help being
// the last enumerator.
constexpr size_t kOpenerCount = static_cast<size_t>(DocOpener::Help) + 1;

std::array<DocOpenFn, kOpenerCount> &Openers()
{
    static std::array<DocOpenFn, kOpenerCount> apfn{};
    return apfn;
}

}  // namespace

void RegisterDocOpener(DocOpener which, DocOpenFn open) { Openers()[static_cast<size_t>(which)] = open; }

DocOpenFn QueryDocOpener(DocOpener which) { return Openers()[static_cast<size_t>(which)]; }

bool OpenDocument(DocOpener which, const char *path)
{
    if (DocOpenFn pfn = QueryDocOpener(which))
        return pfn(path);
    ErrorBox(kNotAvailableText, EscapedHostName(path ? path : "").c_str(), nullptr, MB_OK);
    return false;
}
