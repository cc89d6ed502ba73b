// ORX as a user gets it: `cmake --install` into a prefix, the program run from another
// folder, from a moved copy of the prefix and through a link; the Debian package's
// files and dependencies, and the program run from the package unpacked into a
// scratch root; and the manual page, which must render without a warning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/banner.h"
#include "tests/app/run-program.h"
#include "tests/app/tmux-session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char *kNoResources = "Can't load resource information";

// A folder of its own for each test, removed with everything in it.
class Scratch {
public:
    Scratch()
    {
        char szTemplate[] = "/tmp/orx-install-XXXXXX";
        if (mkdtemp(szTemplate))
            path_ = szTemplate;
    }
    ~Scratch()
    {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    const fs::path &Path() const { return path_; }

private:
    fs::path path_;
};

// The files (not folders) below root, as paths relative to it.
std::set<std::string> FilesBelow(const fs::path &root)
{
    std::set<std::string> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// What an installed tree holds below its prefix.
std::set<std::string> InstalledFiles(const std::string &szPrefix)
{
    std::set<std::string> files = {szPrefix + "bin/orx", szPrefix + "share/orx/orx.RES",
                                   szPrefix + "share/man/man1/" + ORX_MAN_PAGE_NAME};
    if (ORX_HAS_HELP_FILE)
        files.insert(szPrefix + "share/orx/orx.hlp");
    return files;
}

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

::testing::AssertionResult Install(const fs::path &prefix)
{
    const ProgramRun run = RunProgram(ORX_CMAKE, {"--install", ORX_BUILD_DIR, "--prefix", prefix.string()});
    if (run.iExitCode == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cmake --install failed (" << run.iExitCode << "):\n"
                                         << run.szOut << run.szErr;
}

// A path as one word of a shell command (the scratch paths hold no quote).
std::string Quoted(const fs::path &path) { return "'" + path.string() + "'"; }

// The program, started in a terminal from the folder by the shell command szRun, comes
// up as itself (its menu bar and the Open File dialog, or the inspector of the base
// named, are read from the resource file), shows its help and ends with Alt+X.
void ExpectStartsAndEnds(const std::string &szRun, const fs::path &dir, const std::string &szBase = {},
                         const std::string &szShows = {})
{
    SCOPED_TRACE(szRun + " from " + dir.string());
    TmuxSession tmux("cd " + Quoted(dir) + " && " + szRun + (szBase.empty() ? std::string() : " " + Quoted(szBase)));
    ASSERT_TRUE(tmux.Started());
    if (szBase.empty()) {
        ASSERT_TRUE(CloseOpenFileDialog(tmux));
        // The help file is found where the resource file is.
        if (ORX_HAS_HELP_FILE) {
            tmux.SendKeys({"F1"});
            EXPECT_TRUE(tmux.ScreenShows("The desktop in ORX Help"));
        }
    } else {
        ASSERT_TRUE(tmux.ScreenShows(szShows));
    }
    EXPECT_NE(tmux.Row(0).find(" File "), std::string::npos) << tmux.FramedScreen();
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 0) << tmux.FramedScreen();
}

TEST(InstallE2e, PrefixHoldsTheProgramItsFilesAndTheManualPage)
{
    Scratch scratch;
    const fs::path prefix = scratch.Path() / "prefix";
    ASSERT_TRUE(Install(prefix));
    EXPECT_EQ(FilesBelow(prefix), InstalledFiles(""));
    EXPECT_NE(fs::status(prefix / "bin/orx").permissions() & fs::perms::others_exec, fs::perms::none);
    // The resource file is the one the build made, under the name the program looks for.
    const fs::path built = fs::path(OrxBinary()).parent_path() / "orx.RES";
    EXPECT_EQ(ReadFile(prefix / "share/orx/orx.RES"), ReadFile(built));
}

TEST(InstallE2e, InstalledProgramFindsItsFilesFromAnywhereMovedOrLinked)
{
    Scratch scratch;
    const fs::path prefix = scratch.Path() / "prefix";
    ASSERT_TRUE(Install(prefix));
    ExpectStartsAndEnds(Quoted(prefix / "bin/orx"), "/");

    // The whole tree moved elsewhere, and a link to its program in a folder of its own.
    const fs::path moved = scratch.Path() / "elsewhere/usr";
    fs::create_directories(moved.parent_path());
    fs::rename(prefix, moved);
    ExpectStartsAndEnds(Quoted(moved / "bin/orx"), scratch.Path());
    fs::create_directories(scratch.Path() / "links");
    fs::create_symlink(moved / "bin/orx", scratch.Path() / "links/orx");
    // Found through PATH, as a user runs it: its own path is the link's target.
    ExpectStartsAndEnds("PATH=" + Quoted(scratch.Path() / "links") + ":\"$PATH\" orx", "/");

    // The program without its tree cannot start, and says why.
    fs::create_directories(scratch.Path() / "alone");
    fs::copy_file(moved / "bin/orx", scratch.Path() / "alone/orx");
    TmuxSession tmux("cd / && '" + (scratch.Path() / "alone/orx").string() + "'");
    ASSERT_TRUE(tmux.Started());
    EXPECT_TRUE(tmux.ScreenShows(kNoResources));
    ASSERT_TRUE(tmux.WaitForExit()) << tmux.FramedScreen();
    EXPECT_EQ(tmux.ExitStatus(), 255);
}

TEST(PackageE2e, DebianPackageHoldsTheTreeAndRunsUnpacked)
{
    if (std::string(ORX_DPKG_DEB).empty() || std::string(ORX_DPKG).empty())
        GTEST_SKIP() << "dpkg-deb and dpkg are needed to read the package";
    Scratch scratch;
    const fs::path out = scratch.Path() / "package";
    const ProgramRun cpack = RunProgram(
        ORX_CPACK, {"-G", "DEB", "--config", std::string(ORX_BUILD_DIR) + "/CPackConfig.cmake", "-B", out.string()});
    ASSERT_EQ(cpack.iExitCode, 0) << cpack.szOut << cpack.szErr;
    fs::path deb;
    for (const fs::directory_entry &entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".deb")
            deb = entry.path();
    ASSERT_FALSE(deb.empty()) << cpack.szOut;

    // The files, below /usr: every line of the listing that is not a folder.
    const ProgramRun list = RunProgram(ORX_DPKG_DEB, {"-c", deb.string()});
    ASSERT_EQ(list.iExitCode, 0) << list.szErr;
    std::set<std::string> files;
    std::istringstream lines(list.szOut);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != 'd')
            files.insert(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(files, InstalledFiles("./usr/"));

    const ProgramRun depends = RunProgram(ORX_DPKG_DEB, {"-f", deb.string(), "Package", "Version", "Depends"});
    ASSERT_EQ(depends.iExitCode, 0) << depends.szErr;
    EXPECT_NE(depends.szOut.find("Package: orx\n"), std::string::npos) << depends.szOut;
    EXPECT_NE(depends.szOut.find("Version: 1.05a-"), std::string::npos) << depends.szOut;
    for (const char *pszLibrary : {"libvterm0", "libstdc++6", "libc6"})
        EXPECT_NE(depends.szOut.find(pszLibrary), std::string::npos) << pszLibrary << " in " << depends.szOut;

    // Unpacked into a scratch root, the program runs from there.
    const fs::path root = scratch.Path() / "root";
    const ProgramRun unpack = RunProgram(ORX_DPKG, {"-x", deb.string(), root.string()});
    ASSERT_EQ(unpack.iExitCode, 0) << unpack.szErr;
    const fs::path program = root / "usr/bin/orx";
    const ProgramRun version = RunProgram(program.string(), {"--version"});
    EXPECT_EQ(version.iExitCode, 0);
    EXPECT_EQ(version.szOut, BannerTitle() + "\n");
    const std::string szBase = std::string(ORX_SAMPLES_DIR) + "/squish/ECHO.SQD";
    const ProgramRun check = RunProgram(program.string(), {"--check", szBase});
    EXPECT_EQ(check.iExitCode, 0) << check.szOut << check.szErr;
    EXPECT_EQ(check.szOut, "checked 1 base(s), 35 message(s): 0 damage, 0 note(s)\n");
    ExpectStartsAndEnds(Quoted(program), "/", szBase, " Squish Base ");
}

// mandoc's lint and groff's warnings, each where it is installed; both must be silent.
TEST(ManPage, RendersWithoutAWarning)
{
    const std::string szMandoc = ORX_MANDOC, szGroff = ORX_GROFF;
    if (szMandoc.empty() && szGroff.empty())
        GTEST_SKIP() << "neither mandoc nor groff is installed";
    if (!szMandoc.empty()) {
        const ProgramRun lint = RunProgram(szMandoc, {"-T", "lint", "-W", "all", ORX_MAN_SOURCE});
        EXPECT_EQ(lint.iExitCode, 0);
        EXPECT_EQ(lint.szOut + lint.szErr, "");
    }
    if (!szGroff.empty()) {
        const ProgramRun groff = RunProgram(szGroff, {"-man", "-ww", "-z", ORX_MAN_SOURCE});
        EXPECT_EQ(groff.iExitCode, 0);
        EXPECT_EQ(groff.szOut + groff.szErr, "");
    }
}

}  // namespace
