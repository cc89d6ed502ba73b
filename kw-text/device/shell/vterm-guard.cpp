// The guard in front of libvterm. Its states are the emulator parser's: NUL and DEL are
// ignored everywhere, CAN and SUB cancel any sequence, ESC starts an escape sequence
// from any state (inside a string it may be the string's terminator), other control
// bytes act without changing the state, and text is everything else in the normal state.
#include "kw-text/device/shell/vterm-guard.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kCan = 0x18;
constexpr unsigned char kSub = 0x1A;
constexpr unsigned char kDel = 0x7F;

bool IsIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }

// The bytes of plain text: printable ASCII, carriage return, line feed.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> af{};
    for (int b = 0x20; b < 0x7F; ++b)
        af[size_t(b)] = true;
    af['\r'] = true;
    af['\n'] = true;
    return af;
}();

}  // namespace

// An escape sequence begins at the byte about to be added.
void VtermGuard::EnterEscape()
{
    state_ = State::Escape;
    fHashIntermediate_ = false;
    fIntermediate_ = false;
}

void VtermGuard::EndPiece(PieceKind kind, size_t ibStart)
{
    if (ibStart > ibPiece_)
        ranges_.push_back({PieceKind::Bytes, ibPiece_, ibStart - ibPiece_});
    ranges_.push_back({kind, ibStart, sz_.size() - ibStart});
    ibPiece_ = sz_.size();
}

void VtermGuard::TakeEscape(unsigned char b)
{
    if (b == '[') {
        state_ = State::Csi;
        part_ = CsiPart::Leader;
        fPrivate_ = false;
        cArgs_ = 1;
        fDropping_ = false;
    } else if (b == 'P' || b == ']') {
        state_ = State::String;
    } else if (IsIntermediate(b)) {
        fHashIntermediate_ = fHashIntermediate_ || b == '#';
        fIntermediate_ = true;
    } else if (b >= 0x30 && b <= 0x7E) {
        state_ = State::Normal;
        sz_ += char(b);
        modes_.TakeEscape(std::string_view(sz_).substr(ibSequence_));
        if (b == '8' && (fHashIntermediate_ || !fIntermediate_))
            EndPiece(fHashIntermediate_ ? PieceKind::Alignment : PieceKind::CursorRestore, ibSequence_);
        return;
    }
    sz_ += char(b);
}

void VtermGuard::TakeCsi(unsigned char b)
{
    if (part_ == CsiPart::Leader) {
        if (b >= 0x3C && b <= 0x3F) {
            fPrivate_ = fPrivate_ || b == '?';
            sz_ += char(b);
            return;
        }
        part_ = CsiPart::Args;
    }
    if (part_ == CsiPart::Args) {
        if (b >= '0' && b <= '9') {
            if (!fDropping_)
                sz_ += char(b);
            return;
        }
        if (b == ';' || b == ':') {
            if (cArgs_ >= kMaxArgs) {
                fDropping_ = true;
                return;
            }
            ++cArgs_;
            sz_ += char(b);
            return;
        }
        part_ = CsiPart::Intermediates;
    }
    if (IsIntermediate(b)) {
        sz_ += char(b);
        return;
    }
    // A final byte ends the sequence; any other byte ends it unfinished, as the
    // emulator ignores it.
    state_ = State::Normal;
    sz_ += char(b);
    if (b >= 0x40 && b <= 0x7E)
        modes_.TakeCsi(std::string_view(sz_).substr(ibSequence_));
    if (b == 'b')
        EndPiece(PieceKind::Repeat, ibSequence_);
    else if (fPrivate_ && (b == 'h' || b == 'l'))
        EndPiece(PieceKind::CursorRestore, ibSequence_);
}

void VtermGuard::Take(unsigned char b)
{
    if (b < 0x80)
        modes_.TakeLow();
    if (b == 0x00 || b == kDel) {
        sz_ += char(b);
        return;
    }
    if (b == kCan || b == kSub) {
        state_ = State::Normal;
        sz_ += char(b);
        return;
    }
    if (b == kEsc) {
        if (state_ == State::String)
            state_ = State::EscapeInString;
        else
            EnterEscape();
        ibSequence_ = sz_.size();
        sz_ += char(b);
        return;
    }
    if (b < 0x20 && !(b == kBel && state_ == State::String)) {
        if (b == kShiftOut || b == kShiftIn)
            modes_.TakeShift(b, state_ != State::Normal);
        sz_ += char(b);
        return;
    }
    // Inside a string it belongs to the string, which may be UTF-8; inside an escape or
    // control sequence it ends the sequence in a way not followed here.
    if (b >= 0x80) {
        if (state_ == State::String)
            modes_.TakeHigh(b);
        else
            modes_.Malformed();
    }
    switch (state_) {
    case State::EscapeInString:
        if (b == '\\') {
            state_ = State::Normal;
            break;
        }
        EnterEscape();
        TakeEscape(b);
        return;
    case State::Escape:
        TakeEscape(b);
        return;
    case State::Csi:
        TakeCsi(b);
        return;
    case State::String:
        if (b == kBel)
            state_ = State::Normal;
        break;
    case State::Normal:
        break;
    }
    sz_ += char(b);
}

void VtermGuard::EndString()
{
    if (state_ == State::String)
        state_ = State::Normal;
}

// A run in the normal state up to the next ESC (or the chunk's end); returns where it
// ends. Runs of plain text long enough, taken while text lands plainly, become pieces
// of their own.
size_t VtermGuard::TakeNormal(std::string_view sz, size_t i)
{
    const size_t cb = sz.size();
    size_t iCopied = i;  // what comes before is in sz_
    size_t j = i;
    while (j < cb) {
        const auto b = static_cast<unsigned char>(sz[j]);
        if (b == kEsc)
            break;
        if (kPlain[b] && modes_.Plain()) {
            size_t iEnd = j + 1;
            while (iEnd < cb && kPlain[static_cast<unsigned char>(sz[iEnd])])
                ++iEnd;
            if (iEnd - j >= kMinText) {
                sz_.append(sz.substr(iCopied, j - iCopied));
                if (sz_.size() > ibPiece_)
                    ranges_.push_back({PieceKind::Bytes, ibPiece_, sz_.size() - ibPiece_});
                ranges_.push_back({PieceKind::Text, sz_.size(), iEnd - j});
                sz_.append(sz.substr(j, iEnd - j));
                ibPiece_ = sz_.size();
                iCopied = iEnd;
            }
            j = iEnd;
            continue;
        }
        if (b >= 0x80) {
            modes_.TakeHigh(b);
        } else {
            modes_.TakeLow();
            if (b == kShiftOut || b == kShiftIn)
                modes_.TakeShift(b, false);
        }
        ++j;
    }
    sz_.append(sz.substr(iCopied, j - iCopied));
    return j;
}

std::vector<VtermGuard::Piece> VtermGuard::Split(std::string_view sz)
{
    // The pieces handed out last go; a sequence held back moves to the front.
    sz_.erase(0, ibPiece_);
    ibSequence_ = ibSequence_ >= ibPiece_ ? ibSequence_ - ibPiece_ : 0;
    ibPiece_ = 0;
    ranges_.clear();
    for (size_t i = 0; i < sz.size();) {
        if (state_ == State::Normal) {
            i = TakeNormal(sz, i);
            if (i == sz.size())
                break;
        }
        Take(static_cast<unsigned char>(sz[i++]));
        // A sequence that never ends is handed on cancelled rather than held for ever.
        if (state_ == State::Csi && sz_.size() - ibSequence_ > kMaxHeld) {
            sz_ += char(kCan);
            state_ = State::Normal;
        }
    }
    // What precedes a sequence under way goes now; the sequence waits for its end.
    const bool fHold = state_ == State::Escape || state_ == State::Csi || state_ == State::EscapeInString;
    const size_t ibEnd = fHold ? ibSequence_ : sz_.size();
    if (ibEnd > ibPiece_) {
        ranges_.push_back({PieceKind::Bytes, ibPiece_, ibEnd - ibPiece_});
        ibPiece_ = ibEnd;
    }
    std::vector<Piece> pieces;
    pieces.reserve(ranges_.size());
    for (const Range &range : ranges_)
        pieces.push_back({range.kind, std::string_view(sz_).substr(range.ib, range.cb)});
    return pieces;
}
