// A mistake found in a resource script: where it is and what is wrong, shown as
// "file:line: message".
#pragma once

#include <string>

struct RcDiagnostic {
    std::string szFile;
    int iLine = 0;
    std::string szMessage;

    std::string Text() const { return szFile + ":" + std::to_string(iLine) + ": " + szMessage; }
};

// Where something stands in the script, for messages about it.
struct RcWhere {
    std::string szFile;
    int iLine = 0;
};
