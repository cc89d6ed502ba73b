// The tree's outline store against a plain model: random insertions, removals, level
// and flag changes and texts, after each of which every item's level rule, shown state,
// later-sibling flag, rank and neighbours are worked out the slow way and compared.
#include "kw-text/controls/tree-store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kw-text/controls/tree.h"

namespace {

// Only what the caller sets is kept here; parent, shown state and siblings are worked out afresh
// from the order and the levels.
struct ModelItem {
    std::string text;
    uint16_t usLevel;
    uint16_t fs;
};

// The parent of item i: the nearest earlier item of a smaller level, or -1.
int Parent(const std::vector<ModelItem> &m, size_t i)
{
    // The test decrements j before the body runs, so the scan covers i - 1 down to 0 and an
    // unsigned j cannot wrap inside it. With levels 0 1 2 1, the last item passes over 2 and 1 and
    // finds item 0.
    for (size_t j = i; j-- > 0;)
        if (m[j].usLevel < m[i].usLevel)
            return static_cast<int>(j);
    return -1;
}

// An item's own collapsed flag does not hide it, only its descendants; its own hidden flag hides
// both.
bool ModelShows(const std::vector<ModelItem> &m, size_t i)
{
    if (m[i].fs & TIS_HIDDEN)
        return false;
    for (int p = Parent(m, i); p >= 0; p = Parent(m, static_cast<size_t>(p)))
        if (m[static_cast<size_t>(p)].fs & (TIS_COLLAPSED | TIS_HIDDEN))
            return false;
    return true;
}

bool ModelLaterSibling(const std::vector<ModelItem> &m, size_t i)
{
    // The first later item that is not deeper decides. With levels 0 1 2 1 0, item 1 meets item 3
    // at its own level and has a later sibling; item 3 meets level 0, which ends its group, and
    // has none.
    for (size_t j = i + 1; j < m.size(); ++j)
        if (m[j].usLevel <= m[i].usLevel)
            return m[j].usLevel == m[i].usLevel;
    return false;
}

// Everything the store answers, compared with the model; stops at the first difference.
void ExpectSame(const TreeStore &store, const std::vector<ModelItem> &m, int iStep)
{
    ASSERT_EQ(store.Count(), static_cast<int32_t>(m.size())) << "step " << iStep;
    std::vector<int32_t> shown;
    for (size_t i = 0; i < m.size(); ++i) {
        const auto k = static_cast<int32_t>(i);
        const TreeStore::Item &item = store.At(k);
        ASSERT_EQ(item.usLevel, m[i].usLevel) << "step " << iStep << " item " << i;
        ASSERT_LE(item.usLevel, i == 0 ? 0 : m[i - 1].usLevel + 1) << "step " << iStep << " item " << i;
        ASSERT_EQ(item.fs & TreeStore::kPublicFlags, m[i].fs) << "step " << iStep << " item " << i;
        // A null text counts as empty, since a string cannot be built from a null pointer; cchText
        // has to be 0 beside it.
        ASSERT_EQ(std::string(item.pszText ? item.pszText : "", item.cchText), m[i].text) << "step " << iStep;
        ASSERT_EQ(store.IsVisible(k), ModelShows(m, i)) << "step " << iStep << " item " << i;
        ASSERT_EQ(store.HasLaterSibling(k), ModelLaterSibling(m, i)) << "step " << iStep << " item " << i;
        ASSERT_EQ(item.iParent, Parent(m, i)) << "step " << iStep << " item " << i;
        // The rank is the number of shown items before this one, and hidden items have one too:
        // shown, hidden, shown gives 0, 1, 1.
        ASSERT_EQ(store.RankOf(k), static_cast<int32_t>(shown.size())) << "step " << iStep << " item " << i;
        if (ModelShows(m, i))
            shown.push_back(k);
    }
    ASSERT_EQ(store.VisibleCount(), static_cast<int32_t>(shown.size())) << "step " << iStep;
    // NextVisible looks strictly after its index and PrevVisible strictly before, so -1 starts at
    // the front, and shown[r] + 1, which may equal the count, has to find shown[r] itself.
    for (size_t r = 0; r < shown.size(); ++r) {
        ASSERT_EQ(store.AtRank(static_cast<int32_t>(r)), shown[r]) << "step " << iStep;
        ASSERT_EQ(store.NextVisible(r ? shown[r - 1] : -1), shown[r]) << "step " << iStep;
        ASSERT_EQ(store.PrevVisible(shown[r] + 1), shown[r]) << "step " << iStep;
    }
    ASSERT_EQ(store.AtRank(static_cast<int32_t>(shown.size())), -1);
}

TEST(TreeStore, AgreesWithAPlainModelThroughRandomChanges)
{
    // The seed is fixed so that a failing step can be run again; adding or removing a pick changes
    // every draw after it.
    std::mt19937 rng(20270103);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    TreeStore store;
    std::vector<ModelItem> m;
    for (int iStep = 0; iStep < 400; ++iStep) {
        const int iOp = pick(100);
        const int n = static_cast<int>(m.size());
        // An empty model always appends, because pick(n) in the other branches would divide by
        // zero.
        if (iOp < 45 || n == 0) {
            // A run of appends, long enough now and then to fill several summary blocks.
            const int cAppend = pick(10) == 0 ? 600 : 1 + pick(5);
            for (int k = 0; k < cAppend; ++k) {
                const int iMax = m.empty() ? 0 : m.back().usLevel + 1;
                const auto usLevel = static_cast<uint16_t>(pick(iMax + 1));
                const auto fs = static_cast<uint16_t>(pick(8) == 0 ? TIS_COLLAPSED : pick(12) == 0 ? TIS_HIDDEN : 0);
                const std::string s = "t" + std::to_string(iStep) + "." + std::to_string(k);
                ASSERT_EQ(store.InsertAt(store.Count(), usLevel, fs, s.c_str(), 0), TreeStore::Insert::kDone);
                m.push_back({s, usLevel, fs});
            }
        } else if (iOp < 55) {
            const int i = pick(n + 1);
            const auto usLevel = static_cast<uint16_t>(pick(4));
            // Both neighbours have to fit: the new item may be at most one deeper than the one
            // before, and the one after at most one deeper than the new. With levels 0 1 2, level
            // 0 at index 2 fails, as the old item 2 would hang two below. A refused insertion must
            // leave the store unchanged.
            const bool fFits = usLevel <= (i == 0 ? 0 : m[static_cast<size_t>(i) - 1].usLevel + 1) &&
                               (i == n || m[static_cast<size_t>(i)].usLevel <= usLevel + 1);
            const TreeStore::Insert result = store.InsertAt(i, usLevel, 0, "mid", 0);
            ASSERT_EQ(result, fFits ? TreeStore::Insert::kDone : TreeStore::Insert::kBadPlace) << "step " << iStep;
            if (fFits)
                m.insert(m.begin() + i, ModelItem{"mid", usLevel, 0});
        } else if (iOp < 65) {
            const int i = pick(n);
            const bool fDescendants = pick(2) == 0;
            // The descendants are the run of deeper items right after i. When they stay, each
            // rises one level and only item i goes, so erasing the first of levels 0 1 2 leaves 0
            // 1.
            size_t iEnd = static_cast<size_t>(i) + 1;
            while (iEnd < m.size() && m[iEnd].usLevel > m[static_cast<size_t>(i)].usLevel)
                ++iEnd;
            if (!fDescendants) {
                for (size_t j = static_cast<size_t>(i) + 1; j < iEnd; ++j)
                    --m[j].usLevel;
                iEnd = static_cast<size_t>(i) + 1;
            }
            ASSERT_EQ(store.Erase(i, fDescendants), static_cast<int32_t>(iEnd - static_cast<size_t>(i)));
            m.erase(m.begin() + i, m.begin() + static_cast<std::ptrdiff_t>(iEnd));
        } else if (iOp < 85) {
            const int i = pick(n);
            const auto fsMask = static_cast<uint16_t>(pick(2) ? TIS_COLLAPSED : TIS_HIDDEN | TIS_SELECTED);
            // Both values also differ from the mask in bits outside it, or clear all, so the store
            // must leave unmasked flags alone.
            const auto fsValue = static_cast<uint16_t>(pick(2) ? 0xFFFF : 0);
            store.SetFlags(i, fsMask, fsValue);
            ModelItem &item = m[static_cast<size_t>(i)];
            item.fs = static_cast<uint16_t>((item.fs & ~fsMask) | (fsValue & fsMask));
        } else if (iOp < 92) {
            const int i = pick(n);
            const auto usLevel = static_cast<uint16_t>(pick(4));
            const bool fDescendants = pick(2) == 0;
            // The move is tried on a copy and taken over only if the whole outline still fits, so
            // a refused change leaves the model as it was.
            std::vector<ModelItem> next = m;
            size_t iEnd = static_cast<size_t>(i) + 1;
            while (fDescendants && iEnd < m.size() && m[iEnd].usLevel > m[static_cast<size_t>(i)].usLevel)
                ++iEnd;
            // The whole run shifts by the same amount: an item at level 2 with a child at 3, moved
            // to level 0, gives 0 and 1.
            const int iDelta = usLevel - m[static_cast<size_t>(i)].usLevel;
            for (size_t j = static_cast<size_t>(i); j < iEnd; ++j)
                next[j].usLevel = static_cast<uint16_t>(next[j].usLevel + iDelta);
            bool fFits = true;
            for (size_t j = 0; j < next.size(); ++j)
                fFits = fFits && next[j].usLevel <= (j == 0 ? 0 : next[j - 1].usLevel + 1);
            ASSERT_EQ(store.SetLevel(i, usLevel, fDescendants), fFits) << "step " << iStep;
            if (fFits)
                m = next;
        } else if (iOp < 96) {
            const bool fCollapse = pick(2) == 0;
            const std::vector<int32_t> changed = store.SetAllCollapsed(fCollapse);
            std::vector<int32_t> expected;
            // An item has children exactly when the next one is deeper, so the last item is left
            // out. Only parents whose state differs are flipped and listed, in rising order.
            for (size_t i = 0; i + 1 < m.size(); ++i) {
                if (m[i + 1].usLevel > m[i].usLevel && ((m[i].fs & TIS_COLLAPSED) != 0) != fCollapse) {
                    m[i].fs ^= TIS_COLLAPSED;
                    expected.push_back(static_cast<int32_t>(i));
                }
            }
            ASSERT_EQ(changed, expected) << "step " << iStep;
        } else {
            const int i = pick(n);
            const std::string s(static_cast<size_t>(pick(40)), static_cast<char>('a' + pick(26)));
            ASSERT_TRUE(store.SetText(i, s.c_str()));
            m[static_cast<size_t>(i)].text = s;
        }
        ExpectSame(store, m, iStep);
        // A failed ASSERT inside ExpectSame returns only from that function, so the loop has to be
        // stopped here.
        if (HasFatalFailure())
            return;
        int32_t cSelected = 0;
        for (const ModelItem &item : m)
            cSelected += (item.fs & TIS_SELECTED) ? 1 : 0;
        ASSERT_EQ(store.SelectedCount(), cSelected) << "step " << iStep;
        // The limit keeps the model's slow scans affordable. The next step finds the model empty
        // and appends, which also tries the store after Clear.
        if (m.size() > 4000) {
            store.Clear();
            m.clear();
        }
    }
}

TEST(TreeStore, ChangedTextsDoNotPileUp)
{
    TreeStore store;
    ASSERT_EQ(store.InsertAt(0, 0, 0, "first", 0), TreeStore::Insert::kDone);
    // With 10,000 texts of just over 1,000 characters, a store that kept them all would exceed the
    // bound below more than thirty times.
    const std::string sLong(1000, 'x');
    for (int i = 0; i < 10'000; ++i)
        ASSERT_TRUE(store.SetText(0, (sLong + std::to_string(i)).c_str()));
    // Ten megabytes were written; the pool keeps a few of its chunks at most.
    EXPECT_LT(store.OverheadBytes(), 300'000u);
    EXPECT_EQ(std::string(store.At(0).pszText), sLong + "9999");
}

}  // namespace
