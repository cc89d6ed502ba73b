// The headless display: an in-memory screen of any size for tests, which read back its
// rows as text (code page 437 glyphs in UTF-8), its attributes, cursor and bells.
#pragma once

#include <string>
#include <vector>

#include "kw-text/device/display/display.h"

class HeadlessDisplay final : public DisplayDevice {
public:
    explicit HeadlessDisplay(ScreenSize size = kDefaultScreenSize);

    bool Open(std::string &szError) override;
    void Close() override { fOpen_ = false; }
    bool IsOpen() const override { return fOpen_; }
    ScreenSize QuerySize() override { return size_; }
    void Present(std::span<const uint16_t> cells, ScreenSize size, const TextCursor &cursor) override;
    void SetCursor(const TextCursor &cursor) override { cursor_ = cursor; }
    void Invalidate() override {}
    void Bell() override { ++cBells_; }
    void SetPointerShape(uint16_t usShape) override { usPointerShape_ = usShape; }
    bool KeepsScreenAfterClose() const override { return fKeepsScreen_; }

    // The size the display reports from now on, as a terminal that was resized (0 in
    // either direction is reported as 80 x 25, as a terminal's would be).
    void SetSize(ScreenSize size);
    // Makes Open fail with this reason (empty: Open succeeds again).
    void FailOpen(std::string szReason) { szFailOpen_ = std::move(szReason); }
    // Acts as a terminal on its alternate screen, whose last frame goes when it closes.
    void SetKeepsScreenAfterClose(bool fKeeps) { fKeepsScreen_ = fKeeps; }

    // What the last frame showed: its size, and blanks in attribute 0x07 before any frame.
    ScreenSize ShownSize() const { return sizeShown_; }
    uint16_t Cell(int x, int y) const;
    uint8_t Attribute(int x, int y) const { return CellAttr(Cell(x, y)); }
    // One row as text, every glyph as its Unicode character (byte 0 as a blank).
    std::string RowText(int y) const;
    std::vector<std::string> Text() const;
    // One row's attributes as two hexadecimal digits per cell ("1F1F70").
    std::string RowAttributes(int y) const;

    const TextCursor &Cursor() const { return cursor_; }
    int Bells() const { return cBells_; }
    int Frames() const { return cFrames_; }
    uint16_t PointerShape() const { return usPointerShape_; }

private:
    ScreenSize size_;
    ScreenSize sizeShown_;
    std::vector<uint16_t> cells_;
    TextCursor cursor_;
    std::string szFailOpen_;
    bool fOpen_ = false;
    bool fKeepsScreen_ = true;
    int cBells_ = 0;
    int cFrames_ = 0;
    uint16_t usPointerShape_ = 0;
};
