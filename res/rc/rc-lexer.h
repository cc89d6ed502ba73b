// The resource script's tokens: names, numbers, string literals (already converted to
// code page 437 bytes, escapes resolved) and punctuation, each with its line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "res/rc/rc-diag.h"

enum class TokenKind { Name, Number, String, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string szText;  // the name, the punctuation, or the string's bytes
    int64_t lValue = 0;  // a number's value
    int iLine = 0;
};

// The tokens of one source text; on a mistake, false and the diagnostic.
bool LexResourceScript(std::string_view svFile, std::string_view svText, std::vector<Token> &aTokens,
                       RcDiagnostic &diag);

// The bytes a UTF-8 text stands for in code page 437; false and a message for a
// character the code page does not have, a control character or malformed UTF-8.
bool Utf8ToCodePage437(std::string_view svUtf8, std::string &szBytes, std::string &szError);
