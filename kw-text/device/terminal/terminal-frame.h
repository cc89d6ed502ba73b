// The frame writer: keeps a copy of what the terminal shows and turns each new frame of
// cells into the bytes that change only what differs. Pure: cells in, bytes out.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kw-text/device/display/display.h"
#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/terminal/terminal-sgr.h"

class FrameWriter {
public:
    explicit FrameWriter(const GlyphSet &gs = Utf8GlyphSet(), ColourDialect dialect = ColourDialect::Ansi);

    void SetGlyphSet(const GlyphSet &gs) { glyphs_ = gs; }
    void SetDialect(ColourDialect dialect) { dialect_ = dialect; }
    // Wraps frames in synchronized output (mode 2026), so the terminal shows each at once;
    // the smallest updates are left unwrapped. Only for terminals that answered that they
    // have it.
    void SetSynchronized(bool fSync) { fSync_ = fSync; }
    bool Synchronized() const { return fSync_; }
    // Runs of one cell are written as the glyph and the repeat sequence (REP, CSI n b)
    // where that is shorter. Only for terminals known to take it.
    void SetRepeat(bool fRepeat) { fRepeat_ = fRepeat; }

    // Appends the bytes that make the terminal show this frame and cursor. Nothing when
    // both are what it shows already. A frame of another size than the last, or the first
    // after Invalidate, clears the screen and is drawn whole. Each call's bytes start
    // from an absolute cursor position and a full colour setting, so output of another
    // program between two calls spoils at most the cells it wrote over.
    void EncodeFrame(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor, std::string &szOut);

    // Appends the bytes that move or restyle the cursor alone (a move is absolute).
    void EncodeCursor(const TextCursor &cursor, std::string &szOut);

    // What the terminal shows is no longer known (it was cleared, a shell ran on it): the
    // next frame is drawn whole, colours and cursor set from scratch.
    void Invalidate();

    // The cursor is known to be hidden (the terminal was just set up that way).
    void AssumeCursorHidden();

private:
    // Writes the cells of one row from xLeft to xRight that differ from the shadow (all of
    // them with fAll) and records them there.
    void DrawRow(std::span<const uint16_t> row, int y, int xLeft, int xRight, bool fAll, std::string &szOut);
    void WriteCell(uint16_t usCell, std::string &szOut);
    // How many cells from x on are all usCell and to be written (every cell with fAll,
    // else those that differ from the shadow), up to xRight.
    int RunToWrite(std::span<const uint16_t> row, const uint16_t *pusShown, int x, int xRight, bool fAll) const;
    size_t RewriteCost(std::span<const uint16_t> run) const;
    void PlaceCursor(const TextCursor &cursor, std::string &szOut);
    // The first bytes of a write forget where the last write left the cursor and which
    // colours it set: another program may have written in between.
    void StartWrite();

    GlyphSet glyphs_;
    ColourDialect dialect_;
    bool fSync_ = false;
    bool fRepeat_ = false;

    // What the terminal shows.
    std::vector<uint16_t> shadow_;
    ScreenSize size_{0, 0};
    bool fShadowValid_ = false;
    TermPos pos_;
    int iAttr_ = -1;  // -1: colours unknown
    enum class Visibility : uint8_t { Unknown, Shown, Hidden } visibility_ = Visibility::Unknown;
    CursorStyle styleShown_ = CursorStyle::Hidden;
    bool fStyleKnown_ = false;
    bool fWriteStarted_ = false;  // this write has placed the cursor absolutely
};
