// The help topics' decoder and the adaptive Huffman tree it shares with the compiler.
#include "kw-text/controls/help-lzh.h"

#include <algorithm>

namespace lzh {

void Tree::Start()
{
    for (int i = 0; i < kSymbols; ++i) {
        freq[i] = 1;
        son[i] = static_cast<int16_t>(i + kNodes);
        prnt[i + kNodes] = static_cast<int16_t>(i);
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
        freq[j] = static_cast<uint16_t>(freq[i] + freq[i + 1]);
        son[j] = static_cast<int16_t>(i);
        prnt[i] = prnt[i + 1] = static_cast<int16_t>(j);
    }
    freq[kNodes] = 0xFFFF;  // the sentinel the sorting stops at
    prnt[kRoot] = 0;
}

// The leaves keep half their counts; the inner nodes are built anew, each put where
// its count keeps the order.
void Tree::Rebuild()
{
    int j = 0;
    for (int i = 0; i < kNodes; ++i) {
        if (son[i] >= kNodes) {
            freq[j] = static_cast<uint16_t>((freq[i] + 1) / 2);
            son[j] = son[i];
            ++j;
        }
    }
    for (int i = 0, k = kSymbols; k < kNodes; i += 2, ++k) {
        const auto f = static_cast<uint16_t>(freq[i] + freq[i + 1]);
        freq[k] = f;
        int l = k - 1;
        while (f < freq[l])
            --l;
        ++l;
        std::copy_backward(freq.begin() + l, freq.begin() + k, freq.begin() + k + 1);
        freq[l] = f;
        std::copy_backward(son.begin() + l, son.begin() + k, son.begin() + k + 1);
        son[l] = static_cast<int16_t>(i);
    }
    for (int i = 0; i < kNodes; ++i) {
        const int k = son[i];
        prnt[k] = static_cast<int16_t>(i);
        if (k < kNodes)
            prnt[k + 1] = static_cast<int16_t>(i);
    }
}

void Tree::Update(int iSymbol)
{
    if (freq[kRoot] == kMaxFreq)
        Rebuild();
    int c = prnt[iSymbol + kNodes];
    do {
        const uint16_t k = ++freq[c];
        int l = c + 1;
        if (k > freq[l]) {
            while (k > freq[++l]) {
            }
            --l;
            freq[c] = freq[l];
            freq[l] = k;
            const int i = son[c];
            prnt[i] = static_cast<int16_t>(l);
            if (i < kNodes)
                prnt[i + 1] = static_cast<int16_t>(l);
            const int j = son[l];
            son[l] = static_cast<int16_t>(i);
            prnt[j] = static_cast<int16_t>(c);
            if (j < kNodes)
                prnt[j + 1] = static_cast<int16_t>(c);
            son[c] = static_cast<int16_t>(j);
            c = l;
        }
    } while ((c = prnt[c]) != 0);
}

}  // namespace lzh

namespace {

// The position table read backwards: for each leading byte, the upper six bits of the
// position and how many bits of the byte their code takes.
struct PositionDecode {
    std::array<uint8_t, 256> code{};
    std::array<uint8_t, 256> length{};
};

constexpr PositionDecode MakePositionDecode()
{
    PositionDecode pd;
    unsigned uByte = 0;
    for (unsigned i = 0; i < 64; ++i) {
        for (unsigned n = 0; n < (1u << (8 - lzh::kPositionLength[i])); ++n, ++uByte) {
            pd.code[uByte] = static_cast<uint8_t>(i);
            pd.length[uByte] = lzh::kPositionLength[i];
        }
    }
    return pd;
}

constexpr PositionDecode kPositionDecode = MakePositionDecode();

// The stored bytes as bits, most significant first; zeros past them, or the end of the
// file when it ended inside them.
class BitReader {
public:
    BitReader(std::span<const uint8_t> ab, bool fFileEnds) : ab_(ab), fFileEnds_(fFileEnds) {}
    bool Bits(int cWanted, unsigned &u)
    {
        while (cBits_ < cWanted) {
            if (i_ < ab_.size())
                uBuf_ = (uBuf_ << 8) | ab_[i_++];
            else if (fFileEnds_)
                return false;
            else
                uBuf_ <<= 8;
            cBits_ += 8;
        }
        cBits_ -= cWanted;
        u = (uBuf_ >> cBits_) & ((1u << cWanted) - 1);
        return true;
    }

private:
    std::span<const uint8_t> ab_;
    bool fFileEnds_;
    size_t i_ = 0;
    uint32_t uBuf_ = 0;
    int cBits_ = 0;
};

// The output side: the bytes written, the ring they also go to, and when to stop.
class Output {
public:
    Output(std::span<uint8_t> ab, bool fTitle) : ab_(ab), fTitle_(fTitle)
    {
        std::fill(abRing_.begin(), abRing_.begin() + lzh::kRingStart, uint8_t{' '});
        std::fill(abRing_.begin() + lzh::kRingStart, abRing_.end(), uint8_t{0});
    }
    bool Done() const { return fDone_ || cb_ == ab_.size(); }
    size_t Count() const { return cb_; }
    uint8_t Ring(unsigned i) const { return abRing_[i & (lzh::kRing - 1)]; }
    unsigned Position() const { return r_; }
    // False when the byte does not fit: an overrun of a body, the end of a title's
    // window.
    bool Put(uint8_t b)
    {
        if (cb_ == ab_.size())
            return false;
        ab_[cb_++] = b;
        abRing_[r_] = b;
        r_ = (r_ + 1) & (lzh::kRing - 1);
        if (fTitle_ && b == 0 && cb_ >= 3)
            fDone_ = true;
        return true;
    }

private:
    std::span<uint8_t> ab_;
    bool fTitle_;
    std::array<uint8_t, lzh::kRing> abRing_;
    size_t cb_ = 0;
    unsigned r_ = lzh::kRingStart;
    bool fDone_ = false;
};

// One symbol: the walk from the root down to a leaf, one bit a level.
bool DecodeSymbol(lzh::Tree &tree, BitReader &bits, int &iSymbol)
{
    int c = tree.son[lzh::kRoot];
    while (c < lzh::kNodes) {
        unsigned uBit = 0;
        if (!bits.Bits(1, uBit))
            return false;
        c = tree.son[static_cast<size_t>(c) + uBit];
    }
    iSymbol = c - lzh::kNodes;
    tree.Update(iSymbol);
    return true;
}

// A match's distance back: the upper six bits from the fixed code of the leading
// byte, the lower six plain.
bool DecodePosition(BitReader &bits, unsigned &uPos)
{
    unsigned uByte = 0;
    if (!bits.Bits(8, uByte))
        return false;
    const unsigned uHigh = kPositionDecode.code[uByte];
    const int cMore = kPositionDecode.length[uByte] - 2;
    unsigned uMore = 0;
    if (!bits.Bits(cMore, uMore))
        return false;
    uPos = (uHigh << 6) | (((uByte << cMore) | uMore) & 0x3F);
    return true;
}

}  // namespace

LzhResult LzhDecode(std::span<const uint8_t> abIn, bool fFileEnds, std::span<uint8_t> abOut, bool fTitle,
                    size_t *pcbOut)
{
    lzh::Tree tree;
    BitReader bits(abIn, fFileEnds);
    Output out(abOut, fTitle);
    LzhResult result = LzhResult::Ok;
    while (!out.Done()) {
        int iSymbol = 0;
        if (!DecodeSymbol(tree, bits, iSymbol)) {
            result = LzhResult::EndOfFile;
            break;
        }
        if (iSymbol < 256) {
            out.Put(static_cast<uint8_t>(iSymbol));
            continue;
        }
        unsigned uPos = 0;
        if (!DecodePosition(bits, uPos)) {
            result = LzhResult::EndOfFile;
            break;
        }
        const unsigned iFrom = out.Position() - uPos - 1;
        const int cMatch = iSymbol - 255 + lzh::kThreshold;
        int k = 0;
        for (; k < cMatch && !out.Done(); ++k)
            out.Put(out.Ring(iFrom + static_cast<unsigned>(k)));
        // A body's match may not run past the size its topic record gives.
        if (k < cMatch && !fTitle) {
            result = LzhResult::Overrun;
            break;
        }
    }
    if (pcbOut)
        *pcbOut = out.Count();
    return result;
}
