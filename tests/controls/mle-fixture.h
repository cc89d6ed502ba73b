// What the multi-line entry field tests share: an MLE on the headless screen with a
// chosen block size, and its text loaded and read back through the import/export buffer.
#pragma once

#include <string>
#include <vector>

#include "controls/control-fixture.h"
#include "kw-text/controls/mle.h"

class MleTest : public ControlTest {
protected:
    // A visible MLE at (0, 0); small blocks put block boundaries everywhere.
    HWND MakeMle(uint32_t flStyle, int16_t cx, int16_t cy, uint16_t cbBlock = 4096, const char *pszTitle = nullptr)
    {
        MLECTLDATA cd;
        cd.cbBlock = cbBlock;
        return Make("#MLEF", pszTitle, flStyle, 0, 0, cx, cy, &cd);
    }

    // Imports the bytes at the text's end in a format; returns the bytes consumed.
    static uint32_t Import(HWND hwnd, const std::string &s, uint16_t fsFormat = MLFIE_NOTRANS, IPT ipt = kEnd)
    {
        std::string buf = s;
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), MPFROMLONG(static_cast<uint32_t>(buf.size())));
        WinSendMsg(hwnd, MLM_FORMAT, fsFormat, 0);
        IPT iptAt = ipt == kEnd ? static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0)) : ipt;
        const auto cb = static_cast<uint32_t>(
            WinSendMsg(hwnd, MLM_IMPORT, MPFROMP(&iptAt), MPFROMLONG(static_cast<uint32_t>(buf.size()))));
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
        return cb;
    }

    // The whole text exported in a format.
    static std::string Export(HWND hwnd, uint16_t fsFormat = MLFIE_NOTRANS)
    {
        const auto cch = static_cast<uint32_t>(WinSendMsg(hwnd, MLM_QUERYTEXTLENGTH, 0, 0));
        std::string buf(3 * static_cast<size_t>(cch) + 8, '\0');
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, MPFROMP(buf.data()), MPFROMLONG(static_cast<uint32_t>(buf.size())));
        WinSendMsg(hwnd, MLM_FORMAT, fsFormat, 0);
        IPT ipt = 0;
        uint32_t cb = static_cast<uint32_t>(buf.size());
        const auto cbWritten = static_cast<size_t>(WinSendMsg(hwnd, MLM_EXPORT, MPFROMP(&ipt), MPFROMP(&cb)));
        WinSendMsg(hwnd, MLM_SETIMPORTEXPORT, 0, 0);
        buf.resize(cbWritten);
        return buf;
    }

    static IPT Query(HWND hwnd, uint16_t usWhich)
    {
        return static_cast<IPT>(WinSendMsg(hwnd, MLM_QUERYSEL, usWhich, 0));
    }

    static constexpr IPT kEnd = 0xFFFFFFFE;
};
