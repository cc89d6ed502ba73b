// The tree's outline (tree-store.h): insertion and removal with the level rule, the text
// pool, the flags each item keeps about its place, and the shown-item counts per block.
#include "kw-text/controls/tree-store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "kw-text/controls/tree.h"

namespace {

// Keeps the outline as one flat array in display order, where each item's level alone gives the
// nesting. Parent links, the kOpen and kLaterSibling bits and the shown-item counts per block are
// derived from it. Appending and flag changes update these in place, while inserting elsewhere,
// erasing and level changes go through Rebuild. The rank and next/previous lookups use the block
// counts to pass over whole blocks. Texts lie in chunks, and the live and dead byte counts decide
// when PackIfWasteful writes them anew.
constexpr uint16_t kClosing = TIS_COLLAPSED | TIS_HIDDEN;

}  // namespace

// kOpen tells about the ancestors, TIS_HIDDEN about the item itself. A collapsed item is still
// shown; only its children are not.
bool TreeStore::Shows(const Item &item) { return (item.fs & kOpen) && !(item.fs & TIS_HIDDEN); }

// The item's own kOpen is part of the test, so a closed ancestor closes every level below it. A
// parent's bit must therefore be settled before its children's.
bool TreeStore::OpensChildren(int32_t i) const { return (At(i).fs & kOpen) && !(At(i).fs & kClosing); }

// Gives -1 for an address outside the array or not at the start of an item. Item addresses hold
// only until items_ grows or shifts, so the index must be taken before the next insertion or
// removal.
int32_t TreeStore::IndexOf(const void *pv) const
{
    const auto *p = static_cast<const Item *>(pv);
    if (items_.empty() || p < items_.data() || p >= items_.data() + items_.size())
        return -1;
    const auto cb =
        static_cast<size_t>(reinterpret_cast<const char *>(p) - reinterpret_cast<const char *>(items_.data()));
    return cb % sizeof(Item) == 0 ? static_cast<int32_t>(cb / sizeof(Item)) : -1;
}

// Copies a text into the pool and returns null, with the counts unchanged, when memory is short.
// Growing chunks_ moves only the owning pointers, not the characters, so texts handed out earlier
// keep their addresses.
const char *TreeStore::Keep(const char *pch, size_t cch)
{
    const size_t cb = cch + 1;
    if (chunks_.empty() || cbChunkSize_ - cbChunkUsed_ < cb) {
        // A text longer than a chunk gets a chunk of exactly its own size.
        const size_t cbNew = std::max(kChunk, cb);
        std::unique_ptr<char[]> p(new (std::nothrow) char[cbNew]);
        if (!p)
            return nullptr;
        try {
            chunks_.push_back(std::move(p));
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
        // What the full chunk left unused counts as waste until the pool is packed.
        if (cbChunkSize_)
            cbDead_ += cbChunkSize_ - cbChunkUsed_;
        cbChunkSize_ = cbNew;
        cbChunkUsed_ = 0;
    }
    char *psz = chunks_.back().get() + cbChunkUsed_;
    if (cch)
        std::memcpy(psz, pch, cch);
    psz[cch] = '\0';
    cbChunkUsed_ += cb;
    cbLive_ += cb;
    return psz;
}

// Only the accounting changes; the characters stay in their chunk. Forgetting "abc" moves 4 bytes
// from live to dead, its terminating zero included.
void TreeStore::Forget(const Item &item)
{
    if (!item.pszText)
        return;
    cbLive_ -= item.cchText + 1;
    cbDead_ += item.cchText + 1;
}

// The pool is written again when more of it is dead than alive; when memory is short
// for that, the old pool stays as it is.
void TreeStore::PackIfWasteful()
{
    // The second test keeps a small pool from being rewritten after every few changes: at least
    // kChunk bytes must be dead as well.
    if (cbDead_ <= cbLive_ || cbDead_ < kChunk)
        return;
    TreeStore fresh;
    for (Item &item : items_) {
        if (!item.pszText)
            continue;
        const char *psz = fresh.Keep(item.pszText, item.cchText);
        if (!psz)
            return;
        item.pszText = psz;  // the old chunks stay alive until the swap below
    }
    chunks_ = std::move(fresh.chunks_);
    cbChunkUsed_ = fresh.cbChunkUsed_;
    cbChunkSize_ = fresh.cbChunkSize_;
    cbLive_ = fresh.cbLive_;
    cbDead_ = fresh.cbDead_;
}

TreeStore::Insert TreeStore::InsertAt(int32_t i, uint16_t usLevel, uint16_t fs, const char *pszText, uintptr_t ulUser)
{
    if (i < 0 || i > Count())
        return Insert::kBadPlace;
    const int iMaxLevel = i == 0 ? 0 : At(i - 1).usLevel + 1;
    // An item may be at most one level deeper than the one before it, and this must also hold for
    // the item pushed down. With levels 0, 1, 2, an insertion at index 2 is refused at level 0,
    // because 2 would follow 0, but accepted at level 1.
    if (usLevel > iMaxLevel || (i < Count() && At(i).usLevel > usLevel + 1) || Count() == INT32_MAX)
        return Insert::kBadPlace;
    Item item;
    item.fs = static_cast<uint16_t>(fs & kPublicFlags);
    item.usLevel = usLevel;
    item.ulUser = ulUser;
    if (pszText) {
        const size_t cch = std::strlen(pszText);
        // The limit keeps cchText + 1, as Forget computes it, from wrapping to 0 in 32 bits.
        if (cch > UINT32_MAX - 1 || !(item.pszText = Keep(pszText, cch)))
            return Insert::kNoMemory;
        item.cchText = static_cast<uint32_t>(cch);
    }
    const size_t cBlocks = static_cast<size_t>(Count() / kBlock + 1);
    try {
        if (visibleInBlock_.size() < cBlocks)
            visibleInBlock_.resize(cBlocks, 0);
        // All memory is obtained before the item is in the array, so the spine's resize and
        // push_back below cannot fail and leave a half-entered item.
        spine_.reserve(static_cast<size_t>(usLevel) + 1);
        items_.insert(items_.begin() + i, item);
    } catch (const std::bad_alloc &) {
        Forget(item);
        return Insert::kNoMemory;
    }
    // Count() already includes the new item. Anything after it has shifted, so the parent indexes
    // must be built again.
    if (i + 1 < Count()) {
        Rebuild();
        return Insert::kDone;
    }
    // At the end: the parent is on the spine, and the spine's item at this level (if
    // any) is the new item's earlier sibling.
    Item &added = Mut(i);
    const int32_t iParent = usLevel > 0 ? spine_[usLevel - 1u] : -1;
    added.iParent = iParent;
    if (iParent < 0 || OpensChildren(iParent))
        added.fs |= kOpen;
    if (spine_.size() > usLevel)
        Mut(spine_[usLevel]).fs |= kLaterSibling;
    // The spine holds the last item of each level down to the newest one. Appending item 5 at
    // level 1 to the spine 0, 3, 4 makes 0 its parent, marks 3 as having a later sibling and
    // leaves 0, 5.
    spine_.resize(usLevel);
    spine_.push_back(i);
    NoteVisibility(i, false);
    if (added.fs & TIS_SELECTED)
        ++cSelected_;
    return Insert::kDone;
}

// Returns the index after the last descendant: with levels 0, 1, 2, 1, 0 item 1 ends at 3. An item
// without children gives i + 1.
int32_t TreeStore::SubtreeEnd(int32_t i) const
{
    const uint16_t usLevel = At(i).usLevel;
    int32_t j = i + 1;
    while (j < Count() && At(j).usLevel > usLevel)
        ++j;
    return j;
}

int32_t TreeStore::Erase(int32_t i, bool fDescendants, void (*pfnFree)(uintptr_t))
{
    if (!Valid(i))
        return 0;
    const int32_t iEnd = fDescendants ? SubtreeEnd(i) : i + 1;
    // Children that stay move up one level, to take the removed item's place. The end is found
    // once, before any level changes; asked again later, the walk would stop at the first child
    // already raised.
    if (!fDescendants)
        for (int32_t j = i + 1, e = SubtreeEnd(i); j < e; ++j)
            --Mut(j).usLevel;
    for (int32_t j = i; j < iEnd; ++j) {
        Forget(At(j));
        if (pfnFree && At(j).ulUser)
            pfnFree(At(j).ulUser);
    }
    items_.erase(items_.begin() + i, items_.begin() + iEnd);
    if (items_.empty()) {
        Clear();
        return iEnd - i;
    }
    PackIfWasteful();
    Rebuild();
    return iEnd - i;
}

void TreeStore::Clear(void (*pfnFree)(uintptr_t))
{
    if (pfnFree)
        for (const Item &item : items_)
            if (item.ulUser)
                pfnFree(item.ulUser);
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<Item>().swap(items_);
    std::vector<std::unique_ptr<char[]>>().swap(chunks_);
    std::vector<int32_t>().swap(spine_);
    std::vector<int32_t>().swap(visibleInBlock_);
    cbChunkUsed_ = cbChunkSize_ = cbLive_ = cbDead_ = 0;
    cVisible_ = cSelected_ = 0;
}

bool TreeStore::SetText(int32_t i, const char *pszText)
{
    const char *psz = nullptr;
    size_t cch = 0;
    if (pszText) {
        cch = std::strlen(pszText);
        if (cch > UINT32_MAX - 1 || !(psz = Keep(pszText, cch)))
            return false;
    }
    // The new text is in the pool before the old one is given up, so a failure leaves the item as
    // it was, and pszText may point to the item's own present text.
    Forget(At(i));
    Mut(i).pszText = psz;
    Mut(i).cchText = static_cast<uint32_t>(cch);
    PackIfWasteful();
    return true;
}

bool TreeStore::SetFlags(int32_t i, uint16_t fsMask, uint16_t fsValue)
{
    fsMask &= kPublicFlags;
    Item &item = Mut(i);
    const auto fsNew = static_cast<uint16_t>((item.fs & ~fsMask) | (fsValue & fsMask));
    if (fsNew == item.fs)
        return false;
    // Taken before the flags change, because NoteVisibility compares it with the item's new state.
    const bool fWas = Shows(item);
    const bool fClosingChanged = ((item.fs ^ fsNew) & kClosing) != 0;
    if ((item.fs ^ fsNew) & TIS_SELECTED)
        cSelected_ += (fsNew & TIS_SELECTED) ? 1 : -1;
    item.fs = fsNew;
    NoteVisibility(i, fWas);
    // Below an item that is not open itself, the descendants are closed either way, so the walk is
    // spared.
    if (fClosingChanged && (item.fs & kOpen))
        ReopenSubtree(i);
    return true;
}

std::vector<int32_t> TreeStore::SetAllCollapsed(bool fCollapsed)
{
    std::vector<int32_t> changed;
    // The last item is left out, as nothing follows it that could be its child.
    for (int32_t i = 0; i + 1 < Count(); ++i) {
        Item &item = Mut(i);
        if (!HasChildren(i) || ((item.fs & TIS_COLLAPSED) != 0) == fCollapsed)
            continue;
        // The index is noted before the flag is turned, so no item changes without being in the
        // returned list.
        try {
            changed.push_back(i);
        } catch (const std::bad_alloc &) {
            break;  // the items changed so far stay changed and are the ones told
        }
        item.fs ^= TIS_COLLAPSED;
    }
    if (!changed.empty())
        Rebuild();
    return changed;
}

bool TreeStore::SetLevel(int32_t i, uint16_t usLevel, bool fDescendants)
{
    const int iMaxLevel = i == 0 ? 0 : At(i - 1).usLevel + 1;
    if (usLevel > iMaxLevel)
        return false;
    const int32_t iEnd = fDescendants ? SubtreeEnd(i) : i + 1;
    // All checks come before the first write, so a refusal changes nothing. With levels 0, 1, 2,
    // moving item 1 to level 0 works with its descendants, giving 0, 0, 1; alone it is refused,
    // since 2 would follow 0.
    const int iDelta = usLevel - At(i).usLevel;
    // The level of each moved item, and of the one after them, must still follow the rule.
    int iLastNew = usLevel;
    for (int32_t j = i + 1; j < iEnd; ++j) {
        iLastNew = At(j).usLevel + iDelta;
        if (iLastNew > UINT16_MAX)
            return false;
    }
    if (iEnd < Count() && At(iEnd).usLevel > iLastNew + 1)
        return false;
    for (int32_t j = i; j < iEnd; ++j)
        Mut(j).usLevel = static_cast<uint16_t>(At(j).usLevel + iDelta);
    Rebuild();
    return true;
}

bool TreeStore::IsVisible(int32_t i) const { return Valid(i) && Shows(At(i)); }

bool TreeStore::HasLaterSibling(int32_t i) const { return (At(i).fs & kLaterSibling) != 0; }

// Call after the item's flags are set, with what Shows gave before. Both counts move together,
// which AtRank relies on.
void TreeStore::NoteVisibility(int32_t i, bool fWas)
{
    const bool fNow = Shows(At(i));
    if (fNow == fWas)
        return;
    const int d = fNow ? 1 : -1;
    visibleInBlock_[static_cast<size_t>(i / kBlock)] += d;
    cVisible_ += d;
}

void TreeStore::ReopenSubtree(int32_t i)
{
    const int32_t iEnd = SubtreeEnd(i);
    // Parents come before their children in the array, so each parent's kOpen is already right
    // when a child asks for it. Reopening a branch thus leaves the items under a still collapsed
    // child closed.
    for (int32_t j = i + 1; j < iEnd; ++j) {
        Item &item = Mut(j);
        const bool fOpen = OpensChildren(item.iParent);
        if (((item.fs & kOpen) != 0) == fOpen)
            continue;
        const bool fWas = Shows(item);
        item.fs = static_cast<uint16_t>(fOpen ? item.fs | kOpen : item.fs & ~kOpen);
        NoteVisibility(j, fWas);
    }
}

void TreeStore::Rebuild()
{
    std::fill(visibleInBlock_.begin(), visibleInBlock_.end(), 0);
    visibleInBlock_.resize(static_cast<size_t>(Count() / kBlock + 1), 0);
    cVisible_ = cSelected_ = 0;
    spine_.clear();
    for (int32_t j = 0; j < Count(); ++j) {
        Item &item = Mut(j);
        const uint16_t usLevel = item.usLevel;
        // An entry left at this level is an earlier sibling under the same parent. Its bit was
        // cleared on its own turn and is set again only here, when the sibling turns up.
        if (spine_.size() > usLevel) {
            Mut(spine_[usLevel]).fs |= kLaterSibling;
            spine_.resize(usLevel);
        }
        item.iParent = usLevel > 0 ? spine_[usLevel - 1u] : -1;
        item.fs &= static_cast<uint16_t>(~(kOpen | kLaterSibling));
        if (item.iParent < 0 || OpensChildren(item.iParent))
            item.fs |= kOpen;
        NoteVisibility(j, false);
        if (item.fs & TIS_SELECTED)
            ++cSelected_;
        spine_.push_back(j);
    }
}

int32_t TreeStore::VisibleCount() const { return cVisible_; }

// Counts the shown items before i, so a hidden item gets the rank of the next shown one, and
// Count() gives the total. Whole blocks are added from their counts, and only i's own block is
// looked through.
int32_t TreeStore::RankOf(int32_t i) const
{
    i = std::clamp(i, 0, Count());
    int32_t iRank = 0;
    const int32_t iBlock = i / kBlock;
    for (int32_t b = 0; b < iBlock; ++b)
        iRank += visibleInBlock_[static_cast<size_t>(b)];
    for (int32_t j = iBlock * kBlock; j < i; ++j)
        iRank += Shows(At(j)) ? 1 : 0;
    return iRank;
}

int32_t TreeStore::AtRank(int32_t iRank) const
{
    if (iRank < 0 || iRank >= cVisible_)
        return -1;
    int32_t b = 0;
    // With block counts 5, 0, 4, rank 6 becomes 1 after the first block, passes the empty one and
    // asks for the second shown item of the third. The range check above ensures that the loop
    // ends inside the counts.
    for (; iRank >= visibleInBlock_[static_cast<size_t>(b)]; ++b)
        iRank -= visibleInBlock_[static_cast<size_t>(b)];
    for (int32_t j = b * kBlock;; ++j)
        if (Shows(At(j)) && iRank-- == 0)
            return j;
}

int32_t TreeStore::NextVisible(int32_t i) const
{
    // The start need not be a shown item, and -1 begins at the first one.
    int32_t j = std::max(i + 1, 0);
    while (j < Count()) {
        const int32_t iBlockEnd = std::min((j / kBlock + 1) * kBlock, Count());
        if (visibleInBlock_[static_cast<size_t>(j / kBlock)] == 0) {
            j = iBlockEnd;
            continue;
        }
        for (; j < iBlockEnd; ++j)
            if (Shows(At(j)))
                return j;
    }
    return -1;
}

int32_t TreeStore::PrevVisible(int32_t i) const
{
    // Count() or more begins at the last item.
    int32_t j = std::min(i, Count()) - 1;
    while (j >= 0) {
        const int32_t iBlockStart = (j / kBlock) * kBlock;
        if (visibleInBlock_[static_cast<size_t>(j / kBlock)] == 0) {
            j = iBlockStart - 1;
            continue;
        }
        for (; j >= iBlockStart; --j)
            if (Shows(At(j)))
                return j;
    }
    return -1;
}

// A later shown item is preferred to an earlier one; -1 means that nothing is shown.
int32_t TreeStore::NearestVisible(int32_t i) const
{
    if (Valid(i) && IsVisible(i))
        return i;
    const int32_t iNext = NextVisible(i);
    return iNext >= 0 ? iNext : PrevVisible(i);
}

size_t TreeStore::OverheadBytes() const
{
    return items_.capacity() * sizeof(Item) + visibleInBlock_.capacity() * sizeof(int32_t) +
           spine_.capacity() * sizeof(int32_t) + chunks_.capacity() * sizeof(chunks_[0]) +
           (cbChunkSize_ - cbChunkUsed_) + cbDead_ + items_.size();  // each text's terminating zero
}
