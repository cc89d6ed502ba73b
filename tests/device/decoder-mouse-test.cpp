// Mouse reports: pointer cells, the button events, lost releases, double clicks by
// the toolkit's own timing and distance, swapped buttons, the wheel.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "decoder-fixture.h"

using namespace decoder_test;

namespace {

using Strings = std::vector<std::string>;

// Feeds each report at its own time and returns every record made.
struct TimedInput {
    uint32_t time;
    std::string_view sv;
};

Strings DecodeTimed(std::initializer_list<TimedInput> inputs, const DecoderSettings &settings = {})
{
    InputDecoder decoder(settings);
    for (const TimedInput &input : inputs)
        decoder.Feed(input.sv, input.time);
    return Describe(decoder.Records());
}

// A click (press and release) of the left button at a 1-based cell.
std::string LeftClick(int x, int y)
{
    return "\033[<0;" + std::to_string(x) + ";" + std::to_string(y) + "M\033[<0;" + std::to_string(x) + ";" +
           std::to_string(y) + "m";
}

TEST(DecoderMouse, ButtonsGiveTheirEventsAtZeroBasedCells)
{
    EXPECT_EQ(Describe(Decode("\033[<0;10;5M\033[<0;10;5m")), (Strings{"mouse down b1 (9,4)", "mouse up b1 (9,4)"}));
    EXPECT_EQ(Describe(Decode("\033[<2;1;1M\033[<2;1;1m")), (Strings{"mouse down b2 (0,0)", "mouse up b2 (0,0)"}));
    EXPECT_EQ(Describe(Decode("\033[<1;3;3M\033[<1;3;3m")), (Strings{"mouse down b3 (2,2)", "mouse up b3 (2,2)"}));
    // Modifiers held with the click are reported with it.
    EXPECT_EQ(Describe(Decode("\033[<20;1;1M")), (Strings{"mouse down b1 (0,0) shift|ctrl"}));
    // The X10 encoding (the Linux console's, while mouse reports are on): release says
    // no button.
    DecoderSettings x10;
    x10.fMouseReports = true;
    EXPECT_EQ(Describe(Decode("\033[M !!\033[M#!!", x10)), (Strings{"mouse down b1 (0,0)", "mouse up b1 (0,0)"}));
}

TEST(DecoderMouse, SwappedButtonsExchangeLeftAndRight)
{
    DecoderSettings settings;
    settings.fSwapButtons = true;
    EXPECT_EQ(Describe(Decode("\033[<2;1;1M\033[<2;1;1m\033[<0;2;1M", settings)),
              (Strings{"mouse down b1 (0,0)", "mouse up b1 (0,0)", "mouse down b2 (1,0)"}));
}

TEST(DecoderMouse, ThreeQuickClicksGiveDownDoubleClickDown)
{
    const std::string click = LeftClick(5, 5);
    EXPECT_EQ(DecodeTimed({{1000, click}, {1100, click}, {1200, click}}),
              (Strings{"mouse down b1 (4,4)", "mouse up b1 (4,4)", "mouse dblclk b1 (4,4)", "mouse up b1 (4,4)",
                       "mouse down b1 (4,4)", "mouse up b1 (4,4)"}));
}

TEST(DecoderMouse, DoubleClickNeedsTheTimeAndTheCell)
{
    // 385 ms apart is still a double click; 386 is not.
    EXPECT_EQ(DecodeTimed({{1000, LeftClick(5, 5)}, {1385, LeftClick(5, 5)}})[2], "mouse dblclk b1 (4,4)");
    EXPECT_EQ(DecodeTimed({{1000, LeftClick(5, 5)}, {1386, LeftClick(5, 5)}})[2], "mouse down b1 (4,4)");
    // The default distance is 0: the next cell is a new click.
    EXPECT_EQ(DecodeTimed({{1000, LeftClick(5, 5)}, {1100, LeftClick(6, 5)}})[2], "mouse down b1 (5,4)");
    DecoderSettings settings;
    settings.cxDoubleClick = 1;
    EXPECT_EQ(DecodeTimed({{1000, LeftClick(5, 5)}, {1100, LeftClick(6, 5)}}, settings)[2], "mouse dblclk b1 (5,4)");
    // Another button in between does not make the right button's click a double one.
    EXPECT_EQ(DecodeTimed({{1000, "\033[<2;1;1M\033[<2;1;1m"}, {1100, "\033[<0;1;1M\033[<0;1;1m"}})[2],
              "mouse down b1 (0,0)");
}

TEST(DecoderMouse, LostReleasesAreRepaired)
{
    // A second press of a held button: its release comes first.
    EXPECT_EQ(DecodeTimed({{1000, "\033[<0;1;1M"}, {3000, "\033[<0;1;1M"}}),
              (Strings{"mouse down b1 (0,0)", "mouse up b1 (0,0)", "mouse down b1 (0,0)"}));
    // A press of another button while one is held is a chord: the held one stays down
    // until its own release.
    EXPECT_EQ(Describe(Decode("\033[<0;1;1M\033[<2;4;1M\033[<2;4;1m\033[<0;4;1m")),
              (Strings{"mouse down b1 (0,0)", "mouse down b2 (3,0)", "mouse up b2 (3,0)", "mouse up b1 (3,0)"}));
    // Motion with no button held (any-motion mode) ends a held button.
    EXPECT_EQ(Describe(Decode("\033[<0;1;1M\033[<35;7;8M")),
              (Strings{"mouse down b1 (0,0)", "mouse up b1 (6,7)", "mouse move b0 (6,7)"}));
    // A release of a button that is not down has nothing to report.
    EXPECT_TRUE(Describe(Decode("\033[<0;1;1m")).empty());
}

TEST(DecoderMouse, MotionAndWheelAreNotButtonEvents)
{
    InputDecoder decoder;
    decoder.Feed("\033[<0;1;1M\033[<32;20;10M", kStart);
    EXPECT_EQ(Describe(decoder.Records()), (Strings{"mouse down b1 (0,0)", "mouse move b0 (19,9)"}));
    EXPECT_EQ(decoder.QueryPointer(), (POINTL{19, 9}));
    EXPECT_EQ(decoder.QueryKeyState(VK_BUTTON1), 0x8000);
    EXPECT_EQ(decoder.QueryKeyState(VK_BUTTON2), 0);

    // Wheel notches never go "up" and do not disturb the held button.
    EXPECT_EQ(Describe(Decode("\033[<64;5;5M\033[<65;5;5M\033[<66;5;5M\033[<64;5;5m")),
              (Strings{"mouse wheel-up b0 (4,4)", "mouse wheel-down b0 (4,4)", "mouse wheel-left b0 (4,4)"}));
    // rxvt-unicode tags the movement after a notch with the wheel's code and the motion
    // bit: the pointer moves, the wheel turns no further.
    EXPECT_EQ(Describe(Decode("\033[<65;5;5M\033[<97;6;5M\033[<96;7;5M")),
              (Strings{"mouse wheel-down b0 (4,4)", "mouse move b0 (5,4)", "mouse move b0 (6,4)"}));
}

TEST(DecoderMouse, BadReportsAreDropped)
{
    // Too few parameters, extra buttons 8-11, an intermediate byte: nothing, and the
    // key after them decodes as itself.
    const std::vector<InputRecord> records = Decode("\033[<0;1M\033[<128;1;1M\033[<0;1;1$Mq");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].usChar, 'q');
}

}  // namespace
