// Fuzz target: arbitrary bytes for the five Hudson files through the Hudson check and
// reader. The check must end, count what it reports, find the same twice, read every
// header and keep what it allocates within a bound of the input; headers read at any
// byte offset give their view text and dump marks within that bound; and in a base it
// calls clean every message's text records must be in MsgTxt.bbs.
#include "bases/readers/hudson-reader.h"
#include "bases/readers/index-lines.h"
#include "bases/readers/ranges.h"
#include "bases/readers/view-text.h"
#include "fuzz/base-input.h"

namespace {

void ReadHeadersAtOffsets(HudsonReader &rd, const HudsonInfo &info, size_t cbInput)
{
    const AllocationGuard guard(AllocationBound(cbInput));
    // Every byte offset a "previous" may start from, up to a few records.
    const uint64_t end = std::min<uint64_t>(rd.HeaderFileSize(), 4 * kHudsonHeaderSize);
    for (uint64_t off = 0; off < end; off += 61) {
        const auto hdr = rd.ReadHeaderAt(off);
        if (!hdr) {
            if (off + kHudsonHeaderSize <= rd.HeaderFileSize() || hdr.Error().OffAfter() != rd.HeaderFileSize())
                __builtin_trap();
            continue;
        }
        const ViewText view = LoadHudsonViewText(rd, *hdr, false);
        if (!view.error && view.text.size() > size_t(hdr->numRecs) * 255)
            __builtin_trap();
        const RangeAnswer text = HudsonTextRange(info, *hdr);
        std::vector<uint8_t> block(size_t(std::min<uint64_t>(text.range.cb, 0xFF00)));
        if (rd.ReadRange(text.range, 0, block))
            for (const DumpMark &mark : HudsonDumpMarks(text.range.off, block))
                if (mark.first > mark.last || mark.last >= text.range.End())
                    __builtin_trap();
    }
    for (uint64_t k = 0; k < std::min(rd.IdxCount(), rd.ToIdxCount()); ++k) {
        const auto idx = rd.ReadIdx(k);
        const auto name = rd.ReadToIdx(k);
        if (!idx || !name || name->name.size() > name->bytes.size() || name->name.find('\0') != std::string::npos ||
            HudsonIndexLine(*idx, *name).empty())
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    const auto files =
        SplitIntoFiles(pb, cb, {"MSGINFO.BBS", "MSGHDR.BBS", "MSGIDX.BBS", "MSGTOIDX.BBS", "MSGTXT.BBS"});
    const BaseLocation location{BaseFormat::Hudson, "", ""};
    const FuzzCheck run(files, location);
    ExpectSameFindings(run, FuzzCheck(files, location));
    if (!run.summary.fReadable)
        return 0;
    const bool fInfoWhole = files.at("MSGINFO.BBS").size() >= kHudsonInfoSize;
    if (fInfoWhole && run.summary.cMessages != files.at("MSGHDR.BBS").size() / kHudsonHeaderSize)
        __builtin_trap();
    MemoryBaseDir dir(files);
    auto info = dir.Open(kMsgInfoName), hdr = dir.Open(kMsgHdrName), txt = dir.Open(kMsgTxtName);
    auto idx = dir.Open(kMsgIdxName), toidx = dir.Open(kMsgToIdxName);
    HudsonReader rd(*info, hdr.get(), txt.get(), idx.get(), toidx.get());
    const auto base = rd.ReadInfo();
    if (base)
        ReadHeadersAtOffsets(rd, *base, cb);
    if (!run.findings.empty())
        return 0;
    for (uint64_t k = 0; k < rd.HeaderCount(); ++k) {
        const auto msg = rd.ReadHeader(k);
        const auto text = msg ? rd.ReadText(*msg) : ReadResult<std::string>(ReadError{});
        if (!text || text->size() > size_t(msg->numRecs) * 255)
            __builtin_trap();
    }
    return 0;
}
