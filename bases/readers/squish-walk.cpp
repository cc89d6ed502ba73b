// The check of a whole Squish base: both frame chains walked by their links, every
// frame and message header checked, and the index held against the message chain.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "bases/readers/base-check.h"
#include "bases/readers/squish-reader.h"

namespace {

// Checks one whole Squish base and reports what it finds. Run reads the base header into base_,
// walks the message chain and the free chain by their links, and then compares the index with the
// message chain. The order matters: the walks take their bounds from base_, and the index is
// compared with the frame offsets the message walk left in messages_. CheckSquishBase opens the
// files, runs the walk and turns its counts into the summary. The files and the reporter are
// borrowed and must outlive the object.
class SquishWalk {
public:
    SquishWalk(BaseFile &sqd, BaseFile *psqi, FindingReporter &rep) : sqd_(sqd), psqi_(psqi), rd_(sqd, psqi), rep_(rep)
    {
    }

    // False only when the base header cannot be read; messages_ is then empty and MessageCount
    // gives 0.
    bool Run()
    {
        const auto base = rd_.ReadBaseHeader();
        if (!base) {
            rep_.Add(Check::FileSize, sqd_, {}, 0,
                     "holds " + std::to_string(sqd_.Size()) + " bytes, less than the 256-byte base header");
            return false;
        }
        base_ = *base;
        // Marks in the base header do not stop the check: the walks go on with the values as
        // stated.
        rep_.AddMarks(CheckSquishBaseHeader(base_, sqd_.Size()), sqd_, {}, 0);
        messages_ = Walk(base_.beginFrame, kFrameNormal, base_.lastFrame, Check::SqdLastFrame);
        // The free chain is walked for its findings alone, so its offsets are dropped.
        Walk(base_.freeFrame, kFrameFree, base_.lastFreeFrame, Check::SqdLastFree);
        // 4 is the offset of numMsg in the base header.
        if (messages_.size() != base_.numMsg)
            rep_.Add(Check::SqdMessageCount, sqd_, {}, 4,
                     "is " + std::to_string(base_.numMsg) + ", the message chain holds " +
                         std::to_string(messages_.size()));
        ReconcileIndex();
        return true;
    }

    uint32_t MessageCount() const { return uint32_t(messages_.size()); }

private:
    bool InFrameArea(uint32_t off) const
    {
        // The same signed, half-open range as the link rule of CheckSquishFrame: with 256 and
        // 1000, 999 is inside and 1000 is not.
        return int32_t(base_.cbHeader) <= int32_t(off) && int32_t(off) < int32_t(base_.endFrame);
    }

    // Follows one chain from its head. A pointer outside the frame area has been marked
    // by the rule that covers it; here the walk only stops there.
    // The chain is kept as its frame offsets alone, four bytes a message, so that even
    // a base of the largest size is checked in a few tens of megabytes.
    std::vector<uint32_t> Walk(uint32_t offFirst, uint16_t type, uint32_t offLastWant, Check checkLast)
    {
        std::vector<uint32_t> chain;
        // With no chain to follow, the last-frame pointer is not compared either.
        if (base_.endFrame == base_.cbHeader || offFirst == 0)
            return chain;
        // While every link leads forwards the chain cannot come back to a frame it has
        // passed; the set of frames seen is built only once a link leads backwards.
        std::unordered_set<uint32_t> visited;
        bool fForwards = true;
        uint32_t off = offFirst;
        // 0 stands for no frame before, which is also what the prev link of the first frame has to
        // be.
        uint32_t offPrev = 0;
        while (off != 0 && InFrameArea(off)) {
            const bool fMessage = type == kFrameNormal;
            // Messages are numbered from 1; frames of the free chain are reported without a
            // number.
            const std::optional<uint32_t> msg =
                fMessage ? std::optional<uint32_t>(uint32_t(chain.size() + 1)) : std::nullopt;
            // The test also catches a frame that links to itself. For 300, 900, 600, 900 it fires
            // at 600: the set takes 300 and 900, then 600, and the second 900 is found in it.
            if (fForwards && off <= offPrev) {
                fForwards = false;
                visited.insert(chain.begin(), chain.end());
            }
            if (!fForwards && !visited.insert(off).second) {
                // Reported at the frame whose link leads back. Without this stop the walk would
                // not end.
                rep_.Add(Check::SqdChainLoop, sqd_, msg, offPrev,
                         "the " + ChainName(type) + " chain comes back to " + Hex32(off));
                return chain;
            }
            // An offset can lie inside the stated frame area and still be past the end of a
            // shorter file.
            const auto frame = rd_.ReadFrameHeader(off);
            if (!frame) {
                rep_.Add(Check::SqdChainLoop, sqd_, msg, off,
                         "the " + ChainName(type) + " chain leads past the end of the file");
                return chain;
            }
            // The frame's own type decides, not the chain's: CheckSquishFrame looks at the zero
            // only for NORMAL frames, so other types are spared the reading.
            const int64_t zero = frame->type == kFrameNormal ? rd_.FindTextZero(off, base_, *frame) : kZeroNone;
            auto marks = CheckSquishFrame(base_, off, *frame, type, zero);
            // A prev link that already broke the link rule is not marked a second time for
            // differing from the frame the walk came from.
            const bool fPrevMarked =
                std::any_of(marks.begin(), marks.end(), [](const Mark &m) { return m.check == Check::SqdFramePrev; });
            if (!fPrevMarked && frame->prev != offPrev)
                marks.push_back(
                    {Check::SqdFramePrev, "is " + Hex32(frame->prev) + ", the chain came from " + Hex32(offPrev)});
            rep_.AddMarks(std::move(marks), sqd_, msg, off);
            if (fMessage) {
                // An unreadable message header does not end the walk, since the link to the next
                // frame is in the frame header already read.
                if (const auto hdr = rd_.ReadMsgHeader(off, base_)) {
                    rep_.AddMarks(CheckSquishMsgHeader(base_, *hdr), sqd_, msg, off + base_.cbFrameHeader);
                } else {
                    rep_.Add(Check::SqdMsgLength, sqd_, msg, off, "the message header lies past the end of the file");
                }
            }
            // A frame with findings still counts as a message, so that later messages keep their
            // numbers and index positions.
            chain.push_back(off);
            offPrev = off;
            off = frame->next;
        }
        // offPrev is still 0 when the head itself lay outside the frame area. 108 and 116 are the
        // offsets of lastFrame and lastFreeFrame in the base header.
        if (offPrev != offLastWant && offPrev != 0)
            rep_.Add(checkLast, sqd_, {}, checkLast == Check::SqdLastFrame ? 108 : 116,
                     "is " + Hex32(offLastWant) + ", the " + ChainName(type) + " chain ends at " + Hex32(offPrev));
        return chain;
    }

    // The unique id of a message of the chain (0 when its header cannot be read, which
    // the walk has reported).
    uint32_t ReadUmsgid(uint32_t offFrame)
    {
        std::array<uint8_t, 4> ab{};
        // Reads just the four bytes of the id: for a frame at 256 with a 28-byte header they start
        // at 498.
        if (!sqd_.ReadExact(uint64_t(offFrame) + base_.cbFrameHeader + kSquishUmsgidOffset, ab))
            return 0;
        return LoadU32(ab, 0);
    }

    static std::string ChainName(uint16_t type) { return type == kFrameNormal ? "message" : "free"; }

    void ReconcileIndex()
    {
        // A missing index is one finding, not one for each message.
        if (!psqi_) {
            rep_.Add(Check::FileMissing, sqd_, {}, 0, "the base has no .SQI index");
            return;
        }
        // Not fatal, as IndexCount rounds down: 30 bytes give two entries and six bytes left over.
        if (psqi_->Size() % kSquishIndexRecordSize != 0)
            rep_.Add(Check::FileSize, *psqi_, {}, psqi_->Size(),
                     "length " + std::to_string(psqi_->Size()) + " is not a multiple of 12");
        // An index in chain order finds each message at its own position; the map from
        // frame to position is built only for one that is not.
        std::unordered_map<uint32_t, size_t> position;
        const auto find = [&](uint64_t k, uint32_t offFrame) -> std::optional<size_t> {
            if (k < messages_.size() && messages_[k] == offFrame)
                return k;
            // An empty map means not built yet. Offsets in messages_ are distinct, because the
            // walk stops at a repeated frame.
            if (position.empty())
                for (size_t i = 0; i < messages_.size(); ++i)
                    position.emplace(messages_[i], i);
            const auto it = position.find(offFrame);
            return it == position.end() ? std::nullopt : std::optional<size_t>(it->second);
        };
        std::vector<bool> fIndexed(messages_.size());
        const uint64_t count = rd_.IndexCount();
        // The position of the last entry that led to a message; entries pointing elsewhere leave
        // it alone.
        std::optional<size_t> lastPos;
        for (uint64_t k = 0; k < count; ++k) {
            const uint32_t msg = uint32_t(k + 1);
            const uint64_t offEntry = k * kSquishIndexRecordSize;
            const auto rec = rd_.ReadIndex(k);
            // Messages not reached before a failed read are reported below as having no entry.
            if (!rec)
                break;
            const auto found = find(k, rec->frame);
            if (!found) {
                rep_.Add(Check::SqiFrame, *psqi_, msg, offEntry,
                         rec->frame == 0 ? "points to no frame"
                                         : "points to " + Hex32(rec->frame) + ", no frame of the message chain");
                continue;
            }
            const size_t pos = *found;
            // A repeated entry is reported as such and not also as out of order. For positions 0,
            // 2, 1, 3 only the third entry is marked: lastPos then moves back to 1, so 3 is in
            // order again.
            if (fIndexed[pos])
                rep_.Add(Check::SqiOrder, *psqi_, msg, offEntry,
                         "points again to message " + std::to_string(pos + 1) + " at " + Hex32(rec->frame));
            else if (lastPos && pos < *lastPos)
                rep_.Add(Check::SqiOrder, *psqi_, msg, offEntry,
                         "points to message " + std::to_string(pos + 1) + " of the chain, after message " +
                             std::to_string(*lastPos + 1));
            fIndexed[pos] = true;
            lastPos = pos;
            const uint32_t umsgid = ReadUmsgid(messages_[pos]);
            // The id is the second field of the entry, hence the 4. An unreadable message header
            // counts as id 0 here.
            if (rec->umsgid != umsgid)
                rep_.Add(Check::SqiUmsgid, *psqi_, msg, offEntry + 4,
                         "is " + std::to_string(rec->umsgid) + ", the message header holds " + std::to_string(umsgid));
        }
        // Reported at the message's frame in the .sqd file, as the index has no place to point to.
        for (size_t i = 0; i < messages_.size(); ++i)
            if (!fIndexed[i])
                rep_.Add(Check::SqiMissing, sqd_, uint32_t(i + 1), messages_[i], "the index has no entry for it");
        // Repeated entries count too, so the numbers can agree while a message has no entry.
        if (count != messages_.size())
            rep_.Add(Check::SqiCount, *psqi_, {}, 0,
                     "holds " + std::to_string(count) + " entries, the message chain " +
                         std::to_string(messages_.size()) + " messages");
    }

    BaseFile &sqd_;
    BaseFile *psqi_;
    SquishReader rd_;
    FindingReporter &rep_;
    SquishBaseHeader base_{};
    // Frame offsets in chain order; the message number is the position plus 1.
    std::vector<uint32_t> messages_;
};

}  // namespace

CheckSummary CheckSquishBase(BaseDir &dir, std::string_view stem, const FindingSink &sink)
{
    CheckSummary summary;
    const auto sqd = dir.Open(std::string(stem) + ".sqd");
    // Without the .sqd file there is nothing to check, so the summary carries the error and no
    // findings are made.
    if (!sqd) {
        summary.fReadable = false;
        summary.error = "can't open " + std::string(stem) + ".SQD";
        return summary;
    }
    // May be null; the walk then reports the missing index itself.
    const auto sqi = dir.Open(std::string(stem) + ".sqi");
    FindingReporter rep(sink);
    SquishWalk walk(*sqd, sqi.get(), rep);
    walk.Run();
    // Runs before Count is read, so that anything it adds is in the summary.
    rep.CheckUnchanged(*sqd);
    if (sqi)
        rep.CheckUnchanged(*sqi);
    summary.cMessages = walk.MessageCount();
    summary.cFindings = rep.Count();
    return summary;
}
