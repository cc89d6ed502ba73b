// The multi-line entry field's undo and redo: typing undone a word at a time, a paste,
// a cut or a replacement undone whole, redo, new edits that forget what was undone,
// word wrap's soft breaks kept in step, and the saved state recognised again.
#include <string>
#include <vector>

#include "controls/mle-fixture.h"

namespace {

MPARAM L(IPT ipt) { return MPFROMLONG(ipt); }

class MleUndoTest : public MleTest {
protected:
    // Undoes every step; the text after each.
    static std::vector<std::string> UndoAll(HWND hwnd)
    {
        std::vector<std::string> aszSeen;
        while (WinSendMsg(hwnd, MLM_UNDO, 0, 0))
            aszSeen.push_back(Export(hwnd));
        return aszSeen;
    }
};

TEST_F(MleUndoTest, TypingIsUndoneAWordAtATimeAndRedoneAgain)
{
    HWND hwnd = MakeMle(0, 30, 4);
    Import(hwnd, "end");
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(0));
    Type(hwnd, "one two ");
    Char(hwnd, '\r');
    EXPECT_EQ(Export(hwnd), "one two \nend");
    // A word takes the blanks and line ends typed after it.
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYUNDO, 0, 0), MRFROM2SHORT(2, 0));
    EXPECT_EQ(UndoAll(hwnd), (std::vector<std::string>{"one end", "end"}));
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), 0u) << "the cursor is where the typing began";
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYUNDO, 0, 0), MRFROM2SHORT(0, 2));

    EXPECT_TRUE(WinSendMsg(hwnd, MLM_REDO, 0, 0));
    EXPECT_TRUE(WinSendMsg(hwnd, MLM_REDO, 0, 0));
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_REDO, 0, 0));
    EXPECT_EQ(Export(hwnd), "one two \nend");
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), 9u);

    // A new edit forgets what is left to redo; typing after a redo is a step of its own.
    WinSendMsg(hwnd, MLM_UNDO, 0, 0);
    Type(hwnd, "x");
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_REDO, 0, 0));
    EXPECT_EQ(Export(hwnd), "one xend");
    EXPECT_EQ(UndoAll(hwnd), (std::vector<std::string>{"one end", "end"}));
}

// Each editing command is one step, however many characters it moves.
TEST_F(MleUndoTest, APasteACutADeleteAndAReplaceAreOneStepEach)
{
    HWND hwnd = MakeMle(0, 30, 4);
    Import(hwnd, "alpha beta gamma");
    WinSendMsg(hwnd, MLM_SETSEL, L(6), L(11));
    WinSendMsg(hwnd, MLM_CUT, 0, 0);  // "beta "
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(0));
    WinSendMsg(hwnd, MLM_PASTE, 0, 0);
    WinSendMsg(hwnd, MLM_SETSEL, L(5), L(5));
    Key(hwnd, VK_DELETE, KC_CTRL);  // the next word
    MLE_SEARCHDATA sd{};
    sd.pchFind = "a";
    sd.pchReplace = "AA";
    sd.cchFind = 1;
    sd.cchReplace = 2;
    sd.iptStart = 0;
    sd.iptStop = 0xFFFFFFFF;
    WinSendMsg(hwnd, MLM_SEARCH, MPFROMSHORT(MLFSEARCH_CHANGEALL), MPFROMP(&sd));
    EXPECT_EQ(Export(hwnd), "betAA gAAmmAA");
    EXPECT_EQ(UndoAll(hwnd),
              (std::vector<std::string>{"beta gamma", "beta alpha gamma", "alpha gamma", "alpha beta gamma"}));
    WinSendMsg(hwnd, MLM_RESETUNDO, 0, 0);
    EXPECT_EQ(WinSendMsg(hwnd, MLM_QUERYUNDO, 0, 0), 0);
}

// Soft breaks that wrapping puts in and takes out are part of the steps, so undo puts
// back the text exactly, and export never sees a stray break.
TEST_F(MleUndoTest, UndoUnderWordWrapRestoresTheTextExactly)
{
    HWND hwnd = MakeMle(MLS_WORDWRAP, 10, 4);
    Import(hwnd, "aaa bbb ccc", MLFIE_CFTEXT);
    const std::string szStart = Export(hwnd);
    WinSendMsg(hwnd, MLM_SETSEL, L(0), L(0));
    Type(hwnd, "xx yy ");
    WinSetWindowPos(hwnd, nullptr, 0, 0, 7, 4, SWP_SIZE);  // re-wraps between edits
    WinSendMsg(hwnd, MLM_SETSEL, L(3), L(3));
    Key(hwnd, VK_BACKSPACE);
    UndoAll(hwnd);
    EXPECT_EQ(Export(hwnd, MLFIE_CFTEXT), "aaa bbb ccc");
    EXPECT_EQ(Export(hwnd), szStart) << "the breaks as they were before the first edit";
}

// A run of Backspace or Delete presses, each where the one before left the cursor, is
// undone at once; moving the cursor, another edit or a save ends the run.
TEST_F(MleUndoTest, ARunOfDeletingKeysIsOneStep)
{
    HWND hwnd = MakeMle(0, 30, 4);
    Import(hwnd, "one two three");
    WinSendMsg(hwnd, MLM_SETSEL, L(7), L(7));
    for (int i = 0; i < 3; ++i)
        Key(hwnd, VK_BACKSPACE);  // "two"
    WinSendMsg(hwnd, MLM_SETSEL, L(1), L(1));
    Key(hwnd, VK_DELETE);  // a run of its own elsewhere: "n", "e"
    Key(hwnd, VK_DELETE);
    EXPECT_EQ(Export(hwnd), "o  three");
    WinSendMsg(hwnd, MLM_SETCHANGED, FALSE, 0);  // saved here
    Key(hwnd, VK_DELETE);
    Key(hwnd, VK_BACKSPACE);  // beside it: the same run
    EXPECT_EQ(Export(hwnd), " three");
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
    EXPECT_EQ(Export(hwnd), "o  three");
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
    EXPECT_EQ(Export(hwnd), "one  three");
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), 1u) << "back where the Delete run began";
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
    EXPECT_EQ(Export(hwnd), "one two three");
    EXPECT_EQ(Query(hwnd, MLFQS_CURSORSEL), 7u) << "back where the Backspace run began";
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
}

// A run of Backspace across wrapped rows takes soft breaks with it and re-wraps as it
// goes; undoing the run puts back the text and its breaks exactly.
TEST_F(MleUndoTest, ARunOfBackspacesAcrossWrappedRowsIsUndoneExactly)
{
    HWND hwnd = MakeMle(MLS_WORDWRAP, 10, 4);
    Import(hwnd, "aaa bbb ccc ddd eee fff", MLFIE_CFTEXT);
    const std::string szStart = Export(hwnd);
    ASSERT_NE(szStart.find('\r'), std::string::npos);
    const IPT cch = static_cast<IPT>(szStart.size());
    WinSendMsg(hwnd, MLM_SETSEL, L(cch), L(cch));
    for (int i = 0; i < 14; ++i)
        Key(hwnd, VK_BACKSPACE);
    EXPECT_EQ(Export(hwnd, MLFIE_CFTEXT), "aaa bbb c");
    EXPECT_EQ(UndoAll(hwnd).size(), 1u);
    EXPECT_EQ(Export(hwnd), szStart);
}

TEST_F(MleUndoTest, UndoingBackToTheSavedTextClearsTheChangedFlag)
{
    HWND hwnd = MakeMle(0, 30, 4);
    Import(hwnd, "text");
    WinSendMsg(hwnd, MLM_SETCHANGED, FALSE, 0);
    WinSendMsg(hwnd, MLM_SETSEL, L(4), L(4));
    Type(hwnd, " one");
    WinSendMsg(hwnd, MLM_SETCHANGED, FALSE, 0);  // saved here
    Type(hwnd, "s");
    EXPECT_TRUE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));
    notices.clear();
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
    EXPECT_EQ(Export(hwnd), "text one") << "typing after a save starts a step of its own";
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));
    EXPECT_EQ(Codes(), std::vector<uint16_t>{MLN_CHANGE}) << "the owner hears of it";
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
    EXPECT_TRUE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));
    ASSERT_TRUE(WinSendMsg(hwnd, MLM_REDO, 0, 0));
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_QUERYCHANGED, 0, 0));

    // Read-only: nothing is undone. A new import forgets the history.
    WinSendMsg(hwnd, MLM_SETREADONLY, TRUE, 0);
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
    WinSendMsg(hwnd, MLM_SETREADONLY, FALSE, 0);
    Import(hwnd, "!");
    EXPECT_FALSE(WinSendMsg(hwnd, MLM_UNDO, 0, 0));
}

}  // namespace
