// The resource script's lexer: comments from '#' to the end of the line, names,
// decimal and 0x numbers, string literals with the escapes \n \r \t \a \\ \" \xHH, and
// UTF-8 text turned into code page 437 bytes.
#include "res/rc/rc-lexer.h"

#include <cstdio>

#include "kw-text/device/display/glyphs.h"
#include "kw-text/support/chartab.h"

namespace {

// Makes one pass over the bytes of a script, choosing the kind of token by its first character and
// appending it to the caller's list. Text inside quotes is gathered as UTF-8 runs that
// Utf8ToCodePage437 converts, while escapes add their bytes directly. The first mistake stops the
// pass with the diagnostic filled, and the tokens found before it stay in the list. After a
// success the list ends with an End token, which the parser relies on.
constexpr int64_t kNumberMax = 0xFFFFFFFF;

constexpr bool IsNameStart(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }
constexpr bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// Digits may follow the first character of a name but not start it, so a leading digit always
// means a number.
constexpr bool IsNameChar(char ch) { return IsNameStart(ch) || IsDigit(ch); }

std::string CodePointName(char32_t ch)
{
    char sz[16];
    // At least four digits, as in U+00E9. Even eight digits with the prefix and the terminator fit
    // the 16 bytes.
    std::snprintf(sz, sizeof sz, "U+%04X", static_cast<unsigned>(ch));
    return sz;
}

// Lexes a single text. It keeps views and references only, so the text, the file name, the token
// list and the diagnostic must outlive it.
class Lexer {
public:
    Lexer(std::string_view svFile, std::string_view svText, std::vector<Token> &aTokens, RcDiagnostic &diag)
        : svFile_(svFile), sv_(svText), aTokens_(aTokens), diag_(diag)
    {
    }

    bool Run()
    {
        if (sv_.substr(0, 3) == "\xEF\xBB\xBF")
            i_ = 3;  // a byte order mark some editors write
        while (i_ < sv_.size()) {
            const char ch = sv_[i_];
            if (ch == '\n') {
                // The one place where lines are counted. It suffices because comments leave their
                // line break for this branch and a string cannot contain one.
                ++iLine_;
                ++i_;
            } else if (ch == ' ' || ch == '\t' || ch == '\r') {
                ++i_;
            } else if (ch == '#') {
                while (i_ < sv_.size() && sv_[i_] != '\n')
                    ++i_;
            } else if (ch == '"') {
                if (!String())
                    return false;
            } else if (IsDigit(ch) || (ch == '-' && i_ + 1 < sv_.size() && IsDigit(sv_[i_ + 1]))) {
                // A '-' belongs to a number only when a digit follows at once, so "10 -3" gives
                // the two numbers 10 and -3; there is no minus operator.
                if (!Number())
                    return false;
            } else if (IsNameStart(ch)) {
                const size_t iStart = i_;
                while (i_ < sv_.size() && IsNameChar(sv_[i_]))
                    ++i_;
                Push(TokenKind::Name, std::string(sv_.substr(iStart, i_ - iStart)));
            } else if (std::string_view("{}|+()[]").find(ch) != std::string_view::npos) {
                Push(TokenKind::Punct, std::string(1, ch));
                ++i_;
            } else {
                std::string szShown;
                // Visible ASCII is shown as it is. For anything else the whole code point is
                // decoded, so a character of several bytes is named once instead of by its first
                // byte.
                if (static_cast<unsigned char>(ch) >= 0x21 && static_cast<unsigned char>(ch) < 0x7F)
                    szShown = std::string("'") + ch + "'";
                else
                    szShown = CodePointName(DecodeUtf8(sv_.substr(i_)).ch);
                return Fail("unexpected character " + szShown);
            }
        }
        Push(TokenKind::End, "");
        return true;
    }

private:
    void Push(TokenKind kind, std::string szText, int64_t lValue = 0)
    {
        // No token spans a line break, so the current line is also the line the token started on.
        aTokens_.push_back(Token{kind, std::move(szText), lValue, iLine_});
    }

    bool Fail(std::string szMessage)
    {
        diag_ = RcDiagnostic{std::string(svFile_), iLine_, std::move(szMessage)};
        return false;
    }

    bool Number()
    {
        const size_t iStart = i_;
        const bool fNegative = sv_[i_] == '-';
        if (fNegative)
            ++i_;
        int64_t l = 0;
        int iBase = 10;
        if (sv_.substr(i_, 2) == "0x" || sv_.substr(i_, 2) == "0X") {
            iBase = 16;
            i_ += 2;
        }
        size_t cDigits = 0;
        // Letters are consumed along with digits, so "12a" is reported as one bad number instead
        // of being split into 12 and a name. In base 16, "1F" runs 1, then 1 * 16 + 15 = 31.
        for (; i_ < sv_.size() && IsNameChar(sv_[i_]); ++i_, ++cDigits) {
            const int iDigit = HexDigitValue(sv_[i_]);
            if (iDigit < 0 || iDigit >= iBase)
                return Fail("bad number '" + std::string(sv_.substr(iStart, i_ + 1 - iStart)) + "'");
            l = l * iBase + iDigit;
            // Tested after every digit: l is at most 0xFFFFFFFF before each step, so the 64-bit
            // product cannot overflow however many digits follow.
            if (l > kNumberMax)
                return Fail("number out of range (at most 0xFFFFFFFF)");
        }
        // Reached by a bare "0x", whose prefix is followed by no digit.
        if (cDigits == 0)
            return Fail("bad number '" + std::string(sv_.substr(iStart, i_ - iStart)) + "'");
        // The limit applied to the magnitude, so -0xFFFFFFFF passes here; the parser applies the
        // range of each use. The text keeps the script's own spelling for messages.
        Push(TokenKind::Number, std::string(sv_.substr(iStart, i_ - iStart)), fNegative ? -l : l);
        return true;
    }

    bool String()
    {
        ++i_;  // the opening quote
        std::string szBytes;
        std::string szRun;  // UTF-8 text not yet converted
        // Converts the text gathered so far and empties the run. It must run before an escape adds
        // its byte, both to keep the order and because a byte such as \xC9 would not be valid
        // UTF-8 by itself.
        auto flush = [&]() {
            std::string szConverted, szError;
            if (!Utf8ToCodePage437(szRun, szConverted, szError))
                return Fail(szError);
            szBytes += szConverted;
            szRun.clear();
            return true;
        };
        for (;;) {
            if (i_ >= sv_.size() || sv_[i_] == '\n')
                return Fail("unterminated string");
            const char ch = sv_[i_];
            if (ch == '"') {
                ++i_;
                break;
            }
            // Comparing single bytes is enough to find quotes and backslashes, as every byte of a
            // multi-byte UTF-8 character is 0x80 or above.
            if (ch != '\\') {
                szRun += ch;
                ++i_;
                continue;
            }
            if (!flush())
                return false;
            if (i_ + 1 >= sv_.size())
                return Fail("unterminated string");
            const char chEscape = sv_[i_ + 1];
            i_ += 2;
            switch (chEscape) {
            case 'n':
                szBytes += '\n';
                break;
            case 'r':
                szBytes += '\r';
                break;
            case 't':
                szBytes += '\t';
                break;
            case 'a':
                szBytes += '\a';
                break;
            case '\\':
                szBytes += '\\';
                break;
            case '"':
                szBytes += '"';
                break;
            case 'x': {
                // Exactly two digits are read, each behind its own bounds check: \x4A gives 4 * 16
                // + 10 = 74, and in \x414 the last 4 is ordinary text.
                const int iHigh = i_ < sv_.size() ? HexDigitValue(sv_[i_]) : -1;
                const int iLow = i_ + 1 < sv_.size() ? HexDigitValue(sv_[i_ + 1]) : -1;
                if (iHigh < 0 || iLow < 0)
                    return Fail("\\x needs two hexadecimal digits");
                szBytes += static_cast<char>(iHigh * 16 + iLow);
                i_ += 2;
                break;
            }
            default:
                return Fail(std::string("unknown escape \\") + chEscape);
            }
        }
        // Text after the last escape, or the whole of a string without escapes, is still waiting
        // in the run.
        if (!flush())
            return false;
        Push(TokenKind::String, std::move(szBytes));
        return true;
    }

    std::string_view svFile_;
    std::string_view sv_;
    std::vector<Token> &aTokens_;
    RcDiagnostic &diag_;
    size_t i_ = 0;
    int iLine_ = 1;
};

}  // namespace

bool Utf8ToCodePage437(std::string_view svUtf8, std::string &szBytes, std::string &szError)
{
    szBytes.clear();
    while (!svUtf8.empty()) {
        const Utf8Char u = DecodeUtf8(svUtf8);
        // A failed decode shows as U+FFFD with a length of 1. A U+FFFD really written in the text
        // takes three bytes and goes on to the glyph lookup.
        if (u.ch == 0xFFFD && u.cb == 1) {
            szError = "malformed UTF-8 in a string";
            return false;
        }
        svUtf8.remove_prefix(u.cb);
        if (u.ch < 0x20 || u.ch == 0x7F) {
            szError = "control character " + CodePointName(u.ch) + " in a string (write it as an escape)";
            return false;
        }
        // From 0x20 to 0x7E both encodings agree, so the byte is copied.
        if (u.ch < 0x7F) {
            szBytes += static_cast<char>(u.ch);
            continue;
        }
        // Everything else needs a glyph: U+00E9, for example, is byte 0x82 in code page 437.
        const auto bGlyph = UnicodeToGlyph(u.ch);
        if (!bGlyph) {
            szError = "character " + CodePointName(u.ch) + " has no code page 437 byte";
            return false;
        }
        szBytes += static_cast<char>(*bGlyph);
    }
    return true;
}

// Appends without clearing the list, so a caller that wants only this text's tokens empties it
// first. svFile is used in the diagnostic only.
bool LexResourceScript(std::string_view svFile, std::string_view svText, std::vector<Token> &aTokens,
                       RcDiagnostic &diag)
{
    return Lexer(svFile, svText, aTokens, diag).Run();
}
