// The check of a whole JAM base: the header walk from the first message header with
// every header, its subfields and its text checked, and the .JDX held against the walk.
#include <algorithm>
#include <string>
#include <vector>

#include "bases/readers/base-check.h"
#include "bases/readers/jam-reader.h"

namespace {

// Walks the message headers from the end of the base header to the end of the file and keeps one
// WalkedHeader for each, then looks up every index entry in that list. CheckJamBase opens the
// files, runs JamWalk once and fills the summary from it. The walk has to come before the index
// check, which searches the headers by offset and marks those it finds; the active count is
// compared last. A header that can't be followed ends the walk, but the index and the count are
// still checked against what was collected.
struct WalkedHeader {
    uint64_t off;
    uint32_t msgNum;
    bool fDeleted;
    bool fIndexed;
};

class JamWalk {
public:
    JamWalk(BaseFile &jhr, BaseFile *pjdt, BaseFile *pjdx, FindingReporter &rep)
        : jhr_(jhr), pjdt_(pjdt), pjdx_(pjdx), rd_(jhr, pjdt, pjdx), rep_(rep)
    {
    }

    void Run()
    {
        const auto base = rd_.ReadBaseHeader();
        if (!base) {
            rep_.Add(Check::FileSize, jhr_, {}, 0,
                     "holds " + std::to_string(jhr_.Size()) + " bytes, less than the 1024-byte base header");
            return;
        }
        base_ = *base;
        rep_.AddMarks(CheckJamBaseHeader(base_), jhr_, {}, 0);
        // ReconcileIndex searches headers_, so the walk must have filled it first.
        WalkHeaders();
        ReconcileIndex();
        uint32_t cActive = 0;
        for (const WalkedHeader &hdr : headers_)
            cActive += hdr.fDeleted ? 0 : 1;
        // 12 is the offset of activeMsgs. When the walk ended early, the headers it did not reach
        // are missing from cActive, so this finding can follow from that one.
        if (cActive != base_.activeMsgs)
            rep_.Add(Check::JhrActive, jhr_, {}, 12,
                     "is " + std::to_string(base_.activeMsgs) + ", the headers hold " + std::to_string(cActive) +
                         " active messages");
    }

    uint32_t MessageCount() const { return uint32_t(headers_.size()); }

private:
    void WalkHeaders()
    {
        // Every step moves on by at least the fixed header, so the walk ends.
        uint64_t pos = kJamBaseHeaderSize;
        while (pos < jhr_.Size()) {
            const auto msg = rd_.ReadMsgHeader(pos);
            // The position is inside the file but fewer than 76 bytes are left.
            if (!msg) {
                rep_.Add(Check::JhrMsgPastEnd, jhr_, {}, pos,
                         "a message header starts here but the file ends after " + std::to_string(jhr_.Size() - pos) +
                             " bytes");
                return;
            }
            rep_.AddMarks(CheckJamMsgHeader(*msg), jhr_, msg->msgNum, pos);
            // Without the signature, subfieldLen can't be relied on to lead to the next header, so
            // the walk stops and this header is not added to the list.
            if (msg->signature != kJamSignature) {
                rep_.Add(Check::JhrMsgPastEnd, jhr_, msg->msgNum, pos,
                         "the header walk stops: no header signature here");
                return;
            }
            rep_.AddMarks(rd_.CheckSubfields(pos, *msg), jhr_, msg->msgNum, pos);
            // 60 is the offset of txtOffset in the header. Without a .JDT there is nothing to
            // measure against, and CheckJamBase has reported that once.
            if (pjdt_)
                rep_.AddMarks(CheckJamText(*msg, pjdt_->Size()), jhr_, msg->msgNum, pos + 60);
            // The header is added before its length is tested, so one whose subfields run past the
            // end still counts as a message and can be matched by the index.
            headers_.push_back({pos, msg->msgNum, (msg->attribute & kJamAttrDeleted) != 0, false});
            // A header at 1024 with 100 bytes of subfields puts the next one at 1200.
            const uint64_t next = pos + kJamMsgHeaderSize + msg->subfieldLen;
            // A next position equal to the file size is the regular end and is not reported.
            if (next > jhr_.Size()) {
                rep_.Add(Check::JhrMsgPastEnd, jhr_, msg->msgNum, pos,
                         "subfield length " + std::to_string(msg->subfieldLen) + " runs past the end of the file");
                return;
            }
            pos = next;
        }
    }

    void ReconcileIndex()
    {
        if (!pjdx_) {
            rep_.Add(Check::FileMissing, jhr_, {}, 0, "the base has no .JDX index");
            return;
        }
        if (pjdx_->Size() % kJamIndexRecordSize != 0)
            rep_.Add(Check::FileSize, *pjdx_, {}, pjdx_->Size(),
                     "length " + std::to_string(pjdx_->Size()) + " is not a multiple of 8");
        const uint64_t count = rd_.IndexCount();
        for (uint64_t k = 0; k < count; ++k) {
            const auto rec = rd_.ReadIndex(k);
            if (!rec)
                break;
            // Such an entry belongs to a message number without a header, so there is nothing to
            // look up.
            if (rec->hdrOffset == kJamNoHeader)
                continue;
            // An entry's place gives its message number: with baseMsgNum 1, entry 5 is message 6.
            const uint32_t msgNum = uint32_t(base_.baseMsgNum + k);
            const uint64_t offEntry = k * kJamIndexRecordSize;
            // The walk moves forwards only, so its headers are in offset order.
            const auto it = std::lower_bound(headers_.begin(), headers_.end(), uint64_t(rec->hdrOffset),
                                             [](const WalkedHeader &hdr, uint64_t off) { return hdr.off < off; });
            // lower_bound gives the first header at or after the offset, so an offset between two
            // headers lands on the later one and has to be compared.
            if (it == headers_.end() || it->off != rec->hdrOffset) {
                rep_.Add(Check::JdxOffset, *pjdx_, msgNum, offEntry,
                         "points to " + Hex32(rec->hdrOffset) + ", where no message header starts");
                continue;
            }
            // This is set before the numbers are compared, so a header reached through the wrong
            // entry is reported as out of order and not as missing too.
            it->fIndexed = true;
            if (it->msgNum != msgNum)
                rep_.Add(Check::JdxOrder, *pjdx_, msgNum, offEntry,
                         "points to the header of message " + std::to_string(it->msgNum));
        }
        for (const WalkedHeader &hdr : headers_)
            if (!hdr.fIndexed && !hdr.fDeleted)
                rep_.Add(Check::JdxMissing, jhr_, hdr.msgNum, hdr.off, "the index has no entry for it");
    }

    BaseFile &jhr_;
    BaseFile *pjdt_;
    BaseFile *pjdx_;
    JamReader rd_;
    FindingReporter &rep_;
    JamBaseHeader base_{};
    // In ascending order of off, which the binary search in ReconcileIndex depends on.
    std::vector<WalkedHeader> headers_;
};

}  // namespace

// Only the .JHR is required; without it the summary carries an error and no findings are made. A
// missing .JDT is reported here and a missing .JDX by the walk, and the check goes on without
// them.
CheckSummary CheckJamBase(BaseDir &dir, std::string_view stem, const FindingSink &sink)
{
    CheckSummary summary;
    const auto jhr = dir.Open(std::string(stem) + ".jhr");
    if (!jhr) {
        summary.fReadable = false;
        summary.error = "can't open " + std::string(stem) + ".JHR";
        return summary;
    }
    const auto jdt = dir.Open(std::string(stem) + ".jdt");
    const auto jdx = dir.Open(std::string(stem) + ".jdx");
    FindingReporter rep(sink);
    if (!jdt)
        rep.Add(Check::FileMissing, *jhr, {}, 0, "the base has no .JDT text file");
    JamWalk walk(*jhr, jdt.get(), jdx.get(), rep);
    walk.Run();
    // The files are looked at again once all reads are done, and before Count, so that whatever
    // this adds is included.
    for (const BaseFile *pfile : {jhr.get(), jdt.get(), jdx.get()})
        if (pfile)
            rep.CheckUnchanged(*pfile);
    summary.cMessages = walk.MessageCount();
    summary.cFindings = rep.Count();
    return summary;
}
