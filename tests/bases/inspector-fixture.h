// What the inspector tests share: the document windows' work area and scratch folder,
// bases written into it by the test-base builder, and stand-ins for the message view,
// dump and index windows that keep what the inspector tells them. Error boxes are
// closed as they open and their texts kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bases/inspector/inspector.h"
#include "kw-text/device/headless/headless-display.h"
#include "kw-text/device/headless/headless-input.h"
#include "kw-text/kw-text.h"
#include "tests/bases/builder/base-builder.h"
#include "tests/tools/document-fixture.h"

// What the stand-in children were told, and the index lines they hold.
struct ChildLog {
    int64_t lTextOff = -1, lTextLen = -1;  // the last WM_VIEWTEXTRANGE
    int64_t lDumpOff = -1, lDumpLen = -1;  // the last WM_DUMPRANGE
    int64_t cIndexRecords = -1, cbIndex = -1;
    struct Line {
        std::string szText;
        uint16_t fs;
        uint32_t ulHandle;
    };
    std::vector<Line> aLines;
    int64_t iSelected = -1;
    int cIndexFills = 0;  // TM_DELETEALL sent: the index was read again
};
ChildLog &Children();

class InspectorTest : public DocumentWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the base's files into the scratch folder; the path of its .SQD.
    std::string Write(const BuiltBase &base, const std::string &szSqd = "ECHO.SQD");
    std::string Path(const std::string &szName) const { return DocumentWindowTest::Path(szName.c_str()); }
    // An inspector on the .SQD, with the stand-in children opened when asked.
    HWND OpenSquish(const std::string &szPath, bool fChildren = false);
    // An inspector on the JAM base the path names.
    HWND OpenJam(const std::string &szPath, bool fChildren = false);
    void Command(HWND hwndDlg, uint16_t id, uint16_t usSource = 2);
    static void Idle();

    // "text" of a value control, with a trailing "*" when it is marked; "-" when it is
    // disabled and empty.
    static std::string Field(HWND hwndDlg, uint16_t id);
    static bool Marked(HWND hwndDlg, uint16_t id);
    static bool Enabled(HWND hwndDlg, uint16_t id);
    // The marked ids among those given.
    static std::vector<uint16_t> MarkedIds(HWND hwndDlg, uint16_t idFirst, uint16_t idLast);
    // The lines of a list box control, in order.
    static std::vector<std::string> ListLines(HWND hwndDlg, uint16_t id);
    // The view's text as it holds it.
    static std::string ViewText(HWND hwndDlg);
    // The dump's marks.
    static std::vector<std::pair<int64_t, int64_t>> DumpMarks(HWND hwndDlg);
    // The screen's row as text.
    std::string ScreenRow(int y);

public:
    static std::vector<std::string> aBoxTexts;     // every error box's text, in order
    static std::vector<std::string> aBoxCaptions;  // and its caption

protected:
    HeadlessInput input_;
    int Beeps() const { return input_.Alarms(); }
};
