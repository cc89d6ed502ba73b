// The parameter limit for control sequences. Only a final byte ends a sequence here, and
// only a new "ESC [" starts the count again: an escape or a control byte in the middle
// keeps the count, so this side never believes a sequence ended while the emulator still
// collects its parameters.
#include "kw-text/device/csi-arg-limit.h"

namespace {

constexpr char kEsc = '\x1b';

bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool IsSeparator(unsigned char b) { return b == ';' || b == ':'; }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }

}  // namespace

std::string CsiArgLimit::Filter(std::string_view sz)
{
    std::string szOut;
    szOut.reserve(sz.size());
    for (const char ch : sz) {
        const auto b = static_cast<unsigned char>(ch);
        switch (state_) {
        case State::Ground:
            if (ch == kEsc)
                state_ = State::Escape;
            break;
        case State::Escape:
            if (ch == '[') {
                state_ = State::Csi;
                cArgs_ = 1;
                fDropping_ = false;
            } else if (ch != kEsc) {
                state_ = cArgs_ > 0 ? State::Csi : State::Ground;
            }
            break;
        case State::Csi:
            if (ch == kEsc) {
                state_ = State::Escape;
            } else if (IsSeparator(b)) {
                if (cArgs_ >= kMaxArgs) {
                    fDropping_ = true;
                    continue;
                }
                ++cArgs_;
            } else if (IsDigit(b)) {
                if (fDropping_)
                    continue;
            } else if (IsFinal(b)) {
                state_ = State::Ground;
                cArgs_ = 0;
                fDropping_ = false;
            }
            break;
        }
        szOut += ch;
    }
    return szOut;
}
