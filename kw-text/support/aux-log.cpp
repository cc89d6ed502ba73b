// The debug log asked for by "KW-LOG": off, discarded, a file, or the desktop's
// bottom row.
#include "kw-text/support/aux-util.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

enum class LogMode { Off, Discard, File, Display };

struct FileCloser {
    void operator()(std::FILE *pf) const { std::fclose(pf); }
};

struct LogState {
    bool fChecked = false;  // "KW-LOG" has been read
    LogMode mode = LogMode::Off;
    std::unique_ptr<std::FILE, FileCloser> pfile;
};

LogState &Log()
{
    static LogState state;
    return state;
}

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
                  apszMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  tm.tm_year + 1900);
    return sz;
}

void WriteHeader(std::FILE *pf)
{
    const uint32_t ulVersion = WinQueryVersion();
    std::fprintf(pf, ";\n; KW-TEXT v%u.%02u%c (%s) log created: %s;\n", ulVersion & 0xFF,
                 (ulVersion >> 8) & 0xFF, char(ulVersion >> 16), AuxBuildEnvironment(),
                 AscTimeNow().c_str());
    std::fflush(pf);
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
    if (pszValue[0] == '+')
        return;
    // Appending, and not handed on to a shell started later.
    log.pfile.reset(std::fopen(pszValue, "ae"));
    if (!log.pfile)
        return;
    log.mode = LogMode::File;
    WriteHeader(log.pfile.get());
}

void ShowOnDesktop(const char *pszFormat, std::va_list args)
{
    if (!pfnLogShowLine)
        return;
    char szLine[kLogDisplayMax];
    const int cch = std::vsnprintf(szLine, sizeof szLine, pszFormat, args);
    if (cch < 0)
        return;
    if (unsigned(cch) >= kLogDisplayMax)
        WinFatalError("aux-util", 217, "AuxLog: debug string is too long...");
    pfnLogShowLine(szLine);
}

}  // namespace

void AuxSetLogDisplay(BOOL (*pfnShowLine)(const char *pszLine)) { pfnLogShowLine = pfnShowLine; }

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
        ShowOnDesktop(pszFormat, args);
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
    log.mode = LogMode::Off;
}

void AuxLogReset()
{
    AuxLogClose();
    Log().fChecked = false;
}
