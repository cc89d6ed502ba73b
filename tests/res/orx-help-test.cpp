// ORX's help as the build made it: every window and dialog of the resource scripts and
// every item of the pull-down menus leads through a help table to a topic of orx.hlp,
// and every topic of the file can be read and laid out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "kw-text/controls/help-layout.h"
#include "kw-text/core/resources/resource.h"
#include "res/rc/rc-parser.h"
#include "tests/res/built-resources.h"
#include "tests/res/help-fixture.h"
#include <algorithm>

namespace {

constexpr uint16_t kDesktopAccel = 1;  // the desktop's frame has window id 0
constexpr uint16_t kWindowTable = 1;

class OrxHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(BuiltHelpFile().empty()) << "ORX_BINARY is not set (run the tests through ctest)";
        std::vector<std::filesystem::path> paths;
        for (const auto &entry : std::filesystem::directory_iterator(ORX_RES_DIR))
            if (entry.path().extension() == ".rcs")
                paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::vector<RcSource> sources;
        for (const auto &path : paths) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            sources.push_back({path.filename().string(), ss.str()});
        }
        RcDiagnostic diag;
        ASSERT_TRUE(ParseResourceScript(sources, script_, diag)) << diag.Text();
        HelpError err = HelpError::None;
        pfile_ = HelpFile::Open(BuiltHelpFile(), err);
        ASSERT_TRUE(pfile_) << BuiltHelpFile() << ": " << HelpErrorText(err);
    }

    const RcHelpTable *Table(uint16_t id) const
    {
        for (const RcHelpTable &table : script_.aHelpTables)
            if (table.id == id)
                return &table;
        return nullptr;
    }

    // The topic the entry's context string leads to, or a failure naming what is missing.
    ::testing::AssertionResult HasTopic(uint16_t idTable, uint16_t idEntry)
    {
        const RcHelpTable *ptable = Table(idTable);
        if (!ptable)
            return ::testing::AssertionFailure() << "no help table " << idTable;
        for (const HELPTABLEENTRY &entry : ptable->aEntries) {
            if (entry.idHelp != idEntry)
                continue;
            uint16_t iTopic = 0;
            if (pfile_->FindContext(entry.szContext, iTopic) != HelpFile::Lookup::Found)
                return ::testing::AssertionFailure() << "orx.hlp has no context \"" << entry.szContext << "\"";
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "help table " << idTable << " has no entry " << idEntry;
    }

    RcScript script_;
    std::unique_ptr<HelpFile> pfile_;
};

TEST_F(OrxHelp, EveryWindowAndDialogHasATopic)
{
    // Each document frame has an accelerator table of its own id; the dialogs have
    // their templates' ids.
    for (const RcAccelTable &table : script_.aAccelTables) {
        SCOPED_TRACE("accelerator table " + std::to_string(table.id));
        EXPECT_TRUE(HasTopic(kWindowTable, table.id == kDesktopAccel ? 0 : table.id));
    }
    for (const RcDialog &dlg : script_.aDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(dlg.root.id));
        EXPECT_TRUE(HasTopic(kWindowTable, dlg.root.id));
    }
}

TEST_F(OrxHelp, EveryPullDownItemHasATopic)
{
    for (const RcMenu &menu : script_.aMenus) {
        for (const RcMenuItem &sub : menu.aItems) {
            if (!(sub.afStyle & MIS_SUBMENU))
                continue;
            for (const RcMenuItem &item : sub.aSubItems) {
                if (item.afStyle & MIS_SEPARATOR)
                    continue;
                SCOPED_TRACE("menu " + std::to_string(sub.id) + " item " + std::to_string(item.id));
                EXPECT_TRUE(HasTopic(sub.id, item.id));
            }
        }
    }
}

TEST_F(OrxHelp, EveryTopicReadsAndLaysOut)
{
    ASSERT_GT(pfile_->TopicCount(), 10);
    for (unsigned i = 0; i < pfile_->TopicCount(); ++i) {
        std::vector<uint8_t> abBody;
        ASSERT_EQ(pfile_->ReadTopic(i, abBody), HelpError::None) << "topic " << i;
        EXPECT_FALSE(HelpBodyTitle(abBody).empty()) << "topic " << i;
        EXPECT_EQ(pfile_->TopicTitle(i), HelpBodyTitle(abBody));
        EXPECT_FALSE(HelpLayOut(abBody, 60).lines.empty()) << "topic " << i;
    }
}

}  // namespace
