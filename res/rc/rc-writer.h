// The resource file writer: checked definitions in, the file's bytes out. Each payload
// encoder is also reachable on its own, for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "res/rc/rc-diag.h"
#include "res/rc/rc-model.h"

// Payloads, without the 8-byte record header.
std::vector<uint8_t> EncodeStringBlock(const std::vector<const RcString *> &apStrings);
std::vector<uint8_t> EncodeMenu(const std::vector<RcMenuItem> &aItems);
std::vector<uint8_t> EncodeAccelTable(const std::vector<ACCEL> &aaccel);
std::vector<uint8_t> EncodeHelpTable(const std::vector<HELPTABLEENTRY> &aEntries);
std::vector<uint8_t> EncodeDialog(const RcDlgItem &root);

// The whole file: string blocks in id order, then accelerator tables, menus, dialogs
// and help tables as the script defines them. false and a diagnostic when a record
// would be larger than a record can be.
bool WriteResourceFile(const RcScript &script, std::vector<uint8_t> &abFile, RcDiagnostic &diag);
