// The shell's screen mirror (what a shell wrote becomes cells and attributes), the
// cursor report found among typed keys, and a program on a pseudo-terminal: its output,
// its exit status, its size, and a program that cannot be run.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/device/shell/mirror-feeder.h"
#include "kw-text/device/shell/pty-session.h"
#include "kw-text/device/shell/terminal-shell.h"
#include "kw-text/device/shell/vterm-guard.h"
#include "kw-text/device/shell/vterm-mirror.h"
#include "tests/device/cell-image-text.h"

namespace {

TEST(ShellMirror, ColoursAndCharactersBecomeCodePageCells)
{
    VtermMirror mirror(20, 4);
    // Red on blue (ANSI order), bold default, reverse, a 256-colour and an RGB colour,
    // a box corner, and a character code page 437 does not have.
    mirror.Feed("\x1b[31;44mR\x1b[0m\x1b[1mB\x1b[0m\x1b[7mV\x1b[0m\x1b[38;5;196mX\x1b[38;2;0;0;255mY\x1b[0m"
                "\xe2\x94\x8c\xe2\x82\xac\r\nplain");
    const CellImage img = mirror.Image();
    ASSERT_EQ(img.cx, 20);
    ASSERT_EQ(img.cy, 4);
    EXPECT_EQ(RowText(img, 0), "RBVXY\u250c?");
    EXPECT_EQ(RowText(img, 1), "plain");
    struct AttrCase {
        int x;
        uint8_t bAttr;
        const char *pszWhat;
    };
    constexpr AttrCase kAttrs[] = {
        {0, 0x14, "red on blue, PC order"},
        {1, 0x0F, "bold brightens the default grey"},
        {2, 0x70, "reverse swaps grey on black"},
        {3, 0x04, "256-colour red, nearest of the VGA palette"},
        {4, 0x01, "RGB blue"},
        {5, 0x07, "default colours"},
    };
    for (const AttrCase &c : kAttrs)
        EXPECT_EQ(AttrAt(img, c.x, 0), c.bAttr) << c.pszWhat;
    EXPECT_EQ(img.xCursor, 5);
    EXPECT_EQ(img.yCursor, 1);
}

TEST(ShellMirror, ASeededScreenComesBackAndOutputContinuesAtTheReportedCursor)
{
    CellImage img;
    img.cx = 10;
    img.cy = 3;
    img.cells.assign(30, 0x0720);
    for (int x = 0; x < 5; ++x)
        img.cells[size_t(x)] = uint16_t(uint8_t("hello"[x]) | 0x1E00);  // yellow on blue
    img.cells[10] = 0x07C9;                                             // a double box corner
    VtermMirror mirror(10, 3);
    mirror.Seed(img);
    EXPECT_EQ(mirror.Image().cells, img.cells);

    mirror.MoveCursor(2, 2);
    mirror.Feed("ok");
    const CellImage imgAfter = mirror.Image();
    EXPECT_EQ(RowText(imgAfter, 0), "hello");
    EXPECT_EQ(RowText(imgAfter, 2), "  ok");
    EXPECT_EQ(AttrAt(imgAfter, 0, 0), 0x1E);
    // Output past the bottom scrolls the seeded rows away as the terminal did.
    mirror.Feed("\r\nnext");
    EXPECT_EQ(RowText(mirror.Image(), 0), "\u2554");
    EXPECT_EQ(RowText(mirror.Image(), 2), "next");
}

TEST(ShellMirror, ResizeKeepsTheTopLeftAndTheAlternateScreenGoesAway)
{
    VtermMirror mirror(10, 3);
    mirror.Feed("main");
    mirror.Feed("\x1b[?1049h\x1b[H\x1b[2Jfull");
    EXPECT_EQ(RowText(mirror.Image(), 0), "full");
    mirror.Feed("\x1b[?1049l");
    EXPECT_EQ(RowText(mirror.Image(), 0), "main");
    mirror.Resize(30, 6);
    const CellImage img = mirror.Image();
    EXPECT_EQ(img.cx, 30);
    EXPECT_EQ(img.cy, 6);
    EXPECT_EQ(img.cells.size(), 180u);
}

TEST(ShellMirror, ScrollRegionsInsertionsAndAShrinkMoveOnlyWhatTheyShould)
{
    VtermMirror mirror(10, 5);
    mirror.Feed("top\r\nA\r\nB\r\nC\r\nbottom");
    // Rows 2-4 (1-based) scroll alone; the top and bottom rows stay.
    mirror.Feed("\x1b[2;4r\x1b[4;1Hnew\r\nnewer\x1b[r");
    // Two blanks inserted into the top row push its text right; one character deleted.
    mirror.Feed("\x1b[1;1H\x1b[2@\x1b[1;9H\x1b[P");
    const CellImage img = mirror.Image();
    EXPECT_EQ(RowText(img, 0), "  top");
    EXPECT_EQ(RowText(img, 1), "B");  // "A" scrolled out of the region, "C" overwritten
    EXPECT_EQ(RowText(img, 2), "new");
    EXPECT_EQ(RowText(img, 3), "newer");
    EXPECT_EQ(RowText(img, 4), "bottom");

    // Losing rows below the cursor's row keeps that row in sight.
    mirror.Feed("\x1b[5;1H");
    mirror.Resize(10, 3);
    const CellImage imgSmall = mirror.Image();
    ASSERT_EQ(imgSmall.cy, 3);
    EXPECT_EQ(RowText(imgSmall, 2), "bottom");
    EXPECT_EQ(imgSmall.yCursor, 2);
}

// A resize resets the scroll margins, as terminals do, and keeps the cursor: a top margin
// left below a smaller screen's bottom must not be scrolled.
TEST(ShellMirror, AResizeResetsTheScrollMarginsAndKeepsTheCursor)
{
    VtermMirror mirror(10, 3);
    mirror.Feed("\x1b[3;r");
    mirror.Resize(10, 1);
    mirror.Feed("a\r\nb\r\nc");
    EXPECT_EQ(RowText(mirror.Image(), 0), "c");

    VtermMirror mirrorRegion(10, 4);
    mirrorRegion.Feed("\x1b[2;3r\x1b[3;5Hx");
    mirrorRegion.Resize(12, 4);
    mirrorRegion.Feed("y\r\n\r\n\r\nz");  // the whole screen scrolls now
    const CellImage img = mirrorRegion.Image();
    EXPECT_EQ(RowText(img, 0), "    xy");
    EXPECT_EQ(RowText(img, 3), "z");

    // A cursor saved further down than a smaller screen reaches comes back on its last row.
    VtermMirror mirrorSaved(10, 5);
    mirrorSaved.Feed("\x1b[5;8H\x1b"
                     "7");
    mirrorSaved.Resize(6, 2);
    mirrorSaved.Feed("\x1b"
                     "8x");
    EXPECT_EQ(RowText(mirrorSaved.Image(), 1), "     x");

    // A line feed inside an escape sequence split off by the resize comes after the reset.
    VtermMirror mirrorSplit(10, 5);
    mirrorSplit.Feed("\x1b[3;4r\x1b\n[2;");
    mirrorSplit.Resize(10, 1);
    mirrorSplit.Feed("Hok");
    EXPECT_EQ(RowText(mirrorSplit.Image(), 0), "ok");
}

// A character split across a resize that libvterm takes as combining at the left edge
// leaves its cursor off the screen; the image's cursor stays on it.
TEST(ShellMirror, TheCursorStaysOnTheImageAfterAStrayCombiningCharacter)
{
    VtermMirror mirror(24, 37);
    mirror.Feed("\xc2");
    mirror.Resize(54, 9);
    mirror.Feed("\x9f");
    const CellImage img = mirror.Image();
    EXPECT_EQ(img.cells.size(), 54u * 9u);
    EXPECT_EQ(img.xCursor, 0);
    EXPECT_EQ(img.yCursor, 0);
}

// The guard's pieces, written as the kind's letter and the bytes: B for bytes passed on,
// R for a repeat, A for the alignment test, C for a cursor restore, T for plain text.
std::string GuardPieces(const std::vector<std::string> &aszChunks)
{
    VtermGuard guard;
    std::string szOut;
    for (const std::string &sz : aszChunks) {
        for (const VtermGuard::Piece &piece : guard.Split(sz)) {
            constexpr char kKinds[] = {'B', 'R', 'A', 'C', 'T'};
            szOut += kKinds[int(piece.kind)];
            szOut += "<";
            szOut += piece.sz;
            szOut += ">";
        }
    }
    return szOut;
}

// Sixteen parameters in one control sequence are kept and what goes past them is dropped
// up to the final byte; a repeat is a piece of its own; a sequence split between chunks
// is held back whole; the escapes that end or cancel a sequence are followed.
TEST(VtermGuard, SplitsTheStreamIntoPiecesTheEmulatorSurvives)
{
    const std::string szSixteen = "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16";
    const std::string szLong = "\x1b[" + std::string(5000, '1') + "b";
    struct GuardCase {
        std::vector<std::string> aszChunks;
        std::string szPieces;
        const char *pszWhat;
    };
    const GuardCase kCases[] = {
        {{"\x1b[1;31;44mtext;;;"}, "B<\x1b[1;31;44mtext;;;>", "a short sequence and text pass"},
        {{szSixteen + "m"}, "B<" + szSixteen + "m>", "sixteen parameters pass"},
        {{szSixteen + ";17;18m"}, "B<" + szSixteen + "m>", "the seventeenth and later are dropped"},
        {{"\x1b[" + std::string(40, ':') + "J"}, "B<\x1b[" + std::string(15, ':') + "J>", "colons count too"},
        {{"\x1b[" + std::string(10, ';'), std::string(10, ';') + "Jx;;"},
         "B<\x1b[" + std::string(15, ';') + "Jx;;>",
         "a sequence split between chunks is held"},
        {{"\x1b[" + std::string(10, ';') + "\n" + std::string(10, ';') + "H"},
         "B<\x1b[" + std::string(10, ';') + "\n" + std::string(5, ';') + "H>",
         "a control byte inside keeps the count"},
        {{"\x1b[" + std::string(10, ';') + "\x1b[" + std::string(10, ';') + "H"},
         "B<\x1b[" + std::string(10, ';') + "\x1b[" + std::string(10, ';') + "H>",
         "an escape starts afresh"},
        {{"ab\x1b[3bc"}, "B<ab>R<\x1b[3b>B<c>", "a repeat"},
        {{"ab\x1b", "[", "3", "bc"}, "B<ab>R<\x1b[3b>B<c>", "a repeat in four chunks"},
        {{"a\x1b[5\x18"
          "b"},
         "B<a\x1b[5\x18"
         "b>",
         "CAN cancels: the b is text"},
        {{"x\x1b#8y"}, "B<x>A<\x1b#8>B<y>", "the alignment test"},
        {{"a\x1b"
          "8b\x1b(8"},
         "B<a>C<\x1b"
         "8>B<b\x1b(8>",
         "a cursor restore; a character set is not one"},
        {{"\x1b[?1049lx\x1b[4l"}, "C<\x1b[?1049l>B<x\x1b[4l>", "a private mode may restore the cursor"},
        {{"\x1b]0;t\x1b", "\\b"}, "B<\x1b]0;t>B<\x1b\\b>", "a string's terminator split off"},
        {{szLong},
         "B<" + szLong.substr(0, 4097) + "\x18>T<" + szLong.substr(4097) + ">",
         "a sequence that never ends is handed on cancelled"},
    };
    for (const GuardCase &c : kCases)
        EXPECT_EQ(GuardPieces(c.aszChunks), c.szPieces) << c.pszWhat;
}

// Plain text long enough becomes a piece of its own while the modes let it land
// plainly, and stays with the bytes around it while a mode, a character set, a region,
// a character under way or a state the guard cannot know stands in the way.
TEST(VtermGuard, PlainTextIsAPieceOfItsOwnWhileItLandsPlainly)
{
    const std::string szText = std::string(40, 'a') + "\r\n" + std::string(30, 'b');
    const std::string szT = "T<" + szText + ">";
    struct TextCase {
        std::string szIn;
        std::string szPieces;
        const char *pszWhat;
    };
    const TextCase kCases[] = {
        {szText, szT, "plain text"},
        {szText.substr(0, VtermGuard::kMinText - 1), "B<" + szText.substr(0, VtermGuard::kMinText - 1) + ">",
         "too short to be worth it"},
        {"\x1b[31m" + szText + "\x1b[m\t", "B<\x1b[31m>" + szT + "B<\x1b[m\t>", "colours do not matter"},
        {"\x1b[4h" + szText, "B<\x1b[4h" + szText + ">", "insert mode"},
        {"\x1b[4;20h\x1b[20;4l" + szText, "B<\x1b[4;20h\x1b[20;4l>" + szT, "insert and new-line modes off again"},
        {"\x1b[?7l" + szText, "C<\x1b[?7l>B<" + szText + ">", "no autowrap"},
        {"\x1b[?6h" + szText, "C<\x1b[?6h>B<" + szText + ">", "origin mode"},
        {"\x1b[2;5r" + szText, "B<\x1b[2;5r" + szText + ">", "a scroll region"},
        {"\x1b[2;5r\x1b[r" + szText, "B<\x1b[2;5r\x1b[r>" + szT, "the region reset"},
        {"\x1b(0" + szText, "B<\x1b(0" + szText + ">", "line drawing in G0"},
        {"\x1b(0\x1b(B" + szText, "B<\x1b(0\x1b(B>" + szT, "ASCII again"},
        {"\x0e" + szText, "B<\x0e" + szText + ">", "shifted out to a G1 not known"},
        {"\x1b)B\x0e" + szText, "B<\x1b)B\x0e>" + szT, "shifted out to ASCII"},
        {"\x1b[\x0em" + szText, "B<\x1b[\x0em" + szText + ">", "a shift inside a sequence"},
        {"\xc3\xa9\xe2\x94\x80" + szText, "B<\xc3\xa9\xe2\x94\x80>" + szT, "whole UTF-8 characters"},
        {"\xc3" + szText, "B<\xc3" + szText + ">", "a character cut short"},
        {"\x80\x1b"
         "c" +
             szText,
         "B<\x80\x1b"
         "c" +
             szText + ">",
         "malformed UTF-8, even after a reset"},
        {"\x1b[!p" + szText, "B<\x1b[!p" + szText + ">", "a soft reset"},
        {"\x1b[!p\x1b"
         "c" +
             szText,
         "B<\x1b[!p\x1b"
         "c>" +
             szT,
         "a full reset"},
        {"\x1b#6" + szText, "B<\x1b#6" + szText + ">", "a double-width line"},
        {"\x1b[?1049h\x1b[?1049l" + szText, "C<\x1b[?1049h>C<\x1b[?1049l>" + szT, "the alternate screen"},
        {"\x1b[?6h\x1b"
         "7\x1b[?6l\x1b"
         "8" +
             szText,
         "C<\x1b[?6h>B<\x1b"
         "7>C<\x1b[?6l>C<\x1b"
         "8>B<" +
             szText + ">",
         "a cursor restored after one saved in origin mode"},
    };
    for (const TextCase &c : kCases)
        EXPECT_EQ(GuardPieces({c.szIn}), c.szPieces) << c.pszWhat;
}

// A stream of what shells write, drawn at random from pieces that move the cursor,
// change modes, character sets and regions, and long runs of plain text, some exactly
// as wide as the screen.
std::string ShellStream(std::mt19937 &rng, int cx, int cy, size_t cbWanted)
{
    static const char *const kCommon[] = {"\t",
                                          "\b",
                                          "\a",
                                          "\v",
                                          "\f",
                                          "\r",
                                          "\n",
                                          "\r\n",
                                          "\xc3\xa9",
                                          "\xe4\xb8\xad",
                                          "\xcc\x81",
                                          "\x1b[31m",
                                          "\x1b[0m",
                                          "\x1b[1;44m",
                                          "\x1b[7m",
                                          "\x1b[H",
                                          "\x1b[2J",
                                          "\x1b[K",
                                          "\x1b[3;7H",
                                          "\x1b[99;99H",
                                          "\x1b[2;4r",
                                          "\x1b[r",
                                          "\x1b[4h",
                                          "\x1b[4l",
                                          "\x1b[20h",
                                          "\x1b[20l",
                                          "\x1b[?6h",
                                          "\x1b[?6l",
                                          "\x1b[?7l",
                                          "\x1b[?7h",
                                          "\x1b(0",
                                          "\x1b(B",
                                          "\x1b)0",
                                          "\x1b)B",
                                          "\x0e",
                                          "\x0f",
                                          "\x1bn",
                                          "\x1b*B",
                                          "\x1b"
                                          "7",
                                          "\x1b"
                                          "8",
                                          "\x1b[s",
                                          "\x1b[u",
                                          "\x1b[?1049h",
                                          "\x1b[?1049l",
                                          "\x1b[?1048h",
                                          "\x1b[?1048l",
                                          "\x1b[3b",
                                          "\x1b"
                                          "D",
                                          "\x1bM",
                                          "\x1b"
                                          "E",
                                          "\x1b[2L",
                                          "\x1b[M",
                                          "\x1b[3@",
                                          "\x1b[P",
                                          "\x1b]0;title\a",
                                          "\x1b[S",
                                          "\x1b[2T",
                                          "\x1bH",
                                          "\x1b[g",
                                          "\x1b[3g",
                                          "\x1b[?5h",
                                          "\x1b[?5l",
                                          "\x1b[4 q",
                                          "\x1b[1\"q",
                                          "\x1b[5X",
                                          "\x1b[3C",
                                          "\x1b[2D",
                                          "\x1b[A",
                                          "\x1b[10G",
                                          "\x1b"
                                          "c"};
    // What leaves the modes unknown until a full reset, and malformed UTF-8.
    static const char *const kRare[] = {"\x1b"
                                        "c",
                                        "\x1b"
                                        "c",
                                        "\x1b[?69h",
                                        "\x1b[?69l",
                                        "\x1b[2;6s",
                                        "\x1bN",
                                        "\x1b[!p",
                                        "\x1b#8",
                                        "\x1b#6",
                                        "\x1b[?3h",
                                        "\x1b[%m",
                                        "\x1b%G",
                                        "\xc3",
                                        "\xe2\x94",
                                        "\x80"};
    std::uniform_int_distribution<int> any(0, 99);
    std::string sz;
    while (sz.size() < cbWanted) {
        const int iPick = any(rng);
        if (iPick < 35) {
            // Words and spaces, of any length up to a few lines.
            const size_t cb = size_t(any(rng)) * 3 + 1;
            for (size_t i = 0; i < cb; ++i)
                sz += char(any(rng) < 15 ? ' ' : 'a' + any(rng) % 26);
        } else if (iPick < 45) {
            sz += std::string(size_t(cx), char('A' + any(rng) % 26)) + (any(rng) < 50 ? "\r\n" : "\n");
        } else if (iPick < 60) {
            // Line ends, and carriage returns alone, so that text lands on text.
            sz += any(rng) < 40 ? "\r\n" : any(rng) < 50 ? "\n" : "\r";
        } else if (iPick < 62) {
            sz += "\x1b[1;" + std::to_string(cy) + "r";
        } else if (iPick < 63) {
            sz += kRare[size_t(any(rng)) % std::size(kRare)];
        } else if (iPick < 68) {
            sz += "\x1b[4l\x1b[20l\x1b[?6l\x1b[?7h\x1b(B\x0f\x1b[r";  // every mode back as a shell leaves it
        } else {
            sz += kCommon[size_t(any(rng)) % std::size(kCommon)];
        }
    }
    return sz;
}

// The mirror puts plain text into its cells itself; the screen must be the one libvterm
// gives on the same bytes, after every piece, whatever came before: wraps at the last
// column, scrolls, modes and character sets switched on and off, resets, resizes.
TEST(ShellMirror, TextPutHereEndsWithTheScreenLibvtermGives)
{
    struct Size {
        uint16_t cx, cy;
    };
    constexpr Size kSizes[] = {{80, 25}, {13, 4}, {2, 3}, {1, 2}, {40, 1}};
    for (unsigned iSeed = 1; iSeed <= 40; ++iSeed) {
        std::mt19937 rng(iSeed);
        const Size size = kSizes[iSeed % std::size(kSizes)];
        VtermMirror mirrorOwn(size.cx, size.cy);
        VtermMirror mirrorVterm(size.cx, size.cy);
        mirrorVterm.PutOwnText(false);
        const std::string sz = ShellStream(rng, size.cx, size.cy, 30000);
        std::uniform_int_distribution<size_t> piece(1, 400);
        for (size_t i = 0, n = 0; i < sz.size(); ++n) {
            const size_t cb = piece(rng);
            mirrorOwn.Feed(std::string_view(sz).substr(i, cb));
            mirrorVterm.Feed(std::string_view(sz).substr(i, cb));
            i += cb;
            if (n % 50 == 49) {
                const auto cx = uint16_t(1 + piece(rng) % 90);
                const auto cy = uint16_t(1 + piece(rng) % 30);
                mirrorOwn.Resize(cx, cy);
                mirrorVterm.Resize(cx, cy);
            }
            const CellImage imgOwn = mirrorOwn.Image();
            const CellImage imgVterm = mirrorVterm.Image();
            ASSERT_EQ(imgOwn.cells, imgVterm.cells) << "seed " << iSeed << " at " << i;
            ASSERT_EQ(imgOwn.xCursor, imgVterm.xCursor) << "seed " << iSeed << " at " << i;
            ASSERT_EQ(imgOwn.yCursor, imgVterm.yCursor) << "seed " << iSeed << " at " << i;
        }
    }
}

// Each state that changes where text lands, set before text that wraps, overwrites
// text already there and scrolls: the screens must agree with libvterm's.
TEST(ShellMirror, TextPutHereAgreesWithLibvtermAfterEachMode)
{
    const std::string szWords = "the quick brown fox jumps over the lazy dog; ";
    const std::string szBody = szWords + szWords + "\r\n" + std::string(20, '=') + "\r" + szWords + szWords + "\n" +
                               szWords + "\r\n\r\n\r\n" + szWords + szWords + szWords + "\xcc\x81" + szWords + szWords +
                               "\x1b[2b" + "\r\n" + szWords + szWords;
    const char *const kPrefixes[] = {
        "",
        "\x1b[4h",
        "\x1b[20h",
        "\x1b[3;5r\x1b[4;1H",
        "\x1b[3;5r\x1b[?6h",
        "\x1b[?7l",
        "\x1b(0",
        "\x1b)0\x0e",
        "\x1b*0\x1bn",
        "\x1bN",
        "\x1b#6",
        "\x1b#3",
        "\x1b#8",
        "\x1b[!p",
        "\x1b[?69h\x1b[5;15s",
        "\x1b[?69h\x1b[5;15s\x1b[?69l",
        "\xc3",
        "\xe2\x94",
        "\x1b[?6h\x1b"
        "7\x1b[?6l\x1b"
        "8\x1b[3;5r\x1b[r",
        "\x1b(0\x1b"
        "7\x1b(B\x1b"
        "8",
        "\x1b[?3h",
        "\x1b%G",
        ("\x1b[4h\x1b"
         "c"),
        "\x1b[1;7r",
        "\x1b[0;0r",
        "\x1b[5;3r",
        "\x1b[24;1H\x1b[7m",
        "\x1b[1;30H",
    };
    for (const char *pszPrefix : kPrefixes) {
        VtermMirror mirrorOwn(30, 7);
        VtermMirror mirrorVterm(30, 7);
        mirrorVterm.PutOwnText(false);
        for (VtermMirror *pmirror : {&mirrorOwn, &mirrorVterm}) {
            pmirror->Feed(std::string(30, '#') + "\r\n" + std::string(31, '+'));
            pmirror->Feed(pszPrefix);
            pmirror->Feed(szBody);
        }
        const CellImage imgOwn = mirrorOwn.Image();
        const CellImage imgVterm = mirrorVterm.Image();
        EXPECT_EQ(imgOwn.cells, imgVterm.cells) << "after " << ::testing::PrintToString(std::string(pszPrefix));
        EXPECT_EQ(imgOwn.xCursor, imgVterm.xCursor) << ::testing::PrintToString(std::string(pszPrefix));
        EXPECT_EQ(imgOwn.yCursor, imgVterm.yCursor) << ::testing::PrintToString(std::string(pszPrefix));
    }
}

// A long output that scrolls the screen many times over, starting on each row of a
// screen full of text and at different columns, in one piece and in many: the rows the
// output leaves behind and the cursor agree with libvterm's.
TEST(ShellMirror, ALongOutputLeavesTheRowsLibvtermGives)
{
    // Lines narrower than the screen, the last one unfinished: the last rows hold
    // exactly the last lines. A few lines more than the screen has rows, or as many,
    // may not scroll away what was there.
    for (const int cLines : {400, 9, 7, 6}) {
        std::string szLines;
        for (int i = 0; i < cLines; ++i)
            szLines += "line " + std::to_string(i) + std::string(size_t(i % 7), 'x') + "\r\n";
        szLines.resize(szLines.size() - 2);
        for (const size_t cbPiece : {size_t(100000), size_t(1000), size_t(77)}) {
            for (int y = 0; y < 6; ++y) {
                VtermMirror mirrorOwn(20, 6);
                VtermMirror mirrorVterm(20, 6);
                mirrorVterm.PutOwnText(false);
                for (VtermMirror *pmirror : {&mirrorOwn, &mirrorVterm}) {
                    pmirror->Feed("\x1b[44m" + std::string(120, '#') + "\x1b[" + std::to_string(y + 1) + ";" +
                                  std::to_string(y * 3 + 1) + "H\x1b[0m");
                    for (size_t i = 0; i < szLines.size(); i += cbPiece)
                        pmirror->Feed(std::string_view(szLines).substr(i, cbPiece));
                }
                const CellImage imgOwn = mirrorOwn.Image();
                const CellImage imgVterm = mirrorVterm.Image();
                const std::string szWhere = std::to_string(cLines) + " lines from row " + std::to_string(y) +
                                            " in pieces of " + std::to_string(cbPiece);
                EXPECT_EQ(imgOwn.cells, imgVterm.cells) << szWhere;
                EXPECT_EQ(imgOwn.xCursor, imgVterm.xCursor) << szWhere;
                EXPECT_EQ(imgOwn.yCursor, imgVterm.yCursor) << szWhere;
                if (cLines == 400) {
                    EXPECT_EQ(RowText(imgOwn, 0), "line 394xx") << szWhere;
                    EXPECT_EQ(RowText(imgOwn, 5), "line 399") << szWhere;
                }
            }
        }
    }
}

// Malformed UTF-8 (a stray continuation byte, a character cut short by a control)
// leaves libvterm putting a replacement glyph where text follows later: after it, the
// mirror leaves plain text to libvterm too, and the screens agree.
TEST(ShellMirror, TextAfterMalformedUtf8GoesThroughLibvterm)
{
    VtermMirror mirrorOwn(81, 25);
    VtermMirror mirrorVterm(81, 25);
    mirrorVterm.PutOwnText(false);
    for (VtermMirror *pmirror : {&mirrorOwn, &mirrorVterm}) {
        pmirror->Feed(std::string("plain1Hx\x0d\x0ay\x1b[r\x1b[\xbf"
                                  "10\xcc"
                                  "8h\x1b[1aaaaaaaaaaaaaaaa1aaaajaaaaaaaaaaaaaaa",
                                  62));
        pmirror->Resize(41, 13);
        pmirror->Feed(std::string("aaaaaaaad:\x18\x1b;\x16"
                                  "11\x80\xee\x1f\x00\xc0`\x00\x00"
                                  "aaaaaaaaaaa:::::",
                                  40));
    }
    EXPECT_EQ(mirrorOwn.Image().cells, mirrorVterm.Image().cells);
}

// A repeat needs a character with a width before it: at the start, after a lone
// combining character and after the alignment test it is dropped (libvterm would step
// by zero columns for ever); after a character it repeats it.
TEST(ShellMirror, ARepeatOnlyRepeatsACharacterWithAWidth)
{
    VtermMirror mirror(10, 3);
    mirror.Feed("\x1b[3b\xcc\x88\x1b[3b");
    mirror.Feed("\r\nx\x1b[3b");
    const CellImage img = mirror.Image();
    EXPECT_EQ(RowText(img, 1), "xxxx");

    // An escape left unfinished before the dropped repeat does not turn the text after
    // it into a sequence.
    VtermMirror mirrorEscape(10, 2);
    mirrorEscape.Feed("\x1b%\xdf\x1b[b[b");
    EXPECT_EQ(RowText(mirrorEscape.Image(), 0), "[b");

    VtermMirror mirrorAligned(4, 2);
    mirrorAligned.Feed("\x1b#8\x1b[3b");
    EXPECT_EQ(RowText(mirrorAligned.Image(), 1), "EEEE");
}

// A program may print a control sequence with hundreds of parameters; the mirror
// survives it and goes on interpreting what follows.
TEST(ShellMirror, AControlSequenceWithHundredsOfParametersIsHarmless)
{
    VtermMirror mirror(10, 3);
    mirror.Feed("\x1b[1" + std::string(300, ';') + "J");
    mirror.Feed("\x1b[1" + std::string(150, ':'));
    mirror.Feed(std::string(150, ':') + "mok");
    EXPECT_EQ(RowText(mirror.Image(), 0), "ok");
}

TEST(CursorReport, FoundAmongTypedKeysAndTakenOut)
{
    struct ReportCase {
        const char *pszIn;
        bool fFound;
        int x, y;
        const char *pszLeft;
    };
    const ReportCase kCases[] = {
        {"\x1b[5;12R", true, 11, 4, ""},
        {"ab\x1b[1;1Rcd", true, 0, 0, "abcd"},
        {"\x1b[A\x1b[24;80R", true, 79, 23, "\x1b[A"},  // an arrow key before the report
        {"\x1b[5;12", false, 0, 0, "\x1b[5;12"},        // not complete yet
        {"\x1b[;5R", false, 0, 0, "\x1b[;5R"},
        {"\x1b[5R", false, 0, 0, "\x1b[5R"},
        {"\x1b[0;0R", false, 0, 0, "\x1b[0;0R"},
        {"x", false, 0, 0, "x"},
    };
    for (const ReportCase &c : kCases) {
        std::string sz = c.pszIn;
        const std::optional<CursorReport> report = TakeCursorReport(sz);
        ASSERT_EQ(report.has_value(), c.fFound) << c.pszIn;
        if (report) {
            EXPECT_EQ(report->x, c.x) << c.pszIn;
            EXPECT_EQ(report->y, c.y) << c.pszIn;
        }
        EXPECT_EQ(sz, c.pszLeft);
    }
}

// The program's output until it has ended (at most a few seconds).
std::string ReadAll(const PtySession &session)
{
    std::string sz;
    const int fd = session.MasterFd();
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool fEnded = false;
    while (std::chrono::steady_clock::now() < tEnd) {
        pollfd apfd[2] = {{fd, POLLIN, 0}, {session.EndFd(), POLLIN, 0}};
        const int iReady = poll(apfd, fEnded ? 1 : 2, fEnded ? 0 : 100);
        if (iReady <= 0 && fEnded)
            break;
        fEnded = fEnded || (apfd[1].revents & POLLIN);
        if (!(apfd[0].revents & POLLIN))
            continue;
        char ach[256];
        const ssize_t cb = read(fd, ach, sizeof ach);
        if (cb <= 0)
            break;
        sz.append(ach, size_t(cb));
    }
    return sz;
}

termios CookedSettings()
{
    termios tios{};
    tios.c_iflag = ICRNL;
    tios.c_oflag = OPOST | ONLCR;
    tios.c_cflag = CS8 | CREAD;
    tios.c_lflag = ISIG | ICANON | ECHO;
    cfsetspeed(&tios, B38400);
    return tios;
}

TEST(PtySession, TheProgramSeesItsSizeAndSettingsAndItsStatusComesBack)
{
    PtySession session;
    std::string szError;
    ASSERT_TRUE(session.Start("/bin/sh", {"sh", "-c", "stty size; stty -a | grep -o -- '-\\?icanon' | head -1; exit 3"},
                              CookedSettings(), ScreenSize{77, 21}, szError))
        << szError;
    const std::string szOut = ReadAll(session);
    EXPECT_NE(szOut.find("21 77\r\n"), std::string::npos) << szOut;  // ONLCR of the settings given
    EXPECT_NE(szOut.find("icanon"), std::string::npos) << szOut;
    EXPECT_EQ(szOut.find("-icanon"), std::string::npos) << szOut;
    const std::optional<int> status = session.Reap(true);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 3);
}

TEST(PtySession, ASizeChangeReachesTheRunningProgram)
{
    PtySession session;
    std::string szError;
    ASSERT_TRUE(session.Start("/bin/sh",
                              {"sh", "-c", "trap 'stty size; exit 0' WINCH; echo ready; while :; do sleep 0.05; done"},
                              CookedSettings(), ScreenSize{80, 25}, szError))
        << szError;
    std::string szOut;
    while (szOut.find("ready") == std::string::npos) {
        pollfd pfd{session.MasterFd(), POLLIN, 0};
        ASSERT_GT(poll(&pfd, 1, 5000), 0) << szOut;
        char ach[64];
        const ssize_t cb = read(session.MasterFd(), ach, sizeof ach);
        ASSERT_GT(cb, 0);
        szOut.append(ach, size_t(cb));
    }
    session.Resize(ScreenSize{100, 40});
    EXPECT_NE(ReadAll(session).find("40 100"), std::string::npos);
    EXPECT_TRUE(session.Reap(true).has_value());
}

TEST(PtySession, AProgramThatCannotRunGivesTheSystemsReason)
{
    const std::string szNotExecutable = ::testing::TempDir() + "orx-not-executable";
    std::ofstream(szNotExecutable) << "#!/bin/sh\n";
    chmod(szNotExecutable.c_str(), 0644);
    struct BadCase {
        std::string szProgram;
        const char *pszReason;
    };
    const BadCase kCases[] = {
        {"/nonexistent/orx-shell", "No such file or directory"},
        {szNotExecutable, "Permission denied"},
    };
    for (const BadCase &c : kCases) {
        PtySession session;
        std::string szError;
        EXPECT_FALSE(session.Start(c.szProgram, {}, CookedSettings(), ScreenSize{}, szError)) << c.szProgram;
        EXPECT_EQ(szError, c.pszReason) << c.szProgram;
        EXPECT_EQ(session.MasterFd(), -1);
    }
    unlink(szNotExecutable.c_str());
}

TEST(PtySession, AHangupEndsAnInteractiveShell)
{
    PtySession session;
    std::string szError;
    ASSERT_TRUE(session.Start("/bin/sh", {"sh", "-i"}, CookedSettings(), ScreenSize{}, szError)) << szError;
    session.Hangup();
    const std::optional<int> status = session.Reap(true);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) || WIFEXITED(*status));
}

// Keys typed ahead of the shell, as the bytes a terminal would have sent for them.
TEST(ShellTypeAhead, KeysBecomeTheBytesATerminalSends)
{
    const auto key = [](uint16_t fs, uint16_t ch, uint16_t vk = 0, uint8_t cRepeat = 1) {
        QMSG qmsg;
        qmsg.msg = kInpMsgChar;
        qmsg.mp1 = CharMsgMp1(fs, cRepeat, 0);
        qmsg.mp2 = CharMsgMp2(ch, vk);
        return qmsg;
    };
    struct Case {
        const char *pszWhat;
        QMSG qmsg;
        std::string szBytes;
    };
    const Case aCases[] = {
        {"a letter", key(KC_CHAR, 'a'), "a"},
        {"held three times", key(KC_CHAR, 'x', 0, 3), "xxx"},
        {"its release", key(KC_CHAR | KC_KEYUP, 'a'), ""},
        {"Enter", key(KC_CHAR | KC_VIRTUALKEY, '\r', VK_NEWLINE), "\r"},
        {"Backspace", key(KC_CHAR | KC_VIRTUALKEY, 8, VK_BACKSPACE), "\x7f"},
        {"Ctrl+C", key(KC_CHAR | KC_CTRL, 'c'), "\x03"},
        {"Alt+b", key(KC_CHAR | KC_ALT, 'b'),
         "\x1b"
         "b"},
        {"Up", key(KC_VIRTUALKEY, 0, VK_UP), "\x1b[A"},
        {"Delete", key(KC_VIRTUALKEY, 0, VK_DELETE), "\x1b[3~"},
        {"F5, which has no common form", key(KC_VIRTUALKEY, 0, VK_F5), ""},
        {"a code page letter", key(KC_CHAR, 0x81), "\u00fc"},
    };
    for (const Case &c : aCases)
        EXPECT_EQ(KeysAsTerminalInput(std::span<const QMSG>(&c.qmsg, 1)), c.szBytes) << c.pszWhat;
}

}  // namespace

// The mirror fed from its own thread ends with the very screen that feeding it in
// place gives: the same bytes in the same order, sequences split between pieces, a
// resize among them, and more than the feeder lets it fall behind.
TEST(MirrorFeeder, TheThreadedMirrorEndsWithTheScreenFedInPlace)
{
    std::string szBefore;
    std::string szAfter;
    for (unsigned i = 0; szBefore.size() < MirrorFeeder::kMaxBehind + 100000; ++i) {
        szBefore += "\x1b[3" + std::to_string(i % 8) + ";1mline " + std::to_string(i) + " \x1b[0m\xd0\x96\r\n";
        if (i % 5000 == 0)
            szBefore += "\x1b[?1049h\x1b[Halt\x1b[?1049l\x1b[5;3r\x1b]0;title\x07\x1b[r";
    }
    for (unsigned i = 0; i < 200; ++i)
        szAfter += "\x1b[" + std::to_string(i % 7 + 1) + ";" + std::to_string(i % 30 + 1) + "H\x1b[4" +
                   std::to_string(i % 8) + "mafter " + std::to_string(i);
    VtermMirror direct(40, 12);
    direct.Feed(szBefore);
    direct.Resize(33, 9);
    direct.Feed(szAfter);

    VtermMirror threaded(40, 12);
    {
        MirrorFeeder feeder(threaded);
        // Pieces of odd sizes, so escapes and UTF-8 are cut in the middle.
        for (size_t i = 0, cb = 1; i < szBefore.size(); i += cb, cb = cb % 4093 + 7)
            feeder.Feed(std::string_view(szBefore).substr(i, cb));
        feeder.Resize(33, 9);
        for (size_t i = 0; i < szAfter.size(); i += 3)
            feeder.Feed(std::string_view(szAfter).substr(i, 3));
        feeder.Finish();
    }
    const CellImage imgDirect = direct.Image();
    const CellImage imgThreaded = threaded.Image();
    ASSERT_EQ(imgThreaded.cx, 33);
    ASSERT_EQ(imgThreaded.cy, 9);
    EXPECT_EQ(imgThreaded.cells, imgDirect.cells);
    EXPECT_EQ(imgThreaded.xCursor, imgDirect.xCursor);
    EXPECT_EQ(imgThreaded.yCursor, imgDirect.yCursor);
    EXPECT_NE(RowText(imgThreaded, 0), "");
}
