// The list container: insertion and removal at the ends, in the middle and past the end,
// with every link checked in both directions, and the most elements a list holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kw-text/support/list.h"

namespace {

// Exercises the linked list through its public calls and inspects the links themselves, using
// elements that carry one number each. The list never owns anything here: the fixture keeps every
// element it makes and destroys it at the end, whether it was inserted, refused or removed. Tests
// therefore read a list's contents as a plain vector of numbers, and that reading also checks the
// back links. Position -1 stands for the last place, and insertions return the position reached or
// -1 when refused.
struct Item : LE {
    int iValue;
};

// Elements come from LstCreateElement, so the smart pointers must give them back through its
// counterpart instead of delete.
struct ElementDeleter {
    void operator()(LE *ple) const { LstDestroyElement(ple); }
};

// Owns the elements a test makes; the list itself only links them.
class ListTest : public ::testing::Test {
protected:
    Item *Make(int iValue)
    {
        // The requested size covers the links and the number behind them; the cast is valid for
        // this use because Item begins with its LE part.
        auto *pItem = static_cast<Item *>(LstCreateElement(sizeof(Item)));
        pItem->iValue = iValue;
        // Ownership is taken before any insertion, so a refused element is still freed. Tests must
        // not destroy what Make returns.
        owned.emplace_back(pItem);
        return pItem;
    }

    // The values front to back, after checking that every back link mirrors its
    // forward link and the first element has none.
    static std::vector<int> ValuesOf(PLE pleList)
    {
        std::vector<int> values;
        PLE plePrev = nullptr;
        // The previous element moves along with the current one, so each back link is compared
        // with the node really passed before it.
        for (PLE ple = pleList; ple; plePrev = ple, ple = ple->pleNext) {
            EXPECT_EQ(ple->plePrev, plePrev) << "back link of element " << values.size();
            values.push_back(static_cast<Item *>(ple)->iValue);
        }
        return values;
    }

    std::vector<std::unique_ptr<LE, ElementDeleter>> owned;
    // Null is the empty list. Insertion and removal take this pointer's address because they may
    // have to change the head.
    PLE pleList = nullptr;
};

using Ints = std::vector<int>;

TEST_F(ListTest, CreateRefusesBlocksSmallerThanTheLinks)
{
    EXPECT_EQ(LstCreateElement(0), nullptr);
    EXPECT_EQ(LstCreateElement(7), nullptr);
    // One byte less than the two links is refused, while exactly their size, below, is accepted.
    EXPECT_EQ(LstCreateElement(uint16_t(sizeof(LE) - 1)), nullptr);
    std::unique_ptr<LE, ElementDeleter> ple(LstCreateElement(sizeof(LE)));
    ASSERT_NE(ple, nullptr);
    EXPECT_EQ(ple->plePrev, nullptr);
    EXPECT_EQ(ple->pleNext, nullptr);
    LstDestroyElement(nullptr);  // allowed
}

TEST_F(ListTest, InsertIntoEmptyListOnlyAtZeroOrLast)
{
    // An empty list has count 0, so position 1 already lies beyond the append position.
    EXPECT_EQ(LstInsertElement(&pleList, Make(1), 1), -1);
    EXPECT_EQ(LstInsertElement(&pleList, Make(1), -2), -1);
    EXPECT_EQ(pleList, nullptr);
    EXPECT_EQ(LstInsertElement(&pleList, Make(1), 0), 0);
    EXPECT_EQ(ValuesOf(pleList), Ints({1}));

    PLE pleOther = nullptr;
    EXPECT_EQ(LstInsertElement(&pleOther, Make(2), -1), 0);
    EXPECT_EQ(ValuesOf(pleOther), Ints({2}));
}

TEST_F(ListTest, InsertAtFrontMiddleEndAndPastTheEnd)
{
    EXPECT_EQ(LstInsertElement(&pleList, Make(20), 0), 0);
    EXPECT_EQ(LstInsertElement(&pleList, Make(10), 0), 0);
    EXPECT_EQ(LstInsertElement(&pleList, Make(40), -1), 2);
    // The list is 10, 20, 40 at this point, so position 2 puts 30 before 40.
    EXPECT_EQ(LstInsertElement(&pleList, Make(30), 2), 2);
    EXPECT_EQ(LstInsertElement(&pleList, Make(50), 4), 4);   // position == count appends
    EXPECT_EQ(LstInsertElement(&pleList, Make(99), 6), -1);  // one past the count
    EXPECT_EQ(LstInsertElement(&pleList, Make(99), -7), -1);
    EXPECT_EQ(ValuesOf(pleList), Ints({10, 20, 30, 40, 50}));
    EXPECT_EQ(LstQueryElementCount(pleList), 5);
}

TEST_F(ListTest, QueryByPositionAndByElement)
{
    EXPECT_EQ(LstQueryElement(nullptr, -1), nullptr);
    EXPECT_EQ(LstQueryElement(nullptr, 0), nullptr);
    EXPECT_EQ(LstQueryElementCount(nullptr), 0);
    Item *apItems[3];
    for (int i = 0; i < 3; ++i)
        LstInsertElement(&pleList, apItems[i] = Make(i), -1);
    EXPECT_EQ(LstQueryElement(pleList, 0), apItems[0]);
    EXPECT_EQ(LstQueryElement(pleList, 2), apItems[2]);
    EXPECT_EQ(LstQueryElement(pleList, -1), apItems[2]);
    EXPECT_EQ(LstQueryElement(pleList, 3), nullptr);
    EXPECT_EQ(LstQueryElement(pleList, -2), nullptr);
    EXPECT_EQ(LstQueryElementIndex(pleList, apItems[1]), 1);
    // The element exists but was never linked, so the search runs to the end and gives -1.
    EXPECT_EQ(LstQueryElementIndex(pleList, Make(9)), -1);
    EXPECT_EQ(LstQueryElementIndex(nullptr, apItems[0]), -1);
}

TEST_F(ListTest, RemoveClearsLinksAndKeepsTheRestLinked)
{
    EXPECT_EQ(LstRemoveElement(&pleList, 0), nullptr);
    EXPECT_EQ(LstRemoveElement(&pleList, -1), nullptr);
    for (int i = 0; i < 5; ++i)
        LstInsertElement(&pleList, Make(i), -1);

    PLE ple = LstRemoveElement(&pleList, 2);
    ASSERT_NE(ple, nullptr);
    EXPECT_EQ(static_cast<Item *>(ple)->iValue, 2);
    // Cleared links let the element go straight into another list and leave no path back into this
    // one.
    EXPECT_EQ(ple->plePrev, nullptr);
    EXPECT_EQ(ple->pleNext, nullptr);
    EXPECT_EQ(ValuesOf(pleList), Ints({0, 1, 3, 4}));

    EXPECT_EQ(static_cast<Item *>(LstRemoveElement(&pleList, 0))->iValue, 0);
    EXPECT_EQ(static_cast<Item *>(LstRemoveElement(&pleList, -1))->iValue, 4);
    // Two elements are left, so position 2 equals the count. That is valid for insertion, where it
    // appends, but not for removal.
    EXPECT_EQ(LstRemoveElement(&pleList, 2), nullptr);
    EXPECT_EQ(LstRemoveElement(&pleList, -2), nullptr);
    EXPECT_EQ(ValuesOf(pleList), Ints({1, 3}));
}

TEST_F(ListTest, RemovingTheOnlyElementEmptiesTheList)
{
    LstInsertElement(&pleList, Make(1), 0);
    EXPECT_NE(LstRemoveElement(&pleList, -1), nullptr);
    // Removal by -1 and by 0 must both reset the head, or it would keep pointing at the removed
    // element.
    EXPECT_EQ(pleList, nullptr);
    LstInsertElement(&pleList, Make(2), 0);
    EXPECT_NE(LstRemoveElement(&pleList, 0), nullptr);
    EXPECT_EQ(pleList, nullptr);
}

TEST_F(ListTest, RemovedElementGoesIntoAnotherListAsItIs)
{
    for (int i = 0; i < 3; ++i)
        LstInsertElement(&pleList, Make(i), -1);
    PLE pleOther = nullptr;
    LstInsertElement(&pleOther, Make(7), -1);
    LstInsertElement(&pleOther, Make(8), -1);

    PLE ple = LstRemoveElement(&pleList, 1);
    // No copy is made: the same element moves from between 0 and 2 to between 7 and 8, and the
    // fixture still owns it.
    EXPECT_EQ(LstInsertElement(&pleOther, ple, 1), 1);
    EXPECT_EQ(ValuesOf(pleOther), Ints({7, 1, 8}));
    EXPECT_EQ(ValuesOf(pleList), Ints({0, 2}));
}

// Positions and the count are 16-bit: a full list refuses every insertion and stays as
// it was, and takes one again once an element has gone. The full list is linked here
// directly, since 32,767 appends would each walk it.
TEST_F(ListTest, AFullListRefusesInsertionsInsteadOfWrapping)
{
    // These elements belong to the vector, not to the fixture, so they must not reach
    // LstDestroyElement. The vector keeps its size, because growing it would move the elements and
    // break the links.
    std::vector<Item> items(kLstMaxElements);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].plePrev = i > 0 ? &items[i - 1] : nullptr;
        items[i].pleNext = i + 1 < items.size() ? &items[i + 1] : nullptr;
        items[i].iValue = int(i);
    }
    pleList = &items[0];
    ASSERT_EQ(LstQueryElementCount(pleList), 32767);
    EXPECT_EQ(LstQueryElementIndex(pleList, &items.back()), 32766);

    Item *pItem = Make(-1);
    // Last, front, middle, the last used position and the append position are all tried. One
    // element serves for all of them because a refusal leaves it unlinked.
    for (int16_t sPos : {int16_t(-1), int16_t(0), int16_t(100), int16_t(32766), int16_t(32767)})
        EXPECT_EQ(LstInsertElement(&pleList, pItem, sPos), -1) << "position " << sPos;
    EXPECT_EQ(pleList, &items[0]);
    EXPECT_EQ(items.back().pleNext, nullptr);
    EXPECT_EQ(items[0].plePrev, nullptr);
    EXPECT_EQ(pItem->plePrev, nullptr);
    EXPECT_EQ(pItem->pleNext, nullptr);
    EXPECT_EQ(LstQueryElementCount(pleList), 32767);

    EXPECT_EQ(LstRemoveElement(&pleList, 5), &items[5]);
    // With one element gone 32766 remain, so the append lands at position 32766 and fills the list
    // again; the next insertion is refused.
    EXPECT_EQ(LstInsertElement(&pleList, pItem, -1), 32766);
    EXPECT_EQ(LstQueryElement(pleList, -1), pItem);
    EXPECT_EQ(LstQueryElementCount(pleList), 32767);
    EXPECT_EQ(LstInsertElement(&pleList, &items[5], 0), -1);
}

}  // namespace
