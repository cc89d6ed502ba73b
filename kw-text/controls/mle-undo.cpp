// The multi-line entry field's undo history (mle-undo.h).
#include "kw-text/controls/mle-undo.h"

#include <algorithm>

// Gathers reported insertions and removals in aPending_, closes them into steps, and moves whole
// steps between aSteps_ and aRedo_ as they are undone and redone. EndStep and EndDeletion close
// what a command left pending, joining it to the last step where a run goes on. Undo, Redo and
// MarkSaved first call TakeLoose, which puts edits that no command closed into the last step.
// iSaved_ is compared with the number of steps: after a save at 3, one undo leaves 2 steps and a
// redo makes it 3 again.
void MleUndo::Inserted(IPT ipt, const char *pch, size_t n)
{
    if (!Recording() || n == 0)
        return;
    // Typing adds to the end of what it inserted last.
    if (!aPending_.empty()) {
        Edit &last = aPending_.back();
        // With "ab" inserted at 5, a "c" at 7 fits, since 5 + 2 = 7, and the edit becomes "abc" at
        // 5.
        if (last.szRemoved.empty() && ipt == last.ipt + last.szInserted.size()) {
            last.szInserted.append(pch, n);
            return;
        }
    }
    aPending_.push_back(Edit{ipt, {}, std::string(pch, n)});
}

void MleUndo::Removed(IPT ipt, std::string szRemoved)
{
    if (!Recording() || szRemoved.empty())
        return;
    // Backspacing takes from before what it took last; Delete from the same place.
    if (!aPending_.empty()) {
        Edit &last = aPending_.back();
        // Taking "b" from 6 after "c" from 7 gives 6 + 1 = 7, so the edit becomes "bc" at 6.
        if (last.szInserted.empty() && ipt + szRemoved.size() == last.ipt) {
            last.szRemoved.insert(0, szRemoved);
            last.ipt = ipt;
            return;
        }
        if (last.szInserted.empty() && ipt == last.ipt) {
            last.szRemoved += szRemoved;
            return;
        }
    }
    aPending_.push_back(Edit{ipt, std::move(szRemoved), {}});
}

void MleUndo::EndStep(char chTyped, bool fSeparator)
{
    if (aPending_.empty())
        return;
    if (iSaved_ > static_cast<long>(aSteps_.size()))
        iSaved_ = -1;  // the saved state was undone and is now overwritten
    aRedo_.clear();
    const bool fTyping = chTyped != 0;
    // A step that ends at the saved text must not grow: the count would stay the same and AtSaved
    // would take the longer text for the saved one.
    const bool fSavedHere = iSaved_ == static_cast<long>(aSteps_.size());
    // Typing goes on where the step before ended, or it starts a step of its own.
    const auto fContinues = [this] {
        const Edit &last = aSteps_.back().aEdits.back();
        return aPending_.front().ipt == last.ipt + last.szInserted.size();
    };
    // After "cat" and a blank the word has ended, yet a second blank still joins; a "d" after that
    // starts a new step. fContinues comes last because it reads aSteps_.back().
    if (fTyping && !fSavedHere && !aSteps_.empty() && aSteps_.back().fTyping &&
        !(aSteps_.back().fWordEnded && !fSeparator) && fContinues()) {
        Step &step = aSteps_.back();
        for (Edit &edit : aPending_) {
            // Fetched anew for each edit, as push_back may move the elements.
            Edit &last = step.aEdits.back();
            if (last.szRemoved.empty() && edit.szRemoved.empty() && edit.ipt == last.ipt + last.szInserted.size())
                last.szInserted += edit.szInserted;
            else
                step.aEdits.push_back(std::move(edit));
        }
        step.fWordEnded = step.fWordEnded || fSeparator;
        aPending_.clear();
        return;
    }
    aSteps_.push_back(Step{std::move(aPending_), fTyping, fTyping && fSeparator});
    aPending_.clear();
    // Dropping the oldest step renumbers the rest: a save at 5 becomes 4, and one at 0 becomes -1,
    // as undo can no longer reach it.
    if (aSteps_.size() > kMaxSteps) {
        aSteps_.erase(aSteps_.begin());
        iSaved_ = iSaved_ > 0 ? iSaved_ - 1 : -1;
    }
}

bool MleUndo::MayJoinLast() const
{
    // A saved state among the redo steps also refuses the join, which sends EndDeletion through
    // EndStep, where iSaved_ becomes -1.
    return !aSteps_.empty() && iSaved_ != static_cast<long>(aSteps_.size()) &&
           iSaved_ <= static_cast<long>(aSteps_.size());
}

void MleUndo::EndDeletion(IPT iptBefore, IPT iptCursor)
{
    if (aPending_.empty())
        return;
    const Edit &first = aPending_.front();
    const IPT iptAt = first.ipt;
    const bool fRemoval = !first.szRemoved.empty() && first.szInserted.empty();
    // Backspace took what stood before where the last deletion left the cursor; Delete
    // what stood after it.
    if (fRemoval && MayJoinLast() && aSteps_.back().fDeletion &&
        (iptAt + first.szRemoved.size() == aSteps_.back().iptDeleted || iptAt == aSteps_.back().iptDeleted)) {
        Step &step = aSteps_.back();
        for (Edit &edit : aPending_) {
            Edit &last = step.aEdits.back();
            const bool fBothRemovals = last.szInserted.empty() && edit.szInserted.empty();
            if (fBothRemovals && edit.ipt + edit.szRemoved.size() == last.ipt) {
                last.szRemoved.insert(0, edit.szRemoved);
                last.ipt = edit.ipt;
            } else if (fBothRemovals && edit.ipt == last.ipt) {
                last.szRemoved += edit.szRemoved;
            } else {
                step.aEdits.push_back(std::move(edit));
            }
        }
        step.iptDeleted = iptCursor;
        aPending_.clear();
        aRedo_.clear();
        return;
    }
    // With chTyped 0 EndStep does not join, so aSteps_.back() is the step just made. iptBefore is
    // set only here, which keeps the cursor place from the start of the run.
    EndStep(0, false);
    Step &step = aSteps_.back();
    step.fDeletion = fRemoval;
    step.iptDeleted = iptCursor;
    step.fByKeys = true;
    step.iptBefore = iptBefore;
}

void MleUndo::TakeLoose()
{
    if (aPending_.empty())
        return;
    // They changed the text after the redo steps were taken: those no longer fit.
    aRedo_.clear();
    if (iSaved_ > static_cast<long>(aSteps_.size()))
        iSaved_ = -1;
    if (aSteps_.empty()) {
        aPending_.clear();  // nothing before them to undo
        return;
    }
    std::vector<Edit> &aEdits = aSteps_.back().aEdits;
    aEdits.insert(aEdits.end(), std::make_move_iterator(aPending_.begin()), std::make_move_iterator(aPending_.end()));
    aPending_.clear();
}

void MleUndo::Apply(MleStore &text, const Edit &edit, bool fForward)
{
    const std::string &szOut = fForward ? edit.szRemoved : edit.szInserted;
    const std::string &szIn = fForward ? edit.szInserted : edit.szRemoved;
    text.Delete(edit.ipt, static_cast<IPT>(szOut.size()));
    text.Insert(edit.ipt, szIn.data(), szIn.size());
}

bool MleUndo::Undo(MleStore &text, IPT &iptCursor)
{
    TakeLoose();
    if (aSteps_.empty())
        return false;
    Step step = std::move(aSteps_.back());
    aSteps_.pop_back();
    // Last edit first, since each position counts in the text as the edits before it left it.
    for (auto it = step.aEdits.rbegin(); it != step.aEdits.rend(); ++it)
        Apply(text, *it, false);
    const Edit &first = step.aEdits.front();
    iptCursor = step.fByKeys ? step.iptBefore : first.ipt + static_cast<IPT>(first.szRemoved.size());
    step.fWordEnded = true;  // typing after an undo starts a step of its own
    aRedo_.push_back(std::move(step));
    if (!aSteps_.empty())
        aSteps_.back().fDeletion = false;  // and so does a deletion
    return true;
}

bool MleUndo::Redo(MleStore &text, IPT &iptCursor)
{
    // Loose edits empty aRedo_ here, and the call then returns false.
    TakeLoose();
    if (aRedo_.empty())
        return false;
    Step step = std::move(aRedo_.back());
    aRedo_.pop_back();
    for (const Edit &edit : step.aEdits)
        Apply(text, edit, true);
    const Edit &last = step.aEdits.back();
    iptCursor = last.ipt + static_cast<IPT>(last.szInserted.size());
    aSteps_.push_back(std::move(step));
    return true;
}

void MleUndo::Clear()
{
    aSteps_.clear();
    aRedo_.clear();
    aPending_.clear();
    iSaved_ = -1;
}

void MleUndo::MarkSaved()
{
    TakeLoose();
    iSaved_ = static_cast<long>(aSteps_.size());
}

void MleUndo::ForgetSavedHere()
{
    // A saved state elsewhere in the history stays valid and can still be reached.
    if (AtSaved())
        iSaved_ = -1;
}

bool MleUndo::AtSaved() const { return aPending_.empty() && iSaved_ == static_cast<long>(aSteps_.size()); }
