// The header of the scripts' names: every define in the order written, 16 bits where
// the value fits, a toolkit name used without being defined again, and the same header
// from the same scripts.
#include <gtest/gtest.h>

#include <string>

#include "res/rc/rc-header.h"
#include "res/rc/rc-parser.h"
#include "tests/res/rc-fixture.h"

namespace {

std::string Header(const std::string &szScript)
{
    const RcSource src{"test.rcs", szScript};
    RcScript script;
    RcDiagnostic diag;
    EXPECT_TRUE(ParseResourceScript({&src, 1}, script, diag)) << diag.Text();
    return EncodeDefinesHeader(script, "test.rcs");
}

TEST(RcHeader, EveryDefineBecomesAConstantInTheOrderWritten)
{
    const std::string szHeader = Header("define IDM_COPY 203\n"
                                        "define IDD_LIST 0x8100\n"
                                        "define STYLE_WIDE WS_VISIBLE | 0x10000\n"
                                        "define IDM_PASTE IDM_COPY + 1\n"
                                        "menu IDM_COPY { item IDM_PASTE \"~Paste\" }\n");
    const std::string szBody = "inline constexpr uint16_t IDM_COPY = 203;\n"
                               "inline constexpr uint16_t IDD_LIST = 33024;\n"
                               "inline constexpr uint32_t STYLE_WIDE = " +
                               std::to_string(0x10000 | 0x80000000u) +
                               ";\n"
                               "inline constexpr uint16_t IDM_PASTE = 204;\n";
    ASSERT_GE(szHeader.size(), szBody.size());
    EXPECT_EQ(szHeader.substr(szHeader.size() - szBody.size()), szBody);
    EXPECT_NE(szHeader.find("#pragma once"), std::string::npos);
    EXPECT_NE(szHeader.find("(test.rcs)"), std::string::npos);
    EXPECT_EQ(Header("string 0 \"no names\"").find("inline"), std::string::npos);
}

// The file dialog's ids and the control styles are the toolkit's: a script uses them
// and cannot give them a second value.
TEST(RcHeader, TheToolkitsNamesAreNotDefinedAgain)
{
    EXPECT_EQ(CompileError("define IDD_FILEDLG 1"),
              "test.rcs:1: 'IDD_FILEDLG' is predefined and cannot be defined again");
    EXPECT_EQ(CompileError("define BS_DEFAULT 1"),
              "test.rcs:1: 'BS_DEFAULT' is predefined and cannot be defined again");
    EXPECT_EQ(CompileError("dialog IDD_FILEDLG class \"#FWIN\" {\n"
                           "    control DID_FILEDLG_NAME class \"#EFLD\" style ES_AUTOSCROLL | WS_TABSTOP\n"
                           "    control DID_OK class \"#BTTN\" style BS_DEFAULT | BS_BRACKETS\n"
                           "}"),
              "");
}

}  // namespace
