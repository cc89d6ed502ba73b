// The line-end decoder read in place against the one that appends: the same text and
// the same kind for every piece size, line ends split between pieces included.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "tools/text-line-ends.h"

namespace {

std::string Repeat(const std::string &s, int c)
{
    std::string sz;
    for (int i = 0; i < c; ++i)
        sz += s;
    return sz;
}

TEST(LineEndDecoder, DecodingInPlaceGivesWhatAppendingGives)
{
    const std::string szLine = "Line 17: the sysop read the echo area's header";
    const std::string aszFiles[] = {
        Repeat(szLine + "\n", 5),
        Repeat(szLine + "\r\n", 5),
        Repeat(szLine + "\r", 5),
        Repeat(szLine + "\r\n", 3) + szLine,         // no final line end
        Repeat(szLine + "\r\n", 3) + szLine + "\n",  // one lone line feed at the end
        Repeat(szLine + "\n", 3) + "0123456789abcdefghij\rrest\n",
        "\r\n\r\n\r\r\n\n\r",
        "\r",
        "",
        std::string("nul\0and\x1A\r\n", 11),
    };
    for (const std::string &szFile : aszFiles) {
        LineEndDecoder whole;
        std::string szExpected;
        whole.Feed(szFile, szExpected);
        whole.Finish(szExpected);
        for (const size_t cbPiece : {1, 2, 15, 16, 17, 47, 48, 1000}) {
            SCOPED_TRACE(testing::Message() << szFile.size() << " bytes in pieces of " << cbPiece);
            LineEndDecoder decoder;
            std::string szText, szFileCopy = szFile;
            for (size_t i = 0; i < szFileCopy.size(); i += cbPiece) {
                const std::span<char> piece(szFileCopy.data() + i, std::min(cbPiece, szFileCopy.size() - i));
                const size_t n = decoder.DecodeInPlace(piece);
                ASSERT_LE(n, piece.size());
                szText.append(piece.data(), n);
            }
            std::string szNone;
            decoder.Finish(szNone);
            EXPECT_EQ(szNone, "");
            EXPECT_EQ(szText, szExpected);
            EXPECT_EQ(decoder.Kind(), whole.Kind());
        }
    }
}

}  // namespace
