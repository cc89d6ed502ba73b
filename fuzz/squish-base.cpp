// Fuzz target: arbitrary .SQD and .SQI bytes through the Squish check and reader. The
// check must end (loops and lengths from the file are bounded), count what it reports,
// find the same twice and keep what it allocates within a bound of the input; every
// frame the index names must give a text, a dump range and a zero search within that
// bound; and a base it calls clean must read back through the index as sound frames.
#include "bases/readers/index-lines.h"
#include "bases/readers/ranges.h"
#include "bases/readers/squish-reader.h"
#include "bases/readers/view-text.h"
#include "fuzz/base-input.h"

namespace {

void ReadEveryIndexedFrame(SquishReader &rd, const SquishBaseHeader &base, size_t cbInput)
{
    const AllocationGuard guard(AllocationBound(cbInput));
    for (uint64_t k = 0; k <= rd.IndexCount(); ++k) {
        const auto rec = rd.ReadIndex(k);
        if (!rec) {
            // Only the partial last record fails, and it says how much of it there is.
            if (k != rd.IndexCount() || rec.Error().cbGot != rd.IndexTrailingBytes())
                __builtin_trap();
            continue;
        }
        if (SquishIndexLine(uint32_t(k + 1), *rec).empty())
            __builtin_trap();
        const auto frame = rd.ReadFrameHeader(rec->frame);
        if (!frame)
            continue;
        const ZeroSearch zero = rd.FindTextZero(rec->frame, base, *frame);
        if (zero.state == ZeroSearch::State::Found && zero.pos + kSquishMsgHeaderSize >= frame->cbFrame)
            __builtin_trap();
        const RangeAnswer text = SquishTextRange(base, rec->frame, *frame);
        const ViewText view =
            LoadViewText([&](uint64_t pos, std::span<uint8_t> ab) { return rd.ReadRange(text.range, pos, ab); },
                         text.range.cb, ViewConverter::Squish(frame->cbCtrl, false));
        if (view.text.size() > kViewTextMax)
            __builtin_trap();
        for (const DumpMark &mark : SquishTailMarks(base, rec->frame, *frame))
            if (mark.first > mark.last)
                __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    const auto files = SplitIntoFiles(pb, cb, {"B.SQD", "B.SQI"});
    const BaseLocation location{BaseFormat::Squish, "", "b"};
    const FuzzCheck run(files, location);
    ExpectSameFindings(run, FuzzCheck(files, location));
    if (!run.summary.fReadable)
        return 0;
    // Each message of the chain is a frame at its own offset inside the file.
    if (run.summary.cMessages > files.at("B.SQD").size())
        __builtin_trap();
    MemoryBaseDir dir(files);
    auto sqd = dir.Open("b.sqd");
    auto sqi = dir.Open("b.sqi");
    SquishReader rd(*sqd, sqi.get());
    const auto base = rd.ReadBaseHeader();
    if (!base)
        return 0;
    ReadEveryIndexedFrame(rd, *base, cb);
    if (!run.findings.empty() || !sqi)
        return 0;
    if (rd.IndexCount() != base->numMsg || base->numMsg != run.summary.cMessages)
        __builtin_trap();
    for (uint64_t k = 0; k < rd.IndexCount(); ++k) {
        const auto rec = rd.ReadIndex(k);
        const auto frame = rec ? rd.ReadFrameHeader(rec->frame) : ReadResult<SquishFrameHeader>(ReadError{});
        if (!frame || frame->id != kSquishFrameId || frame->type != kFrameNormal ||
            SquishTextRange(*base, rec->frame, *frame).state != RangeAnswer::State::Ok)
            __builtin_trap();
    }
    return 0;
}
