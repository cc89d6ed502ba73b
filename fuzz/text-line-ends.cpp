// Fuzz target: any bytes as a text file's contents, read in pieces of sizes the input
// chooses (appended, and decoded where they lie) and saved back. The text the control gets never holds a carriage
// return and has one line feed per line end; a file of one kind of line end saves byte for byte as it was read, and the
// soft breaks of word wrap never reach it. Read as UTF-8, a valid file whose characters the page has saves back to the
// same bytes, and the decoded text has one byte per character whatever the pieces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "tools/text-line-ends.h"
#include "tools/text-utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pbData, size_t cbData)
{
    if (cbData == 0)
        return 0;
    // The first byte sets the piece size, so that line ends split between reads occur.
    const size_t cbPiece = 1 + pbData[0] % 16;
    const std::span<const char> file(reinterpret_cast<const char *>(pbData + 1), cbData - 1);

    LineEndDecoder decoder;
    std::string szText;
    for (size_t i = 0; i < file.size(); i += cbPiece)
        decoder.Feed(file.subspan(i, std::min(cbPiece, file.size() - i)), szText);
    decoder.Finish(szText);

    if (szText.find('\r') != std::string::npos)
        std::abort();
    // Decoded where it lies, in pieces long enough for the sixteen-byte steps, the text
    // and the kind are the same.
    {
        const size_t cbLong = 1 + pbData[0] % 64;
        std::string szCopy(file.begin(), file.end()), szInPlace, szNone;
        LineEndDecoder inPlace;
        for (size_t i = 0; i < szCopy.size(); i += cbLong) {
            const std::span<char> piece(szCopy.data() + i, std::min(cbLong, szCopy.size() - i));
            szInPlace.append(piece.data(), inPlace.DecodeInPlace(piece));
        }
        inPlace.Finish(szNone);
        if (szInPlace != szText || !szNone.empty() || inPlace.Kind() != decoder.Kind())
            std::abort();
    }
    const std::string szFile(file.begin(), file.end());
    size_t cEnds = 0;
    for (size_t i = 0; i < szFile.size(); ++i)
        if (szFile[i] == '\n' || (szFile[i] == '\r' && (i + 1 == szFile.size() || szFile[i + 1] != '\n')))
            ++cEnds;
    if (static_cast<size_t>(std::count(szText.begin(), szText.end(), '\n')) != cEnds)
        std::abort();

    const LineEnds kind = decoder.Kind();
    std::string szSaved;
    EncodeLineEnds(szText, kind, szSaved);
    if (kind != LineEnds::Mixed && szSaved != szFile)
        std::abort();
    // Soft breaks that word wrap puts into the text never reach the file.
    std::string szWrapped = szText;
    szWrapped.insert(szWrapped.size() / 2, 1, '\r');
    std::string szSavedWrapped;
    EncodeLineEnds(szWrapped, kind, szSavedWrapped);
    if (szSavedWrapped != szSaved)
        std::abort();
    // A mixed file is read-only; any other reads and saves unchanged.
    if ((kind == LineEnds::Mixed) == std::string(LineEndsReadOnlyReason(kind)).empty())
        std::abort();

    for (const CodePage cp : {CodePage::Cp437, CodePage::Cp866}) {
        Utf8Check check(cp);
        Utf8Decoder utf8(cp);
        std::string szPage;
        for (size_t i = 0; i < file.size(); i += cbPiece) {
            const std::span<const char> piece = file.subspan(i, std::min(cbPiece, file.size() - i));
            check.Feed(piece);
            utf8.Feed(piece, szPage);
        }
        check.Finish();
        utf8.Finish(szPage);
        std::string szWhole;
        Utf8Decoder utf8Whole(cp);
        utf8Whole.Feed(file, szWhole);
        utf8Whole.Finish(szWhole);
        if (szPage != szWhole)
            std::abort();
        if (check.Valid() && check.AllInPage()) {
            std::string szBack;
            EncodeUtf8(szPage, cp, szBack);
            if (szBack != szFile)
                std::abort();
        }
    }
    return 0;
}
