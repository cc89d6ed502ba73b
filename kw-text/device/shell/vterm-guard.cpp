// The guard in front of libvterm. Its states are the emulator parser's: NUL and DEL are
// ignored everywhere, CAN and SUB cancel any sequence, ESC starts an escape sequence
// from any state (inside a string it may be the string's terminator), other control
// bytes act without changing the state, and text is everything else in the normal state.
#include "kw-text/device/shell/vterm-guard.h"

#include <algorithm>

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kCan = 0x18;
constexpr unsigned char kSub = 0x1A;
constexpr unsigned char kDel = 0x7F;

bool IsIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }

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
    if (ibStart > 0)
        pieces_.push_back({PieceKind::Bytes, sz_.substr(0, ibStart)});
    pieces_.push_back({kind, sz_.substr(ibStart)});
    sz_.clear();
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
        if (b == '8' && (fHashIntermediate_ || !fIntermediate_)) {
            sz_ += char(b);
            EndPiece(fHashIntermediate_ ? PieceKind::Alignment : PieceKind::CursorRestore, ibSequence_);
            return;
        }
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
    if (b == 'b')
        EndPiece(PieceKind::Repeat, ibSequence_);
    else if (fPrivate_ && (b == 'h' || b == 'l'))
        EndPiece(PieceKind::CursorRestore, ibSequence_);
}

void VtermGuard::Take(unsigned char b)
{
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
        sz_ += char(b);
        return;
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

std::vector<VtermGuard::Piece> VtermGuard::Split(std::string_view sz)
{
    pieces_.clear();
    for (size_t i = 0; i < sz.size(); ++i) {
        // Outside a sequence every byte but ESC passes as it is: the run up to the next
        // ESC goes in one piece.
        if (state_ == State::Normal) {
            const size_t iEsc = std::min(sz.find(char(kEsc), i), sz.size());
            sz_.append(sz.substr(i, iEsc - i));
            i = iEsc;
            if (i == sz.size())
                break;
        }
        Take(static_cast<unsigned char>(sz[i]));
        // A sequence that never ends is handed on cancelled rather than held for ever.
        if (state_ == State::Csi && sz_.size() - ibSequence_ > kMaxHeld) {
            sz_ += char(kCan);
            state_ = State::Normal;
        }
    }
    // What precedes a sequence under way goes now; the sequence waits for its end.
    const bool fHold = state_ == State::Escape || state_ == State::Csi || state_ == State::EscapeInString;
    const size_t cbNow = fHold ? ibSequence_ : sz_.size();
    if (cbNow > 0) {
        pieces_.push_back({PieceKind::Bytes, sz_.substr(0, cbNow)});
        sz_.erase(0, cbNow);
    }
    ibSequence_ = 0;  // a sequence held back now starts sz_
    return std::move(pieces_);
}
