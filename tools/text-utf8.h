// UTF-8 text files on a screen with a code page: a check of the whole file (valid UTF-8,
// and every character one the page holds above ASCII, so that the way back gives the
// same bytes), the file's bytes turned into the page's bytes, and the page's bytes
// turned back into UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "kw-text/support/chartab.h"

// The byte a character the page lacks is shown as: a small square, at the same byte in
// both code pages.
inline constexpr char kUtf8Replacement = '\xFE';

// Looks at a file's bytes in pieces of any size.
class Utf8Check {
public:
    explicit Utf8Check(CodePage cp) : cp_(cp) {}
    void Feed(std::span<const char> bytes);
    void Finish();

    bool Valid() const { return fValid_; }
    // Some character above ASCII: only then is there anything to convert.
    bool AnyNonAscii() const { return fNonAscii_; }
    // Every character above ASCII is one the page has above ASCII and gives back itself.
    bool AllInPage() const { return fAllInPage_; }

private:
    CodePage cp_;
    std::string szPending_;  // a character cut at the end of a piece
    bool fValid_ = true;
    bool fNonAscii_ = false;
    bool fAllInPage_ = true;
};

// Turns UTF-8 into the page's bytes, in pieces of any size: ASCII stays, a character the
// page has becomes its byte, anything else (and any malformed sequence) the replacement.
class Utf8Decoder {
public:
    explicit Utf8Decoder(CodePage cp) : cp_(cp) {}
    void Feed(std::span<const char> bytes, std::string &szOut);
    void Finish(std::string &szOut);

private:
    CodePage cp_;
    std::string szPending_;
};

// Appends the UTF-8 form of the page's bytes: ASCII stays, every other byte becomes the
// character its glyph shows.
void EncodeUtf8(std::span<const char> text, CodePage cp, std::string &szOut);
