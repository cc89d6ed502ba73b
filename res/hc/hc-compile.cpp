// The help compiler: the source parsed into topics, paragraphs and runs, the links
// resolved, the bodies compressed and the file laid out.
#include "res/hc/hc-compile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "kw-text/controls/help-file.h"
#include "kw-text/support/chartab.h"
#include "res/hc/hc-encode.h"

namespace {

// Source text goes in line by line and comes out as coded paragraphs gathered per topic, then as
// one help file if no error was met. Source joins text lines in szPara_ until an empty line, a
// directive or the end of the source closes the paragraph, and Paragraph codes its markup as runs.
// Links to context strings wait in links_ until Finish, since their topic may come later or from
// another source. Finish fills them in, and Lay writes header, topic records, context records and
// bodies. Errors are gathered without stopping the parse.
constexpr size_t kRunMax = 255;
// With the length byte, the spare byte and the terminator this makes at most 253, so the header
// length that HcTopicBody writes fits in one byte.
constexpr size_t kTitleMax = 250;
constexpr size_t kHeaderSize = 64;

// Low byte first: 0x1234 is stored as 34 12. Both bytes must exist already, as the vector is not
// grown.
void Put16(std::vector<uint8_t> &ab, size_t off, uint32_t u)
{
    ab[off] = static_cast<uint8_t>(u);
    ab[off + 1] = static_cast<uint8_t>(u >> 8);
}
void Put32(std::vector<uint8_t> &ab, size_t off, uint32_t u)
{
    Put16(ab, off, u & 0xFFFF);
    Put16(ab, off + 2, u >> 16);
}

// A link waiting for its target: where in which topic's paragraphs its number goes.
struct PendingLink {
    size_t iTopic;
    // Counted from the start of the paragraph's runs at first; Paragraph turns it into an offset
    // in abParas once the paragraph's place is known.
    size_t off;
    std::string szContext;
    // Taken while parsing, since iLine_ has moved on by the time Finish reports a missing target.
    std::string szWhere;
};

struct Topic {
    std::string szTitle;
    std::vector<uint8_t> abParas;
};

// Call Source for each source in turn, then Finish once. Topics, context strings, indent and
// spacing carry over, so text at the head of a second source continues the last topic of the
// first.
class Compiler {
public:
    explicit Compiler(HcResult &result) : result_(result) {}

    void Source(const HcSource &src)
    {
        szFile_ = src.szName;
        size_t iLine = 0, ich = 0;
        bool fPre = false;
        // The second condition lets an empty source through once, as one empty line. A newline at
        // the very end starts no further line.
        while (ich < src.szText.size() || (ich == 0 && src.szText.empty())) {
            size_t ichEnd = src.szText.find('\n', ich);
            if (ichEnd == std::string::npos)
                ichEnd = src.szText.size();
            std::string szLine = src.szText.substr(ich, ichEnd - ich);
            if (!szLine.empty() && szLine.back() == '\r')
                szLine.pop_back();
            ++iLine;
            iLine_ = iLine;
            Line(szLine, fPre);
            ich = ichEnd + 1;
        }
        EndParagraph();
        if (fPre) {
            // Reported at the line of the @pre that was left open, not at the end of the source.
            iLine_ = iPreLine_;
            Error("@pre without @end");
        }
    }

    void Finish(bool fCompress)
    {
        for (const PendingLink &link : links_) {
            const auto it = contexts_.find(Fold(link.szContext));
            if (it == contexts_.end()) {
                result_.aszErrors.push_back(link.szWhere + ": no topic has the context string \"" + link.szContext +
                                            "\"");
                continue;
            }
            Put16(topics_[link.iTopic].abParas, link.off, it->second.iTopic);
        }
        if (topics_.empty())
            result_.aszErrors.push_back(szFile_ + ": the help source has no topic");
        if (topics_.size() > kHelpTopicSlots)
            result_.aszErrors.push_back(szFile_ + ": more topics than a help file can address");
        // Errors from parsing count here too, so no file is laid out with links still at their
        // placeholder of 0.
        if (!result_.aszErrors.empty())
            return;
        Lay(fCompress);
    }

private:
    struct ContextEntry {
        uint16_t iTopic;
        std::string szName;
    };

    // Names that differ only in case meet under one map key. The cast keeps bytes from 0x80 up
    // from becoming negative indexes.
    static std::string Fold(const std::string &sz)
    {
        std::string s = sz;
        for (char &ch : s)
            ch = static_cast<char>(kUpperCaseTable866[static_cast<uint8_t>(ch)]);
        return s;
    }

    std::string Where() const { return szFile_ + ":" + std::to_string(iLine_); }
    void Error(const std::string &sz) { result_.aszErrors.push_back(Where() + ": " + sz); }

    static std::string Trim(const std::string &sz)
    {
        const size_t i = sz.find_first_not_of(" \t");
        if (i == std::string::npos)
            return {};
        return sz.substr(i, sz.find_last_not_of(" \t") - i + 1);
    }

    void Line(const std::string &szLine, bool &fPre)
    {
        // Inside @pre only @end is looked for, so lines beginning with # or @ are text and an
        // empty line is a paragraph of its own. Colours and links still work, as Paragraph reads
        // these lines too.
        if (fPre) {
            if (Trim(szLine) == "@end") {
                fPre = false;
                cEmpty_ = 1;
                return;
            }
            if (!Topic())
                return;
            // The first line of the block takes the spacing left by what stood before it; the
            // others follow without a gap.
            Paragraph(szLine, false, cEmpty_);
            cEmpty_ = 0;
            return;
        }
        // A comment leaves szPara_ alone, so it can stand in the middle of a paragraph without
        // splitting it.
        if (!szLine.empty() && szLine[0] == '#')
            return;
        if (!szLine.empty() && szLine[0] == '@') {
            // Closed before the directive acts, so that the paragraph still gets the old indent
            // and goes to the old topic.
            EndParagraph();
            Directive(szLine, fPre);
            return;
        }
        if (Trim(szLine).empty()) {
            EndParagraph();
            return;
        }
        if (!Topic())
            return;
        if (szPara_.empty())
            iParaLine_ = iLine_;
        if (!szPara_.empty())
            szPara_ += ' ';
        szPara_ += Trim(szLine);
    }

    // Paragraph adds to the last element of topics_, so text must not reach it while there is
    // none.
    bool Topic()
    {
        if (!topics_.empty())
            return true;
        Error("text before the first @topic");
        return false;
    }

    void Directive(const std::string &szLine, bool &fPre)
    {
        const size_t iSpace = szLine.find_first_of(" \t");
        const std::string szWord = szLine.substr(0, iSpace);
        const std::string szRest = iSpace == std::string::npos ? std::string() : Trim(szLine.substr(iSpace));
        if (szWord == "@title") {
            szTitle_ = szRest;
        } else if (szWord == "@topic") {
            NewTopic(szRest);
        } else if (szWord == "@indent") {
            char *pEnd = nullptr;
            const long l = std::strtol(szRest.c_str(), &pEnd, 10);
            // *pEnd refuses trailing text such as "3x", and 15 is the most that the four indent
            // bits of a paragraph header hold. On an error the former indent stays.
            if (szRest.empty() || *pEnd || l < 0 || l > 15)
                Error("@indent takes a number from 0 to 15");
            else
                xIndent_ = static_cast<int>(l);
        } else if (szWord == "@pre") {
            fPre = true;
            iPreLine_ = iLine_;
        } else if (szWord == "@end") {
            Error("@end without @pre");
        } else {
            Error("unknown directive " + szWord);
        }
    }

    void NewTopic(const std::string &szRest)
    {
        const size_t iColon = szRest.find(':');
        if (iColon == std::string::npos) {
            Error("@topic needs its context strings, a colon and its title");
            return;
        }
        std::string szTitle = Trim(szRest.substr(iColon + 1));
        if (szTitle.size() > kTitleMax) {
            Error("the title is longer than 250 characters");
            szTitle.resize(kTitleMax);
        }
        topics_.push_back({szTitle, {}});
        xIndent_ = 0;
        cEmpty_ = 0;
        const auto iTopic = static_cast<uint16_t>(topics_.size() - 1);
        std::string szNames = szRest.substr(0, iColon);
        size_t i = 0;
        while ((i = szNames.find_first_not_of(" \t", i)) != std::string::npos) {
            // The last name may have no blank after it; find_first_of then gives npos, and min
            // turns that into the end of the string.
            const size_t iEnd = std::min(szNames.find_first_of(" \t", i), szNames.size());
            const std::string szName = szNames.substr(i, iEnd - i);
            i = iEnd;
            const std::string szKey = Fold(szName);
            if (auto it = contexts_.find(szKey); it != contexts_.end()) {
                Error("the context string \"" + szName + "\" is given twice");
                continue;
            }
            // The file stores the key of a context string and not its name, so two names with one
            // key could not be told apart.
            const uint32_t ulKey = HelpContextKey(szName);
            if (auto it = keys_.find(ulKey); it != keys_.end()) {
                Error("the context strings \"" + szName + "\" and \"" + it->second + "\" have the same key");
                continue;
            }
            keys_[ulKey] = szName;
            contexts_[szKey] = {iTopic, szName};
        }
    }

    void EndParagraph()
    {
        if (szPara_.empty())
            return;
        // Error reports iLine_, so it is set to the line where the paragraph began for this call
        // and put back afterwards.
        const size_t iSave = iLine_;
        iLine_ = iParaLine_;
        Paragraph(szPara_, true, cEmpty_);
        iLine_ = iSave;
        szPara_.clear();
        cEmpty_ = 1;  // paragraphs stand one empty line apart
    }

    // Appends a run, split into pieces of at most 255 bytes.
    static void Run(std::vector<uint8_t> &ab, uint8_t fs, const std::string &sz)
    {
        // The length is a single byte, so 300 bytes become a run of 255 and one of 45 with the
        // same attributes. Empty text makes no run, which lets flush be called at any time.
        for (size_t i = 0; i < sz.size(); i += kRunMax) {
            const size_t cch = std::min(kRunMax, sz.size() - i);
            ab.push_back(fs);
            ab.push_back(static_cast<uint8_t>(cch));
            ab.insert(ab.end(), sz.begin() + static_cast<std::ptrdiff_t>(i),
                      sz.begin() + static_cast<std::ptrdiff_t>(i + cch));
        }
    }

    // The text up to the closing character, with escapes taken; nullopt when it runs out.
    std::optional<std::string> Until(const std::string &sz, size_t &i, char chClose)
    {
        std::string szOut;
        while (i < sz.size()) {
            const char ch = sz[i++];
            // An escaped character skips the test against chClose, so a\]b gives a]b. A backslash
            // at the very end stands for itself.
            if (ch == '\\' && i < sz.size()) {
                szOut += sz[i++];
                continue;
            }
            if (ch == chClose)
                return szOut;
            szOut += ch;
        }
        return std::nullopt;
    }

    // Runs are built apart in abRuns, as the header in front needs their total length and a
    // paragraph that is too long is dropped. szPlain gathers text until the attributes change, and
    // fsColour is the flag of the open colour, or 0 outside one.
    void Paragraph(const std::string &sz, bool fWrap, int cEmpty)
    {
        std::vector<uint8_t> abRuns;
        std::string szPlain;
        uint8_t fsColour = 0;
        const size_t iTopic = topics_.size() - 1;
        std::vector<PendingLink> pending;
        auto flush = [&]() {
            Run(abRuns, fsColour, szPlain);
            szPlain.clear();
        };
        for (size_t i = 0; i < sz.size();) {
            const char ch = sz[i];
            if (ch == '\\' && i + 1 < sz.size()) {
                szPlain += sz[i + 1];
                i += 2;
            } else if (ch == '{' && !fsColour && i + 2 < sz.size() && sz[i + 1] >= '1' && sz[i + 1] <= '3' &&
                       sz[i + 2] == ' ') {
                flush();
                // The digits 1, 2 and 3 give the bits 1, 2 and 4. Colours do not nest: a brace
                // inside an open colour is plain text.
                fsColour = static_cast<uint8_t>(1 << (sz[i + 1] - '1'));
                i += 3;
            } else if (ch == '}' && fsColour) {
                flush();
                fsColour = 0;
                ++i;
            } else if (ch == '[') {
                size_t j = i + 1;
                const std::optional<std::string> szText = Until(sz, j, ']');
                // The bracket is kept as text and reading goes on right after it, so later errors
                // in the paragraph are still found.
                if (!szText || j >= sz.size() || sz[j] != '(') {
                    Error("a link is written [text](target)");
                    szPlain += ch;
                    ++i;
                    continue;
                }
                ++j;
                const std::optional<std::string> szTarget = Until(sz, j, ')');
                if (!szTarget || szTarget->empty() || szText->empty()) {
                    Error("a link needs a text and a target");
                    i = j;
                    continue;
                }
                // Text gathered so far must go out ahead of the link. The link's own text is cut
                // to 255 bytes so that it makes one run, with the hidden run holding its target
                // right behind it.
                flush();
                // Links stand out in run colour 2 unless they are inside another colour.
                Run(abRuns, static_cast<uint8_t>(HRF_LINK | (fsColour ? fsColour : HRF_COLOR2)),
                    szText->substr(0, kRunMax));
                // A # gives the topic number at once, a ! marks a target kept as text, and the
                // rest is a context string left to Finish.
                if ((*szTarget)[0] == '#') {
                    char *pEnd = nullptr;
                    const long l = std::strtol(szTarget->c_str() + 1, &pEnd, 10);
                    if (*pEnd || l < 0 || l > 0xFFFF)
                        Error("a topic number is written #N");
                    abRuns.insert(abRuns.end(), {HRF_HIDDEN, 2, static_cast<uint8_t>(l), static_cast<uint8_t>(l >> 8)});
                } else if (szTarget->find('!') != std::string::npos) {
                    if (szTarget->size() > kRunMax)
                        Error("the link's target is longer than 255 characters");
                    Run(abRuns, HRF_HIDDEN | HRF_TEXTLINK, szTarget->substr(0, kRunMax));
                } else {
                    // The 2 steps over the attribute and length bytes to the two zero bytes added
                    // next, which Finish overwrites with the topic number.
                    pending.push_back({iTopic, abRuns.size() + 2, *szTarget, Where()});
                    abRuns.insert(abRuns.end(), {HRF_HIDDEN, 2, 0, 0});
                }
                i = j;
            } else {
                szPlain += ch;
                ++i;
            }
        }
        if (fsColour)
            Error("a colour run is not closed with }");
        flush();
        if (abRuns.size() > 0xFFFF) {
            Error("the paragraph is too long");
            return;
        }
        std::vector<uint8_t> &ab = topics_[iTopic].abParas;
        const size_t offPara = ab.size();
        ab.push_back(fWrap ? HPF_WRAP : 0);
        // Indent in the upper four bits, empty lines above in the lower four: indent 3 after one
        // empty line gives 0x31.
        ab.push_back(static_cast<uint8_t>((xIndent_ << 4) | std::min(cEmpty, 15)));
        ab.push_back(static_cast<uint8_t>(abRuns.size()));
        ab.push_back(static_cast<uint8_t>(abRuns.size() >> 8));
        for (PendingLink &link : pending) {
            // The 4 is the size of the paragraph header. A number at 22 in the runs of a paragraph
            // that starts at 100 ends up at 126 in abParas.
            link.off += offPara + 4;
            links_.push_back(link);
        }
        ab.insert(ab.end(), abRuns.begin(), abRuns.end());
    }

    // Places are kept as offsets because ab may move as it grows. The topic records are reserved
    // early and filled in as each body's place becomes known.
    void Lay(bool fCompress)
    {
        std::vector<uint8_t> &ab = result_.abFile;
        const size_t cbHeader = std::max(kHeaderSize, size_t{kHelpTitleOffset} + szTitle_.size() + 1);
        ab.assign(cbHeader, 0);
        Put16(ab, 0, static_cast<uint32_t>(cbHeader));
        std::memcpy(ab.data() + 4, kHelpSignature, 4);
        Put16(ab, 8, HLF_FILETITLE | HLF_TOPICTITLE);
        std::memcpy(ab.data() + kHelpTitleOffset, szTitle_.c_str(), szTitle_.size());
        const size_t offTopics = ab.size();
        Put16(ab, 22, static_cast<uint32_t>(topics_.size()));
        Put32(ab, 24, static_cast<uint32_t>(offTopics));
        ab.resize(offTopics + kHelpTopicRecord * topics_.size());
        const size_t offContexts = ab.size();
        // NewTopic adds to keys_ and contexts_ together, so this count matches the records written
        // below.
        Put16(ab, 12, static_cast<uint32_t>(keys_.size()));
        Put32(ab, 14, static_cast<uint32_t>(offContexts));
        // Sorted by the key as a signed number, as the search compares them.
        std::vector<std::pair<int32_t, uint16_t>> entries;
        for (const auto &[szKey, entry] : contexts_)
            entries.push_back({static_cast<int32_t>(HelpContextKey(entry.szName)), entry.iTopic});
        // Keys from 0x80000000 up are negative here and so come first.
        std::sort(entries.begin(), entries.end());
        for (const auto &[lKey, iTopic] : entries) {
            const size_t off = ab.size();
            ab.resize(off + kHelpContextRecord);
            Put32(ab, off + 1, static_cast<uint32_t>(lKey));
            Put16(ab, off + 9, iTopic);
        }
        for (size_t i = 0; i < topics_.size(); ++i) {
            const std::vector<uint8_t> abBody = HcTopicBody(topics_[i].szTitle, topics_[i].abParas);
            // The record has 16 bits for a length. The loop goes on to check the other topics, and
            // HcCompile drops the half-made file.
            if (abBody.size() > 0xFFFF) {
                result_.aszErrors.push_back(szFile_ + ": topic \"" + topics_[i].szTitle +
                                            "\" is longer than 65535 bytes");
                continue;
            }
            std::vector<uint8_t> abStored = fCompress ? LzhEncode(abBody) : std::vector<uint8_t>();
            // Packing must save at least a byte, else the body is stored plain and a packed length
            // of 0 says so.
            const bool fPacked = !abStored.empty() && abStored.size() < abBody.size();
            const size_t offBody = ab.size();
            const size_t offRecord = offTopics + kHelpTopicRecord * i;
            Put16(ab, offRecord, static_cast<uint32_t>(abBody.size()));
            Put16(ab, offRecord + 2, fPacked ? static_cast<uint32_t>(abStored.size()) : 0);
            Put32(ab, offRecord + 4, static_cast<uint32_t>(offBody));
            const std::vector<uint8_t> &abOut = fPacked ? abStored : abBody;
            ab.insert(ab.end(), abOut.begin(), abOut.end());
        }
        result_.cTopics = topics_.size();
    }

    HcResult &result_;
    std::string szFile_;
    size_t iLine_ = 0, iParaLine_ = 0, iPreLine_ = 0;
    std::string szTitle_;
    // The word struct is needed, as inside the class Topic alone names the method.
    std::vector<struct Topic> topics_;
    std::map<std::string, ContextEntry> contexts_;
    std::map<uint32_t, std::string> keys_;
    std::vector<PendingLink> links_;
    std::string szPara_;
    int xIndent_ = 0;
    int cEmpty_ = 0;
};

}  // namespace

// The first byte counts itself, the spare byte, the title and its terminator: "Help" gives 7, and
// the paragraphs begin at offset 7.
std::vector<uint8_t> HcTopicBody(const std::string &szTitle, const std::vector<uint8_t> &abParagraphs)
{
    const std::string sz = szTitle.substr(0, kTitleMax);
    std::vector<uint8_t> ab;
    ab.push_back(static_cast<uint8_t>(2 + sz.size() + 1));
    ab.push_back(0);
    ab.insert(ab.end(), sz.begin(), sz.end());
    ab.push_back(0);
    ab.insert(ab.end(), abParagraphs.begin(), abParagraphs.end());
    return ab;
}

HcResult HcCompile(const std::vector<HcSource> &aSources, bool fCompress)
{
    HcResult result;
    Compiler compiler(result);
    for (const HcSource &src : aSources)
        compiler.Source(src);
    compiler.Finish(fCompress);
    // Lay may have written part of a file before it met a body that is too long.
    if (!result.aszErrors.empty())
        result.abFile.clear();
    return result;
}
