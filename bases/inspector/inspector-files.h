// Where an inspector finds its base's files: a folder on disk, or a stand-in folder
// that tests and the fuzz targets put in memory; the system's text for a failed open;
// and the stamp that tells a file changed since it was last read.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bases/inspector/inspector-index.h"
#include "bases/readers/base-file.h"

using BaseDirMaker = std::unique_ptr<BaseDir> (*)(const std::string &szDir);
// Null puts the disk back.
void SetInspectorBaseDirMaker(BaseDirMaker pfnMake);
std::unique_ptr<BaseDir> InspectorBaseDir(const std::string &szDir);
// True while the files come from the disk (a stand-in folder has no stamps).
bool InspectorFilesOnDisk();

// The "%s" of "Can't open file. %s:": the system's text for errno, or for a missing
// file when the open left no error.
std::string OpenErrorText(int iErrno);

// The length and modification time of a file on disk, or nothing when it is not there.
std::optional<IndexStamp> FileStampOf(const std::string &szPath);
