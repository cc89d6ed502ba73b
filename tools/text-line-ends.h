// The line ends of a text file: which kind a file uses, the file's bytes turned into the
// control's text (every line end a line feed) and the control's text turned back into the
// file's bytes, so that a text read and saved without an edit is the same file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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
    // The end of the file: a carriage return held back for the next piece goes out.
    void Finish(std::string &szOut);
    LineEnds Kind() const;

private:
    bool fPendingCR_ = false;
    uint64_t cLf_ = 0, cCrLf_ = 0, cCr_ = 0;
};

// Appends the file's bytes for a piece of the control's text: a soft line break (CR)
// leaves nothing, a line feed becomes the kind's line end.
void EncodeLineEnds(std::span<const char> text, LineEnds kind, std::string &szOut);

// Words for the title: why a file with these line ends opens read-only ("" when it
// need not).
const char *LineEndsReadOnlyReason(LineEnds kind);
