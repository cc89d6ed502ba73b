// LZSS matches found through binary search trees over the ring buffer, coded with the
// adaptive Huffman tree the decoder shares.
#include "res/hc/hc-encode.h"

#include <array>
#include <memory>

#include "kw-text/controls/help-lzh.h"

namespace {

// Input is coded as single bytes or as references back into a ring of recent text, with an
// adaptive Huffman tree for bytes and lengths. As LzhEncode slides the window, DeleteNode takes
// out the string about to be overwritten and InsertNode adds the one at r, leaving the longest
// match found in matchLength and matchPosition. These hold only until the next InsertNode, so a
// match is coded before the window moves. Nodes are numbered by ring position, and kNil, one past
// the last, stands for no node.
constexpr int kNil = lzh::kRing;

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t> &ab) : ab_(ab) {}
    // The upper cBits bits of the 16-bit code.
    void Put(int cBits, unsigned uCode)
    {
        for (int i = 0; i < cBits; ++i) {
            uByte_ = (uByte_ << 1) | ((uCode >> (15 - i)) & 1);
            if (++cPending_ == 8) {
                ab_.push_back(static_cast<uint8_t>(uByte_));
                uByte_ = 0;
                cPending_ = 0;
            }
        }
    }
    void Flush()
    {
        // The last byte is filled up with zero bits: 101 pending goes out as 10100000.
        if (cPending_)
            ab_.push_back(static_cast<uint8_t>(uByte_ << (8 - cPending_)));
        cPending_ = 0;
    }

private:
    std::vector<uint8_t> &ab_;
    unsigned uByte_ = 0;
    int cPending_ = 0;
};

struct Encoder {
    // The first kLookAhead - 1 bytes are repeated behind the ring, so a string that starts near
    // its end can be compared without wrapping.
    std::array<uint8_t, lzh::kRing + lzh::kLookAhead - 1> text{};
    // Index kNil is a real element here, so the parent of a missing child can be written without a
    // test.
    std::array<int, lzh::kRing + 1> lson{}, dad{};
    // The 256 elements above kNil are the roots, one for each first byte, with the tree hanging on
    // the right side.
    std::array<int, lzh::kRing + 257> rson{};
    int matchPosition = 0, matchLength = 0;
    lzh::Tree tree;

    void InitTree()
    {
        for (int i = lzh::kRing + 1; i <= lzh::kRing + 256; ++i)
            rson[static_cast<size_t>(i)] = kNil;
        for (int i = 0; i < lzh::kRing; ++i)
            dad[static_cast<size_t>(i)] = kNil;
    }

    // Walks down the tree of the string's first byte, noting the best match, until it finds a free
    // place. cmp starts at 1 because a root has only a right side.
    void InsertNode(int r)
    {
        int cmp = 1;
        const uint8_t *key = &text[static_cast<size_t>(r)];
        int p = lzh::kRing + 1 + key[0];
        rson[static_cast<size_t>(r)] = lson[static_cast<size_t>(r)] = kNil;
        matchLength = 0;
        for (;;) {
            if (cmp >= 0) {
                if (rson[static_cast<size_t>(p)] != kNil) {
                    p = rson[static_cast<size_t>(p)];
                } else {
                    rson[static_cast<size_t>(p)] = r;
                    dad[static_cast<size_t>(r)] = p;
                    return;
                }
            } else {
                if (lson[static_cast<size_t>(p)] != kNil) {
                    p = lson[static_cast<size_t>(p)];
                } else {
                    lson[static_cast<size_t>(p)] = r;
                    dad[static_cast<size_t>(r)] = p;
                    return;
                }
            }
            int i = 1;
            for (; i < lzh::kLookAhead; ++i)
                if ((cmp = key[i] - text[static_cast<size_t>(p + i)]) != 0)
                    break;
            if (i > lzh::kThreshold) {
                if (i > matchLength) {
                    // The distance back minus one, with the mask handling the wrap: r = 10 and p =
                    // kRing - 6 lie 16 apart and give 15.
                    matchPosition = ((r - p) & (lzh::kRing - 1)) - 1;
                    if ((matchLength = i) >= lzh::kLookAhead)
                        break;
                }
                if (i == matchLength) {
                    const int c = ((r - p) & (lzh::kRing - 1)) - 1;
                    if (c < matchPosition)
                        matchPosition = c;
                }
            }
        }
        // A whole match: the new node takes the old one's place.
        const auto ur = static_cast<size_t>(r), up = static_cast<size_t>(p);
        dad[ur] = dad[up];
        lson[ur] = lson[up];
        rson[ur] = rson[up];
        dad[static_cast<size_t>(lson[up])] = r;
        dad[static_cast<size_t>(rson[up])] = r;
        if (rson[static_cast<size_t>(dad[up])] == p)
            rson[static_cast<size_t>(dad[up])] = r;
        else
            lson[static_cast<size_t>(dad[up])] = r;
        // Marks the old node as out of the tree, so the DeleteNode that comes later for its
        // position returns at once.
        dad[up] = kNil;
    }

    void DeleteNode(int p)
    {
        const auto up = static_cast<size_t>(p);
        if (dad[up] == kNil)
            return;
        int q;
        if (rson[up] == kNil) {
            q = lson[up];
        } else if (lson[up] == kNil) {
            q = rson[up];
        } else {
            // With two children, the largest string of the left subtree moves up, which keeps the
            // order. If the left child has no right child, it is that string and keeps its own
            // left side.
            q = lson[up];
            if (rson[static_cast<size_t>(q)] != kNil) {
                do {
                    q = rson[static_cast<size_t>(q)];
                } while (rson[static_cast<size_t>(q)] != kNil);
                const auto uq = static_cast<size_t>(q);
                rson[static_cast<size_t>(dad[uq])] = lson[uq];
                dad[static_cast<size_t>(lson[uq])] = dad[uq];
                lson[uq] = lson[up];
                dad[static_cast<size_t>(lson[up])] = q;
            }
            rson[static_cast<size_t>(q)] = rson[up];
            dad[static_cast<size_t>(rson[up])] = q;
        }
        dad[static_cast<size_t>(q)] = dad[up];
        if (rson[static_cast<size_t>(dad[up])] == p)
            rson[static_cast<size_t>(dad[up])] = q;
        else
            lson[static_cast<size_t>(dad[up])] = q;
        dad[up] = kNil;
    }

    void EncodeSymbol(BitWriter &bits, int c)
    {
        unsigned uCode = 0;
        int cBits = 0;
        int k = tree.prnt[static_cast<size_t>(c + lzh::kNodes)];
        // From the leaf up to the root: each level's bit, the root's last.
        do {
            // Earlier bits move down as higher levels arrive. Bits 1, 1, 0 from the leaf up give
            // 0x8000, 0xC000, 0x6000, so Put sends 011, the root's bit first.
            uCode >>= 1;
            if (k & 1)
                uCode += 0x8000;
            ++cBits;
        } while ((k = tree.prnt[static_cast<size_t>(k)]) != lzh::kRoot);
        bits.Put(cBits, uCode);
        // Done after coding, because a decoder can update its tree only once it knows the symbol,
        // and both trees must agree for each code.
        tree.Update(c);
    }

    static void EncodePosition(BitWriter &bits, int c)
    {
        // Position 100 splits into 1, coded through the tables, and 36, sent as six plain bits.
        const auto i = static_cast<size_t>(c >> 6);
        bits.Put(lzh::kPositionLength[i], static_cast<unsigned>(lzh::kPositionCode[i]) << 8);
        bits.Put(6, static_cast<unsigned>(c & 0x3F) << 10);
    }
};

}  // namespace

std::vector<uint8_t> LzhEncode(std::span<const uint8_t> abIn)
{
    std::vector<uint8_t> abOut;
    // The loop below runs at least once and would put out a symbol even for no input.
    if (abIn.empty())
        return abOut;
    auto enc = std::make_unique<Encoder>();
    Encoder &e = *enc;
    BitWriter bits(abOut);
    e.InitTree();
    int s = 0, r = lzh::kRingStart;
    for (int i = s; i < r; ++i)
        e.text[static_cast<size_t>(i)] = ' ';
    size_t iIn = 0;
    int len = 0;
    for (; len < lzh::kLookAhead && iIn < abIn.size(); ++len)
        e.text[static_cast<size_t>(r + len)] = abIn[iIn++];
    // Strings that begin in the blanks before the input are added too, so blanks at its start can
    // already be matched.
    for (int i = 1; i <= lzh::kLookAhead; ++i)
        e.InsertNode(r - i);
    e.InsertNode(r);
    do {
        // Near the end a match can run past the input into bytes that are not part of it.
        if (e.matchLength > len)
            e.matchLength = len;
        if (e.matchLength <= lzh::kThreshold) {
            e.matchLength = 1;
            e.EncodeSymbol(bits, e.text[static_cast<size_t>(r)]);
        } else {
            // Lengths follow the 256 byte values: the shortest, kThreshold + 1, becomes symbol
            // 256.
            e.EncodeSymbol(bits, 255 - lzh::kThreshold + e.matchLength);
            Encoder::EncodePosition(bits, e.matchPosition);
        }
        // Saved because each InsertNode below overwrites matchLength.
        const int lastMatchLength = e.matchLength;
        int i = 0;
        for (; i < lastMatchLength && iIn < abIn.size(); ++i) {
            const uint8_t c = abIn[iIn++];
            // Taken out before its byte changes, since the order of the tree rests on the text.
            e.DeleteNode(s);
            e.text[static_cast<size_t>(s)] = c;
            if (s < lzh::kLookAhead - 1)
                e.text[static_cast<size_t>(s + lzh::kRing)] = c;
            s = (s + 1) & (lzh::kRing - 1);
            r = (r + 1) & (lzh::kRing - 1);
            e.InsertNode(r);
        }
        // Once the input is used up the window still moves, but len shrinks. With a match of 5 and
        // 2 bytes left, the loop above runs twice and this one three times.
        while (i++ < lastMatchLength) {
            e.DeleteNode(s);
            s = (s + 1) & (lzh::kRing - 1);
            r = (r + 1) & (lzh::kRing - 1);
            if (--len)
                e.InsertNode(r);
        }
    } while (len > 0);
    bits.Flush();
    return abOut;
}
