// The multi-line entry field's block store against a plain string: random inserts and
// deletes with block sizes that put boundaries everywhere, the line index after each,
// and search across block boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "kw-text/controls/mle-store.h"

namespace {

// Counts the CR and LF characters among the first n. Each ends a line by itself, so a CR LF pair
// counts as two: "a\r\nb" has three lines here.
size_t Ends(const std::string &s, size_t n)
{
    return static_cast<size_t>(std::count_if(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n),
                                             [](char ch) { return ch == '\n' || ch == '\r'; }));
}

// Every line index answer checked against the model.
void ExpectSameLines(const MleStore &st, const std::string &s)
{
    // A failed ASSERT leaves only this helper, so the caller has to ask HasFatalFailure before its
    // next step.
    ASSERT_EQ(st.Length(), s.size());
    ASSERT_EQ(st.Text(0, st.Length()), s);
    ASSERT_EQ(st.LineEnds(), Ends(s, s.size()));
    // The position after the last character is valid too, so the loop includes s.size().
    for (size_t i = 0; i <= s.size(); ++i) {
        ASSERT_EQ(st.LineEndsBefore(static_cast<IPT>(i)), Ends(s, i)) << i;
        // The line end at or after i, or the length when none follows: in "ab\ncd" position 2
        // gives 2 and position 3 gives 5.
        const size_t iEnd = s.find_first_of("\r\n", i);
        ASSERT_EQ(st.NextLineEnd(static_cast<IPT>(i)), iEnd == std::string::npos ? s.size() : iEnd) << i;
        // Position 0 is a case of its own because i - 1 would wrap to the largest size_t and
        // search the whole string.
        const size_t iStart = i == 0 ? std::string::npos : s.find_last_of("\r\n", i - 1);
        ASSERT_EQ(st.LineStartOf(static_cast<IPT>(i)), iStart == std::string::npos ? 0 : iStart + 1) << i;
    }
    size_t iLine = 1;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' || s[i] == '\r') {
            ASSERT_EQ(st.LineStart(static_cast<uint32_t>(iLine++)), i + 1);
        }
    }
}

TEST(MleStore, EditsMatchAPlainString)
{
    for (uint16_t cbBlock : {1, 3, 8, 4096}) {
        SCOPED_TRACE(cbBlock);
        // Seeded with the block size, so a failing step comes up again in the next run.
        std::mt19937 rng(cbBlock);
        MleStore st(cbBlock);
        std::string s;
        for (int step = 0; step < 300; ++step) {
            const auto ipt = static_cast<IPT>(rng() % (s.size() + 1));
            if (rng() % 3 != 0 || s.empty()) {
                std::string sNew(rng() % 20, 'x');
                for (char &ch : sNew)
                    ch = "ab\n\rcd"[rng() % 6];
                ASSERT_EQ(st.Insert(ipt, sNew.data(), sNew.size()), sNew.size());
                s.insert(ipt, sNew);
            } else {
                // May be 0 or more than is left after ipt; the store has to cut the count to the
                // text.
                const auto n = static_cast<IPT>(rng() % 25);
                const IPT cGone = st.Delete(ipt, n);
                ASSERT_EQ(cGone, std::min<size_t>(n, s.size() - ipt));
                s.erase(ipt, n);
            }
            ExpectSameLines(st, s);
            if (HasFatalFailure())
                return;
        }
    }
}

// Text a load writes straight into the store, in pieces of any size, is indexed as
// inserted text is, and takes edits the same way afterwards.
TEST(MleStore, LoadedTextIsIndexedAndEditedAsInsertedText)
{
    for (uint16_t cbBlock : {1, 3, 8, 4096}) {
        SCOPED_TRACE(cbBlock);
        std::mt19937 rng(cbBlock);
        std::string s(3000, 'x');
        for (char &ch : s)
            ch = "ab\n\rc\t"[rng() % 6];
        MleStore st(cbBlock);
        st.Insert(0, "head\n", 5);
        size_t off = 0;
        bool fMemError = true;
        const size_t cLoaded = st.AppendFrom(
            [&](std::span<char> room) {
                const size_t n = std::min({room.size(), s.size() - off, size_t(1 + rng() % 700)});
                std::copy_n(s.data() + off, n, room.data());
                off += n;
                return n;
            },
            s.size(), fMemError);
        EXPECT_FALSE(fMemError);
        s = "head\n" + s;
        ASSERT_EQ(cLoaded + 5, s.size());
        ExpectSameLines(st, s);
        for (int step = 0; step < 60 && !HasFatalFailure(); ++step) {
            const auto ipt = static_cast<IPT>(rng() % (s.size() + 1));
            if (step % 2) {
                const std::string sNew(rng() % 30, '\n');
                st.Insert(ipt, sNew.data(), sNew.size());
                s.insert(ipt, sNew);
            } else {
                s.erase(ipt, st.Delete(ipt, static_cast<IPT>(rng() % 900)));
            }
            ExpectSameLines(st, s);
        }
    }
}

// A load of megabytes takes its memory in slabs; the text survives edits that free
// every block of a slab.
TEST(MleStore, ABigLoadKeepsItsTextThroughEditsThatFreeWholeSlabs)
{
    MleStore st(8192);
    std::string s(9u << 20, 'x');
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = i % 61 == 60 ? '\n' : char('a' + i % 26);
    size_t off = 0;
    bool fMemError = true;
    st.AppendFrom(
        [&](std::span<char> room) {
            const size_t n = std::min<size_t>({room.size(), s.size() - off, 256u << 10});
            std::copy_n(s.data() + off, n, room.data());
            off += n;
            return n;
        },
        s.size(), fMemError);
    EXPECT_FALSE(fMemError);
    ASSERT_EQ(st.Text(0, st.Length()), s);
    EXPECT_EQ(st.LineEnds(), s.size() / 61);
    st.Delete(100, 6u << 20);  // the first slab's blocks all go
    s.erase(100, 6u << 20);
    st.Insert(50, "new\n", 4);
    s.insert(50, "new\n");
    EXPECT_EQ(st.Text(0, st.Length()), s);
    EXPECT_EQ(st.LineStart(2), s.find('\n', s.find('\n') + 1) + 1);
    st.Clear();
    EXPECT_EQ(st.Length(), 0u);
}

TEST(MleStore, DeletingLeavesBlocksAtLeastThreeQuartersFull)
{
    MleStore st(8);
    const std::string s(24, 'q');
    st.Insert(0, s.data(), s.size());
    // Three quarters of 8 is 6, so the fills go from 8, 8, 8 to 6, 4, then 6, 1, then a single 6.
    ASSERT_EQ(st.BlockCount(), 3u);
    st.Delete(0, 14);  // the first block goes, the second keeps 2 and takes 4 more
    EXPECT_EQ(st.BlockCount(), 2u);
    st.Delete(0, 3);  // 3 left: it takes 3 of the last block's 4
    EXPECT_EQ(st.BlockCount(), 2u);
    st.Delete(0, 1);  // the last character comes over and its block is freed
    EXPECT_EQ(st.BlockCount(), 1u);
    EXPECT_EQ(st.Text(0, st.Length()), std::string(6, 'q'));
}

TEST(MleStore, FindCrossesBlocksAndFoldsCase)
{
    std::array<uint8_t, 256> abUpper{};
    for (size_t i = 0; i < 256; ++i)
        abUpper[i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 32 : i);
    const std::string s = "abcABCabxabc";
    for (uint16_t cbBlock : {1, 2, 5, 4096}) {
        SCOPED_TRACE(cbBlock);
        MleStore st(cbBlock);
        st.Insert(0, s.data(), s.size());
        EXPECT_EQ(st.Find(0, 12, "ABC", nullptr), std::optional<IPT>(3));
        EXPECT_EQ(st.Find(0, 12, "ABC", abUpper.data()), std::optional<IPT>(0));
        // "ABC" at 3 differs in case and "abx" at 6 fails only on its last character, so a
        // half-made match has to be dropped.
        EXPECT_EQ(st.Find(1, 12, "abc", nullptr), std::optional<IPT>(9));
        EXPECT_EQ(st.Find(1, 11, "abc", nullptr), std::nullopt);  // would end past the stop
        EXPECT_EQ(st.Find(4, 12, "Cabx", nullptr), std::optional<IPT>(5));
        EXPECT_EQ(st.Find(0, 12, "abcABCabxabc", nullptr), std::optional<IPT>(0));
        EXPECT_EQ(st.Find(0, 12, "zz", nullptr), std::nullopt);
    }
}

}  // namespace
