// The multi-line entry field's undo history: every change to the text store, gathered
// into steps (one editing command, or a run of typing up to a word's end), that can be
// undone and redone, and the step at which the text was last saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kw-text/controls/mle-store.h"

class MleUndo {
public:
    // How many steps are kept; the oldest go first.
    static constexpr size_t kMaxSteps = 1000;

    // Changes to the store, in the order they were made. Nothing is recorded while
    // suspended (loading, and undo itself).
    void Inserted(IPT ipt, const char *pch, size_t n);
    void Removed(IPT ipt, std::string szRemoved);
    bool Recording() const { return cSuspended_ == 0; }
    void Suspend() { ++cSuspended_; }
    void Resume() { --cSuspended_; }

    // An editing command ended: the changes since the last step become one. Typing
    // (chTyped not 0) joins the step before while it goes on where that one ended and
    // a word does not end with a separator.
    void EndStep(char chTyped, bool fSeparator);
    // A deletion by the Delete or Backspace key ended with the cursor at iptCursor (it
    // stood at iptBefore): a run of them, each where the one before left the cursor, is
    // one step, and undoing it puts the cursor back where the run began.
    void EndDeletion(IPT iptBefore, IPT iptCursor);

    // Undoes or redoes one step on the store; false when there is none. iptCursor gets
    // where the cursor belongs: after the undone step's first change, after the redone
    // step's last.
    bool Undo(MleStore &text, IPT &iptCursor);
    bool Redo(MleStore &text, IPT &iptCursor);

    size_t UndoSteps() const { return aSteps_.size(); }
    size_t RedoSteps() const { return aRedo_.size(); }
    void Clear();

    // The text as it is now is the saved one; AtSaved tells whether it is so again.
    void MarkSaved();
    bool AtSaved() const;
    // The text as it is now is not the saved one, though undo may have thought so.
    void ForgetSavedHere();

private:
    struct Edit {
        IPT ipt;
        std::string szRemoved;
        std::string szInserted;
    };
    struct Step {
        std::vector<Edit> aEdits;
        bool fTyping = false;
        bool fWordEnded = false;  // typing reached a separator: the next word is a new step
        bool fDeletion = false;   // deleting keys, the last of which left the cursor at iptDeleted
        IPT iptDeleted = 0;
        bool fByKeys = false;  // made by deleting keys, which began with the cursor at iptBefore
        IPT iptBefore = 0;
    };
    // Whether the pending edits may join the last step: the text was not saved between.
    bool MayJoinLast() const;
    static void Apply(MleStore &text, const Edit &edit, bool fForward);
    // Edits made outside a command (re-wrapping) go with the step before.
    void TakeLoose();

    std::vector<Step> aSteps_;
    std::vector<Step> aRedo_;
    std::vector<Edit> aPending_;
    int cSuspended_ = 0;
    // The number of steps at which the text was saved; -1 when that state is gone.
    long iSaved_ = 0;
};
