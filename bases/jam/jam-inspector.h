// The JAM inspector: one base's .JHR, .JDT and .JDX shown as they lie on disk, header
// by header from the first, through the inspector framework.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "bases/inspector/inspector-index.h"
#include "bases/inspector/inspector.h"
#include "bases/readers/base-file.h"
#include "bases/readers/jam-reader.h"

inline constexpr const char *kJamOpenTitle = " Open JAM base ";

// Opens an inspector on the base; a null path asks with the file dialog. The path may
// name the .JHR, .JDT, .JDX or .JLR or the base without an extension, in any letter
// case. TRUE when the dialog was made.
BOOL JamOpenBase(const char *pszPath);
// Registers JamOpenBase as the opener of JAM bases.
void RegisterJamInspector();

// The .JHR path of the base a path names: the file as it is on disk when it exists.
std::string JamHeaderPath(const std::string &szPath);

class JamInspector final : public Inspector {
public:
    explicit JamInspector(std::string szJhrPath);

    const InspectorFormat &Format() const override;
    std::optional<int64_t> NavigationTarget(uint16_t idCommand) override;
    bool TargetAccepted(int64_t target) const override;
    void Display(HWND hwndDlg, int64_t target) override;
    int64_t CurrentPosition() const override { return offMsg_; }
    void FillView(HWND hwndDlg) override;
    void FillDump(HWND hwndDlg) override;
    void FillIndex(HWND hwndDlg) override;
    MRESULT ServeBlock(HWND hwndDlg, HDB *phdb) override;
    void GoToIndexItem(HWND hwndDlg) override;
    std::string IndexPath() const override;
    std::string ViewPath() const override;
    bool IndexOffered() const override { return fIndexThere_; }
    bool Control(HWND hwndDlg, uint16_t idControl, uint16_t usCode) override;

private:
    // A file of the base by its extension: opened (null when it cannot be), or its
    // path as it is on disk (as named when it is missing).
    std::unique_ptr<BaseFile> OpenSibling(const char *pszExt);
    std::string SiblingPath(const char *pszExt) const;
    void ResetPanels(HWND hwndDlg);
    bool ShowBaseHeader(HWND hwndDlg, BaseFile &jhr);
    bool ShowMsgHeader(HWND hwndDlg, BaseFile &jhr, int64_t off);
    void FillSubfields(HWND hwndDlg, BaseFile &jhr);
    // The previous-header search for the target (none: the .JHR's length), over the
    // .JHR as it is now.
    int64_t PreviousHeader(std::optional<int64_t> target);
    // Whether the .JDX is there now; the first time it is not, the user is told once.
    void LookForIndex(HWND hwndDlg);
    // The first time the .JDT cannot be opened, in a step that has shown no box yet.
    void SayTextMissing();
    void ClearDump();
    void FillIndexLines();

    std::string szDir_, szName_;
    // The base's folder; a file it opens may read from it, so it lives as long as the
    // inspector.
    std::unique_ptr<BaseDir> dir_;
    JamBaseHeader base_{};
    JamMsgHeader msg_{};
    std::array<uint8_t, kJamBaseHeaderSize> abBase_{};
    std::array<uint8_t, kJamMsgHeaderSize> abMsg_{};
    bool fMsgShown_ = false;  // the header at offMsg_ was read
    int64_t offMsg_ = 0;
    uint64_t cbJhr_ = 0;       // the .JHR's length when it was last opened
    bool fIndexThere_ = true;  // the .JDX was there at the last step
    bool fIndexMissingSaid_ = false;
    bool fTextMissingSaid_ = false;
    // The search for the target told its failure: the step it leads to adds no box.
    mutable bool fTargetReported_ = false;
    uint32_t ulIndexBase_ = 0;  // the base message number the index lines were made with
    IndexLines index_;
};
