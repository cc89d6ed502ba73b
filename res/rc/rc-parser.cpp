// The resource script parser.
//
// A script is UTF-8 text; '#' starts a comment that runs to the end of the line and
// line breaks are white space like any other. Strings are written in double quotes
// with the escapes \n \r \t \a \\ \" and \xHH (one byte as it is); every other
// character is stored as its code page 437 byte, so box drawing and the other glyphs
// may be written as themselves. Numbers are decimal or 0x hexadecimal, negative with a
// leading '-'. Wherever a number stands, an expression may: numbers and names joined by
// '|' or '+', with parentheses. Names are those of `define` and the predefined ones
// (the toolkit's WS_*, MIS_*, MIA_*, MS_*, FCF_*, FS_*, FID_*, SC_*, BS_*, ES_*, DT_*,
// DID_* and the file dialog's ids).
//
//   define NAME value
//   string ID "text"                          one string (at most 254 characters)
//   strings { ID "text" ... }                 several
//   menu ID {                                 a menu template
//       item ID "~Open...\tF3" [options]      options: checked disabled syscommand
//       submenu ID "~File" [options] { ... }           help static, style X, attr X
//       separator
//   }
//   accelerators ID {                         an accelerator table
//       "Alt+X" COMMAND [syscommand] [help] [lonekey]
//   }                                         keys: [Shift+][Ctrl+][Alt+] then one
//                                             character, a key name (F1, Ins, Del,
//                                             Home, PgUp, Enter, Esc, Alt, ...) or
//                                             Scan(0x2D)
//   helptable ID { HELPID "context" ... }
//   dialog ID attributes [{ controls }]       the dialog window; its window id is ID
//   control ID attributes [{ controls }]      a child, with children of its own
//       attributes: class "#BTTN"  text "~Ok"  at X Y  size CX CY  style X
//                   data [ u8 X  u16 X  u32 X  "zero-terminated text" ... ]
//                   frame FLAGS [resid ID]    frame creation data (12 bytes)
//
// Keywords are reserved and cannot be defined as names.
#include "res/rc/rc-parser.h"

#include <algorithm>
#include <map>
#include <optional>

#include "res/rc/rc-keys.h"
#include "res/rc/rc-lexer.h"
#include "res/rc/rc-symbols.h"

namespace {

// Reads scripts by recursive descent over the tokens the lexer makes of each source. Source runs
// Statement until the End token; records are built locally and appended to the RcScript only when
// complete. A method returns false at the first mistake, after the diagnostic has been filled, and
// its callers pass the false up unchanged. Defined names and finished records last from one source
// to the next, so a later script can use earlier names and duplicates are found across files.
constexpr std::string_view kKeywords[] = {
    "define", "string", "strings", "menu", "item",         "submenu", "separator", "checked", "disabled", "syscommand",
    "help",   "static", "style",   "attr", "accelerators", "lonekey", "helptable", "dialog",  "control",  "class",
    "text",   "at",     "size",    "data", "frame",        "resid",   "u8",        "u16",     "u32",
};

bool IsKeyword(std::string_view sv)
{
    // Case counts: menu is reserved, while Menu is an ordinary name.
    return std::find(std::begin(kKeywords), std::end(kKeywords), sv) != std::end(kKeywords);
}

// The separator of a menu: no text, never selected, id 0xFFFF as the system menu's.
constexpr uint16_t kSeparatorId = 0xFFFF;
// Frame creation data: cb, flCreateFlags, idResources, and a file-name pointer that a
// template cannot hold (0).
constexpr size_t kFrameCDataSize = 12;

// The value a name stands for, and the place a message points to when the name is defined again.
struct Defined {
    int64_t lValue;
    RcWhere where;
};

std::string WhereText(const RcWhere &where) { return where.szFile + ":" + std::to_string(where.iLine); }

class Parser {
public:
    Parser(RcScript &script, RcDiagnostic &diag) : script_(script), diag_(diag) {}

    bool Source(const RcSource &src)
    {
        // Peek and Next hand out references into this list, so it may change only here, when no
        // statement is in progress.
        aTokens_.clear();
        iToken_ = 0;
        szFile_ = src.szName;
        if (!LexResourceScript(src.szName, src.szText, aTokens_, diag_))
            return false;
        while (Peek().kind != TokenKind::End) {
            if (!Statement())
                return false;
        }
        return true;
    }

private:
    // ---- tokens
    const Token &Peek(size_t iAhead = 0) const { return aTokens_[std::min(iToken_ + iAhead, aTokens_.size() - 1)]; }
    // Returns the current token and steps past it, but never past End, so reading on at the end of
    // a text keeps giving End. The list must not be empty, or size() - 1 would wrap; a successful
    // lexer run leaves at least the End token.
    const Token &Next()
    {
        const Token &tok = Peek();
        if (iToken_ < aTokens_.size() - 1)
            ++iToken_;
        return tok;
    }
    bool IsWord(std::string_view sv, size_t iAhead = 0) const
    {
        return Peek(iAhead).kind == TokenKind::Name && Peek(iAhead).szText == sv;
    }
    bool IsPunct(char ch) const { return Peek().kind == TokenKind::Punct && Peek().szText[0] == ch; }
    // Call this before consuming the token it is about, as it takes the line of the current one.
    RcWhere Here() const { return RcWhere{szFile_, Peek().iLine}; }

    // The form with a line is for mistakes noticed after their token was consumed; the one without
    // reports the current token's line.
    bool Fail(int iLine, std::string szMessage)
    {
        diag_ = RcDiagnostic{szFile_, iLine, std::move(szMessage)};
        return false;
    }
    bool Fail(std::string szMessage) { return Fail(Peek().iLine, std::move(szMessage)); }

    // Names, numbers and punctuation are quoted as the script spells them, so 0x10 is shown as
    // '0x10' and not as '16'.
    static std::string Shown(const Token &tok)
    {
        switch (tok.kind) {
        case TokenKind::End:
            return "the end of the file";
        case TokenKind::String:
            return "a string";
        default:
            return "'" + tok.szText + "'";
        }
    }

    bool Expect(char ch, std::string_view svWhat)
    {
        if (!IsPunct(ch))
            return Fail("expected '" + std::string(1, ch) + "' " + std::string(svWhat) + ", found " + Shown(Peek()));
        Next();
        return true;
    }

    bool String(std::string &sz, std::string_view svWhat)
    {
        if (Peek().kind != TokenKind::String)
            return Fail("expected " + std::string(svWhat) + " in double quotes, found " + Shown(Peek()));
        const Token &tok = Next();
        sz = tok.szText;
        // CtlData reads string tokens without this method, so \x00 is accepted there and refused
        // in ids' texts, key names, classes and contexts.
        if (sz.find('\0') != std::string::npos)
            return Fail(tok.iLine, "a text cannot hold a zero byte (\\x00)");
        return true;
    }

    // ---- values
    bool Term(int64_t &l)
    {
        const Token &tok = Peek();
        if (tok.kind == TokenKind::Number) {
            l = Next().lValue;
            return true;
        }
        // Going back through Expression lets parentheses nest and overrule the left-to-right
        // order.
        if (IsPunct('(')) {
            Next();
            return Expression(l) && Expect(')', "to close the parenthesis");
        }
        // A keyword is never a value, so a forgotten number is noticed at the next word: "at 5
        // size" fails at size.
        if (tok.kind == TokenKind::Name && !IsKeyword(tok.szText)) {
            // The two lookups cannot disagree, since Define refuses a predefined name.
            if (const auto it = mapDefined_.find(tok.szText); it != mapDefined_.end())
                l = it->second.lValue;
            else if (const auto lPredefined = PredefinedValue(tok.szText))
                l = *lPredefined;
            else
                return Fail("unknown name '" + tok.szText + "'");
            Next();
            return true;
        }
        return Fail("expected a number or a name, found " + Shown(tok));
    }

    // Both operators have the same precedence and group from the left: 1 | 1 + 1 is (1 | 1) + 1 =
    // 2, where C++ gives 3. Any other token ends the expression and is left for the caller, which
    // is how two values can stand side by side after at and size.
    bool Expression(int64_t &l)
    {
        if (!Term(l))
            return false;
        while (IsPunct('|') || IsPunct('+')) {
            const char chOp = Next().szText[0];
            int64_t lRight = 0;
            if (!Term(lRight))
                return false;
            l = chOp == '|' ? (l | lRight) : l + lRight;
        }
        return true;
    }

    // Only the final value has to fit, not its parts: 0x10000 + -1 is accepted as a 16-bit word
    // because it comes to 65535.
    bool Ranged(int64_t lMin, int64_t lMax, std::string_view svWhat, int64_t &l)
    {
        // Taken first, because after the expression the current token may be on a later line.
        const int iLine = Peek().iLine;
        if (!Expression(l))
            return false;
        if (l < lMin || l > lMax)
            return Fail(iLine, std::string(svWhat) + " " + std::to_string(l) + " is out of range (" +
                                   std::to_string(lMin) + " to " + std::to_string(lMax) + ")");
        return true;
    }

    // Ids and 16-bit words: -1 stands for 0xFFFF.
    bool Word(std::string_view svWhat, uint16_t &us)
    {
        int64_t l = 0;
        if (!Ranged(-32768, 0xFFFF, svWhat, l))
            return false;
        us = static_cast<uint16_t>(l);
        return true;
    }
    // Signed only, unlike Word: 40000 is a valid word but not a valid coordinate.
    bool Coordinate(std::string_view svWhat, int16_t &s)
    {
        int64_t l = 0;
        if (!Ranged(-32768, 32767, svWhat, l))
            return false;
        s = static_cast<int16_t>(l);
        return true;
    }
    // Takes the signed and the unsigned 32-bit range together, keeping the bit pattern: -1 is
    // stored as 0xFFFFFFFF.
    bool Long(std::string_view svWhat, uint32_t &ul)
    {
        int64_t l = 0;
        if (!Ranged(-2147483648LL, 0xFFFFFFFFLL, svWhat, l))
            return false;
        ul = static_cast<uint32_t>(l);
        return true;
    }

    // ---- statements
    bool Statement()
    {
        const Token &tok = Peek();
        if (tok.kind != TokenKind::Name)
            return Fail(
                "expected a statement (define, string, strings, menu, accelerators, helptable, dialog), found " +
                Shown(tok));
        if (tok.szText == "define")
            return Define();
        if (tok.szText == "string") {
            // OneString starts at the id, so that Strings can call it for each entry in the
            // braces; the keyword is therefore consumed here, while the other statements consume
            // their own.
            Next();
            return OneString();
        }
        if (tok.szText == "strings")
            return Strings();
        if (tok.szText == "menu")
            return Menu();
        if (tok.szText == "accelerators")
            return Accelerators();
        if (tok.szText == "helptable")
            return HelpTable();
        if (tok.szText == "dialog")
            return Dialog();
        return Fail("unknown statement '" + tok.szText + "'");
    }

    // The value is not limited to 16 or 32 bits here; ranges are checked where the name is used.
    bool Define()
    {
        Next();
        const Token &tokName = Peek();
        if (tokName.kind != TokenKind::Name)
            return Fail("expected a name after define, found " + Shown(tokName));
        const std::string szName = tokName.szText;
        if (IsKeyword(szName))
            return Fail("'" + szName + "' is a keyword and cannot be defined");
        if (PredefinedValue(szName))
            return Fail("'" + szName + "' is predefined and cannot be defined again");
        if (const auto it = mapDefined_.find(szName); it != mapDefined_.end())
            return Fail("'" + szName + "' is already defined at " + WhereText(it->second.where));
        const RcWhere where = Here();
        Next();
        int64_t l = 0;
        if (!Expression(l))
            return false;
        // Entered only after the value is read, so "define A A + 1" fails with an unknown name.
        // The map serves lookups, while aDefines keeps the script's order.
        mapDefined_.emplace(szName, Defined{l, where});
        script_.aDefines.push_back(RcDefine{szName, l, where});
        return true;
    }

    // Duplicates of a type and id: the first definition wins in the file, so a second
    // one is always a mistake.
    template <typename Record>
    bool CheckNew(const std::vector<Record> &aRecords, uint16_t id, std::string_view svWhat, int iLine)
    {
        // Ids are compared after conversion to 16 bits, so -1 and 0xFFFF are duplicates. Each kind
        // of record has its own list, so a menu and a string may share an id. The caller gives the
        // line because the id is already consumed.
        for (const Record &rec : aRecords) {
            if (rec.id == id)
                return Fail(iLine, std::string(svWhat) + " " + std::to_string(id) + " is already defined at " +
                                       WhereText(rec.where));
        }
        return true;
    }

    bool OneString()
    {
        const RcWhere where = Here();
        RcString str;
        str.where = where;
        if (!Word("string id", str.id) || !CheckNew(script_.aStrings, str.id, "string", where.iLine))
            return false;
        const int iLine = Peek().iLine;
        if (!String(str.szText, "the string's text"))
            return false;
        // Counts the converted bytes, so an escape or a box-drawing character counts as one
        // however long it is in the script.
        if (str.szText.size() > kStringMaxChars)
            return Fail(iLine, "string " + std::to_string(str.id) + " has " + std::to_string(str.szText.size()) +
                                   " characters; at most 254 fit");
        script_.aStrings.push_back(std::move(str));
        return true;
    }

    bool Strings()
    {
        Next();
        if (!Expect('{', "after strings"))
            return false;
        while (!IsPunct('}')) {
            // Without this test the end of the file would reach OneString and be reported as a
            // missing number instead of a missing brace.
            if (Peek().kind == TokenKind::End)
                return Expect('}', "to close strings");
            if (!OneString())
                return false;
        }
        Next();
        return true;
    }

    // ---- menus
    bool MenuItems(std::vector<RcMenuItem> &aItems, int iDepth)
    {
        if (!Expect('{', "to open the menu's items"))
            return false;
        while (!IsPunct('}')) {
            RcMenuItem item;
            if (IsWord("separator")) {
                // A separator takes no id, text or options; an option word after it is refused as
                // an unexpected item.
                Next();
                item.id = kSeparatorId;
                item.afStyle = MIS_SEPARATOR;
                aItems.push_back(std::move(item));
                continue;
            }
            const bool fSubMenu = IsWord("submenu");
            if (!fSubMenu && !IsWord("item"))
                return Fail("expected item, submenu, separator or '}' in a menu, found " + Shown(Peek()));
            Next();
            item.afStyle = MIS_TEXT | (fSubMenu ? MIS_SUBMENU : 0);
            // The chain reads id, text and options in script order and stops at the first mistake.
            // A submenu's options therefore stand before its opening brace.
            if (!Word("menu item id", item.id) || !String(item.szText, "the item's text") || !MenuOptions(item))
                return false;
            if (fSubMenu) {
                // iDepth is 0 for the menu's own items. Testing before the call keeps the
                // recursion bounded, whatever the script nests.
                if (iDepth + 1 > kMenuMaxDepth)
                    return Fail("submenus nest deeper than " + std::to_string(kMenuMaxDepth) + " levels");
                if (!MenuItems(item.aSubItems, iDepth + 1))
                    return false;
            }
            aItems.push_back(std::move(item));
        }
        Next();
        return true;
    }

    bool MenuOptions(RcMenuItem &item)
    {
        // Options may come in any order and may repeat, since each one only sets bits; none can
        // clear a bit, so MIS_TEXT stays set whatever style adds.
        for (;;) {
            uint16_t us = 0;
            if (IsWord("checked")) {
                item.afAttribute |= MIA_CHECKED;
            } else if (IsWord("disabled")) {
                item.afAttribute |= MIA_DISABLED;
            } else if (IsWord("syscommand")) {
                item.afStyle |= MIS_SYSCOMMAND;
            } else if (IsWord("help")) {
                item.afStyle |= MIS_HELP;
            } else if (IsWord("static")) {
                item.afStyle |= MIS_STATIC;
            } else if (IsWord("style") || IsWord("attr")) {
                // Must be noted before Next, after which the current token is the value and no
                // longer tells style from attr.
                const bool fStyle = IsWord("style");
                Next();
                if (!Word(fStyle ? "item style" : "item attribute", us))
                    return false;
                (fStyle ? item.afStyle : item.afAttribute) |= us;
                // Word has already moved past the value, so the shared Next below must be skipped
                // or it would swallow a token.
                continue;
            } else {
                // The first word that is not an option ends the list without an error and is left
                // for MenuItems to judge.
                return true;
            }
            Next();
        }
    }

    bool Menu()
    {
        Next();
        RcMenu menu;
        menu.where = Here();
        if (!Word("menu id", menu.id) || !CheckNew(script_.aMenus, menu.id, "menu", menu.where.iLine))
            return false;
        if (!MenuItems(menu.aItems, 0))
            return false;
        script_.aMenus.push_back(std::move(menu));
        return true;
    }

    // ---- accelerators and help tables
    bool Accelerators()
    {
        Next();
        RcAccelTable table;
        table.where = Here();
        if (!Word("accelerator table id", table.id) ||
            !CheckNew(script_.aAccelTables, table.id, "accelerator table", table.where.iLine) ||
            !Expect('{', "to open the accelerator table"))
            return false;
        while (!IsPunct('}')) {
            const int iLine = Peek().iLine;
            std::string szKey, szError;
            if (!String(szKey, "a key name such as \"Alt+X\" or '}'"))
                return false;
            ACCEL acc;
            // Has to come before the option loop, because ParseKeyName starts by clearing acc.fs
            // and would wipe flags set earlier. Its message has no position, so the key's line is
            // added here.
            if (!ParseKeyName(szKey, acc, szError))
                return Fail(iLine, szError);
            if (!Word("command", acc.cmd))
                return false;
            // These flags join the modifiers and the key kind already in acc.fs.
            for (;;) {
                if (IsWord("syscommand"))
                    acc.fs |= AF_SYSCOMMAND;
                else if (IsWord("help"))
                    acc.fs |= AF_HELP;
                else if (IsWord("lonekey"))
                    acc.fs |= AF_LONEKEY;
                else
                    break;
                Next();
            }
            table.aaccel.push_back(acc);
        }
        Next();
        script_.aAccelTables.push_back(std::move(table));
        return true;
    }

    bool HelpTable()
    {
        Next();
        RcHelpTable table;
        table.where = Here();
        if (!Word("help table id", table.id) ||
            !CheckNew(script_.aHelpTables, table.id, "help table", table.where.iLine) ||
            !Expect('{', "to open the help table"))
            return false;
        // Pairs follow each other without punctuation; empty braces give a table without entries.
        while (!IsPunct('}')) {
            HELPTABLEENTRY entry;
            if (!Word("help id", entry.idHelp) || !String(entry.szContext, "the context string"))
                return false;
            table.aEntries.push_back(std::move(entry));
        }
        Next();
        script_.aHelpTables.push_back(std::move(table));
        return true;
    }

    // ---- dialogs
    bool CtlData(RcDlgItem &item)
    {
        if (!Expect('[', "to open the control data"))
            return false;
        while (!IsPunct(']')) {
            int64_t l = 0;
            if (Peek().kind == TokenKind::String) {
                const std::string &sz = Next().szText;
                item.abCtlData.insert(item.abCtlData.end(), sz.begin(), sz.end());
                // Each string gets its own terminator, so "ab" adds the three bytes 61 62 00, and
                // "" adds a single zero.
                item.abCtlData.push_back(0);
            } else if (IsWord("u8")) {
                Next();
                // Signed and unsigned bytes are both accepted: -1 and 0xFF store the same byte.
                if (!Ranged(-128, 0xFF, "byte", l))
                    return false;
                item.abCtlData.push_back(static_cast<uint8_t>(l));
            } else if (IsWord("u16") || IsWord("u32")) {
                const bool fLong = IsWord("u32");
                Next();
                uint32_t ul = 0;
                uint16_t us = 0;
                if (fLong ? !Long("long", ul) : !Word("word", us))
                    return false;
                if (!fLong)
                    ul = us;
                // Low byte first, with no padding between values: u16 0x1234 adds 34 12, and u32
                // 0x1234 adds 34 12 00 00.
                for (size_t i = 0; i < (fLong ? 4u : 2u); ++i)
                    item.abCtlData.push_back(static_cast<uint8_t>(ul >> (8 * i)));
            } else {
                return Fail("expected u8, u16, u32, a string or ']' in control data, found " + Shown(Peek()));
            }
        }
        Next();
        // Set even when the brackets are empty, which keeps data of zero bytes distinct from no
        // data.
        item.fHasCtlData = true;
        return true;
    }

    bool FrameData(RcDlgItem &item)
    {
        uint32_t flCreate = 0;
        uint16_t idResources = 0;
        if (!Long("frame creation flags", flCreate))
            return false;
        // resid is optional; without it the resource id stays 0.
        if (IsWord("resid")) {
            Next();
            if (!Word("resource id", idResources))
                return false;
        }
        const uint16_t cb = kFrameCDataSize;
        // Laid out byte by byte, low byte first, so the result does not depend on the compiler's
        // padding or the machine's byte order. It begins 0C 00 for the size, then holds four bytes
        // of flags, two of the id and four zeros.
        const uint8_t ab[kFrameCDataSize] = {
            uint8_t(cb),
            uint8_t(cb >> 8),
            uint8_t(flCreate),
            uint8_t(flCreate >> 8),
            uint8_t(flCreate >> 16),
            uint8_t(flCreate >> 24),
            uint8_t(idResources),
            uint8_t(idResources >> 8),
            0,
            0,
            0,
            0,
        };
        item.abCtlData.assign(std::begin(ab), std::end(ab));
        item.fHasCtlData = true;
        return true;
    }

    // Reads what follows the id, for the dialog itself and for each control in it, so the caller
    // must have set item.id. Attributes come in any order, each at most once, and all before the
    // braces. iLine is the line of the id, used when the class is missing.
    bool DlgItem(RcDlgItem &item, std::string_view svKind, int iLine, int iDepth)
    {
        std::vector<std::string> aSeen;
        bool fClass = false;
        for (;;) {
            const Token &tok = Peek();
            const std::string szAttr = tok.kind == TokenKind::Name ? tok.szText : "";
            const bool fAttr = szAttr == "class" || szAttr == "text" || szAttr == "at" || szAttr == "size" ||
                               szAttr == "style" || szAttr == "data" || szAttr == "frame";
            // A word that is no attribute is not an error here: it may begin the next control or
            // the next statement.
            if (!fAttr)
                break;
            // data and frame both fill abCtlData, so they count as one attribute and cannot be
            // combined.
            const std::string szGroup = szAttr == "frame" ? "data" : szAttr;
            if (std::find(aSeen.begin(), aSeen.end(), szGroup) != aSeen.end())
                return Fail(szAttr == "frame" || szAttr == "data" ? "control data is given twice"
                                                                  : "'" + szAttr + "' is given twice");
            aSeen.push_back(szGroup);
            Next();
            bool fOk = true;
            if (szAttr == "class") {
                fOk = String(item.szClass, "the window class");
                // Records that the attribute was given at all; the content of the class text is
                // not examined.
                fClass = true;
            } else if (szAttr == "text") {
                fOk = String(item.szText, "the window text");
                item.fHasText = true;
            } else if (szAttr == "at") {
                fOk = Coordinate("x", item.x) && Coordinate("y", item.y);
            } else if (szAttr == "size") {
                fOk = Coordinate("width", item.cx) && Coordinate("height", item.cy);
            } else if (szAttr == "style") {
                fOk = Long("style", item.flStyle);
            } else if (szAttr == "data") {
                fOk = CtlData(item);
            } else {
                fOk = FrameData(item);
            }
            if (!fOk)
                return false;
        }
        if (!fClass)
            return Fail(iLine, std::string(svKind) + " " + std::to_string(item.id) + " has no class");
        if (!IsPunct('{'))
            return true;
        // The dialog is at depth 0, so an item at depth 31 may still open braces and its children
        // at depth 32 may not, even for an empty pair.
        if (iDepth >= kDlgMaxDepth)
            return Fail("controls nest deeper than " + std::to_string(kDlgMaxDepth) + " levels");
        Next();
        while (!IsPunct('}')) {
            if (!IsWord("control"))
                return Fail("expected control or '}', found " + Shown(Peek()));
            Next();
            RcDlgItem child;
            // The line has to be taken before Word consumes the id.
            const int iChildLine = Peek().iLine;
            if (!Word("control id", child.id) || !DlgItem(child, "control", iChildLine, iDepth + 1))
                return false;
            // The child is complete with all its descendants when it is moved in, so the tree is
            // built from the leaves up, in script order.
            item.aChildren.push_back(std::move(child));
        }
        Next();
        return true;
    }

    bool Dialog()
    {
        Next();
        RcDialog dlg;
        dlg.where = Here();
        if (!Word("dialog id", dlg.root.id))
            return false;
        // CheckNew does not fit here because a dialog keeps its id in the root item and not in the
        // record itself.
        for (const RcDialog &other : script_.aDialogs) {
            if (other.root.id == dlg.root.id)
                return Fail(dlg.where.iLine, "dialog " + std::to_string(dlg.root.id) + " is already defined at " +
                                                 WhereText(other.where));
        }
        if (!DlgItem(dlg.root, "dialog", dlg.where.iLine, 0))
            return false;
        script_.aDialogs.push_back(std::move(dlg));
        return true;
    }

    static constexpr int kDlgMaxDepth = 32;

    RcScript &script_;
    RcDiagnostic &diag_;
    std::vector<Token> aTokens_;
    // Index of the current token; it stays below the size of aTokens_ once a source has been
    // lexed.
    size_t iToken_ = 0;
    std::string szFile_;
    // Names defined so far in all sources. A name is usable only after its definition, so the
    // order of the sources matters.
    std::map<std::string, Defined> mapDefined_;
};

}  // namespace

// Adds to whatever script already holds. On a false result the records finished before the mistake
// remain in it, so the caller should use the script only after a true.
bool ParseResourceScript(std::span<const RcSource> aSources, RcScript &script, RcDiagnostic &diag)
{
    // One parser serves all sources, as it carries the defined names from each to the next.
    Parser parser(script, diag);
    for (const RcSource &src : aSources) {
        if (!parser.Source(src))
            return false;
    }
    return true;
}
