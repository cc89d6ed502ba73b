// The compression of help topic bodies: LZSS over a 4096-byte ring with the match
// lengths and literals coded by an adaptive Huffman tree, and the match positions by a
// fixed table for their upper six bits. The tree is shared by the decoder here and the
// help compiler's encoder, which must stay in step with it symbol for symbol.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lzh {

inline constexpr int kRing = 4096;                              // ring buffer size
inline constexpr int kLookAhead = 60;                           // longest match
inline constexpr int kThreshold = 2;                            // a match must be longer than this
inline constexpr int kSymbols = 256 - kThreshold + kLookAhead;  // 314: literals and lengths
inline constexpr int kNodes = kSymbols * 2 - 1;                 // 627
inline constexpr int kRoot = kNodes - 1;
inline constexpr uint16_t kMaxFreq = 0x8000;
inline constexpr int kRingStart = kRing - kLookAhead;  // 4036: the first write position

// The fixed code of a match position's upper six bits: its length and its bits
// (left-aligned in a byte).
inline constexpr std::array<uint8_t, 64> kPositionLength = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
};

inline constexpr std::array<uint8_t, 64> kPositionCode = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// The adaptive Huffman tree over the 314 symbols: leaves are kNodes + symbol in son[],
// frequencies kept sorted, rebuilt when the root's count reaches kMaxFreq.
class Tree {
public:
    Tree() { Start(); }
    void Start();
    // Counts the symbol once more and restores the tree's order.
    void Update(int iSymbol);

    std::array<uint16_t, kNodes + 1> freq{};
    std::array<int16_t, kNodes + kSymbols> prnt{};
    std::array<int16_t, kNodes> son{};

private:
    void Rebuild();
};

}  // namespace lzh

// What LzhDecode met.
enum class LzhResult {
    Ok,         // the output is full (or a title's end was found)
    Overrun,    // a match would write past the output
    EndOfFile,  // the file ended inside the stored bytes
};

// Decodes the stored bytes into out until it is full. Past the stored bytes the stream
// gives zero bits, unless fFileEnds says the file ended inside them: then reading on is
// the EndOfFile error. fTitle: a topic title is being read, out is only a window on the
// body (a full buffer is no error) and decoding stops at the first zero byte written
// after at least three bytes. *pcbOut gets the bytes written.
LzhResult LzhDecode(std::span<const uint8_t> abIn, bool fFileEnds, std::span<uint8_t> abOut, bool fTitle = false,
                    size_t *pcbOut = nullptr);
