// Sets (or, given null, removes) an environment variable for one test and puts the old
// value back when the test is over.
#pragma once

#include <cstdlib>
#include <string>

class ScopedEnv {
public:
    ScopedEnv(const char *pszName, const char *pszValue) : szName_(pszName)
    {
        if (const char *psz = std::getenv(pszName))
            szOld_ = psz, fHadOld_ = true;
        if (pszValue)
            setenv(pszName, pszValue, 1);
        else
            unsetenv(pszName);
    }
    ~ScopedEnv()
    {
        if (fHadOld_)
            setenv(szName_.c_str(), szOld_.c_str(), 1);
        else
            unsetenv(szName_.c_str());
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    std::string szName_, szOld_;
    bool fHadOld_ = false;
};
