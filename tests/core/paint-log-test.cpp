// The debug log's lines on the desktop: characters scroll up, the attributes stay, the
// new line is on the screen at once, and without a desktop nothing happens.
#include <cstdlib>

#include "kw-text/support/aux-util.h"
#include "paint-fixture.h"

namespace {

// Logging to the desktop ("+") for one test.
class LogToDesktop {
public:
    LogToDesktop()
    {
        AuxLogReset();
        setenv("KW-LOG", "+", 1);
    }
    ~LogToDesktop()
    {
        unsetenv("KW-LOG");
        AuxLogReset();
    }
};

}  // namespace

TEST_F(PaintTest, LogLinesScrollUpTheDesktopsCharactersAndShowAtOnce)
{
    LogToDesktop log;
    PS *pps = hwndDesktop->pps;
    for (int16_t y = 0; y < kPaintScreen.cy; ++y) {
        const char szRow[] = {'r', 'o', 'w', static_cast<char>('0' + y), '\0'};
        PsWriteText(pps, 0, y, szRow, -1, 0, PSO_CHARONLY);
    }
    PsFillCells(pps, 0, 5, kPaintScreen.cx, 0x1E00, PSO_ATTRONLY);
    WinInvalidateRect(hwndDesktop, nullptr, FALSE);
    Idle();
    const int cFrames = display.Frames();

    AuxLog("hello %d", 42);
    EXPECT_EQ(display.Frames(), cFrames + 1) << "shown without waiting for the queue";
    EXPECT_EQ(Screen(), (std::vector<std::string>{
                            "row1................",
                            "row2................",
                            "row3................",
                            "row4................",
                            "row5................",
                            "hello 42            ",
                        }));
    EXPECT_EQ(Attributes()[5], "1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E1E");
    EXPECT_EQ(Attributes()[4], "0707070707070707070707070707070707070707");
    EXPECT_FALSE(WinQueryWindowULong(hwndDesktop, QWL_STYLE) & WS_SYNCPAINT) << "the desktop's own style is kept";

    // A line longer than the screen is cut at its edge.
    AuxLog("%s", std::string(30, 'x').c_str());
    EXPECT_EQ(Screen()[5], std::string(20, 'x'));
    EXPECT_EQ(Screen()[4], "hello 42            ");

    // Without a desktop nothing is shown, and nothing breaks.
    WinDestroyWindow(hwndDesktop);
    const int cFramesAfter = display.Frames();
    AuxLog("no desktop");
    // Nor does a line too long for the row: the limit is the row's, and there is none.
    AuxLog("%s", std::string(600, 'x').c_str());
    EXPECT_EQ(display.Frames(), cFramesAfter);
}
