// The check of a whole Hudson base: every header and its text records checked, the
// board counts and the total held against the headers, and both index files against
// the headers, record by record.
#include <algorithm>
#include <array>
#include <string>

#include "bases/readers/base-check.h"
#include "bases/readers/hudson-reader.h"

namespace {

// Run reads the base information first, then passes once over the headers, checking each one
// together with the index records at the same position and tallying the active messages. Only
// after that pass can it compare the tallies with the stored counts and the index lengths with the
// number of headers. Findings go to the shared reporter as they arise. CheckHudsonBase opens the
// files, runs the walk and turns the reporter's counts into the summary.
class HudsonWalk {
public:
    HudsonWalk(BaseFile &info, BaseFile &hdr, BaseFile &txt, BaseFile *pidx, BaseFile *ptoidx, FindingReporter &rep)
        : info_(info), hdr_(hdr), pidx_(pidx), ptoidx_(ptoidx), rd_(info, &hdr, &txt, pidx, ptoidx), rep_(rep)
    {
    }

    void Run()
    {
        const auto info = rd_.ReadInfo();
        if (!info) {
            rep_.Add(Check::FileSize, info_, {}, 0,
                     "holds " + std::to_string(info_.Size()) + " bytes, less than the 406-byte base information");
            // Without the base information there is no message range, total or board count to
            // check against, so the walk ends here with a message count of 0.
            return;
        }
        info_rec_ = *info;
        // Offset 4 is where the total is stored, the field these marks concern.
        rep_.AddMarks(CheckHudsonInfo(info_rec_), info_, {}, 4);
        if (hdr_.Size() % kHudsonHeaderSize != 0)
            rep_.Add(Check::FileSize, hdr_, {}, hdr_.Size(),
                     "length " + std::to_string(hdr_.Size()) + " is not a multiple of 187");
        // The tallies are 32 bits wide, so they do not wrap where a stored 16-bit count would.
        std::array<uint32_t, kHudsonBoards> counted{};
        uint32_t cActive = 0;
        const uint64_t count = rd_.HeaderCount();
        for (uint64_t k = 0; k < count; ++k) {
            const auto hdr = rd_.ReadHeader(k);
            if (!hdr)
                break;
            rep_.AddMarks(CheckHudsonHeader(info_rec_, *hdr, rd_.TextFileSize()), hdr_, hdr->msgNum,
                          k * kHudsonHeaderSize);
            const bool fDeleted = (hdr->attribute & kHudsonAttrDeleted) != 0;
            // Deleted messages stay out of both tallies but still count in messages_, and their
            // index records are still checked.
            if (!fDeleted) {
                ++cActive;
                // The guard keeps the array index within 0 to 199. A message on board 0 or 201
                // still counts as active, and CheckHudsonHeader marks its board.
                if (hdr->board >= 1 && hdr->board <= kHudsonBoards)
                    ++counted[hdr->board - 1];
            }
            CheckIndexEntries(k, *hdr, fDeleted);
            ++messages_;
        }
        // Board i + 1 has its count at 6 + 2i in the base information, so a finding for board 3
        // points at offset 10.
        for (size_t i = 0; i < kHudsonBoards; ++i)
            if (counted[i] != info_rec_.activeMsgs[i])
                rep_.Add(Check::HudsonBoardCount, info_, {}, 6 + 2 * i,
                         "board " + std::to_string(i + 1) + " counts " + std::to_string(info_rec_.activeMsgs[i]) +
                             ", the headers hold " + std::to_string(counted[i]));
        // This is a different test from the one in CheckHudsonInfo: that one adds up the stored
        // board counts, this one uses the headers. One can fail while the other holds.
        if (cActive != info_rec_.totalMsgs)
            rep_.Add(Check::HudsonTotalHeaders, info_, {}, 4,
                     "is " + std::to_string(info_rec_.totalMsgs) + ", the headers hold " + std::to_string(cActive) +
                         " active messages");
        CheckIndexSizes(count);
    }

    uint32_t MessageCount() const { return messages_; }

private:
    // Record k of each index describes header k.
    void CheckIndexEntries(uint64_t k, const HudsonHeader &hdr, bool fDeleted)
    {
        // Reading from a missing index fails, so pidx_ is dereferenced only when it is not null.
        // The same holds for ptoidx_ below.
        if (const auto idx = rd_.ReadIdx(k)) {
            const uint64_t off = k * kHudsonIdxSize;
            // A deleted message may keep its number in the index or have 0xFFFF there; for an
            // active one 0xFFFF is a mismatch.
            const bool fNumberOk = idx->msgNum == hdr.msgNum || (fDeleted && idx->msgNum == kHudsonIdxDeleted);
            if (!fNumberOk)
                rep_.Add(Check::HudsonIdxNumber, *pidx_, hdr.msgNum, off,
                         "is " + std::to_string(idx->msgNum) + ", header " + std::to_string(k + 1) + " holds " +
                             std::to_string(hdr.msgNum));
            else if (!fDeleted && idx->board != hdr.board)
                rep_.Add(Check::HudsonIdxBoard, *pidx_, hdr.msgNum, off + 2,
                         "is " + std::to_string(idx->board) + ", the header's is " + std::to_string(hdr.board));
        }
        // A received message may be named as received instead of by its recipient.
        const bool fReceived = (hdr.attribute & kHudsonAttrReceived) != 0;
        const auto nameOk = [&](const std::string &sz) {
            return sz == hdr.to || (fReceived && sz == kHudsonReceivedName);
        };
        // The comparison uses the names cut at the first zero, while the finding carries the uncut
        // bytes of both, with the header's taken again from offset 42 of its raw record.
        if (const auto name = rd_.ReadToIdx(k); name && !fDeleted && !nameOk(name->name))
            rep_.Add(Check::HudsonToIdxName, *ptoidx_, hdr.msgNum, k * kHudsonToIdxSize,
                     "is \"" + name->name + "\", the header's recipient is \"" + hdr.to + "\"",
                     {{"index", name->bytes}, {"header", PascalBytes(hdr.bytes, 42)}});
    }

    void CheckIndexSizes(uint64_t cHeaders)
    {
        const struct {
            BaseFile *pfile;
            const char *pszName;
            size_t cbRecord;
        } files[] = {{pidx_, kMsgIdxName, kHudsonIdxSize}, {ptoidx_, kMsgToIdxName, kHudsonToIdxSize}};
        for (const auto &file : files) {
            if (!file.pfile) {
                // A missing file has no BaseFile to attach the finding to, so it is reported
                // against the header file.
                rep_.Add(Check::FileMissing, hdr_, {}, 0, std::string("the base has no ") + file.pszName);
                continue;
            }
            if (file.pfile->Size() % file.cbRecord != 0)
                rep_.Add(Check::FileSize, *file.pfile, {}, file.pfile->Size(),
                         "length " + std::to_string(file.pfile->Size()) + " is not a multiple of " +
                             std::to_string(file.cbRecord));
            // The division drops a partial record at the end: 10 bytes of MsgIdx.bbs give 3
            // records, and the odd byte is reported by the length test above.
            const uint64_t cRecords = file.pfile->Size() / file.cbRecord;
            if (cRecords != cHeaders)
                rep_.Add(Check::HudsonIdxCount, *file.pfile, {}, 0,
                         "holds " + std::to_string(cRecords) + " records for " + std::to_string(cHeaders) + " headers");
        }
    }

    BaseFile &info_;
    BaseFile &hdr_;
    BaseFile *pidx_;
    BaseFile *ptoidx_;
    HudsonReader rd_;
    FindingReporter &rep_;
    // Filled by Run before the first header is checked.
    HudsonInfo info_rec_{};
    uint32_t messages_ = 0;
};

}  // namespace

CheckSummary CheckHudsonBase(BaseDir &dir, const FindingSink &sink)
{
    CheckSummary summary;
    const auto info = dir.Open(kMsgInfoName);
    const auto hdr = dir.Open(kMsgHdrName);
    const auto txt = dir.Open(kMsgTxtName);
    // The entries refer to the unique_ptrs above and take no ownership. The first file that did
    // not open, in this order, is the one named in the error.
    const struct {
        const std::unique_ptr<BaseFile> &pfile;
        const char *pszName;
    } required[] = {{info, kMsgInfoName}, {hdr, kMsgHdrName}, {txt, kMsgTxtName}};
    for (const auto &file : required) {
        if (!file.pfile) {
            summary.fReadable = false;
            summary.error = std::string("can't open ") + file.pszName;
            return summary;
        }
    }
    const auto idx = dir.Open(kMsgIdxName);
    const auto toidx = dir.Open(kMsgToIdxName);
    FindingReporter rep(sink);
    HudsonWalk walk(*info, *hdr, *txt, idx.get(), toidx.get(), rep);
    walk.Run();
    // This runs after the last read and before the counts are taken, so anything it adds to the
    // reporter is in the summary.
    for (const BaseFile *pfile : {info.get(), hdr.get(), txt.get(), idx.get(), toidx.get()})
        if (pfile)
            rep.CheckUnchanged(*pfile);
    summary.cMessages = walk.MessageCount();
    summary.cFindings = rep.Count();
    summary.cDamage = rep.Damage();
    summary.cNotes = rep.Notes();
    return summary;
}
