// The Hudson inspector: one base's five files (MsgInfo.bbs, MsgHdr.bbs, MsgTxt.bbs,
// MsgIdx.bbs, MsgToIdx.bbs, in any letter case) shown as they lie on disk, header by
// header through MsgHdr.bbs, through the inspector framework.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bases/inspector/inspector-index.h"
#include "bases/inspector/inspector.h"
#include "bases/readers/base-file.h"
#include "bases/readers/hudson-reader.h"

inline constexpr const char *kHudsonOpenTitle = " Open Hudson base ";

// Opens an inspector on the base in the folder a path names: the folder itself, or any
// of the five files in it. A null path asks with the file dialog. TRUE when the dialog
// was made.
BOOL HudsonOpenBase(const char *pszPath);
// Registers HudsonOpenBase as the opener of Hudson bases.
void RegisterHudsonInspector();

// The base's folder for a path: a folder as it is (ending in '/'), a file's folder
// ("" for the current one).
std::string HudsonBaseFolder(const std::string &szPath);

class HudsonInspector final : public Inspector {
public:
    // szDir is empty or ends in '/'.
    explicit HudsonInspector(const std::string &szDir);

    const InspectorFormat &Format() const override;
    std::optional<int64_t> NavigationTarget(uint16_t idCommand) override;
    bool TargetAccepted(int64_t target) const override;
    void Display(HWND hwndDlg, int64_t target) override;
    int64_t CurrentPosition() const override { return offHeader_; }
    void FillView(HWND hwndDlg) override;
    void FillDump(HWND hwndDlg) override;
    void FillIndex(HWND hwndDlg) override;
    MRESULT ServeBlock(HWND hwndDlg, HDB *phdb) override;
    void GoToIndexItem(HWND hwndDlg) override;
    std::string StatusText() const override;
    std::string IndexPath() const override;

    // A file of the base by its name, as it is named on disk (the name in the case of
    // MsgInfo.bbs when it is missing).
    std::string FileName(const char *pszName) const;

private:
    HudsonInspector(const std::string &szDir, std::unique_ptr<BaseDir> dir);
    // The file opened for this step, or null after its error box.
    std::unique_ptr<BaseFile> OpenFile(const char *pszName);
    void ResetPanels(HWND hwndDlg);
    bool ShowInfo(HWND hwndDlg);
    bool ShowHeader(HWND hwndDlg, int64_t off);
    void ClearView();
    void ClearDump();
    void MarkTextRecords(const ByteRange &range);
    void FillIndexLines();
    // The current length of MsgHdr.bbs, kept for the target check.
    void TakeHeaderFileSize();

    std::string szDir_;
    // The folder the files are opened in; a file read from a folder in memory borrows
    // its bytes, so the folder lives as long as the inspector.
    std::unique_ptr<BaseDir> dir_;
    HudsonInfo info_{};
    HudsonHeader hdr_{};
    bool fInfoShown_ = false;    // info_ was read this step
    bool fHeaderShown_ = false;  // hdr_ is the header at offHeader_, read this step
    int64_t offHeader_ = 0;
    uint64_t cbHdrFile_ = 0;
    uint64_t cbTxtFile_ = 0;
    // The index files as last read into the window, so unchanged ones only move the
    // selection.
    HWND hwndIndexFilled_ = nullptr;
    IndexStamp idxStamp_, toIdxStamp_;
    int64_t cIndexLines_ = 0;
};
