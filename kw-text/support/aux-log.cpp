// The debug log asked for by "KW-LOG": off, discarded, a file, or the desktop's
// bottom row.
#include "kw-text/support/aux-util.h"
#include "kw-text/support/fd-io.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class LogMode { Off, Discard, File, Display };

struct FileCloser {
    void operator()(std::FILE *pf) const { std::fclose(pf); }
};

struct LogState {
    bool fChecked = false;  // "KW-LOG" has been read
    LogMode mode = LogMode::Off;
    std::unique_ptr<std::FILE, FileCloser> pfile;
    std::string strNotice;  // why the named file is not used; shown before the first line
};

LogState &Log()
{
    static LogState state;
    return state;
}

BOOL (*pfnLogHasRow)() = nullptr;
BOOL (*pfnLogShowLine)(const char *pszLine) = nullptr;

// The local time as the run-time library's asctime writes it, new line included:
// "Thu Sep 16 07:02:01 1999\n".
std::string AscTimeNow()
{
    static constexpr const char *apszDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char *apszMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return "\n";
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", apszDays[tm.tm_wday % 7],
                  apszMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
    return sz;
}

void WriteHeader(std::FILE *pf)
{
    const uint32_t ulVersion = WinQueryVersion();
    std::fprintf(pf, ";\n; KW-TEXT v%u.%02u%c (%s) log created: %s;\n", ulVersion & 0xFF, (ulVersion >> 8) & 0xFF,
                 char(ulVersion >> 16), AuxBuildEnvironment(), AscTimeNow().c_str());
    std::fflush(pf);
}

// Opens the named log file for appending, or says why it cannot be used. The name comes
// from the environment, so a link planted at it is not followed, a new file is the
// user's alone, and anything but a regular file is refused: a FIFO or a device would
// block or swallow the lines. O_NONBLOCK keeps the open itself from waiting on a FIFO;
// on the regular file that remains it changes nothing.
std::FILE *OpenLogFile(const char *pszName, std::string &strWhyNot)
{
    UniqueFd fd(open(pszName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0600));
    if (!fd.Valid()) {
        strWhyNot = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        strWhyNot = "it is not a regular file";
        return nullptr;
    }
    std::FILE *pf = fdopen(fd.Get(), "a");
    if (!pf) {
        strWhyNot = std::strerror(errno);
        return nullptr;
    }
    fd.Release();  // the stream closes it now
    return pf;
}

// Runs once per run (per AuxLogReset in tests): what "KW-LOG" asks for.
void ReadEnvironment(LogState &log)
{
    log.fChecked = true;
    const char *pszValue = std::getenv("KW-LOG");
    if (!pszValue)
        return;
    if (pszValue[0] == '*') {
        log.mode = LogMode::Discard;
        return;
    }
    log.mode = LogMode::Display;
    // "+" asks for the desktop; so does an empty name, which names no file to explain.
    if (pszValue[0] == '+' || pszValue[0] == '\0')
        return;
    std::string strWhyNot;
    log.pfile.reset(OpenLogFile(pszValue, strWhyNot));
    if (!log.pfile) {
        // Cut so the notice always fits the desktop's row.
        char szNotice[kLogDisplayMax];
        std::snprintf(szNotice, sizeof szNotice, "KW-LOG: %.200s not used (%.200s); logging here", pszValue,
                      strWhyNot.c_str());
        log.strNotice = szNotice;
        return;
    }
    log.mode = LogMode::File;
    WriteHeader(log.pfile.get());
}

// The limit of the desktop's row applies only while there is a row: before the desktop
// has its cell buffer (during start-up) and after it is gone, a line goes nowhere, long
// or not.
__attribute__((format(printf, 2, 0))) void ShowOnDesktop(LogState &log, const char *pszFormat, std::va_list args)
{
    if (!pfnLogHasRow || !pfnLogShowLine || !pfnLogHasRow())
        return;
    char szLine[kLogDisplayMax];
    const int cch = std::vsnprintf(szLine, sizeof szLine, pszFormat, args);
    if (cch < 0)
        return;
    if (unsigned(cch) >= kLogDisplayMax)
        WinFatalError("aux-util", 217, "AuxLog: debug string is too long...");
    if (!log.strNotice.empty()) {
        pfnLogShowLine(log.strNotice.c_str());
        log.strNotice.clear();
    }
    pfnLogShowLine(szLine);
}

}  // namespace

void AuxSetLogDisplay(BOOL (*pfnHasRow)(), BOOL (*pfnShowLine)(const char *pszLine))
{
    pfnLogHasRow = pfnHasRow;
    pfnLogShowLine = pfnShowLine;
}

void AuxLog(const char *pszFormat, ...)
{
    LogState &log = Log();
    if (!log.fChecked)
        ReadEnvironment(log);
    if (log.mode == LogMode::Off || log.mode == LogMode::Discard || !pszFormat)
        return;
    std::va_list args;
    va_start(args, pszFormat);
    if (log.mode == LogMode::File) {
        std::vfprintf(log.pfile.get(), pszFormat, args);
        std::fputc('\n', log.pfile.get());
        std::fflush(log.pfile.get());
    } else {
        ShowOnDesktop(log, pszFormat, args);
    }
    va_end(args);
}

void AuxLogClose()
{
    LogState &log = Log();
    if (log.pfile) {
        std::fputs(";\n; KW-TEXT log closed\n;\n", log.pfile.get());
        log.pfile.reset();
    }
    log.strNotice.clear();
    log.mode = LogMode::Off;
}

void AuxLogReset()
{
    AuxLogClose();
    Log().fChecked = false;
}
