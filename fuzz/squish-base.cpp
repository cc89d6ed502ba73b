// Fuzz target: arbitrary .SQD and .SQI bytes through the Squish check. It must end
// (loops and lengths from the file are bounded), count what it reports, find the same
// twice, and a base it calls clean must read back through the index as sound frames.
#include "bases/readers/squish-reader.h"
#include "fuzz/base-input.h"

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
    if (!run.findings.empty() || !files.contains("B.SQI"))
        return 0;
    MemoryBaseDir dir(files);
    auto sqd = dir.Open("b.sqd");
    auto sqi = dir.Open("b.sqi");
    SquishReader rd(*sqd, sqi.get());
    const auto base = rd.ReadBaseHeader();
    if (!base || rd.IndexCount() != base->numMsg || base->numMsg != run.summary.cMessages)
        __builtin_trap();
    for (uint64_t k = 0; k < rd.IndexCount(); ++k) {
        const auto rec = rd.ReadIndex(k);
        const auto frame = rec ? rd.ReadFrameHeader(rec->frame) : std::nullopt;
        if (!frame || frame->id != kSquishFrameId || frame->type != kFrameNormal ||
            !rd.ReadText(rec->frame, *base, *frame))
            __builtin_trap();
    }
    return 0;
}
