// Fuzz target: arbitrary .JHR, .JDX and .JDT bytes through the JAM check and reader. The
// check must end, count what it reports, find the same twice and keep what it allocates
// within a bound of the input; every header the index names must give its subfield list
// and its text within that bound; and in a base it calls clean every index entry must
// lead to a sound header whose text lies in the .JDT.
#include "bases/readers/index-lines.h"
#include "bases/readers/jam-reader.h"
#include "bases/readers/ranges.h"
#include "bases/readers/view-text.h"
#include "fuzz/base-input.h"

namespace {

void ReadEveryIndexedHeader(JamReader &rd, const JamBaseHeader &base, size_t cbInput)
{
    const AllocationGuard guard(AllocationBound(cbInput));
    for (uint64_t k = 0; k < rd.IndexCount(); ++k) {
        const auto rec = rd.ReadIndex(k);
        if (!rec || JamIndexLine(base.baseMsgNum, k, *rec).empty())
            __builtin_trap();
        if (JamIndexInactive(*rec))
            continue;
        const auto msg = rd.ReadMsgHeader(rec->hdrOffset);
        if (!msg)
            continue;
        const JamSubfields list = rd.ReadSubfields(rec->hdrOffset, *msg);
        if (list.fields.size() > kJamSubfieldListMax || (list.cMore != 0 && list.fields.size() != kJamSubfieldListMax))
            __builtin_trap();
        for (const JamSubfield &field : list.fields)
            if (field.state == JamSubfield::State::Ok && JamSubfieldLine(field).size() > kJamSubfieldLineMax + 4)
                __builtin_trap();
        const RangeAnswer text = JamTextRange(base, *msg);
        LoadViewText([&](uint64_t pos, std::span<uint8_t> ab) { return rd.ReadRange(text.range, pos, ab); },
                     text.range.cb, ViewConverter::Plain(true));
        const PreviousHeaderResult prev = rd.PreviousHeader(rec->hdrOffset);
        if (prev.pos >= rec->hdrOffset && rec->hdrOffset > kJamBaseHeaderSize)
            __builtin_trap();
    }
}

}  // namespace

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
    MemoryBaseDir dir(files);
    auto jhr = dir.Open("b.jhr"), jdt = dir.Open("b.jdt"), jdx = dir.Open("b.jdx");
    JamReader rd(*jhr, jdt.get(), jdx.get());
    const auto base = rd.ReadBaseHeader();
    if (!base)
        return 0;
    ReadEveryIndexedHeader(rd, *base, cb);
    if (!run.findings.empty())
        return 0;
    for (uint64_t k = 0; k < rd.IndexCount(); ++k) {
        const auto rec = rd.ReadIndex(k);
        if (!rec || rec->hdrOffset == kJamNoHeader)
            continue;
        const auto msg = rd.ReadMsgHeader(rec->hdrOffset);
        if (!msg || msg->signature != kJamSignature || !CheckJamText(*msg, rd.TextFileSize()).empty() ||
            !rd.ReadSubfields(rec->hdrOffset, *msg).marks.empty())
            __builtin_trap();
    }
    return 0;
}
