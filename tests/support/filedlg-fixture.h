// A scratch directory tree for the file dialog's tests, and a way to run a check as an
// ordinary user (the tests may run as root, for whom every file is readable).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class ScratchDir {
public:
    ScratchDir()
    {
        std::string szTemplate = (std::filesystem::temp_directory_path() / "orx-filedlg-XXXXXX").string();
        if (!mkdtemp(szTemplate.data()))
            ADD_FAILURE() << "mkdtemp failed";
        path_ = szTemplate;
        // The ordinary user of RunUnprivileged must be able to walk in.
        std::filesystem::permissions(path_, std::filesystem::perms::all);
    }
    ~ScratchDir()
    {
        std::error_code ec;
        // Directories a test closed must be opened again before they can be emptied.
        for (const auto &ent : std::filesystem::recursive_directory_iterator(path_, ec))
            if (ent.is_directory(ec) && !ent.is_symlink(ec))
                std::filesystem::permissions(ent.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    const std::filesystem::path &Path() const { return path_; }
    // The path as the dialog keeps a directory: absolute, ending in '/'.
    std::string Dir(const std::string &szSub = "") const
    {
        std::string str = (szSub.empty() ? path_ : path_ / szSub).string();
        return str.back() == '/' ? str : str + "/";
    }
    void File(const std::string &szName, const std::string &szContent = "") const
    {
        std::filesystem::create_directories((path_ / szName).parent_path());
        std::ofstream(path_ / szName, std::ios::binary) << szContent;
    }
    // A quick empty file in the top directory, for directories of thousands.
    void EmptyFile(const std::string &szName) const
    {
        const int fd = open((path_ / szName).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            ADD_FAILURE() << "cannot create " << szName;
        else
            close(fd);
    }
    void Mkdir(const std::string &szName) const { std::filesystem::create_directories(path_ / szName); }

private:
    std::filesystem::path path_;
};

// Runs fn in a child process as user "nobody" when the test runs as root, else in this
// process; the child's expectations are reported through its exit status.
inline void RunUnprivileged(const std::function<bool()> &fn)
{
    if (geteuid() != 0) {
        EXPECT_TRUE(fn());
        return;
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
            _exit(2);
        _exit(fn() ? 0 : 1);
    }
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "1: the check failed in the child; 2: it could not drop to nobody";
}
