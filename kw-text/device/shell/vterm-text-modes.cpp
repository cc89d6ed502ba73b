// The sequences that change where text lands, read from what the guard passes on.
#include "kw-text/device/shell/vterm-text-modes.h"

#include <string>

namespace {

constexpr unsigned char kShiftOut = 0x0E;

// A control sequence taken apart; control bytes inside it are left out, as the emulator
// acts on them without leaving the sequence.
struct Csi {
    std::string szLeader;
    std::string szIntermediates;
    char chFinal = 0;
    bool fSubParameters = false;
    int cArgs = 0;
    int aiArgs[16] = {};  // the guard lets no more through
};

// Reading starts at index 2, past ESC and "[". "ESC [ ? 7 ; 1049 h" gives leader "?", parameters 7
// and 1049, and final "h".
Csi ParseCsi(std::string_view sz)
{
    Csi csi;
    bool fDigits = false;
    for (size_t i = 2; i < sz.size(); ++i) {
        const auto b = static_cast<unsigned char>(sz[i]);
        if (b < 0x20)
            continue;
        if (b >= 0x3C && b <= 0x3F && csi.cArgs == 0 && !fDigits && csi.szIntermediates.empty()) {
            csi.szLeader += char(b);
        } else if (b >= '0' && b <= '9') {
            fDigits = true;
            if (csi.cArgs == 0)
                csi.cArgs = 1;
            int &iArg = csi.aiArgs[csi.cArgs - 1];
            // A value stops growing at six digits, at most 999999, so a long run of digits cannot
            // overflow the int or wrap round to a real mode number.
            if (iArg < 100000)
                iArg = iArg * 10 + (b - '0');
        } else if (b == ';' || b == ':') {
            csi.fSubParameters = csi.fSubParameters || b == ':';
            // A separator first closes an empty parameter, which stays 0: ";5" gives 0 and 5.
            if (csi.cArgs == 0)
                csi.cArgs = 1;
            if (csi.cArgs < 16)
                ++csi.cArgs;
            fDigits = true;
        } else if (b >= 0x20 && b <= 0x2F) {
            csi.szIntermediates += char(b);
        } else {
            csi.chFinal = char(b);
        }
    }
    return csi;
}

}  // namespace

void VtermTextModes::Update()
{
    // One condition that fails is enough to stop text being plain. Reset, SaveCursor,
    // RestoreCursor and PrivateMode change its inputs without calling this, so their callers must.
    fPlain_ = !fUnknown_ && !fMalformed_ && cContinuation_ == 0 && fRegionFull_ && modes_.fAutowrap &&
              !modes_.fInsert && !modes_.fOrigin && !modes_.fNewline && modes_.afAscii[modes_.iGl];
}

// Follows UTF-8 byte by byte: a lead byte sets how many continuation bytes must come and the range
// of the first. E2 82 AC counts 2, 1, 0, and text is not plain until the 0.
void VtermTextModes::TakeHigh(unsigned char b)
{
    if (cContinuation_ > 0) {
        if (b < bMinNext_ || b > bMaxNext_)
            return Malformed();
        --cContinuation_;
        // Only the first continuation byte can have a narrower range. Putting the full one back
        // here also serves the two-byte leads, which set none.
        bMinNext_ = 0x80;
        bMaxNext_ = 0xBF;
    } else if (b >= 0xC2 && b <= 0xDF) {
        cContinuation_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        // No overlong forms, no surrogates.
        cContinuation_ = 2;
        bMinNext_ = b == 0xE0 ? 0xA0 : 0x80;
        bMaxNext_ = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        cContinuation_ = 3;
        bMinNext_ = b == 0xF0 ? 0x90 : 0x80;
        bMaxNext_ = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return Malformed();
    }
    Update();
}

// fSavedOther_ is left as it is, so a restore after the reset still reckons with a save made
// before it.
void VtermTextModes::Reset()
{
    modes_ = Modes{};
    fRegionFull_ = true;
    fUnknown_ = false;
}

// Only the fact that some save was made under other than default modes is kept, not the modes
// themselves.
void VtermTextModes::SaveCursor()
{
    if (modes_ != Modes{})
        fSavedOther_ = true;
}

// A restore surely changes nothing only if the saved and the present modes are both the defaults.
// After insert mode on, ESC 7, insert mode off, ESC 8, the modes look default but fSavedOther_ is
// set, so the state is unknown until Reset.
void VtermTextModes::RestoreCursor()
{
    if (fSavedOther_ || modes_ != Modes{})
        fUnknown_ = true;
}

void VtermTextModes::TakeShift(unsigned char b, bool fInSequence)
{
    if (fInSequence)
        fUnknown_ = true;
    else
        modes_.iGl = b == kShiftOut ? 1 : 0;
    Update();
}

void VtermTextModes::TakeEscape(std::string_view szSequence)
{
    std::string szIntermediates;
    char chFinal = 0;
    for (size_t i = 1; i < szSequence.size(); ++i) {
        const auto b = static_cast<unsigned char>(szSequence[i]);
        if (b >= 0x20 && b <= 0x2F)
            szIntermediates += char(b);
        else if (b >= 0x30)
            chFinal = char(b);
    }
    if (szIntermediates.empty()) {
        switch (chFinal) {
        case 'c':
            Reset();
            break;
        case '7':
            SaveCursor();
            break;
        case '8':
            RestoreCursor();
            break;
        case 'n':
            modes_.iGl = 2;
            break;
        case 'o':
            modes_.iGl = 3;
            break;
        case 'N':
        case 'O':
            // A single shift takes just the next character from another set, which iGl, a lasting
            // choice, cannot express.
            fUnknown_ = true;
            break;
        default:
            break;
        }
    } else if (szIntermediates.size() == 1 && std::string_view("()*+").find(szIntermediates[0]) != std::string::npos) {
        // The position in "()*+" is the set's number: "ESC ) 0" clears afAscii[1], which matters
        // only once a shift out makes iGl 1.
        modes_.afAscii[std::string_view("()*+").find(szIntermediates[0])] = chFinal == 'B';
    } else if (szIntermediates.size() == 1 && std::string_view("-./").find(szIntermediates[0]) != std::string::npos) {
        // These name 96-character sets, which are not ASCII and cannot go into set 0, hence the 1
        // added.
        modes_.afAscii[1 + std::string_view("-./").find(szIntermediates[0])] = false;
    } else {
        fUnknown_ = true;
    }
    Update();
}

void VtermTextModes::PrivateMode(int iMode, bool fSet)
{
    switch (iMode) {
    case 6:
        modes_.fOrigin = fSet;
        break;
    case 7:
        modes_.fAutowrap = fSet;
        break;
    case 2:   // VT52 mode
    case 3:   // 132 columns
    case 69:  // left and right margins
        fUnknown_ = true;
        break;
    case 1048:
    case 1049:
        if (fSet)
            SaveCursor();
        else
            RestoreCursor();
        break;
    default:
        break;
    }
}

void VtermTextModes::TakeCsi(std::string_view szSequence)
{
    const Csi csi = ParseCsi(szSequence);
    const bool fMode = csi.chFinal == 'h' || csi.chFinal == 'l';
    const bool fSaveRestore = csi.chFinal == 's' || csi.chFinal == 'u' || csi.chFinal == 'r';
    // Intermediates are looked at first because they give the final byte another meaning: "!p" is
    // a soft reset and ends up unknown.
    if (!csi.szIntermediates.empty()) {
        // The cursor style, the protection attribute and mode requests change nothing
        // here; a soft reset, a conformance level and whatever else may.
        const std::string sz = csi.szIntermediates + csi.chFinal;
        if (sz != " q" && sz != "\"q" && sz != "$p")
            fUnknown_ = true;
    } else if ((fMode || fSaveRestore) && csi.fSubParameters) {
        // ParseCsi stores the parts around a colon like separate parameters, so "4:20h" would
        // otherwise be read as modes 4 and 20.
        fUnknown_ = true;
    } else if (csi.szLeader.empty()) {
        if (fMode) {
            for (int i = 0; i < csi.cArgs; ++i) {
                if (csi.aiArgs[i] == 4)
                    modes_.fInsert = csi.chFinal == 'h';
                else if (csi.aiArgs[i] == 20)
                    modes_.fNewline = csi.chFinal == 'h';
            }
        } else if (csi.chFinal == 'r') {
            const int iTop = csi.cArgs >= 1 ? csi.aiArgs[0] : 0;
            const int iBottom = csi.cArgs >= 2 ? csi.aiArgs[1] : 0;
            // A missing parameter reads as 0, the default. With 24 rows, "r" and "1;24r" are full
            // and "2;24r" is not; a bottom past the screen counts as not full, which only costs
            // speed.
            fRegionFull_ = iTop <= 1 && (iBottom == 0 || iBottom == cy_);
        } else if (csi.chFinal == 's') {
            SaveCursor();
        } else if (csi.chFinal == 'u') {
            RestoreCursor();
        }
    } else if (csi.szLeader == "?") {
        if (fMode) {
            for (int i = 0; i < csi.cArgs; ++i)
                PrivateMode(csi.aiArgs[i], csi.chFinal == 'h');
        } else if (csi.chFinal == 's' || csi.chFinal == 'r') {
            fUnknown_ = true;  // private modes saved or brought back
        }
    } else if (fMode || fSaveRestore) {
        fUnknown_ = true;
    }
    Update();
}

void VtermTextModes::Resized(int cy)
{
    cy_ = cy;
    fRegionFull_ = true;
    // The mirror's Resize sends its margin reset and cursor save straight to libvterm, past the
    // guard, so both are recorded here as TakeCsi would have done.
    SaveCursor();
    Update();
}
