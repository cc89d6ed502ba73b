// The check of a whole JAM base: the header walk from the first message header with
// every header, its subfields and its text checked, and the .JDX held against the walk.
#include <algorithm>
#include <array>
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
    // The first header signature at or after from, or the file's end.
    uint64_t NextSignature(uint64_t from)
    {
        constexpr std::array<uint8_t, 4> kSig = {'J', 'A', 'M', 0};
        std::array<uint8_t, 64 * 1024> ab;
        for (uint64_t pos = from; pos + kSig.size() <= jhr_.Size();) {
            const size_t got = jhr_.ReadAt(pos, ab);
            if (got < kSig.size())
                break;
            const auto span = std::span(ab).first(got);
            const auto it = std::search(span.begin(), span.end(), kSig.begin(), kSig.end());
            if (it != span.end())
                return pos + uint64_t(it - span.begin());
            pos += got - (kSig.size() - 1);
        }
        return jhr_.Size();
    }

    // From pos, where no header starts, to the next header signature.
    uint64_t Resync(uint64_t pos, std::optional<uint32_t> msg, const std::string &why)
    {
        const uint64_t next = NextSignature(pos);
        rep_.Add(Check::JhrSkipped, jhr_, msg, pos,
                 why + ": " + std::to_string(next - pos) + " bytes skipped" +
                     (next < jhr_.Size() ? ", the walk goes on at the header signature at " + Hex32(next)
                                         : ", no header signature follows"));
        return next;
    }

    void WalkHeaders()
    {
        // Every step moves on by at least one byte, so the walk ends.
        uint64_t pos = kJamBaseHeaderSize;
        while (pos < jhr_.Size()) {
            const auto msg = rd_.ReadMsgHeader(pos);
            if (!msg) {
                rep_.Add(Check::JhrMsgPastEnd, jhr_, {}, pos,
                         "a message header starts here but the file ends after " + std::to_string(jhr_.Size() - pos) +
                             " bytes");
                return;
            }
            if (msg->signature != kJamSignature) {
                // Not a header, or one damaged past reading: only its signature is
                // reported, and the walk looks for the next header.
                for (Mark &mark : CheckJamMsgHeader(*msg))
                    if (mark.check == Check::JhrMsgSignature)
                        rep_.Add(mark.check, jhr_, {}, pos, std::move(mark.what));
                pos = Resync(pos + 1, {}, "no header signature at " + Hex32(pos));
                continue;
            }
            rep_.AddMarks(CheckJamMsgHeader(*msg), jhr_, msg->msgNum, pos);
            rep_.AddMarks(rd_.CheckSubfields(pos, *msg), jhr_, msg->msgNum, pos);
            if (pjdt_)
                rep_.AddMarks(CheckJamText(*msg, pjdt_->Size()), jhr_, msg->msgNum, pos + 60);
            headers_.push_back({pos, msg->msgNum, (msg->attribute & kJamAttrDeleted) != 0, false});
            const uint64_t next = JamNextHeader(pos, *msg);
            if (next > jhr_.Size()) {
                rep_.Add(Check::JhrMsgPastEnd, jhr_, msg->msgNum, pos,
                         "subfield length " + std::to_string(msg->subfieldLen) + " runs past the end of the file");
                pos = Resync(pos + kJamMsgHeaderSize, msg->msgNum, "after the header at " + Hex32(pos));
                continue;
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
        if (rd_.IndexTrailingBytes() != 0)
            rep_.Add(Check::FileSize, *pjdx_, {}, pjdx_->Size(),
                     "length " + std::to_string(pjdx_->Size()) + " is not a multiple of 8: the last " +
                         std::to_string(rd_.IndexTrailingBytes()) + " bytes are no whole record");
        const uint64_t count = rd_.IndexCount();
        for (uint64_t k = 0; k < count; ++k) {
            const auto rec = rd_.ReadIndex(k);
            if (!rec)
                break;
            if (rec->hdrOffset == kJamNoHeader)
                continue;
            const uint32_t msgNum = uint32_t(base_.baseMsgNum + k);
            const uint64_t offEntry = k * kJamIndexRecordSize;
            // The walk moves forwards only, so its headers are in offset order.
            const auto it = std::lower_bound(headers_.begin(), headers_.end(), uint64_t(rec->hdrOffset),
                                             [](const WalkedHeader &hdr, uint64_t off) { return hdr.off < off; });
            if (it == headers_.end() || it->off != rec->hdrOffset) {
                rep_.Add(Check::JdxOffset, *pjdx_, msgNum, offEntry,
                         "points to " + Hex32(rec->hdrOffset) + ", where no message header starts");
                continue;
            }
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

CheckSummary CheckJamBase(BaseDir &dir, std::string_view stem, const FindingSink &sink)
{
    CheckSummary summary;
    const auto jhr = OpenBasePart(dir, stem, ".jhr");
    if (!jhr) {
        summary.fReadable = false;
        summary.error = "can't open " + std::string(stem) + ".JHR";
        return summary;
    }
    const auto jdt = OpenBasePart(dir, stem, ".jdt", jhr->Path());
    const auto jdx = OpenBasePart(dir, stem, ".jdx", jhr->Path());
    FindingReporter rep(sink);
    if (!jdt)
        rep.Add(Check::FileMissing, *jhr, {}, 0, "the base has no .JDT text file");
    JamWalk walk(*jhr, jdt.get(), jdx.get(), rep);
    walk.Run();
    for (const BaseFile *pfile : {jhr.get(), jdt.get(), jdx.get()})
        if (pfile)
            rep.CheckUnchanged(*pfile);
    summary.cMessages = walk.MessageCount();
    summary.cFindings = rep.Count();
    summary.cDamage = rep.Damage();
    summary.cNotes = rep.Notes();
    return summary;
}
