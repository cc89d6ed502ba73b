// The check of a whole Squish base: both frame chains walked by their links, every
// frame and message header checked, and the index held against the message chain.
// After a break in a chain the check goes on with the frames the index names and, in
// the frame area no chain covered, the frames a scan for the frame id finds.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "bases/readers/base-check.h"
#include "bases/readers/squish-reader.h"

namespace {

constexpr std::array<uint8_t, 4> kFrameIdBytes = {0x53, 0x44, 0xAE, 0xAF};

class SquishWalk {
public:
    SquishWalk(BaseFile &sqd, BaseFile *psqi, FindingReporter &rep) : sqd_(sqd), psqi_(psqi), rd_(sqd, psqi), rep_(rep)
    {
    }

    bool Run()
    {
        const auto base = rd_.ReadBaseHeader();
        if (!base) {
            rep_.Add(Check::FileSize, sqd_, {}, 0,
                     "holds " + std::to_string(sqd_.Size()) + " bytes, less than the 256-byte base header");
            return false;
        }
        base_ = *base;
        rep_.AddMarks(CheckSquishBaseHeader(base_, sqd_.Size()), sqd_, {}, 0);
        messages_ = Walk(base_.beginFrame, kFrameNormal, base_.lastFrame, Check::SqdLastFrameEnd);
        free_ = Walk(base_.freeFrame, kFrameFree, base_.lastFreeFrame, Check::SqdLastFreeEnd);
        if (messages_.size() != base_.numMsg)
            rep_.Add(Check::SqdMessageCount, sqd_, {}, 4,
                     "is " + std::to_string(base_.numMsg) + ", the message chain holds " +
                         std::to_string(messages_.size()));
        ReconcileIndex();
        if (fBroken_)
            ScanFrameArea();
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

    // Checks one frame and its message header; marks of the frame go to its offset.
    // The frame header, or nothing when it cannot be read.
    std::optional<SquishFrameHeader> CheckFrame(uint32_t off, int expectedType, std::optional<uint32_t> msg,
                                                std::vector<Mark> extra = {})
    {
        lastUmsgid_.reset();
        const auto frame = rd_.ReadFrameHeader(off);
        if (!frame)
            return std::nullopt;
        const ZeroSearch zero = frame->type == kFrameNormal ? rd_.FindTextZero(off, base_, *frame) : ZeroSearch{};
        auto marks = CheckSquishFrame(base_, off, *frame, expectedType, zero);
        if (auto area = CheckSquishFrameArea(base_, off, *frame))
            marks.push_back(std::move(*area));
        for (Mark &mark : extra)
            marks.push_back(std::move(mark));
        rep_.AddMarks(std::move(marks), sqd_, msg, off);
        if (frame->type == kFrameNormal) {
            const auto ids = rd_.ReadMsgIds(off, base_);
            if (ids)
                rep_.AddMarks(CheckSquishMsgHeader(base_, *ids), sqd_, msg, off + base_.cbFrameHeader);
            else
                rep_.Add(Check::SqdMsgHeaderPastEnd, sqd_, msg, off,
                         "the message header lies past the end of the file");
            lastUmsgid_ = ids && ids->HasId() ? std::optional<uint32_t>(ids->umsgid) : std::nullopt;
        } else if (const auto ids = rd_.ReadMsgIds(off, base_)) {
            // A free frame keeps the header of the message it held; the inspector marks
            // its unique id as it marks any other's.
            rep_.AddMarks(CheckSquishMsgHeader(base_, *ids), sqd_, msg, off + base_.cbFrameHeader);
        }
        return *frame;
    }

    // Follows one chain from its head. A pointer outside the frame area has been marked
    // by the rule that covers it; here the walk stops there and the check goes on past
    // the break later. The chain is kept as its frame offsets alone, four bytes a
    // message, so that even a base of the largest size is checked in a few tens of
    // megabytes.
    std::vector<uint32_t> Walk(uint32_t offFirst, uint16_t type, uint32_t offLastWant, Check checkLast)
    {
        std::vector<uint32_t> chain;
        if (base_.endFrame == base_.cbHeader || offFirst == 0)
            return chain;
        const std::string name = type == kFrameNormal ? "message" : "free";
        if (!InFrameArea(offFirst)) {
            Break(offFirst, "the " + name + " chain's head " + Hex32(offFirst) + " lies outside the frame area");
            return chain;
        }
        // While every link leads forwards the chain cannot come back to a frame it has
        // passed; the set of frames seen is built only once a link leads backwards.
        std::unordered_set<uint32_t> visited;
        bool fForwards = true;
        uint32_t off = offFirst;
        uint32_t offPrev = 0;
        while (off != 0) {
            const bool fMessage = type == kFrameNormal;
            const std::optional<uint32_t> msg =
                fMessage ? std::optional<uint32_t>(uint32_t(chain.size() + 1)) : std::nullopt;
            if (!InFrameArea(off)) {
                Break(offPrev, "the " + name + " chain leads to " + Hex32(off) + ", outside the frame area");
                break;
            }
            if (fForwards && off <= offPrev) {
                fForwards = false;
                visited.insert(chain.begin(), chain.end());
            }
            if (!fForwards && !visited.insert(off).second) {
                rep_.Add(Check::SqdChainLoop, sqd_, msg, offPrev, "the " + name + " chain comes back to " + Hex32(off));
                fBroken_ = true;
                break;
            }
            const auto head = rd_.ReadFrameHeader(off);
            if (!head) {
                Break(off, "the " + name + " chain leads past the end of the file");
                break;
            }
            std::vector<Mark> extra;
            if (head->prev != offPrev)
                extra.push_back(
                    {Check::SqdFramePrevBack, "is " + Hex32(head->prev) + ", the chain came from " + Hex32(offPrev)});
            CheckFrame(off, type, msg, std::move(extra));
            if (fMessage)
                umsgids_.push_back(lastUmsgid_);
            chain.push_back(off);
            offPrev = off;
            off = head->next;
        }
        // Where the chain ended at a link of 0 (not at a break), that is its last frame.
        if (off == 0 && offPrev != offLastWant && offPrev != 0)
            rep_.Add(checkLast, sqd_, {}, checkLast == Check::SqdLastFrameEnd ? 108 : 116,
                     "is " + Hex32(offLastWant) + ", the " + name + " chain ends at " + Hex32(offPrev));
        return chain;
    }

    void Break(uint64_t off, std::string what)
    {
        fBroken_ = true;
        rep_.Add(Check::SqdChainBreak, sqd_, {}, off, std::move(what) + ": the frames past it are checked by a scan");
    }

    // A frame no chain reached: checked as it stands and reported.
    void CheckUnchained(uint32_t off, const std::string &how)
    {
        if (!checked_.insert(off).second)
            return;
        if (const auto frame = CheckFrame(off, -1, std::nullopt)) {
            rep_.Add(Check::SqdFrameUnchained, sqd_, {}, off,
                     "a " + std::string(frame->type == kFrameFree ? "free" : "message") + " frame on no chain, found " +
                         how);
        }
    }

    // The entry one writer leaves at the end of the index after a message is killed.
    static bool EmptyEntry(const SquishIndexRecord &rec) { return rec.frame == 0 && rec.umsgid == 0xFFFFFFFF; }

    void ReconcileIndex()
    {
        if (!psqi_) {
            rep_.Add(Check::FileMissing, sqd_, {}, 0, "the base has no .SQI index");
            return;
        }
        if (rd_.IndexTrailingBytes() != 0)
            rep_.Add(Check::FileSize, *psqi_, {}, psqi_->Size(),
                     "length " + std::to_string(psqi_->Size()) + " is not a multiple of 12: the last " +
                         std::to_string(rd_.IndexTrailingBytes()) + " bytes are no whole record");
        // An index in chain order finds each message at its own position; the map from
        // frame to position is built only for one that is not.
        std::unordered_map<uint32_t, size_t> position;
        const auto find = [&](uint64_t k, uint32_t offFrame) -> std::optional<size_t> {
            if (k < messages_.size() && messages_[k] == offFrame)
                return k;
            if (position.empty())
                for (size_t i = 0; i < messages_.size(); ++i)
                    position.emplace(messages_[i], i);
            const auto it = position.find(offFrame);
            return it == position.end() ? std::nullopt : std::optional<size_t>(it->second);
        };
        // Empty entries at the end are the writer's leftovers, not entries.
        uint64_t count = rd_.IndexCount();
        while (count > 0) {
            const auto rec = rd_.ReadIndex(count - 1);
            if (!rec || !EmptyEntry(*rec))
                break;
            --count;
        }
        std::vector<bool> fIndexed(messages_.size());
        std::optional<size_t> lastPos;
        for (uint64_t k = 0; k < count; ++k) {
            const uint32_t msg = uint32_t(k + 1);
            const uint64_t offEntry = k * kSquishIndexRecordSize;
            const auto rec = rd_.ReadIndex(k);
            if (!rec)
                break;
            const auto found = find(k, rec->frame);
            if (!found) {
                rep_.Add(Check::SqiFrame, *psqi_, msg, offEntry,
                         rec->frame == 0 ? "points to no frame"
                                         : "points to " + Hex32(rec->frame) + ", no frame of the message chain");
                if (rec->frame != 0 && InFrameArea(rec->frame))
                    named_.push_back(rec->frame);
                continue;
            }
            const size_t pos = *found;
            if (fIndexed[pos])
                rep_.Add(Check::SqiOrder, *psqi_, msg, offEntry,
                         "points again to message " + std::to_string(pos + 1) + " at " + Hex32(rec->frame));
            else if (lastPos && pos < *lastPos)
                rep_.Add(Check::SqiOrder, *psqi_, msg, offEntry,
                         "points to message " + std::to_string(pos + 1) + " of the chain, after message " +
                             std::to_string(*lastPos + 1));
            fIndexed[pos] = true;
            lastPos = pos;
            const auto umsgid = umsgids_[pos];
            if (umsgid && rec->umsgid != *umsgid)
                rep_.Add(Check::SqiUmsgid, *psqi_, msg, offEntry + 4,
                         "is " + std::to_string(rec->umsgid) + ", the message header holds " + std::to_string(*umsgid));
        }
        for (size_t i = 0; i < messages_.size(); ++i)
            if (!fIndexed[i])
                rep_.Add(Check::SqiMissing, sqd_, uint32_t(i + 1), messages_[i], "the index has no entry for it");
        if (count != messages_.size())
            rep_.Add(Check::SqiCount, *psqi_, {}, 0,
                     "holds " + std::to_string(count) + " entries, the message chain " +
                         std::to_string(messages_.size()) + " messages");
    }

    // After a break: the frames the index names, then a scan of the frame area for the
    // frame id, stepping over each frame found (and each frame the chains checked) by
    // its length where that stays inside the area.
    void ScanFrameArea()
    {
        checked_.insert(messages_.begin(), messages_.end());
        checked_.insert(free_.begin(), free_.end());
        for (const uint32_t off : named_)
            CheckUnchained(off, "through the index");
        const uint64_t end =
            std::min<uint64_t>(uint32_t(int32_t(base_.endFrame) < 0 ? 0 : base_.endFrame), sqd_.Size());
        std::array<uint8_t, 64 * 1024> ab;
        uint64_t pos = base_.cbHeader;
        while (pos + kFrameIdBytes.size() <= end) {
            const size_t cb = size_t(std::min<uint64_t>(ab.size(), end - pos));
            const size_t got = sqd_.ReadAt(pos, std::span(ab).first(cb));
            if (got < kFrameIdBytes.size())
                break;
            const auto span = std::span(ab).first(got);
            const auto it = std::search(span.begin(), span.end(), kFrameIdBytes.begin(), kFrameIdBytes.end());
            if (it == span.end()) {
                pos += got - (kFrameIdBytes.size() - 1);
                continue;
            }
            const auto off = uint32_t(pos + uint64_t(it - span.begin()));
            CheckUnchained(off, "by a scan");
            pos = off + 1;
            if (const auto frame = rd_.ReadFrameHeader(off)) {
                const uint64_t next = uint64_t(off) + base_.cbFrameHeader + frame->cbFrame;
                if (next > off && next <= end)
                    pos = next;
            }
        }
    }

    BaseFile &sqd_;
    BaseFile *psqi_;
    SquishReader rd_;
    FindingReporter &rep_;
    SquishBaseHeader base_{};
    std::vector<uint32_t> messages_;
    std::vector<uint32_t> free_;
    // Per message of the chain, its header's unique id: nothing when it has none (0 with
    // the umsgID attribute clear) or its header cannot be read.
    std::vector<std::optional<uint32_t>> umsgids_;
    std::optional<uint32_t> lastUmsgid_;    // of the frame CheckFrame checked last
    std::unordered_set<uint32_t> checked_;  // after a break: every frame checked, chained or not
    std::vector<uint32_t> named_;           // index entries that name a frame of no chain
    bool fBroken_ = false;
};

}  // namespace

CheckSummary CheckSquishBase(BaseDir &dir, std::string_view stem, const FindingSink &sink)
{
    CheckSummary summary;
    const auto sqd = OpenBasePart(dir, stem, ".sqd");
    if (!sqd) {
        summary.fReadable = false;
        summary.error = "can't open " + std::string(stem) + ".SQD";
        return summary;
    }
    const auto sqi = OpenBasePart(dir, stem, ".sqi", sqd->Path());
    FindingReporter rep(sink);
    SquishWalk walk(*sqd, sqi.get(), rep);
    walk.Run();
    rep.CheckUnchanged(*sqd);
    if (sqi)
        rep.CheckUnchanged(*sqi);
    summary.cMessages = walk.MessageCount();
    summary.cFindings = rep.Count();
    summary.cDamage = rep.Damage();
    summary.cNotes = rep.Notes();
    return summary;
}
