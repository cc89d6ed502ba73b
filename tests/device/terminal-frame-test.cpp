// The frame writer: what it writes for a change, that it writes nothing for no change,
// and that its bytes, replayed through a terminal emulator, give the screen cell for cell.
#include <gtest/gtest.h>

#include <random>

#include "kw-text/device/terminal/terminal-frame.h"
#include "vterm-screen.h"

namespace {

struct Screen {
    ScreenSize size;
    std::vector<uint16_t> cells;

    explicit Screen(ScreenSize sizeIn, uint16_t usFill = MakeCell(' ', 0x07))
        : size(sizeIn), cells(size_t(sizeIn.cx) * sizeIn.cy, usFill)
    {
    }
    uint16_t &At(int x, int y) { return cells[size_t(y) * size.cx + size_t(x)]; }
    void Write(int x, int y, std::string_view sz, uint8_t bAttr)
    {
        for (char ch : sz)
            At(x++, y) = MakeCell(uint8_t(ch), bAttr);
    }
};

constexpr TextCursor kNoCursor{};

// What the emulator shows must be the frame; byte 0 shows as a blank.
void ExpectShown(const VtermScreen &vt, const Screen &screen, const char *pszWhen)
{
    for (int y = 0; y < screen.size.cy; ++y) {
        for (int x = 0; x < screen.size.cx; ++x) {
            uint16_t usWant = screen.cells[size_t(y) * screen.size.cx + size_t(x)];
            if (CellChar(usWant) == 0)
                usWant = MakeCell(' ', CellAttr(usWant));
            ASSERT_EQ(vt.Cell(x, y), usWant) << pszWhen << ": cell " << x << "," << y << " of row\n" << vt.RowText(y);
        }
    }
}

TEST(FrameWriter, AnUnchangedFrameWritesNothing)
{
    FrameWriter writer;
    Screen screen({80, 25});
    screen.Write(2, 3, "Hello", 0x1E);
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_FALSE(sz.empty());
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz, "");
    writer.SetSynchronized(true);
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz, "") << "no empty synchronized pair either";
}

TEST(FrameWriter, OneChangedCellIsOneMoveOneColourOneGlyph)
{
    FrameWriter writer;
    Screen screen({200, 60}, MakeCell(' ', 0x17));
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);

    screen.At(150, 40) = MakeCell(0xDB, 0xF4);  // a block, red on bright white
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz, "\x1b[41;151H\x1b[0;31;107m█");

    // The next frame is another write: it starts absolutely, with full colours.
    screen.At(150, 40) = MakeCell(' ', 0x17);
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz, "\x1b[41;151H\x1b[0;37;44m ");
}

TEST(FrameWriter, ChangesInOneRowJumpLongGapsAndRewriteShortOnes)
{
    FrameWriter writer;
    Screen screen({80, 25});
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);

    screen.Write(10, 5, "a", 0x07);
    screen.Write(12, 5, "b", 0x07);  // one unchanged blank between: rewritten
    screen.Write(40, 5, "c", 0x07);  // a long gap: jumped
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz, "\x1b[6;11H\x1b[0;37;40ma b\x1b[27Cc");
}

TEST(FrameWriter, TheCursorIsPlacedStyledAndHiddenOnlyWhenItChanges)
{
    FrameWriter writer;
    writer.AssumeCursorHidden();
    Screen screen({80, 25});
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);

    sz.clear();
    writer.EncodeCursor({5, 2, CursorStyle::Underline}, sz);
    EXPECT_EQ(sz, "\x1b[3;6H\x1b[3 q\x1b[?25h");
    sz.clear();
    writer.EncodeCursor({6, 2, CursorStyle::Underline}, sz);
    EXPECT_EQ(sz, "\x1b[3;7H");
    sz.clear();
    writer.EncodeCursor({6, 2, CursorStyle::Block}, sz);
    EXPECT_EQ(sz, "\x1b[1 q");
    sz.clear();
    writer.EncodeCursor({90, 2, CursorStyle::Block}, sz);  // off the screen: not shown
    EXPECT_EQ(sz, "\x1b[?25l");
    sz.clear();
    writer.EncodeCursor({0, 0, CursorStyle::Hidden}, sz);
    EXPECT_EQ(sz, "");
}

TEST(FrameWriter, AfterTheLastColumnTheCursorIsPlacedAbsolutely)
{
    // Terminals leave the cursor on the last column (or in a pending wrap) after writing
    // there, so a relative move from "one past the end" would land one cell off.
    FrameWriter writer;
    Screen screen({40, 5});
    VtermScreen vt(40, 5);
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    vt.Feed(sz);
    screen.At(39, 2) = MakeCell('E', 0x07);
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, {30, 2, CursorStyle::Block}, sz);
    vt.Feed(sz);
    EXPECT_EQ(vt.CursorX(), 30);
    EXPECT_EQ(vt.CursorY(), 2);
    ExpectShown(vt, screen, "last column");
}

// Another program's output between two frames (a background job's text, a stray cursor
// move, a stray colour) must not carry into the next frame's cells or cursor.
TEST(FrameWriter, ForeignOutputBetweenFramesDoesNotMisplaceTheNext)
{
    FrameWriter writer;
    Screen screen({40, 6}, MakeCell(' ', 0x17));
    screen.Write(0, 0, "12:00:00", 0x70);
    VtermScreen vt(40, 6);
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, {3, 4, CursorStyle::Block}, sz);
    vt.Feed(sz);

    vt.Feed("\x1b[3;10H\x1b[31;1mjunk");
    screen.Write(6, 0, "01", 0x70);  // the clock ticks
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, {3, 4, CursorStyle::Block}, sz);
    vt.Feed(sz);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(vt.Cell(x, 0), screen.At(x, 0)) << "clock cell " << x << ": " << vt.RowText(0);
    EXPECT_EQ(vt.CursorX(), 3);
    EXPECT_EQ(vt.CursorY(), 4);

    vt.Feed("\x1b[1;1H");  // a stray move alone
    sz.clear();
    writer.EncodeCursor({5, 4, CursorStyle::Block}, sz);
    vt.Feed(sz);
    EXPECT_EQ(vt.CursorX(), 5);
    EXPECT_EQ(vt.CursorY(), 4);
}

// Runs of one cell go out as the glyph and REP where the terminal takes it; the
// emulator shows the same screen either way, and a run of two short glyphs stays as is.
TEST(FrameWriter, RunsOfOneGlyphUseTheRepeatSequence)
{
    Screen screen({40, 3}, MakeCell(0xB0, 0x17));
    screen.Write(10, 1, "ab  cd", 0x70);
    FrameWriter writer;
    writer.SetRepeat(true);
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_TRUE(sz.starts_with("\x1b[0m\x1b[2J\x1b[H\x1b[0;37;44m░\x1b[39b\x1b[2H░\x1b[9b")) << sz;
    EXPECT_NE(sz.find("ab  cd"), std::string::npos) << sz;
    VtermScreen vt(40, 3);
    vt.Feed(sz);
    ExpectShown(vt, screen, "first frame");

    FrameWriter plain;
    std::string szPlain;
    plain.EncodeFrame(screen.cells, screen.size, kNoCursor, szPlain);
    EXPECT_LT(sz.size() * 4, szPlain.size());

    // A changed run in a later frame: only its cells, again as one glyph and REP.
    for (int x = 5; x < 25; ++x)
        screen.At(x, 2) = MakeCell(0xDB, 0x17);
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz, "\x1b[3;6H\x1b[0;37;44m█\x1b[19b");
    vt.Feed(sz);
    ExpectShown(vt, screen, "changed run");
}

TEST(FrameWriter, SynchronizedOutputWrapsFramesButNotTheSmallestUpdates)
{
    FrameWriter writer;
    writer.SetSynchronized(true);
    Screen screen({80, 25});
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_TRUE(sz.ends_with("\x1b[?2026l"));

    screen.At(3, 3) = MakeCell('x', 0x07);
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    EXPECT_EQ(sz, "\x1b[4;4H\x1b[0;37;40mx");
}

// Random frames, each a few random changes away from the last (runs of text, blocks of
// colour, single cells of any byte and attribute), replayed through the emulator.
TEST(FrameWriter, ReplayedThroughAnEmulatorEveryFrameIsShownCellForCell)
{
    struct Case {
        ColourDialect dialect;
        bool fSync;
    };
    for (const Case &c : {Case{ColourDialect::Ansi, false}, Case{ColourDialect::Ansi, true},
                          Case{ColourDialect::LinuxConsole, false}}) {
        std::mt19937 rng(1234);
        auto random = [&rng](int n) { return int(rng() % unsigned(n)); };
        const ScreenSize size{97, 31};
        FrameWriter writer(Utf8GlyphSet(), c.dialect);
        writer.SetSynchronized(c.fSync);
        VtermScreen vt(size.cx, size.cy, c.dialect == ColourDialect::LinuxConsole);
        Screen screen(size);
        for (int iFrame = 0; iFrame < 60; ++iFrame) {
            const int cChanges = iFrame == 0 ? 0 : 1 + random(12);
            for (int i = 0; i < cChanges; ++i) {
                const int x = random(size.cx), y = random(size.cy);
                const int cLength = 1 + random(iFrame % 5 == 0 ? size.cx : 8);
                const uint8_t bAttr = uint8_t(random(256));
                const bool fRun = random(2) == 0;
                for (int k = 0; k < cLength && x + k < size.cx; ++k)
                    screen.At(x + k, y) = MakeCell(fRun ? uint8_t('A' + random(26)) : uint8_t(random(256)), bAttr);
            }
            const TextCursor cursor{int16_t(random(size.cx)), int16_t(random(size.cy)), CursorStyle(random(4))};
            std::string sz;
            writer.EncodeFrame(screen.cells, size, cursor, sz);
            vt.Feed(sz);
            ExpectShown(vt, screen, "frame");
            if (cursor.style != CursorStyle::Hidden) {
                ASSERT_TRUE(vt.CursorVisible());
                ASSERT_EQ(vt.CursorX(), cursor.x);
                ASSERT_EQ(vt.CursorY(), cursor.y);
            } else {
                ASSERT_FALSE(vt.CursorVisible());
            }
        }
    }
}

TEST(FrameWriter, ANewSizeOrAnInvalidatedScreenIsDrawnWholeAgain)
{
    FrameWriter writer;
    Screen screen({40, 10});
    screen.Write(0, 0, "first", 0x1F);
    VtermScreen vt(60, 12);
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    vt.Feed(sz);

    // Something else wrote on the terminal; after Invalidate the frame covers it again.
    vt.Feed("\x1b[1;1Hgarbage everywhere");
    writer.Invalidate();
    sz.clear();
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    vt.Feed(sz);
    ExpectShown(vt, screen, "after Invalidate");

    Screen larger({60, 12});
    larger.Write(50, 11, "corner", 0x4E);
    vt.Resize(60, 12);
    sz.clear();
    writer.EncodeFrame(larger.cells, larger.size, kNoCursor, sz);
    vt.Feed(sz);
    ExpectShown(vt, larger, "after the size change");
}

TEST(FrameWriter, TextFromAFileCannotInjectEscapeSequences)
{
    // Control bytes in cells (a message body with ESC [ 2 J in it) are glyphs on screen.
    FrameWriter writer;
    Screen screen({30, 2});
    screen.Write(0, 0, "\x1b[2J\x07\x0d\x0a\x08\x9b", 0x07);
    std::string sz;
    writer.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    VtermScreen vt(30, 2);
    vt.Feed(sz);
    ExpectShown(vt, screen, "control bytes");
    EXPECT_TRUE(vt.RowText(0).starts_with("←[2J•♪◙◘¢ ")) << vt.RowText(0);

    FrameWriter ascii(AsciiGlyphSet());
    sz.clear();
    ascii.EncodeFrame(screen.cells, screen.size, kNoCursor, sz);
    VtermScreen vtAscii(30, 2);
    vtAscii.Feed(sz);
    EXPECT_EQ(vtAscii.RowText(0).substr(0, 10), "<[2J**o*c ");
}

}  // namespace
