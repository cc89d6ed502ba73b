// Path and drive helpers: splitting a path into drive, directory, name and extension and
// joining them again, bounded string copies, canonical and current paths, drives.
//
// Paths are kept whole (std::string), however long; '/' is the separator and a backslash
// typed by the user is accepted as one. This system has one tree and so one drive,
// number 1: it is always current, selectable and present, and its paths carry no drive
// letter. A "X:" prefix is still split off and merged for callers that meet one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kw-text/support/kw-types.h"

// SplitPath flags.
inline constexpr uint16_t SPF_WILDCARD = 0x01;  // the name or extension holds '*' or '?'
inline constexpr uint16_t SPF_EXTENSION = 0x02;
inline constexpr uint16_t SPF_NAME = 0x04;
inline constexpr uint16_t SPF_DIRECTORY = 0x08;
inline constexpr uint16_t SPF_DRIVE = 0x10;
inline constexpr uint16_t SPF_NETWORK = 0x20;  // the directory begins with two separators

constexpr bool IsPathSeparator(char ch) { return ch == '/' || ch == '\\'; }

// Splits pszPath (leading blanks skipped) into its parts; any output may be null. The
// drive is a letter and ':' at the start ("C:"); the directory runs up to and with the
// last separator, and takes a final "." or ".." too; the extension runs from the last
// dot of the rest, with the dot; the name is what stays. A name that begins with its
// only dot (".profile", a hidden file here) is a name without an extension.
uint16_t SplitPath(const char *pszPath, std::string *pstrDrive, std::string *pstrDir, std::string *pstrName,
                   std::string *pstrExt);

// The drive's first character and ':', the directory and a '/' unless it ends in a
// separator already, the name, the extension; each part may be null or empty.
std::string MergePath(const char *pszDrive, const char *pszDir, const char *pszName, const char *pszExt);

// Backslashes turned into '/', as typed paths are read.
std::string PosixPath(std::string_view svPath);

// Copies with the terminator; the position of the destination's terminator. A null
// source copies "".
char *CopyString(char *pszDst, const char *pszSrc);
// Copies at most cchMax characters and always terminates (pszDst holds cchMax + 1); the
// position of the terminator, or null when pszDst is null (nothing is copied).
char *CopyStringMax(char *pszDst, const char *pszSrc, size_t cchMax);

// The absolute path with links, "." and ".." resolved. The last part need not exist
// (a file about to be created), the directory above it must. FALSE on failure.
BOOL QueryTrueName(const char *pszPath, std::string &szTrueName);
// The running program's own file; FALSE when the system does not tell.
BOOL QueryProgramPath(std::string &szPath);

// Changes the current directory; TRUE on success.
BOOL SetCurrentDir(const char *pszPath);
// The current directory (absolute, so beginning with '/') of drive usDrive (0: the
// current drive); FALSE for a drive that does not exist.
BOOL QueryCurrentDir(uint16_t usDrive, std::string &szDir);

// The single drive of the one tree.
inline constexpr uint16_t kTheDrive = 1;
// TRUE when usDrive is the one drive (which stays current); FALSE otherwise.
BOOL SetCurrentDrive(uint16_t usDrive);
// kTheDrive.
uint16_t QueryCurrentDrive();
// 1: the one drive.
uint16_t QueryDriveCount();
// Bit 0 (the one drive).
uint32_t QueryDriveMap();
