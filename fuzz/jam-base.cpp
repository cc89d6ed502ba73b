// Fuzz target: arbitrary .JHR, .JDX and .JDT bytes through the JAM check. It must end,
// count what it reports, find the same twice, and in a base it calls clean every index
// entry must lead to a sound header whose text lies in the .JDT.
#include "bases/readers/jam-reader.h"
#include "fuzz/base-input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pb, size_t cb)
{
    const auto files = SplitIntoFiles(pb, cb, {"B.JHR", "B.JDX", "B.JDT"});
    const BaseLocation location{BaseFormat::Jam, "", "b"};
    const FuzzCheck run(files, location);
    ExpectSameFindings(run, FuzzCheck(files, location));
    if (!run.summary.fReadable)
        return 0;
    const size_t cbJhr = files.at("B.JHR").size();
    if (run.summary.cMessages > (cbJhr > kJamBaseHeaderSize ? (cbJhr - kJamBaseHeaderSize) / kJamMsgHeaderSize : 0))
        __builtin_trap();
    if (!run.findings.empty())
        return 0;
    MemoryBaseDir dir(files);
    auto jhr = dir.Open("b.jhr"), jdt = dir.Open("b.jdt"), jdx = dir.Open("b.jdx");
    JamReader rd(*jhr, jdt.get(), jdx.get());
    for (uint64_t k = 0; k < rd.IndexCount(); ++k) {
        const auto rec = rd.ReadIndex(k);
        if (!rec || rec->hdrOffset == kJamNoHeader)
            continue;
        const auto msg = rd.ReadMsgHeader(rec->hdrOffset);
        if (!msg || msg->signature != kJamSignature || !rd.ReadText(*msg) ||
            !rd.ReadSubfields(rec->hdrOffset, *msg, 245).marks.empty())
            __builtin_trap();
    }
    return 0;
}
