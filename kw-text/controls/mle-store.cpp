// The multi-line entry field's block store (mle-store.h).
#include "kw-text/controls/mle-store.h"

#include <sys/mman.h>

#include "kw-text/support/byte-scan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace {

// The characters of pch[0..n) that end a line, or that end a hard line.
bool IsEnd(char ch, bool fHardOnly) { return ch == kMleHardEnd || (!fHardOnly && ch == kMleSoftEnd); }

// A load takes its memory in slabs of at most this size; one of at least a huge page is
// mapped on its own and asks for huge pages, so that filling it takes a page fault per
// 2 MB instead of one per 4 KB.
constexpr size_t kSlabMost = 4u << 20;
// Floor for a load's slab: once the hint is used up, or was 0 from the start, cbHint no longer
// bounds the size and each further slab is 64 KB, rounded up to whole blocks.
constexpr size_t kSlabLeast = 64u << 10;
constexpr size_t kHugePage = 2u << 20;

// Divides rather than masks because cbUnit may be any block size, not just a power of two:
// RoundUp(5000, 4096) is 9095 / 4096 * 4096 = 8192. cbUnit must not be 0.
size_t RoundUp(size_t cb, size_t cbUnit) { return (cb + cbUnit - 1) / cbUnit * cbUnit; }

}  // namespace

// A piece of memory a load fills, shared by the blocks carved from it.
struct MleStore::Slab {
    char *pch = nullptr;
    void *pvMap = nullptr;  // a mapping of its own (pch lies in it), or null: the heap's
    size_t cbMap = 0;
    // One count per Memory that points into the slab, plus one for the load while it fills it. It
    // starts at 0, so whoever calls New must take a hold before anything can call Release.
    size_t cRefs = 0;

    Slab() = default;
    Slab(const Slab &) = delete;
    Slab &operator=(const Slab &) = delete;
    ~Slab()
    {
        if (pvMap)
            munmap(pvMap, cbMap);
        else
            delete[] pch;
    }

    // cb bytes, at a huge page's boundary when there are enough of them; null when
    // memory ran out.
    static Slab *New(size_t cb)
    {
        auto *pslab = new (std::nothrow) Slab;
        if (!pslab)
            return nullptr;
        if (cb < kHugePage) {
            pslab->pch = new (std::nothrow) char[cb];
        } else {
            // One huge page more than the rounded size guarantees that an aligned run of cbKept
            // bytes lies inside, wherever the mapping starts. For cb = 3 MB, 6 MB are mapped; if
            // that starts 1 MB past a boundary, 1 MB goes back in front, 4 MB are kept and 1 MB
            // goes back behind.
            const size_t cbMap = RoundUp(cb, kHugePage) + kHugePage;
            void *pv = mmap(nullptr, cbMap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (pv != MAP_FAILED) {
                // The part before the first boundary and after the slab's end goes back.
                auto *pbMap = static_cast<char *>(pv);
                char *pbAligned = reinterpret_cast<char *>(RoundUp(reinterpret_cast<uintptr_t>(pbMap), kHugePage));
                const size_t cbHead = size_t(pbAligned - pbMap), cbKept = RoundUp(cb, kHugePage);
                if (cbHead)
                    munmap(pbMap, cbHead);
                if (cbMap - cbHead > cbKept)
                    munmap(pbAligned + cbKept, cbMap - cbHead - cbKept);
                // Only a hint: the result is ignored because the memory works the same with
                // ordinary pages.
                madvise(pbAligned, cbKept, MADV_HUGEPAGE);
                pslab->pch = pbAligned;
                // The destructor unmaps exactly what pvMap and cbMap say, so they must describe
                // the trimmed range, not the one mmap returned.
                pslab->pvMap = pbAligned;
                pslab->cbMap = cbKept;
            }
        }
        // Reached with a null pch when either the heap or mmap refused. pvMap is then still null,
        // so the destructor takes the delete[] branch, which does nothing for null.
        if (!pslab->pch) {
            delete pslab;
            return nullptr;
        }
        return pslab;
    }

    static void Release(Slab *pslab)
    {
        if (--pslab->cRefs == 0)
            delete pslab;
    }
};

MleStore::Memory::Memory(char *pch, Slab *pslab) : pch_(pch), pslab_(pslab)
{
    if (pslab_)
        ++pslab_->cRefs;
}

// Drops what this object held before taking over the other's pointer. The other keeps its pslab_,
// which does no harm because a null pch_ alone marks a Memory as owning nothing.
MleStore::Memory &MleStore::Memory::operator=(Memory &&other) noexcept
{
    if (this != &other) {
        Release();
        pch_ = std::exchange(other.pch_, nullptr);
        pslab_ = other.pslab_;
    }
    return *this;
}

MleStore::Memory MleStore::Memory::Heap(size_t cb) { return Memory(new (std::nothrow) char[cb], nullptr); }

void MleStore::Memory::Release()
{
    // pch_ must be tested before pslab_: a moved-from object still carries the slab's address but
    // has given its hold away, and releasing it again would free the slab under its remaining
    // blocks.
    if (!pch_)
        return;
    if (pslab_)
        Slab::Release(pslab_);
    else
        delete[] pch_;
    pch_ = nullptr;
}

uint32_t MleStore::CountTabs(const char *pch, size_t n) { return static_cast<uint32_t>(CountByte(pch, n, '\t')); }

bool MleStore::HasTab(IPT iptFrom, IPT iptTo) const
{
    iptTo = std::min(iptTo, cch_);
    if (iptFrom >= iptTo)
        return false;
    // Locate leaves iptFrom inside the first block visited, so only there is off more than 0;
    // later blocks are searched from their start. Blocks whose tab count is 0 are passed without
    // touching their characters.
    Mark m = Locate(iptFrom, false);
    for (size_t i = m.i; i < blocks_.size() && m.ipt < iptTo; ++i) {
        const Block &b = blocks_[i];
        const IPT iptEnd = m.ipt + b.cch;
        if (b.cTabs) {
            const size_t off = iptFrom > m.ipt ? iptFrom - m.ipt : 0;
            const size_t offEnd = std::min<IPT>(iptEnd, iptTo) - m.ipt;
            if (off < offEnd && std::memchr(b.pch.get() + off, '\t', offEnd - off))
                return true;
        }
        m.ipt = iptEnd;
    }
    return false;
}

uint32_t MleStore::CountEnds(const char *pch, size_t n)
{
    return static_cast<uint32_t>(CountBytes(pch, n, kMleHardEnd, kMleSoftEnd));
}

// Walks from the remembered block, backwards or forwards, adjusting position and line ends by each
// block's counts, then remembers where it stopped. With two full blocks of 4096, position 4096
// gives block 0 when fAtEnd is set and block 1 when not. Being const does not make it read-only:
// it writes mark_, so lookups from two threads at once would disturb each other.
MleStore::Mark MleStore::Locate(IPT ipt, bool fAtEnd) const
{
    // Only the index is checked here. Whoever changes blocks_ must therefore keep mark_'s position
    // and line-end count true for that index, or reset it.
    Mark m = mark_.i < blocks_.size() ? mark_ : Mark{};
    if (blocks_.empty())
        return m;
    while (m.i > 0 && (ipt < m.ipt || (fAtEnd && ipt == m.ipt))) {
        --m.i;
        m.ipt -= blocks_[m.i].cch;
        m.cEnds -= blocks_[m.i].cEnds;
    }
    // The last block is not tested, so a position equal to the text's length lands in it even
    // without fAtEnd.
    while (m.i + 1 < blocks_.size()) {
        const Block &b = blocks_[m.i];
        const IPT iptEnd = m.ipt + b.cch;
        if (ipt < iptEnd || (fAtEnd && ipt == iptEnd))
            break;
        m.ipt = iptEnd;
        m.cEnds += b.cEnds;
        ++m.i;
    }
    mark_ = m;
    return m;
}

MleStore::Mark MleStore::MarkAt(size_t i) const
{
    Mark m = mark_.i < blocks_.size() ? mark_ : Mark{};
    while (m.i > i) {
        --m.i;
        m.ipt -= blocks_[m.i].cch;
        m.cEnds -= blocks_[m.i].cEnds;
    }
    while (m.i < i) {
        m.ipt += blocks_[m.i].cch;
        m.cEnds += blocks_[m.i].cEnds;
        ++m.i;
    }
    return m;
}

// Gives each block heap memory of its own. On failure out keeps the blocks made so far, and
// Insert's splitting path relies on that to store as much as fits.
bool MleStore::MakeBlocks(size_t c, std::vector<Block> &out) const
{
    out.reserve(c);
    for (size_t i = 0; i < c; ++i) {
        Block b;
        b.pch = Memory::Heap(cbBlock_);
        if (!b.pch)
            return false;
        b.cap = cbBlock_;
        out.push_back(std::move(b));
    }
    return true;
}

size_t MleStore::Insert(IPT ipt, const char *pch, size_t n)
{
    // Keeps the total length within 32 bits; at 0xFFFFFFFF characters nothing more is taken.
    n = std::min<size_t>(n, 0xFFFFFFFFu - cch_);
    if (n == 0)
        return 0;
    ipt = std::min(ipt, cch_);
    if (blocks_.empty()) {
        std::vector<Block> first;
        if (!MakeBlocks(1, first))
            return 0;
        blocks_ = std::move(first);
        mark_ = Mark{};
    }
    // Asking for the end of a block lets text typed at a boundary use the spare room of the block
    // before it, instead of shifting the whole of the next one.
    const Mark m = Locate(ipt, true);
    Block &b = blocks_[m.i];
    const size_t off = ipt - m.ipt;
    // The common case: the block has room, so its tail moves up and no other block changes. mark_
    // stays right because it holds only what lies before this block.
    if (static_cast<size_t>(b.cap - b.cch) >= n) {
        std::memmove(b.pch.get() + off + n, b.pch.get() + off, b.cch - off);
        std::memcpy(b.pch.get() + off, pch, n);
        const uint32_t cEnds = CountEnds(pch, n);
        b.cch = static_cast<uint16_t>(b.cch + n);
        b.cEnds += cEnds;
        b.cTabs += CountTabs(pch, n);
        cch_ += static_cast<IPT>(n);
        cEnds_ += cEnds;
        return n;
    }

    // The block keeps its head; the new characters and then its tail fill the rest of
    // it and as many new blocks as they need.
    const std::string tail(b.pch.get() + off, b.cch - off);
    const size_t cbFree = b.cap - off;
    // Cannot wrap below zero: it equals n + b.cch - b.cap, and the test above has shown that n
    // exceeds the free room. With cap 4096, cch 4000, off 1000 and n 5000, the tail is 3000,
    // cbFree 3096 and cbNeed 4904, so two blocks are asked for.
    const size_t cbNeed = n + tail.size() - cbFree;
    std::vector<Block> added;
    // The result is ignored on purpose: the room is worked out from the blocks that were really
    // made.
    MakeBlocks((cbNeed + cbBlock_ - 1) / cbBlock_, added);
    const size_t cbRoom = cbFree + added.size() * cbBlock_;
    // Nothing in the store has been altered yet, so giving up here leaves the text whole.
    if (cbRoom < tail.size())
        return 0;
    // The old tail has first claim on the room, so a shortage cuts the new characters, not
    // existing text. If only one of the two blocks in the example were made, the room would be
    // 3096 + 4096 = 7192 and 7192 - 3000 = 4192 of the 5000 would be stored.
    const size_t cStored = std::min(n, cbRoom - tail.size());

    size_t iDst = 0;
    Block *pDst = &b;
    size_t offDst = off;
    // Writes on from where the last call stopped, moving to the next added block when one is full,
    // and keeps each block's cch up to date. In the example the block takes 3096 new characters,
    // the first added block 1904 new and 2192 of the tail, and the second the last 808.
    auto put = [&](const char *pchSrc, size_t cb) {
        while (cb) {
            if (offDst == pDst->cap) {
                pDst = &added[iDst++];
                offDst = 0;
            }
            const size_t k = std::min<size_t>(cb, pDst->cap - offDst);
            std::memcpy(pDst->pch.get() + offDst, pchSrc, k);
            offDst += k;
            pDst->cch = static_cast<uint16_t>(offDst);
            pchSrc += k;
            cb -= k;
        }
    };
    b.cch = static_cast<uint16_t>(off);
    put(pch, cStored);
    put(tail.data(), tail.size());
    added.resize(iDst);

    // The tail's line ends may have moved to other blocks, so the blocks are counted afresh and
    // only the difference from the old count goes into the total.
    const uint32_t cEndsOld = b.cEnds;
    b.cEnds = CountEnds(b.pch.get(), b.cch);
    b.cTabs = CountTabs(b.pch.get(), b.cch);
    uint32_t cEndsNew = b.cEnds;
    for (Block &a : added) {
        a.cEnds = CountEnds(a.pch.get(), a.cch);
        a.cTabs = CountTabs(a.pch.get(), a.cch);
        cEndsNew += a.cEnds;
    }
    // The insertion may move the whole vector, so b and pDst must not be used after it.
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(m.i + 1), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    cch_ += static_cast<IPT>(cStored);
    cEnds_ += cEndsNew - cEndsOld;
    // The split block kept its index and its start, so the mark taken before the split still
    // holds.
    mark_ = m;
    return cStored;
}

// Appends a block that is already filled, counting its line ends and tabs together. It leaves
// mark_ alone, since nothing before the remembered block changes. cch and cap must fit in 16 bits,
// as any block size does.
void MleStore::AddBlock(Memory mem, size_t cch, size_t cap)
{
    Block b;
    b.pch = std::move(mem);
    b.cch = static_cast<uint16_t>(cch);
    b.cap = static_cast<uint16_t>(cap);
    size_t cEnds = 0, cTabs = 0;
    CountPairAndThird(b.pch.get(), cch, kMleHardEnd, kMleSoftEnd, '\t', cEnds, cTabs);
    b.cEnds = static_cast<uint32_t>(cEnds);
    b.cTabs = static_cast<uint32_t>(cTabs);
    cch_ += static_cast<IPT>(cch);
    cEnds_ += b.cEnds;
    blocks_.push_back(std::move(b));
}

size_t MleStore::AppendFrom(const std::function<size_t(std::span<char>)> &fill, uint64_t cbHint, bool &fMemError)
{
    fMemError = false;
    size_t cAppended = 0;
    for (bool fEnd = false; !fEnd;) {
        const size_t cbLimit = 0xFFFFFFFFu - cch_;
        if (cbLimit == 0) {
            fMemError = true;  // the text cannot grow: as good as no memory
            break;
        }
        // The hint sets the slab's size, held between 64 KB and 4 MB and rounded to whole blocks.
        // A hint of 10 MB with 4096-byte blocks gives slabs of 4, 4 and 2 MB, then one of 64 KB in
        // which fill can report the end.
        const size_t cbSlab =
            RoundUp(std::clamp<uint64_t>(std::min<uint64_t>(cbHint, cbLimit), kSlabLeast, kSlabMost), cbBlock_);
        Slab *const pslab = Slab::New(cbSlab);
        if (!pslab) {
            fMemError = true;
            break;
        }
        // Without this hold the slab would have no owner until its first block is carved, and a
        // fill that returns 0 at once would leave nobody to free it.
        ++pslab->cRefs;  // the load's own hold while it fills the slab
        size_t off = 0, offCarved = 0;
        while (off < cbSlab) {
            // Rounding can make the slab larger than what the length may still grow by, so both
            // bounds apply. When the second runs out, the outer loop finds cbLimit at 0 and
            // reports it as a memory error.
            const size_t cbRoom = std::min(cbSlab - off, cbLimit - off);
            if (cbRoom == 0)
                break;
            // The count fill returns is capped at the room it was given, so off cannot pass the
            // slab's end.
            const size_t n = std::min(fill(std::span<char>(pslab->pch + off, cbRoom)), cbRoom);
            if (n == 0) {
                fEnd = true;
                break;
            }
            off += n;
            // Whole blocks are counted while their characters are still in the cache.
            for (; offCarved + cbBlock_ <= off; offCarved += cbBlock_)
                AddBlock(Memory(pslab->pch + offCarved, pslab), cbBlock_, cbBlock_);
        }
        // The last block may be partly filled. It still gets the full capacity, which lies inside
        // the slab because the slab is a whole number of blocks, so later insertions can use the
        // rest.
        if (offCarved < off)
            AddBlock(Memory(pslab->pch + offCarved, pslab), off - offCarved, cbBlock_);
        Slab::Release(pslab);
        cAppended += off;
        cbHint -= std::min<uint64_t>(cbHint, off);
    }
    return cAppended;
}

IPT MleStore::Delete(IPT ipt, IPT n)
{
    if (ipt >= cch_)
        return 0;
    n = std::min(n, cch_ - ipt);
    if (n == 0)
        return 0;
    // Without fAtEnd the block found really holds the character at ipt, so the loop below removes
    // at least one character on each pass.
    const Mark m = Locate(ipt, false);
    size_t off = ipt - m.ipt;
    IPT cLeft = n;
    size_t j = m.i;
    uint32_t cEndsGone = 0;
    while (cLeft) {
        Block &b = blocks_[j++];
        const size_t k = std::min<size_t>(cLeft, b.cch - off);
        const uint32_t cEnds = CountEnds(b.pch.get() + off, k);
        // Tabs and line ends must be counted before the memmove overwrites the characters that go.
        b.cTabs -= CountTabs(b.pch.get() + off, k);
        std::memmove(b.pch.get() + off, b.pch.get() + off + k, b.cch - off - k);
        b.cch = static_cast<uint16_t>(b.cch - k);
        b.cEnds -= cEnds;
        cEndsGone += cEnds;
        cLeft -= static_cast<IPT>(k);
        off = 0;
    }
    const auto itFirst = blocks_.begin() + static_cast<std::ptrdiff_t>(m.i);
    const auto itLast = blocks_.begin() + static_cast<std::ptrdiff_t>(j);
    // Only blocks this deletion touched can have become empty, so only that range is searched. If
    // the first one goes, off was 0 there, and the block that slides into its index starts at the
    // same position m.ipt.
    blocks_.erase(std::remove_if(itFirst, itLast, [](const Block &b) { return b.cch == 0; }), itLast);
    cch_ -= n;
    cEnds_ -= cEndsGone;

    // A block left less than three quarters full takes characters from the blocks after
    // it until it is, or until they run out.
    const size_t r = m.i;
    if (r < blocks_.size()) {
        Block &b = blocks_[r];
        // Rounded up, so that even a block of capacity 1 wants 1 character: (1 * 3 + 3) / 4 = 1;
        // for 4096 it is 3072. Stopping short of full leaves room for typing before the next
        // split.
        const size_t cbWanted = (static_cast<size_t>(b.cap) * 3 + 3) / 4;
        while (b.cch < cbWanted && r + 1 < blocks_.size()) {
            Block &nx = blocks_[r + 1];
            // Capped by what is still wanted, so b cannot overflow. The counts move with the
            // characters, and the store's totals stay as they are because the text itself does not
            // change here.
            const size_t k = std::min<size_t>(nx.cch, cbWanted - b.cch);
            const uint32_t cEnds = CountEnds(nx.pch.get(), k);
            const uint32_t cTabs = CountTabs(nx.pch.get(), k);
            b.cTabs += cTabs;
            nx.cTabs -= cTabs;
            std::memcpy(b.pch.get() + b.cch, nx.pch.get(), k);
            std::memmove(nx.pch.get(), nx.pch.get() + k, nx.cch - k);
            b.cch = static_cast<uint16_t>(b.cch + k);
            b.cEnds += cEnds;
            nx.cch = static_cast<uint16_t>(nx.cch - k);
            nx.cEnds -= cEnds;
            if (nx.cch == 0)
                blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(r + 1));
        }
    }
    // Index r still starts at m.ipt with m.cEnds line ends before it, whether the first block
    // survived or another took its place. When the deletion removed everything from there to the
    // end, the mark goes back to the start.
    mark_ = r < blocks_.size() ? Mark{r, m.ipt, m.cEnds} : Mark{};
    return n;
}

void MleStore::Clear()
{
    blocks_.clear();
    cch_ = 0;
    cEnds_ = 0;
    // A stale mark would pass the index check again as soon as new blocks are added, and would
    // then give wrong positions.
    mark_ = Mark{};
}

// Past the end the answer is a zero character, which cannot be told from a zero stored in the
// text; callers who care compare with Length first.
char MleStore::At(IPT ipt) const
{
    if (ipt >= cch_)
        return '\0';
    const Mark m = Locate(ipt, false);
    return blocks_[m.i].pch[ipt - m.ipt];
}

// The view points straight into the block, so it must not be kept across a change to the text. To
// read on, advance ipt by the view's size and ask again, as Copy does.
std::string_view MleStore::Chunk(IPT ipt) const
{
    if (ipt >= cch_)
        return {};
    const Mark m = Locate(ipt, false);
    const Block &b = blocks_[m.i];
    return std::string_view(b.pch.get() + (ipt - m.ipt), b.cch - (ipt - m.ipt));
}

// Stops quietly at the end of the text and does not say how much it wrote, so a caller that needs
// the count must limit n first, as Text does.
void MleStore::Copy(IPT ipt, IPT n, char *pch) const
{
    while (n) {
        const std::string_view sv = Chunk(ipt);
        if (sv.empty())
            return;
        const size_t k = std::min<size_t>(n, sv.size());
        std::memcpy(pch, sv.data(), k);
        pch += k;
        ipt += static_cast<IPT>(k);
        n -= static_cast<IPT>(k);
    }
}

std::string MleStore::Text(IPT ipt, IPT n) const
{
    if (ipt >= cch_)
        return {};
    std::string s(std::min(n, cch_ - ipt), '\0');
    Copy(ipt, static_cast<IPT>(s.size()), s.data());
    return s;
}

uint32_t MleStore::LineEndsBefore(IPT ipt) const
{
    ipt = std::min(ipt, cch_);
    if (blocks_.empty())
        return 0;
    const Mark m = Locate(ipt, true);
    // The walk supplies the line ends of all earlier blocks; only the part of one block before ipt
    // is counted character by character.
    return m.cEnds + CountEnds(blocks_[m.i].pch.get(), ipt - m.ipt);
}

IPT MleStore::LineStart(uint32_t iLine) const
{
    if (iLine == 0)
        return 0;
    if (iLine > cEnds_)
        return cch_;
    Mark m = mark_.i < blocks_.size() ? mark_ : Mark{};
    // If as many as iLine line ends lie before this block, the one wanted is in an earlier block.
    while (m.i > 0 && m.cEnds >= iLine) {
        --m.i;
        m.ipt -= blocks_[m.i].cch;
        m.cEnds -= blocks_[m.i].cEnds;
    }
    // Needs no bounds check: iLine is at most cEnds_, so the running sum reaches it within the
    // last block at the latest. This depends on the block counts adding up to cEnds_.
    while (m.cEnds + blocks_[m.i].cEnds < iLine) {
        m.ipt += blocks_[m.i].cch;
        m.cEnds += blocks_[m.i].cEnds;
        ++m.i;
    }
    mark_ = m;
    const Block &b = blocks_[m.i];
    // The line end's number within this block: with iLine 5 and 3 line ends before the block, it
    // is the block's second.
    uint32_t cLeft = iLine - m.cEnds;
    for (size_t k = 0; k < b.cch; ++k)
        if (MleIsLineEnd(b.pch[k]) && --cLeft == 0)
            return m.ipt + static_cast<IPT>(k) + 1;
    return cch_;
}

IPT MleStore::NextLineEnd(IPT ipt, bool fHardOnly) const
{
    if (ipt >= cch_)
        return cch_;
    Mark m = Locate(ipt, false);
    size_t off = ipt - m.ipt;
    for (size_t i = m.i; i < blocks_.size(); ++i) {
        const Block &b = blocks_[i];
        // cEnds counts soft ends too, so with fHardOnly a block may be searched in vain, but one
        // with a count of 0 can be skipped either way.
        if (b.cEnds) {
            for (size_t k = off; k < b.cch; ++k)
                if (IsEnd(b.pch[k], fHardOnly))
                    return m.ipt + static_cast<IPT>(k);
        }
        m.ipt += b.cch;
        off = 0;
    }
    return cch_;
}

IPT MleStore::LineStartOf(IPT ipt, bool fHardOnly) const
{
    ipt = std::min(ipt, cch_);
    if (ipt == 0)
        return 0;
    // fAtEnd puts a position on a boundary into the block before it, which is where the backward
    // search has to begin.
    const Mark m = Locate(ipt, true);
    IPT iptBlock = m.ipt;
    size_t off = ipt - m.ipt;
    for (size_t i = m.i + 1; i-- > 0;) {
        const Block &b = blocks_[i];
        if (b.cEnds) {
            // The character at ipt itself is not looked at, so a line end belongs to the line it
            // closes. In "ab\ncd", position 4 gives 3, while position 2, the line feed, gives 0.
            for (size_t k = off; k-- > 0;)
                if (IsEnd(b.pch[k], fHardOnly))
                    return iptBlock + static_cast<IPT>(k) + 1;
        }
        if (i > 0) {
            iptBlock -= blocks_[i - 1].cch;
            off = blocks_[i - 1].cch;
        }
    }
    return 0;
}

// Boyer-Moore-Horspool over pch[0..n): the first place pat matches, through pbMap.
std::optional<IPT> MleStore::FindIn(const char *pch, size_t n, IPT iptBase, std::string_view pat, const uint8_t *pbMap,
                                    const uint16_t *askip) const
{
    const size_t m = pat.size();
    auto map = [&](char ch) { return pbMap[static_cast<uint8_t>(ch)]; };
    for (size_t i = 0; i + m <= n;) {
        size_t j = m - 1;
        // Compares from the pattern's last character backwards. Both sides go through the map, so
        // a folding table makes different characters count as equal. The pattern must not be
        // empty, or m - 1 would wrap; Find rejects that case.
        while (map(pch[i + j]) == map(pat[j])) {
            if (j == 0)
                return iptBase + static_cast<IPT>(i);
            --j;
        }
        // The shift depends only on the text character under the window's last place, whichever
        // character failed to match.
        i += askip[map(pch[i + m - 1])];
    }
    return std::nullopt;
}

std::optional<IPT> MleStore::Find(IPT iptFrom, IPT iptTo, std::string_view pat, const uint8_t *pbMapIn) const
{
    const size_t m = pat.size();
    iptTo = std::min(iptTo, cch_);
    if (m == 0 || iptFrom >= iptTo || iptTo - iptFrom < m)
        return std::nullopt;
    std::array<uint8_t, 256> abIdentity{};
    for (size_t i = 0; i < 256; ++i)
        abIdentity[i] = static_cast<uint8_t>(i);
    const uint8_t *pbMap = pbMapIn ? pbMapIn : abIdentity.data();
    std::array<uint16_t, 256> askip;
    // Characters not in the pattern shift by its whole length. The cap at 0xFFFF fits the table's
    // type; a shorter shift costs time but cannot skip a match.
    askip.fill(static_cast<uint16_t>(std::min<size_t>(m, 0xFFFF)));
    // The last pattern character is left out, since it would give a shift of 0 and the search
    // would stand still. Later places overwrite earlier ones, leaving the smallest shift: for
    // "abcab", a gives 1, b gives 3, c gives 2 and others 5.
    for (size_t i = 0; i + 1 < m; ++i)
        askip[pbMap[static_cast<uint8_t>(pat[i])]] = static_cast<uint16_t>(std::min<size_t>(m - 1 - i, 0xFFFF));

    Mark mk = Locate(iptFrom, false);
    size_t off = iptFrom - mk.ipt;
    for (size_t i = mk.i; i < blocks_.size() && mk.ipt < iptTo; ++i) {
        const Block &b = blocks_[i];
        const size_t cchUsable = std::min<size_t>(b.cch, iptTo - mk.ipt);
        if (cchUsable > off) {
            if (auto ipt = FindIn(b.pch.get() + off, cchUsable - off, mk.ipt + static_cast<IPT>(off), pat, pbMap,
                                  askip.data()))
                return ipt;
        }
        // Matches that start in this block and end in a later one.
        if (m > 1 && cchUsable == b.cch) {
            // The last m - 1 characters are the only starts whose match runs past the block. With
            // 4096 in the block and a pattern of 5, start is 4092 and the span is 8 characters, 4
            // from each side. Text gathers them even across several short blocks. These starts lie
            // after any FindIn could match inside the block, so the earliest match is still
            // returned first.
            const size_t start = std::max(off, b.cch > m - 1 ? b.cch - (m - 1) : size_t{0});
            const IPT iptSpan = mk.ipt + static_cast<IPT>(start);
            const std::string span =
                Text(iptSpan, std::min<IPT>(static_cast<IPT>(b.cch - start + m - 1), iptTo - iptSpan));
            if (auto ipt = FindIn(span.data(), span.size(), iptSpan, pat, pbMap, askip.data());
                ipt && *ipt < mk.ipt + b.cch)
                return ipt;
        }
        mk.ipt += b.cch;
        off = 0;
    }
    return std::nullopt;
}
