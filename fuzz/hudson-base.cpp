// Fuzz target: arbitrary bytes for the five Hudson files through the Hudson check. It
// must end, count what it reports, find the same twice, read every header, and in a
// base it calls clean every message's text records must be in MsgTxt.bbs.
#include "bases/readers/hudson-reader.h"
#include "fuzz/base-input.h"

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
    if (!run.findings.empty())
        return 0;
    MemoryBaseDir dir(files);
    auto info = dir.Open(kMsgInfoName), hdr = dir.Open(kMsgHdrName), txt = dir.Open(kMsgTxtName);
    HudsonReader rd(*info, *hdr, *txt, nullptr, nullptr);
    for (uint64_t k = 0; k < rd.HeaderCount(); ++k) {
        const auto msg = rd.ReadHeader(k);
        const auto text = msg ? rd.ReadText(*msg) : std::nullopt;
        if (!text || text->size() > size_t(msg->numRecs) * 255)
            __builtin_trap();
    }
    return 0;
}
