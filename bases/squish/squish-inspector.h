// The Squish inspector: one base's .SQD and .SQI shown as they lie on disk, frame by
// frame along the message and free chains, through the inspector framework.
#pragma once

#include <memory>
#include <string>

#include "bases/inspector/inspector-files.h"
#include "bases/inspector/inspector-index.h"
#include "bases/inspector/inspector.h"
#include "bases/readers/base-file.h"
#include "bases/readers/ranges.h"
#include "bases/readers/squish-reader.h"

inline constexpr const char *kSquishOpenTitle = " Open Squish base ";

// Opens an inspector on the base; a null path asks with the file dialog. The path may
// name the .SQD, the .SQI (or another file of the base) or the base without an
// extension, in any letter case. TRUE when the dialog was made.
BOOL SquishOpenBase(const char *pszPath);
// Registers SquishOpenBase as the opener of Squish bases.
void RegisterSquishInspector();

// Where the inspectors find the files of a folder; tests and the fuzz targets put a
// folder in memory here. Null puts the disk back.
void SetSquishBaseDirMaker(BaseDirMaker pfnMake);

// The .SQD path of the base a path names: the file as it is on disk when it exists.
std::string SquishDataPath(const std::string &szPath);

class SquishInspector final : public Inspector {
public:
    explicit SquishInspector(std::string szSqdPath);

    const InspectorFormat &Format() const override;
    std::optional<int64_t> NavigationTarget(uint16_t idCommand) override;
    bool TargetAccepted(int64_t target) const override;
    void Display(HWND hwndDlg, int64_t target) override;
    int64_t CurrentPosition() const override { return offFrame_; }
    void FillView(HWND hwndDlg) override;
    void FillDump(HWND hwndDlg) override;
    void FillIndex(HWND hwndDlg) override;
    MRESULT ServeBlock(HWND hwndDlg, HDB *phdb) override;
    void GoToIndexItem(HWND hwndDlg) override;
    std::string IndexPath() const override;

    int ExpectedChainType() const { return expectedType_; }

private:
    // The .SQD open for one step; null while closed.
    std::unique_ptr<BaseFile> OpenData();
    void ResetPanels(HWND hwndDlg);
    bool ShowBaseHeader(HWND hwndDlg);
    bool ShowFrame(HWND hwndDlg);
    bool ShowMsgHeader(HWND hwndDlg);
    // The .SQD for a child's range: the one open in this step, or one opened for the
    // call and kept in own. Null, with the child told (start, 0), when the range is
    // empty or bad (a bad one says so) or the file cannot be opened.
    BaseFile *DataForRange(const RangeAnswer &answer, HWND hwndChild, uint16_t msgRange,
                           std::unique_ptr<BaseFile> &own);
    void ClearView();
    void ClearDump();
    void FillIndexLines(HWND hwndDlg);

    std::string szDir_, szName_;
    // The base's folder; a file it opens may read from it, so it lives as long as the
    // inspector.
    std::unique_ptr<BaseDir> dir_;
    std::unique_ptr<BaseFile> sqd_;
    SquishBaseHeader sbh_{};
    SquishFrameHeader frame_{};
    bool fFrameShown_ = false;  // the frame and message headers of offFrame_ were read
    int64_t offFrame_ = 0;
    int expectedType_ = -1;                // -1 not known yet, 0 message chain, 1 free chain
    std::optional<int64_t> lFailedBlock_;  // a dump block that could not be read this step
    IndexLines index_;
};
