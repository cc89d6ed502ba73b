// Whether plain text (printable ASCII, carriage returns and line feeds) lands in the
// shell's screen mirror as on a plain terminal: each character in the next cell with
// the pen's colours, a wrap at the right edge, the whole screen scrolling at the
// bottom. The mirror then puts such text into its cells itself, which costs a small
// part of what interpreting it byte by byte costs.
//
// The modes that change where text lands are followed from the sequences the shell
// writes: autowrap, insert, origin and new-line modes, the scroll region, and the
// character set ASCII goes through (G0 to G3, shifted in and out). libvterm must also
// not be in the middle of a UTF-8 character, and must never have been given malformed
// UTF-8. Whatever the emulator might do beyond that is counted as unknown
// until a full reset (ESC c): left and right margins, double-size lines, single shifts,
// soft resets, sequences with intermediates not listed here, a shift inside a sequence,
// and a cursor restored when a saved cursor or the modes now are not the defaults
// (a restore may or may not bring back modes saved with the cursor).
#pragma once

#include <cstdint>
#include <string_view>

class VtermTextModes {
public:
    // True when plain text lands plainly now.
    bool Plain() const { return fPlain_; }

    // A byte from 0x80 (UTF-8). Anything but well-formed UTF-8, whole characters with
    // nothing between their bytes, leaves libvterm's decoder in a state not followed
    // here (it may put a replacement glyph before later ASCII text, or not): text then
    // never counts as plain again for this mirror.
    void TakeHigh(unsigned char b);
    // Any other byte the emulator sees, in or out of a sequence.
    void TakeLow()
    {
        if (cContinuation_ > 0)
            Malformed();
    }
    void Malformed()
    {
        fMalformed_ = true;
        cContinuation_ = 0;
        Update();
    }
    // Shift out (SO) or shift in (SI); fInSequence: it came inside an escape or control
    // sequence or a string, where the emulator may or may not act on it.
    void TakeShift(unsigned char b, bool fInSequence);
    // A whole escape sequence: ESC, its intermediates, its final byte (not CSI or a
    // string). Control bytes inside are skipped.
    void TakeEscape(std::string_view szSequence);
    // A whole control sequence: ESC [, leader, parameters, intermediates, final byte.
    void TakeCsi(std::string_view szSequence);
    // The screen's height, which a scroll region must span to count as the whole screen.
    void SetHeight(int cy) { cy_ = cy; }
    // The mirror gave libvterm a new size and reset the scroll region, then saved the
    // cursor (CSI s).
    void Resized(int cy);

private:
    struct Modes {
        bool fAutowrap = true;
        bool fInsert = false;
        bool fOrigin = false;
        bool fNewline = false;
        // Which of G0-G3 hold ASCII. Only G0 is ASCII for sure at a reset.
        bool afAscii[4] = {true, false, false, false};
        int iGl = 0;  // the set shifted into GL
        bool operator==(const Modes &) const = default;
    };

    void Reset();
    void SaveCursor();
    void RestoreCursor();
    void PrivateMode(int iMode, bool fSet);
    void Update();

    Modes modes_;
    int cy_ = 0;
    bool fRegionFull_ = true;
    int cContinuation_ = 0;    // bytes the UTF-8 character under way still needs
    uint8_t bMinNext_ = 0x80;  // the range of the next one
    uint8_t bMaxNext_ = 0xBF;
    bool fMalformed_ = false;
    bool fUnknown_ = false;
    bool fSavedOther_ = false;  // a cursor was saved while the modes were not the defaults
    bool fPlain_ = true;
};
