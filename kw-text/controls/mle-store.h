// The multi-line entry field's text: a sequence of 8-bit characters kept in blocks of a
// fixed capacity. Each block knows how many characters it holds and how many line ends
// (line feeds and carriage returns) and tabs are among them, so that a position or a line is
// found by walking the block list, never the characters of the whole text. The last
// block found is remembered: editing and painting near one place walk only a few blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kw-text/controls/mle.h"

inline constexpr char kMleHardEnd = '\n';  // ends a hard line
inline constexpr char kMleSoftEnd = '\r';  // a soft line break that word wrap inserts
inline bool MleIsLineEnd(char ch) { return ch == kMleHardEnd || ch == kMleSoftEnd; }

class MleStore {
public:
    explicit MleStore(uint16_t cbBlock = 4096) { SetBlockSize(cbBlock); }

    // Capacity of blocks made from now on (at least 1).
    void SetBlockSize(uint16_t cbBlock) { cbBlock_ = cbBlock ? cbBlock : 1; }
    uint16_t BlockSize() const { return cbBlock_; }

    IPT Length() const { return cch_; }
    // Line feeds and carriage returns in the whole text.
    uint32_t LineEnds() const { return cEnds_; }
    size_t BlockCount() const { return blocks_.size(); }

    // Stores n characters at ipt (clamped to the length); returns how many were stored,
    // fewer than n only when memory ran out.
    size_t Insert(IPT ipt, const char *pch, size_t n);
    // Removes up to n characters from ipt; returns how many went.
    IPT Delete(IPT ipt, IPT n);
    void Clear();

    // Appends what fill writes straight into the store's memory: fill is given room at
    // the end of the text and returns how many characters it put there, 0 to end.
    // cbHint says how many are likely to come in all (the blocks' memory is then taken
    // in big pieces). Returns how many were appended; fMemError tells whether memory
    // ran out first.
    size_t AppendFrom(const std::function<size_t(std::span<char>)> &fill, uint64_t cbHint, bool &fMemError);

    char At(IPT ipt) const;
    // The characters from ipt to the end of the block holding it (empty at the end).
    std::string_view Chunk(IPT ipt) const;
    // Up to n characters from ipt.
    std::string Text(IPT ipt, IPT n) const;
    void Copy(IPT ipt, IPT n, char *pch) const;

    // Line ends (LF or CR) before ipt.
    uint32_t LineEndsBefore(IPT ipt) const;
    // The position after the iLine-th line end (0 for line 0); the length when the text
    // has fewer lines.
    IPT LineStart(uint32_t iLine) const;
    // The first line end at or after ipt (the length when there is none).
    IPT NextLineEnd(IPT ipt, bool fHardOnly = false) const;
    // The start of the line holding ipt: after the last line end before it.
    IPT LineStartOf(IPT ipt, bool fHardOnly = false) const;
    // Whether a tab lies in [iptFrom, iptTo): without one, a line's columns are its
    // characters, counted without looking at them.
    bool HasTab(IPT iptFrom, IPT iptTo) const;

    // The first occurrence of pat starting at or after iptFrom and ending at or before
    // iptTo; with pbMap the characters are compared through that 256-entry table.
    std::optional<IPT> Find(IPT iptFrom, IPT iptTo, std::string_view pat, const uint8_t *pbMap) const;

private:
    struct Slab;
    // A block's characters: a piece of the heap of its own, or a part of a slab that a
    // load filled, which goes when the last of its blocks goes.
    class Memory {
    public:
        Memory() = default;
        Memory(char *pch, Slab *pslab);
        Memory(Memory &&other) noexcept : pch_(std::exchange(other.pch_, nullptr)), pslab_(other.pslab_) {}
        Memory &operator=(Memory &&other) noexcept;
        Memory(const Memory &) = delete;
        Memory &operator=(const Memory &) = delete;
        ~Memory() { Release(); }

        static Memory Heap(size_t cb);
        char *get() const { return pch_; }
        char &operator[](size_t i) const { return pch_[i]; }
        explicit operator bool() const { return pch_ != nullptr; }

    private:
        void Release();
        char *pch_ = nullptr;
        Slab *pslab_ = nullptr;  // null: pch_ is the heap's
    };

    struct Block {
        Memory pch;
        uint16_t cch = 0;
        uint16_t cap = 0;
        uint32_t cEnds = 0;
        uint32_t cTabs = 0;
    };
    // Where a walk last stopped: block index, its first position, line ends before it.
    struct Mark {
        size_t i = 0;
        IPT ipt = 0;
        uint32_t cEnds = 0;
        uint32_t cTabs = 0;
    };

    // The block holding ipt; a position at a block's end belongs to that block
    // (fAtEnd) or to the next one.
    Mark Locate(IPT ipt, bool fAtEnd) const;
    Mark MarkAt(size_t i) const;
    static uint32_t CountEnds(const char *pch, size_t n);
    static uint32_t CountTabs(const char *pch, size_t n);
    bool MakeBlocks(size_t c, std::vector<Block> &out) const;
    void AddBlock(Memory mem, size_t cch, size_t cap);
    std::optional<IPT> FindIn(const char *pch, size_t n, IPT iptBase, std::string_view pat, const uint8_t *pbMap,
                              const uint16_t *askip) const;

    std::vector<Block> blocks_;
    IPT cch_ = 0;
    uint32_t cEnds_ = 0;
    uint16_t cbBlock_ = 4096;
    mutable Mark mark_;
};
