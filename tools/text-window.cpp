// The text file window: its client "=Text" (a multi-line entry field that knows its
// file), opening, saving, the changed mark, the questions before changes are lost or a
// file changed on disk is overwritten, and the saved copies written when the program
// must end at once.
#include "tools/text-window.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <span>

#include "desk/desk.h"
#include "kw-text/device/input/keys.h"
#include "kw-text/support/aux-util.h"
#include "kw-text/support/byte-scan.h"
#include "kw-text/support/filedlg.h"
#include "kw-text/support/path.h"
#include "tools/text-file.h"
#include "tools/text-find.h"
#include "tools/text-line-ends.h"
#include "tools/text-utf8.h"

namespace {

// The client follows the thumbs live; no border, wrap or scroll bars of its own.
constexpr uint32_t kTextClientStyle = WS_VISIBLE | MLS_VTRACK | MLS_HTRACK;
constexpr uint16_t kTextBlockSize = 8192;
// Reading and writing go in chunks this big: a big file takes few system calls.
constexpr size_t kTextChunk = 64 * 1024;
// A file is read into the control in pieces this big: few system calls, and each piece
// is still in the cache while it is checked and decoded.
constexpr size_t kTextReadPiece = 256 * 1024;

// The title bar's cells that are not the title: the frame's corners, its close box and
// buttons, and the blanks around the title.
constexpr int kTitleBarOthers = 14;
// The status line's cells besides its text: the clock, the free memory and separators.
constexpr int kStatusLineOthers = 26;

constexpr const char *kStatusEditing = "Editing";
constexpr const char *kStatusViewing = "Viewing";

// What a client knows beyond the control: its state flags, its file and what the file
// was like when it was read or saved.
struct TextDoc : DocData {
    uint16_t fsState = 0;
    FileStamp stamp;
    FileStamp stampDeclined;             // a change on disk the user chose not to reload
    LineEnds lineEnds = LineEnds::None;  // what the file's lines end in, kept on saving
    bool fUtf8 = false;                  // read from UTF-8 into the screen's code page, saved back so
    std::string szReadOnly;              // why the file opened read-only ("" when it did not)
    bool fTextOnly = false;              // opened because it held text: it is read again only as text
    std::string szFailureTold;           // why it could not be read again, as the user was last told
};

std::string szDialogMemory;      // where the text windows' file dialogs start
bool fStopLoading = false;       // the control ran out of memory while loading
bool fAsking = false;            // a box of a text window is up: activations look at no file
std::vector<HWND> aTextClients;  // every client alive, for the saved copies
std::set<std::string> aszNamed;  // saved copies a box has named in this run

extern const DocKind kTextKind;

TextDoc *Doc(HWND hwnd) { return static_cast<TextDoc *>(DocQueryData(kTextKind, hwnd)); }
HWND FrameOf(HWND hwndClient) { return WinQueryWindow(hwndClient, QW_PARENT); }

// The control's text as the file holds it (its own line ends, no soft breaks), in
// chunks: the source that saving and the saved copy write from.
class TextExporter {
public:
    TextExporter(HWND hwnd, const TextDoc &doc)
        : hwnd_(hwnd), lineEnds_(doc.lineEnds), fUtf8_(doc.fUtf8), ach_(kTextChunk)
    {
        WinSendMsg(hwnd_, MLM_SETIMPORTEXPORT, MPFROMP(ach_.data()), MPFROMLONG(uint32_t(ach_.size())));
        WinSendMsg(hwnd_, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);
    }
    ~TextExporter() { WinSendMsg(hwnd_, MLM_SETIMPORTEXPORT, 0, 0); }
    TextExporter(const TextExporter &) = delete;
    TextExporter &operator=(const TextExporter &) = delete;

    ChunkSource Source()
    {
        return [this] {
            // A piece of soft breaks alone encodes to nothing: the text goes on after it.
            szOut_.clear();
            while (szOut_.empty()) {
                uint32_t cbWanted = 0xFFFFFFFF;
                const auto cb =
                    static_cast<size_t>(LONGFROMMP(WinSendMsg(hwnd_, MLM_EXPORT, MPFROMP(&ipt_), MPFROMP(&cbWanted))));
                if (cb == 0)
                    break;
                EncodeLineEnds(std::span<const char>(ach_.data(), std::min(cb, ach_.size())), lineEnds_, szOut_);
            }
            if (!fUtf8_)
                return std::span<const char>(szOut_);
            szUtf8_.clear();
            EncodeUtf8(szOut_, ScreenCodePage(), szUtf8_);
            return std::span<const char>(szUtf8_);
        };
    }

private:
    HWND hwnd_;
    LineEnds lineEnds_;
    bool fUtf8_;
    std::vector<char> ach_;
    std::string szOut_;
    std::string szUtf8_;
    IPT ipt_ = 0;
};

// " NAME ", and why the text is read-only when it is. The name shows through the
// screen's code page; a path too long for the title bar is shortened from the left, so
// the file's name stays whole.
void SetTitle(HWND hwnd)
{
    const TextDoc &doc = *Doc(hwnd);
    const std::string szShown = HostToScreen(doc.szName);
    std::string szMark;
    if (!doc.szReadOnly.empty())
        szMark = std::string("[").append(kTextReadOnlyMark).append(": ").append(doc.szReadOnly).append("] ");
    RECTL rcl;
    WinQueryWindowRect(FrameOf(hwnd), &rcl);
    // The name itself is never cut: a title with no room for it is clipped by the bar.
    const size_t ichLeaf = szShown.rfind('/');
    const size_t cchLeaf = szShown.size() - (ichLeaf == std::string::npos ? 0 : ichLeaf + 1);
    const auto cxRoom =
        std::max<int>(static_cast<int>(rcl.xRight - rcl.xLeft + 1) - kTitleBarOthers - static_cast<int>(szMark.size()),
                      static_cast<int>(cchLeaf) + 4);
    const std::string szName = szShown.size() > size_t(cxRoom) ? ShortenPath(szShown, size_t(cxRoom)) : szShown;
    const std::string szTitle = " " + szName + " " + szMark;
    WinSetWindowText(FrameOf(hwnd), szTitle.c_str());
}

// Does nothing when the flag already says so; else the flag, the control's own flag and
// the close box follow.
void MarkChanged(HWND hwnd, bool fChanged)
{
    TextDoc *pdoc = Doc(hwnd);
    if (!pdoc || ((pdoc->fsState & kTextChanged) != 0) == fChanged)
        return;
    pdoc->fsState ^= kTextChanged;
    WinSendMsg(hwnd, MLM_SETCHANGED, MPFROMSHORT(fChanged), 0);
    DocSetCloseBox(hwnd, fChanged);
}

// Whether the user's locale speaks UTF-8 (its character set, read without touching the
// program's own locale).
bool LocaleIsUtf8()
{
    locale_t loc = newlocale(LC_CTYPE_MASK, "", locale_t(0));
    if (!loc)
        return false;
    const std::string_view sv = nl_langinfo_l(CODESET, loc);
    const bool fUtf8 = sv == "UTF-8" || sv == "utf8";
    freelocale(loc);
    return fUtf8;
}

// One reading of the file, put aside in the control, as it is or from UTF-8; in a UTF-8
// locale the reading as it is also checks whether the file is UTF-8. Every line end
// becomes a line feed there, and the kind the file used is remembered for saving. A
// reading for text only stops at the first byte below a tab (fNotText).
struct Reading {
    bool fFromUtf8 = false;
    bool fTextOnly = false;
    bool fNotText = false;
    LineEnds lineEnds = LineEnds::None;
};

// Reads the file into the control's own memory, where its line ends are decoded: a
// file without carriage returns is never copied on the way.
BOOL LoadAsItIs(HWND hwnd, TextFileReader &reader, LineEndDecoder &decoder, Reading &reading, Utf8Check *pcheck)
{
    return WinMleLoadAside(
        hwnd,
        [&](std::span<char> room) -> size_t {
            for (;;) {
                const size_t cb = reader.Read(room.first(std::min(room.size(), kTextReadPiece)));
                if (cb == 0)
                    return 0;
                const std::span<char> piece = room.first(cb);
                if (reading.fTextOnly &&
                    AnyByteBelow(reinterpret_cast<const uint8_t *>(piece.data()), piece.size(), kTextLowestByte)) {
                    reading.fNotText = true;
                    return 0;
                }
                if (pcheck)
                    pcheck->Feed(piece);
                if (const size_t n = decoder.DecodeInPlace(piece))
                    return n;  // nothing is left of a piece that was a CR LF's line feed alone
            }
        },
        reader.Size());
}

// Reads the file from UTF-8 into the screen's code page, then decodes the line ends.
BOOL LoadFromUtf8(HWND hwnd, TextFileReader &reader, LineEndDecoder &decoder)
{
    Utf8Decoder utf8(ScreenCodePage());
    std::vector<char> ach(kTextReadPiece);
    std::string szFromUtf8, szDecoded;
    size_t offDecoded = 0;
    bool fEnded = false;
    return WinMleLoadAside(
        hwnd,
        [&](std::span<char> room) -> size_t {
            while (offDecoded == szDecoded.size()) {
                if (fEnded)
                    return 0;
                szDecoded.clear();
                szFromUtf8.clear();
                offDecoded = 0;
                if (const size_t cb = reader.Read(ach)) {
                    utf8.Feed(std::span<const char>(ach.data(), cb), szFromUtf8);
                    decoder.Feed(szFromUtf8, szDecoded);
                } else {
                    utf8.Finish(szFromUtf8);
                    decoder.Feed(szFromUtf8, szDecoded);
                    decoder.Finish(szDecoded);
                    fEnded = true;
                }
            }
            const size_t k = std::min(room.size(), szDecoded.size() - offDecoded);
            std::memcpy(room.data(), szDecoded.data() + offDecoded, k);
            offDecoded += k;
            return k;
        },
        reader.Size());
}

FileOutcome ReadOnce(HWND hwnd, const char *pszPath, FileStamp &stamp, Reading &reading, Utf8Check *pcheck)
{
    fStopLoading = false;
    TextFileReader reader;
    if (FileOutcome outcome = reader.Open(pszPath, stamp); !outcome)
        return outcome;
    LineEndDecoder decoder;
    const BOOL fLoaded =
        reading.fFromUtf8 ? LoadFromUtf8(hwnd, reader, decoder) : LoadAsItIs(hwnd, reader, decoder, reading, pcheck);
    if (!reading.fFromUtf8) {
        std::string szNone;  // a line end held back was put out already
        decoder.Finish(szNone);
    }
    reading.lineEnds = decoder.Kind();
    if (!fLoaded || fStopLoading)
        return FileOutcome{kMsgNoMemory, kTextTooBigForWindow};
    if (reading.fNotText)
        return FileOutcome{kMsgReadError, kTextNotText};
    if (FileOutcome outcome = reader.Finish(stamp); !outcome)
        return outcome;
    if (pcheck)
        pcheck->Finish();
    return {};
}

// What a whole reading found out about the file besides its text.
struct ReadResult {
    FileStamp stamp;
    LineEnds lineEnds = LineEnds::None;
    bool fUtf8 = false;
    std::string szReadOnly;  // why the text cannot be saved as it was read ("" when it can)
};

// Reads the file aside in the control, whose own text stays as it is until the reading
// is taken (TakeReading); a reading that fails is dropped. A file whose line ends are of
// more than one kind, or whose characters the screen cannot all show, could not be
// saved as it was, so it is to be read-only; so is one the user may not write. A reading
// for text only fails at the first byte below a tab (*pfNotText).
FileOutcome ReadAside(HWND hwnd, const char *pszPath, bool fTextOnly, ReadResult &result, bool *pfNotText = nullptr)
{
    // Read as it is, which for most files is all; a UTF-8 file with characters above
    // ASCII is read once more, into the screen's code page.
    Reading reading;
    reading.fTextOnly = fTextOnly;
    Utf8Check check(ScreenCodePage());
    const bool fCheck = LocaleIsUtf8();
    FileStamp stamp;
    FileOutcome outcome = ReadOnce(hwnd, pszPath, stamp, reading, fCheck ? &check : nullptr);
    if (pfNotText)
        *pfNotText = reading.fNotText;
    reading.fTextOnly = false;
    if (outcome && fCheck && check.Valid() && check.AnyNonAscii()) {
        reading.fFromUtf8 = true;
        outcome = ReadOnce(hwnd, pszPath, stamp, reading, nullptr);
    }
    if (!outcome) {
        WinMleTakeAside(hwnd, FALSE);
        return outcome;
    }
    result.stamp = stamp;
    result.lineEnds = reading.lineEnds;
    // A file of ASCII alone is UTF-8 too: what the user types above ASCII goes back to
    // it as UTF-8, as every other program in the locale writes it.
    result.fUtf8 = reading.fFromUtf8 || (fCheck && check.Valid());
    result.szReadOnly = LineEndsReadOnlyReason(result.lineEnds);
    if (result.szReadOnly.empty() && reading.fFromUtf8 && !check.AllInPage())
        result.szReadOnly = kTextNotInPage;
    if (result.szReadOnly.empty() && access(pszPath, W_OK) != 0)
        result.szReadOnly = kTextNotWritable;
    return outcome;
}

// The reading put aside becomes the window's text, as unchanged as the file.
void TakeReading(HWND hwnd, const ReadResult &result)
{
    WinMleTakeAside(hwnd, TRUE);
    WinSendMsg(hwnd, MLM_FORMAT, MPFROMSHORT(MLFIE_NOTRANS), 0);  // the file's bytes as they are
    TextDoc &doc = *Doc(hwnd);
    doc.stamp = result.stamp;
    doc.lineEnds = result.lineEnds;
    doc.fUtf8 = result.fUtf8;
    doc.szReadOnly = result.szReadOnly;
    doc.szFailureTold.clear();
    WinSendMsg(hwnd, MLM_SETREADONLY, MPFROMSHORT(!doc.szReadOnly.empty()), 0);
    // The flag is cleared whatever it said.
    doc.fsState |= kTextChanged;
    MarkChanged(hwnd, false);
}

// A box of the text window. While it is up, windows it activates look at no file.
uint16_t Ask(const char *pszText, const std::string &szDetail, const char *pszTitle, uint16_t fsStyle,
             std::span<const char *const> apszButtons = {})
{
    const bool fWas = fAsking;
    fAsking = true;
    const uint16_t usAnswer = ErrorBox(pszText, szDetail.c_str(), pszTitle, fsStyle, apszButtons);
    fAsking = fWas;
    return usAnswer;
}

// The file's stamp as it is now (not known when it is gone).
FileStamp CurrentStamp(const std::string &szPath)
{
    struct stat st {};
    if (stat(szPath.c_str(), &st) != 0)
        return {};
    FileStamp stamp;
    stamp.fKnown = true;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.cb = st.st_size;
    stamp.tsModified = st.st_mtim;
    return stamp;
}

// The path made absolute as it stands: a link in it stays a link, so later saves go
// through the link as it is then.
std::string AbsoluteName(const std::string &szPath)
{
    if (szPath.empty() || szPath[0] == '/')
        return szPath;
    std::string szDir;
    if (!QueryCurrentDir(0, szDir))
        return szPath;
    const std::string szRest = szPath.starts_with("./") ? szPath.substr(2) : szPath;
    return szDir + (szDir.ends_with("/") ? "" : "/") + szRest;
}

// Saves under the stored name, or under a name asked for; true once the text is on disk.
bool Save(HWND hwnd, bool fAskName)
{
    TextDoc &doc = *Doc(hwnd);
    // A file the user may not write can still be saved under another name, where the
    // text can be edited; any other read-only text could not be saved as it was read.
    const bool fNotWritable = doc.szReadOnly == kTextNotWritable;
    if (!doc.szReadOnly.empty() && !(fNotWritable && fAskName)) {
        ErrorBeep();
        return false;
    }
    std::string szPath = doc.szName;
    if (fAskName || szPath.empty()) {
        // Save As starts with the current name filled in, in its folder.
        if (!DocAskForPath(kTextSaveTitle, szDialogMemory, szPath, AbsoluteName(doc.szName)))
            return false;
        if (access(szPath.c_str(), F_OK) == 0) {
            // A file the user may not write is not replaced because its folder allows it.
            if (access(szPath.c_str(), W_OK) != 0) {
                Ask(kMsgAccessDenied, EscapedHostName(szPath) + "\n\n" + kTextNotWritable, nullptr, MB_OK);
                return false;
            }
            if (Ask(kTextOverwrite, EscapedHostName(szPath), kTextWarningTitle, MB_OKCANCEL) == MBID_CANCEL)
                return false;
        }
    }
    // The file the window read is checked for changes made behind it; another file was
    // allowed to be overwritten by the question above. Once the user says to overwrite a
    // changed file, the save goes ahead without the check.
    FileStamp stampCheck = szPath == doc.szName ? doc.stamp : FileStamp{};
    FileStamp stamp;
    FileOutcome outcome;
    for (;;) {
        TextExporter exporter(hwnd, doc);
        outcome = SaveTextFile(szPath.c_str(), stampCheck, exporter.Source(), stamp);
        if (outcome.pszMessage != kMsgChangedOnDisk || !stampCheck.fKnown)
            break;
        const std::string szQuestion = EscapedHostName(szPath) + "\n\n" + kTextOverwriteChanged;
        if (Ask(kMsgChangedOnDisk, szQuestion, kTextWarningTitle, MB_OKCANCEL | MB_DEFBUTTON2) != MBID_OK) {
            // Kept as it is on disk: coming back to the window does not ask again.
            doc.stampDeclined = CurrentStamp(szPath);
            return false;
        }
        stampCheck = FileStamp{};
    }
    if (!outcome) {
        Ask(outcome.pszMessage, outcome.Detail(szPath), nullptr, MB_OK);
        return false;
    }
    MarkChanged(hwnd, false);
    doc.szName = AbsoluteName(szPath);
    doc.stamp = stamp;
    doc.szFailureTold.clear();
    if (fNotWritable && access(szPath.c_str(), W_OK) == 0) {
        doc.szReadOnly.clear();
        WinSendMsg(hwnd, MLM_SETREADONLY, MPFROMSHORT(FALSE), 0);
    }
    SetTitle(hwnd);
    DocRefreshStatus(hwnd);
    return true;
}

// A changed text asks whether to save it first (Cancel, the default, keeps the window,
// raises it and stops an exit in progress; a save that fails or is cancelled keeps it
// too). 1 when the window stays.
MRESULT Close(HWND hwnd)
{
    const TextDoc *pdoc = Doc(hwnd);
    if (pdoc && (pdoc->fsState & kTextChanged)) {
        const uint16_t usAnswer = Ask(kTextSaveChanges, EscapedHostName(pdoc->szName), kTextWarningTitle,
                                      MB_YESNOCANCEL | MB_DEFBUTTON3, kTextSaveChangesButtons);
        if (usAnswer != MBID_NO && (usAnswer != MBID_YES || !Save(hwnd, false))) {
            DocRaise(hwnd, TRUE);
            return 1;
        }
    }
    WinDestroyWindow(FrameOf(hwnd));
    return 0;
}

MRESULT Command(HWND hwnd, uint16_t usCommand)
{
    if (TextSearchCommand(hwnd, usCommand))
        return 0;
    switch (usCommand) {
    case IDM_SAVE:
        Save(hwnd, false);
        return 1;
    case IDM_SAVE_AS:
        Save(hwnd, true);
        return 1;
    case IDM_CUT:
        WinSendMsg(hwnd, MLM_CUT, 0, 0);
        break;
    case IDM_COPY:
        WinSendMsg(hwnd, MLM_COPY, 0, 0);
        break;
    case IDM_PASTE:
        WinSendMsg(hwnd, MLM_PASTE, 0, 0);
        break;
    case IDM_CLEAR:
        WinSendMsg(hwnd, MLM_CLEAR, 0, 0);
        break;
    case IDM_TEXT_WRAP:
        // Wrapping changes the soft breaks all through the text: what undo kept no
        // longer fits, so the history starts again.
        WinSendMsg(hwnd, MLM_SETWRAP, MPFROMSHORT(!WinSendMsg(hwnd, MLM_QUERYWRAP, 0, 0)), 0);
        WinSendMsg(hwnd, MLM_RESETUNDO, 0, 0);
        if (Doc(hwnd)->fsState & kTextChanged)
            WinSendMsg(hwnd, MLM_SETCHANGED, MPFROMSHORT(TRUE), 0);
        break;
    case IDM_UNDO:
        WinSendMsg(hwnd, MLM_UNDO, 0, 0);
        break;
    case IDM_REDO:
        WinSendMsg(hwnd, MLM_REDO, 0, 0);
        break;
    case IDM_SELECT_ALL:
        // Ctrl with the keypad's centre key: the control's select-all.
        WinSendMsg(hwnd, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY | KC_CTRL), MPFROM2SHORT(0, VK_PADCENTER));
        break;
    }
    return 0;
}

// A cut or copy the clipboard could not take: the text stays as it was, and the user
// learns why nothing happened.
void TellClipboardFailure(uint32_t ulWhy)
{
    const char *pszWhy = ulWhy == MLCLPBD_TOOMUCHTEXT ? kTextClipTooMuch
                         : ulWhy == MLCLPBD_NULBYTE   ? kTextClipNulByte
                                                      : kTextClipUnavailable;
    Ask(kTextClipFailed, pszWhy, nullptr, MB_OK);
}

// Tells once why the changed file could not be read again: the same cause is not
// told again until the file was read or saved.
void TellNotReloaded(HWND hwnd, const FileOutcome &outcome)
{
    TextDoc &doc = *Doc(hwnd);
    const std::string szCause = std::string(outcome.pszMessage) + "\n" + outcome.szReason;
    if (szCause == doc.szFailureTold)
        return;
    doc.szFailureTold = szCause;
    Ask(kTextNotReloaded, outcome.Detail(doc.szName) + "\n\n" + kTextKeptAsItWas, nullptr, MB_OK);
}

// Coming back to a window whose file another program changed: the file is read again
// beside the text, which an unchanged text then gives way to; a changed one asks first
// (Cancel, the default, keeps it and is not asked again for the same change). A file
// that cannot be read (gone, unreadable, too big, no longer text, a read error) leaves
// the text as it is, still the file's, and the user is told why, once.
void ReloadIfChangedOnDisk(HWND hwnd)
{
    TextDoc &doc = *Doc(hwnd);
    if (fAsking || doc.szName.empty() || !doc.stamp.fKnown)
        return;
    struct stat st {};
    if (stat(doc.szName.c_str(), &st) != 0) {
        const int iError = errno;
        TellNotReloaded(hwnd, FileOutcome{iError == ENOENT || iError == ENOTDIR ? kMsgFileNotFound : kMsgAccessDenied,
                                          std::strerror(iError)});
        return;
    }
    // The file's times are enough to tell an unchanged file: its bytes are read only
    // when its status changed.
    if (!FileChangedSince(doc.szName.c_str(), doc.stamp, ByteCheck::StatusChanged)) {
        doc.szFailureTold.clear();  // it is as it was read: whatever kept it from being read is over
        return;
    }
    const FileStamp stampNow = CurrentStamp(doc.szName);
    if (doc.stampDeclined.fKnown && doc.stampDeclined == stampNow)
        return;
    ReadResult result;
    if (const FileOutcome outcome = ReadAside(hwnd, doc.szName.c_str(), doc.fTextOnly, result); !outcome) {
        TellNotReloaded(hwnd, outcome);
        return;
    }
    if (doc.fsState & kTextChanged) {
        const std::string szQuestion = EscapedHostName(doc.szName) + "\n\n" + kTextReloadChanged;
        if (Ask(kMsgChangedOnDisk, szQuestion, kTextWarningTitle, MB_OKCANCEL | MB_DEFBUTTON2) != MBID_OK) {
            WinMleTakeAside(hwnd, FALSE);
            doc.stampDeclined = stampNow;
            return;
        }
    }
    const IPT iptCursor = static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_CURSORSEL), 0));
    TakeReading(hwnd, result);
    WinSendMsg(hwnd, MLM_SETSEL, MPFROMLONG(iptCursor), MPFROMLONG(iptCursor));
    SetTitle(hwnd);
    DocRefreshStatus(hwnd);
}

// Tells, after opening, of every saved copy an earlier run left of this file, and of
// every backup a save cut short left (the file itself may then be half written).
void MentionSavedCopies(const std::string &szPath)
{
    const auto tell = [](const char *pszText, const std::vector<std::string> &aszNames) {
        std::string szList;
        for (const std::string &szName : aszNames)
            szList += (szList.empty() ? "" : "\n") + EscapedHostName(szName);
        if (!szList.empty())
            Ask(pszText, szList, kTextWarningTitle, MB_OK);
    };
    tell(kMsgBackupLeft, BackupsOf(szPath));
    // A copy the start-up box named already is not named again.
    std::vector<std::string> aszCopies = SavedCopiesOf(szPath);
    std::erase_if(aszCopies, [](const std::string &sz) { return !aszNamed.insert(sz).second; });
    tell(kMsgSavedCopyExists, aszCopies);
}

MRESULT Notify(HWND hwnd, MPARAM mp1, MPARAM mp2)
{
    // An undo back to the saved text clears the control's flag: the mark follows it.
    if (SHORT2FROMMP(mp1) == MLN_CHANGE)
        MarkChanged(hwnd, WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0) != 0);
    else if (SHORT2FROMMP(mp1) == MLN_MEMERROR)
        fStopLoading = true;
    else if (SHORT2FROMMP(mp1) == MLN_CLPBDFAIL)
        TellClipboardFailure(LONGFROMMP(mp2));
    return 0;
}

// A selection that is not empty: its start before its end.
bool HasSelection(HWND hwnd)
{
    const MRESULT mrStart = WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MINSEL), 0);
    const MRESULT mrEnd = WinSendMsg(hwnd, MLM_QUERYSEL, MPFROMSHORT(MLFQS_MAXSEL), 0);
    return mrStart < mrEnd;
}

// Text and border in one colour, the selection in another.
constexpr DocColour kTextColours[] = {{0, 4}, {1, 6}, {2, 4}};

constexpr DocKind kTextKind{
    .fsKind = kKindText,
    .pszBaseClass = "#MLEF",
    .pszClass = kTextClass,
    .pszIconTitle = kTextIconTitle,
    .idAccel = IDA_TEXT,
    .idPopup = IDM_TEXT_POPUP,
    .usColorSet = CSC_MLE,
    .colours = kTextColours,
    .fsCommands = kDocCanSave | kDocCanEdit | kDocCanCopy,
    .pfnClientProc = TextWndProc,
    .pfnStatusText = TextStatusText,
    .pfnHasSelection = HasSelection,
    .pfnNotify = Notify,
    .pfnNewData = [] { return std::unique_ptr<DocData>(std::make_unique<TextDoc>()); },
};

}  // namespace

std::string TextQueryName(HWND hwndClient) { return DocQueryName(hwndClient); }

uint16_t TextQueryState(HWND hwndClient)
{
    const TextDoc *pdoc = Doc(hwndClient);
    return pdoc ? pdoc->fsState : 0;
}

std::string TextStatusText(HWND hwndClient)
{
    const bool fReadOnly = WinSendMsg(hwndClient, MLM_QUERYREADONLY, 0, 0) != 0;
    std::string szName = HostToScreen(TextQueryName(hwndClient));
    const int cxRoom = WinQuerySysValue(SV_CXSCREEN) - kStatusLineOthers;
    if (cxRoom > 20 && szName.size() > size_t(cxRoom))
        szName = ShortenPath(szName, size_t(cxRoom));
    return std::string(fReadOnly ? kStatusViewing : kStatusEditing) + " file " + szName;
}

MRESULT TextWndProc(HWND hwnd, uint16_t msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        if (const MRESULT mr = DocClientProc(kTextKind, hwnd, msg, mp1, mp2))
            return mr;
        aTextClients.push_back(hwnd);
        return 0;
    case WM_DESTROY:
        std::erase(aTextClients, hwnd);
        break;
    case WM_ACTIVATE: {
        // The file is looked at once the activation is over: a box shown in the middle
        // of it would take the focus from a window that is still getting it.
        const MRESULT mr = DocClientProc(kTextKind, hwnd, msg, mp1, mp2);
        if (SHORT1FROMMP(mp1) && WinIsWindow(hwnd))
            WinPostMsg(hwnd, WM_TEXTCHECKFILE, 0, 0);
        return mr;
    }
    case WM_TEXTCHECKFILE:
        // Only while the window is still the active one: another activation looks for it.
        if (DeskActiveDoc() == hwnd)
            ReloadIfChangedOnDisk(hwnd);
        return 0;
    case WM_SIZE: {
        // The title is shortened to the new width.
        const MRESULT mr = DocClientProc(kTextKind, hwnd, msg, mp1, mp2);
        if (WinIsWindow(hwnd) && Doc(hwnd))
            SetTitle(hwnd);
        return mr;
    }
    case WM_COMMAND:
        return Command(hwnd, SHORT1FROMMP(mp1));
    case WM_CLOSE:
        return Close(hwnd);
    }
    return DocClientProc(kTextKind, hwnd, msg, mp1, mp2);
}

namespace {

TextOpening OpenText(const char *pszPath, bool fTextOnly)
{
    std::string szPath;
    if (pszPath && *pszPath)
        szPath = pszPath;
    else if (!DocAskForPath(kTextOpenTitle, szDialogMemory, szPath))
        return TextOpening::Failed;

    MLECTLDATA mlecd;
    mlecd.cbBlock = kTextBlockSize;
    const HWND hwnd = DocCreateWindow(kTextKind, kTextClientStyle, &mlecd);
    if (!hwnd)
        return TextOpening::Failed;
    const HWND hwndFrame = FrameOf(hwnd);
    WinMleUseScrollBars(hwnd, WinWindowFromID(hwndFrame, FID_VERTSCROLL), WinWindowFromID(hwndFrame, FID_HORZSCROLL));
    DocPlaceFrame(hwndFrame);

    bool fNotText = false;
    ReadResult result;
    const FileOutcome outcome = ReadAside(hwnd, szPath.c_str(), fTextOnly, result, &fNotText);
    if (fNotText) {
        WinDestroyWindow(hwndFrame);
        return TextOpening::NotText;
    }
    if (!outcome) {
        WinDestroyWindow(hwndFrame);
        ErrorBox(outcome.pszMessage, outcome.Detail(szPath).c_str(), nullptr, MB_OK);
        return TextOpening::Failed;
    }
    TakeReading(hwnd, result);
    TextDoc &doc = *Doc(hwnd);
    doc.szName = szPath;
    doc.fTextOnly = fTextOnly;
    SetTitle(hwnd);
    DocRefreshStatus(hwnd);
    WinShowWindow(hwndFrame, TRUE);
    WinSetFocus(hwnd);
    MentionSavedCopies(szPath);
    return TextOpening::Opened;
}

}  // namespace

BOOL TextOpen(const char *pszPath) { return OpenText(pszPath, false) == TextOpening::Opened ? TRUE : FALSE; }

TextOpening TextOpenIfText(const char *pszPath) { return OpenText(pszPath, true); }

bool RegisterTextWindow()
{
    if (!DocRegisterKind(kTextKind))
        return false;
    RegisterDocOpener(DocOpener::Text, [](const char *pszPath) { return TextOpen(pszPath) != FALSE; });
    RegisterDocOpener(DocOpener::TextByContents, [](const char *pszPath) {
        return TextOpenIfText(pszPath) != TextOpening::NotText || OpenDocument(DocOpener::Binary, pszPath);
    });
    return true;
}

SavedCopies TextWriteSavedCopies()
{
    SavedCopies copies;
    for (const HWND hwnd : aTextClients) {
        const TextDoc *pdoc = Doc(hwnd);
        if (!pdoc || !(pdoc->fsState & kTextChanged) || pdoc->szName.empty())
            continue;
        std::string szCopy;
        TextExporter exporter(hwnd, *pdoc);
        if (const FileOutcome outcome = WriteSavedCopy(pdoc->szName.c_str(), exporter.Source(), szCopy)) {
            copies.aszWritten.push_back(szCopy);
        } else {
            AuxLog("Saved copy of %s not written: %s %s", pdoc->szName.c_str(), outcome.pszMessage,
                   outcome.szReason.c_str());
            copies.aszLost.push_back(pdoc->szName + ": " + outcome.szReason);
        }
    }
    return copies;
}

void TextMentionKeptCopies()
{
    std::string szList;
    for (const std::string &szCopy : CopiesInStateDirectory()) {
        if (!szList.empty())
            szList += '\n';
        szList += EscapedHostName(szCopy);
        aszNamed.insert(szCopy);
    }
    if (!szList.empty())
        ErrorBox(kMsgSavedCopyExists, szList.c_str(), kTextWarningTitle, MB_OK);
}

std::string SavedCopiesReport(const SavedCopies &copies)
{
    std::string sz;
    for (const std::string &szCopy : copies.aszWritten)
        sz += std::string(kTextCopyKept) + szCopy + "\n";
    for (const std::string &szLost : copies.aszLost)
        sz += std::string(kTextCopyLost) + szLost + "\n";
    return sz;
}
