// The tree's outline: its items in pre-order (a parent directly followed by its
// descendants) with their levels, flags, texts and user values, held so that a million
// items cost little and the view's questions (an item by index, which items show, the
// n-th shown item, a page further) never walk the whole outline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TreeStore {
public:
    // Flags of an item beyond the public TIS_* bits, kept up to date by the store.
    enum : uint16_t {
        kPublicFlags = 0x00FF,
        kOpen = 0x0100,          // no ancestor is collapsed or hidden
        kLaterSibling = 0x0200,  // a later item of the same parent follows
    };

    struct Item {
        const char *pszText = nullptr;  // in the store's text pool; null for no text
        uintptr_t ulUser = 0;
        uint32_t cchText = 0;
        int32_t iParent = -1;
        uint16_t fs = 0;
        uint16_t usLevel = 0;
    };

    enum class Insert { kDone, kBadPlace, kNoMemory };

    TreeStore() = default;
    TreeStore(const TreeStore &) = delete;
    TreeStore &operator=(const TreeStore &) = delete;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool Valid(int32_t i) const { return i >= 0 && i < Count(); }
    const Item &At(int32_t i) const { return items_[static_cast<size_t>(i)]; }
    // The index of an item pointer handed out earlier, or -1 when it is not one of ours.
    int32_t IndexOf(const void *pv) const;

    // Inserts before item i (Count() appends) at the level; refused when the level is
    // more than one deeper than the item before it (the first item has level 0), or the
    // item after it would be left more than one deeper than the new one.
    Insert InsertAt(int32_t i, uint16_t usLevel, uint16_t fs, const char *pszText, uintptr_t ulUser);
    // Removes item i, with its descendants or lifting each of them one level; the user
    // values of the removed items are handed to pfnFree (when given). The number removed.
    int32_t Erase(int32_t i, bool fDescendants, void (*pfnFree)(uintptr_t) = nullptr);
    void Clear(void (*pfnFree)(uintptr_t) = nullptr);

    // A copy of the text (null: none); FALSE when memory is short.
    bool SetText(int32_t i, const char *pszText);
    void SetUser(int32_t i, uintptr_t ul) { items_[static_cast<size_t>(i)].ulUser = ul; }
    // Sets the public flags under the mask; FALSE when nothing changed.
    bool SetFlags(int32_t i, uint16_t fsMask, uint16_t fsValue);
    // Collapses (or expands) every item with children; the indexes changed, in order.
    std::vector<int32_t> SetAllCollapsed(bool fCollapsed);
    // A new level for item i (and its descendants moved alike when asked); FALSE when it
    // would break the level rule.
    bool SetLevel(int32_t i, uint16_t usLevel, bool fDescendants);

    bool HasChildren(int32_t i) const { return Valid(i) && i + 1 < Count() && At(i + 1).usLevel > At(i).usLevel; }
    // The index after the last descendant of item i.
    int32_t SubtreeEnd(int32_t i) const;
    bool IsVisible(int32_t i) const;  // FALSE for no such item
    bool HasLaterSibling(int32_t i) const;

    // The shown items: how many, the rank of an item among them (the shown items before
    // it), the item of a rank, and the nearest shown item after or before an index.
    int32_t VisibleCount() const;
    int32_t RankOf(int32_t i) const;
    int32_t AtRank(int32_t iRank) const;   // -1 past the end
    int32_t NextVisible(int32_t i) const;  // the first shown item after i, or -1
    int32_t PrevVisible(int32_t i) const;  // the last shown item before i, or -1
    // The shown item at or after i, else the last before it; -1 when none shows.
    int32_t NearestVisible(int32_t i) const;

    int32_t SelectedCount() const { return cSelected_; }

    // Bytes held beside the texts themselves: the items and the summaries.
    size_t OverheadBytes() const;

private:
    static constexpr int32_t kBlock = 1024;  // items per summary block
    static constexpr size_t kChunk = 64 * 1024;

    std::vector<Item> items_;
    // The text pool: chunks written end to end; a text that changes or goes leaves its
    // old bytes behind until the pool is packed again.
    std::vector<std::unique_ptr<char[]>> chunks_;
    size_t cbChunkUsed_ = 0;
    size_t cbChunkSize_ = 0;
    size_t cbLive_ = 0;
    size_t cbDead_ = 0;
    // The path to the last item: the last item at each level, for appending.
    std::vector<int32_t> spine_;
    // Per block of kBlock items, how many of them show.
    std::vector<int32_t> visibleInBlock_;
    int32_t cVisible_ = 0;
    int32_t cSelected_ = 0;

    Item &Mut(int32_t i) { return items_[static_cast<size_t>(i)]; }
    // A copy of the text in the pool (zero-terminated), or null when memory is short.
    const char *Keep(const char *pch, size_t cch);
    void Forget(const Item &item);
    void PackIfWasteful();
    // Open and later-sibling flags, parents, the spine and the block counts, worked out
    // again from the levels and flags in one pass over the outline.
    void Rebuild();
    // The open flags of the descendants of item i, after its own flags changed.
    void ReopenSubtree(int32_t i);
    void NoteVisibility(int32_t i, bool fWas);
    bool OpensChildren(int32_t i) const;
    static bool Shows(const Item &item);
};
