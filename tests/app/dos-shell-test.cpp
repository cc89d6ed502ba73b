// Which program the DOS shell runs.
#include <gtest/gtest.h>

#include "app/dos-shell.h"

namespace {

TEST(DosShell, ComspecThenShellThenBinSh)
{
    struct ShellCase {
        const char *pszComSpec;
        const char *pszShell;
        const char *pszChosen;
    };
    constexpr ShellCase kCases[] = {
        {"/bin/dash", "/bin/bash", "/bin/dash"},
        {nullptr, "/bin/bash", "/bin/bash"},
        {"", "/bin/bash", "/bin/bash"},  // an empty COMSPEC names nothing
        {nullptr, "", "/bin/sh"},
        {nullptr, nullptr, "/bin/sh"},
        {"/no/such/shell", "/bin/bash", "/no/such/shell"},  // not checked here: running it reports
    };
    for (const ShellCase &c : kCases)
        EXPECT_EQ(ChooseShell(c.pszComSpec, c.pszShell), c.pszChosen)
            << (c.pszComSpec ? c.pszComSpec : "(null)") << " / " << (c.pszShell ? c.pszShell : "(null)");
}

}  // namespace
