// The binary file window's file: a regular file opened read-only once and kept, whose
// length is taken anew for every block the hex dump asks for, so a file that grows or
// shrinks while it is shown shows its new length.
#pragma once

#include <memory>
#include <string>

#include "kw-text/controls/hexdump.h"
#include "kw-text/support/offset-file.h"

// Opens the file without waiting on it and keeps it only when it is a regular file.
// Null with the reason in sErrorOut when it cannot be used.
std::unique_ptr<DiskFile> OpenBinaryFile(const std::string &sPath, std::string &sErrorOut);

// Answers a block request from the whole file as long as it is now (see
// ServeDumpBlock). FALSE with no block when nothing can be read there; a block served
// goes back with FreeDumpBlock.
bool ServeBinaryBlock(DiskFile &file, HDB &hdb);
