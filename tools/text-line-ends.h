// The line ends of a text file: which kind a file uses, the file's bytes turned into the
// control's text (every line end a line feed) and the control's text turned back into the
// file's bytes, so that a text read and saved without an edit is the same file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class LineEnds : uint8_t {
    None,   // the file has no line end: new lines get a line feed
    Lf,     // every line ends in LF
    CrLf,   // every line ends in CR LF
    Cr,     // every line ends in CR
    Mixed,  // more than one kind: the file cannot be saved as it was read
};

// Reads a file's bytes in pieces of any size. Every line end (CR LF, LF or a lone CR)
// goes out as one line feed, every other byte as it is; the kinds seen are counted.
class LineEndDecoder {
public:
    // Appends the decoded bytes of the next piece to szOut.
    void Feed(std::span<const char> bytes, std::string &szOut);
    // Decodes the next piece where it lies and returns its decoded length (at most its
    // own): a piece without a carriage return is left as it is, untouched. Feed and
    // DecodeInPlace are not to be mixed on one file.
    size_t DecodeInPlace(std::span<char> bytes);
    // The end of the file: a carriage return held back for the next piece goes out.
    void Finish(std::string &szOut);
    LineEnds Kind() const;

private:
    size_t DecodeTo(const char *pch, size_t n, char *pchOut);

    bool fPendingCR_ = false;  // Feed: a carriage return ended the last piece
    bool fSkipLf_ = false;     // DecodeInPlace: so did one, already put out as a line feed
    // How many line ends of each kind; DecodeInPlace counts lone line feeds only as far
    // as Kind needs (whether there are any).
    uint64_t cLf_ = 0, cCrLf_ = 0, cCr_ = 0;
    std::vector<char> achCopy_;  // a piece being decoded in place
};

// Appends the file's bytes for a piece of the control's text: a soft line break (CR)
// leaves nothing, a line feed becomes the kind's line end.
void EncodeLineEnds(std::span<const char> text, LineEnds kind, std::string &szOut);

// Words for the title: why a file with these line ends opens read-only ("" when it
// need not).
const char *LineEndsReadOnlyReason(LineEnds kind);
