// Keeps what a shell writes within what the terminal emulator behind the shell's screen
// mirror (libvterm 0.1.4) survives. Two kinds of input break it at once:
//  - a control sequence with more than sixteen parameters: they are kept in a fixed
//    array whose bounds are not checked. The separators after the sixteenth parameter
//    are dropped here, with the digits that follow them, so the sequence still ends
//    where it ended and means what its first sixteen parameters mean;
//  - a repeat of the last character (CSI n b) when that character had no width, or
//    when nothing was written yet: the emulator then steps by zero columns for ever.
//    A repeat comes out as a piece of its own, which the mirror passes on only while
//    the last glyph it was given had a width, and otherwise replaces by CAN. The
//    screen alignment test (ESC # 8) writes glyphs that do not count as the last
//    character, so it ends a piece after which the mirror forgets that width.
// A third kind leaves it in a state that breaks it later: a cursor restored (ESC 8, or
// a private mode such as 1049) where it was saved on a bigger screen lies off the
// screen, and the next character reads past libvterm's line table. A restore ends a
// piece, after which the mirror puts the cursor back on the screen, as terminals do.
// The guard follows the emulator's parser state for state, so a sequence split between
// two reads is recognised; an unfinished sequence is held back until it ends (or, past
// 4 KiB, handed on cancelled). Following it, the guard also knows when plain text lands
// plainly (vterm-text-modes.h): a long enough run of such text is a piece of its own,
// which the mirror may put into its cells without the emulator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kw-text/device/shell/vterm-text-modes.h"

class VtermGuard {
public:
    static constexpr int kMaxArgs = 16;
    static constexpr size_t kMaxHeld = 4096;
    // Shorter runs of plain text stay with the bytes around them: handing the emulator
    // the cursor afterwards costs about what interpreting them does.
    static constexpr size_t kMinText = 16;

    enum class PieceKind {
        Bytes,          // pass on
        Repeat,         // pass on only after a glyph with a width
        Alignment,      // pass on, then forget the last glyph's width
        CursorRestore,  // pass on, then bring the cursor back on the screen
        Text,           // printable ASCII, CR and LF only, while text lands plainly
    };
    struct Piece {
        PieceKind kind;
        std::string_view sz;  // valid until the next Split
    };

    // The chunk's bytes as pieces; bytes of an unfinished escape or control sequence at
    // its end come with a later chunk.
    std::vector<Piece> Split(std::string_view sz);
    // Bytes starting with ESC went to the emulator past the guard: a string it was in
    // has ended. A sequence held back stays held.
    void EndString();
    // What the mirror tells of its own sequences (a new size).
    VtermTextModes &Modes() { return modes_; }

private:
    struct Range {
        PieceKind kind;
        size_t ib;
        size_t cb;
    };

    enum class State { Normal, Escape, Csi, String, EscapeInString };
    enum class CsiPart { Leader, Args, Intermediates };

    size_t TakeNormal(std::string_view sz, size_t i);
    void Take(unsigned char b);
    void TakeEscape(unsigned char b);
    void TakeCsi(unsigned char b);
    void EnterEscape();
    void EndPiece(PieceKind kind, size_t ibStart);

    State state_ = State::Normal;
    CsiPart part_ = CsiPart::Leader;
    int cArgs_ = 0;
    bool fDropping_ = false;          // past the last parameter kept
    bool fHashIntermediate_ = false;  // a "#" among the escape's intermediates
    bool fIntermediate_ = false;      // the escape has intermediates
    bool fPrivate_ = false;           // a "?" among the control sequence's leader bytes
    std::string sz_;                  // the pieces handed out last, then bytes not yet in a piece
    size_t ibPiece_ = 0;              // where in sz_ the bytes not yet in a piece start
    size_t ibSequence_ = 0;           // where the escape or control sequence under way starts in sz_
    std::vector<Range> ranges_;
    VtermTextModes modes_;
};
