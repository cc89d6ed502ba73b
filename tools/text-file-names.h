// What the text file layer's files share: a path split into its folder and name, the
// names it makes beside a file (temporary, backup, saved copy) cut short so that they
// stay within the system's limit for a name, and creating a file of a unique name.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "kw-text/support/fd-io.h"

struct PathParts {
    std::string szDir;   // the folder, "." for a bare name
    std::string szLeaf;  // the name in it
};
PathParts SplitPath(const std::string &szPath);
// The folder part with its separator ("" for a bare name), to put before a name.
std::string FolderPrefix(const std::string &szPath);

// The folder as an absolute path: names in the state directory must not depend on
// where the program was started.
std::string AbsoluteFolder(const std::string &szDir);

// The folder opened for the *at calls: a path near the system's limit still works,
// since only the folder's path and a short name are ever passed.
UniqueFd OpenFolder(const std::string &szDir);

// The name a save's temporary starts with: "." NAME ".orx-", six characters follow.
std::string TempPrefix(const std::string &szLeaf);
inline constexpr size_t kUniqueChars = 6;
// The name an in-place save's backup starts with.
std::string BackupPrefix(const std::string &szLeaf);
// Whether szName is szPrefix followed by the six characters a unique name gets.
bool IsUniqueName(const std::string &szName, const std::string &szPrefix);
// The i-th saved copy's name (1: "NAME.orx-saved", then "NAME.orx-saved-2"...); in the
// state directory szDirTag tells folders apart ("" beside the file).
std::string SavedCopyLeaf(const std::string &szLeaf, const std::string &szDirTag, int i);
// What every saved copy's name holds.
inline constexpr const char *kSavedCopyMark = ".orx-saved";
// Sixteen hex digits naming a folder, for names in the state directory.
std::string FolderTag(const std::string &szDir);

// Creates prefix + six characters in the folder, exclusively, with the mode; szName
// receives the name. -1 with errno when it cannot.
UniqueFd CreateUnique(int fdDir, const std::string &szPrefix, mode_t mode, std::string &szName);

// Creates each missing folder of an absolute path, for its owner only.
bool MakeFolders(const std::string &szDir);

// Flushes a folder's entries (a rename or a new name) to the disk; failures are ignored.
void SyncFolder(int fdDir);
