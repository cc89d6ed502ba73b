// Where an inspector finds its base's files: the folder (on disk, or one that tests and
// the fuzz targets hold in memory), a path taken apart into folder and name, the name
// of a sibling file in the letter case of the base's own, and the stamp that tells a
// changed index file from the one last read.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bases/inspector/inspector-index.h"
#include "bases/readers/base-file.h"
#include "kw-text/support/filedlg.h"

// Where the inspectors find the files of a folder; null puts the disk back. A folder in
// memory must outlive the files opened from it (they read its bytes): the maker hands
// out folders that refer to one the caller holds.
using BaseDirMaker = std::unique_ptr<BaseDir> (*)(const std::string &szDir);
void SetInspectorBaseDirMaker(BaseDirMaker pfnMake);
std::unique_ptr<BaseDir> InspectorBaseDir(const std::string &szDir);
// True while the files are the disk's (a stamp means something only there).
bool InspectorFilesOnDisk();

// The folder (empty or ending in '/') and the file name of a path.
void SplitBasePath(const std::string &szPath, std::string &szDir, std::string &szName);
// The name with its extension replaced by the given one (written in lower case), in
// upper case unless the old extension began with a lower-case letter.
std::string WithExtension(const std::string &szName, const char *pszLower);
// The path of the file of the folder named so, as it is on disk when it is there, else
// as named.
std::string FindInFolder(const std::string &szDir, const std::string &szName);

// The file's length and modification time now; nothing when it cannot be asked.
std::optional<IndexStamp> StampOf(const std::string &szPath);

// The file dialog with the title, on the directory, name and masks the format's last
// open left (kept in memory); the path chosen, or false on Cancel.
bool InspectorAskPath(const char *pszTitle, FILEDLGSTATE &memory, std::string &szPath);
