// The resource file writer: every record as an 8-byte header (type, id, 0, cb) and its
// payload, little-endian throughout.
#include "res/rc/rc-writer.h"

#include <algorithm>
#include <map>

namespace {

// Builds the bytes of a resource file in memory from the script's definitions. Each kind of
// resource has an encoder that returns a bare payload, and one shared routine checks its size,
// puts the header in front and appends it to the file buffer. The small put helpers append at the
// end of a vector, so the order of calls is the byte layout. Dialogs are the exception: their
// items refer to texts by offset, so space for the items is reserved first and filled in last.
constexpr size_t kRecordMax = 0xFFFF;
// The 16-bit size field counts the header too, which leaves 65535 - 8 = 65527 bytes for the
// payload.
constexpr size_t kPayloadMax = kRecordMax - kResourceHeaderSize;

// Low byte first: 0x1234 becomes 34 12.
void PutU16(std::vector<uint8_t> &ab, uint16_t us)
{
    ab.push_back(static_cast<uint8_t>(us));
    ab.push_back(static_cast<uint8_t>(us >> 8));
}

void PutU32(std::vector<uint8_t> &ab, uint32_t ul)
{
    PutU16(ab, static_cast<uint16_t>(ul));
    PutU16(ab, static_cast<uint16_t>(ul >> 16));
}

// Overwrites two bytes that must already exist; unlike the put helpers it does not grow the
// vector.
void SetU16(std::vector<uint8_t> &ab, size_t off, uint16_t us)
{
    ab[off] = static_cast<uint8_t>(us);
    ab[off + 1] = static_cast<uint8_t>(us >> 8);
}

void PutText(std::vector<uint8_t> &ab, const std::string &sz)
{
    ab.insert(ab.end(), sz.begin(), sz.end());
    ab.push_back(0);
}

// Writes a level depth first: a submenu's own count and items come directly after its parent's
// text, before the next sibling. The count covers this level only. Cutting it to 16 bits does no
// harm, since an item takes at least 7 bytes and a count above 65535 makes the payload too large
// for its record.
void PutMenuLevel(std::vector<uint8_t> &ab, const std::vector<RcMenuItem> &aItems)
{
    PutU16(ab, static_cast<uint16_t>(aItems.size()));
    for (const RcMenuItem &item : aItems) {
        PutU16(ab, item.id);
        PutU16(ab, item.afStyle);
        PutU16(ab, item.afAttribute);
        PutText(ab, item.szText);
        // The style bit decides, not the list: a flagged item without subitems still writes a
        // count of 0, which a reader following the flag needs.
        if (item.afStyle & MIS_SUBMENU)
            PutMenuLevel(ab, item.aSubItems);
    }
}

// Lists parents before their children, and a child's whole subtree before its next sibling. A root
// with children A and B, where A holds A1, gives root, A, A1, B. The pointers refer into the
// caller's tree, which must outlive the list.
void Flatten(const RcDlgItem &item, std::vector<const RcDlgItem *> &apItems)
{
    apItems.push_back(&item);
    for (const RcDlgItem &child : item.aChildren)
        Flatten(child, apItems);
}

bool AppendRecord(std::vector<uint8_t> &abFile, uint16_t usType, uint16_t id, const std::vector<uint8_t> &abPayload,
                  const RcWhere &where, const std::string &szWhat, RcDiagnostic &diag)
{
    // Checked before anything is appended, so a refused record leaves no partial bytes. A payload
    // of 65527 bytes passes; one of 65528 is reported as 65536.
    if (abPayload.size() > kPayloadMax) {
        diag = RcDiagnostic{where.szFile, where.iLine,
                            szWhat + " takes " + std::to_string(abPayload.size() + kResourceHeaderSize) +
                                " bytes; a record holds at most 65535"};
        return false;
    }
    PutU16(abFile, usType);
    PutU16(abFile, id);
    PutU16(abFile, 0);
    PutU16(abFile, static_cast<uint16_t>(abPayload.size() + kResourceHeaderSize));
    abFile.insert(abFile.end(), abPayload.begin(), abPayload.end());
    return true;
}

}  // namespace

// The strings must all belong to one block, because only the id's remainder picks the slot; with
// two on the same slot, the later one wins.
std::vector<uint8_t> EncodeStringBlock(const std::vector<const RcString *> &apStrings)
{
    std::vector<const RcString *> apSlots(kStringsPerBlock, nullptr);
    for (const RcString *pstr : apStrings)
        apSlots[pstr->id % kStringsPerBlock] = pstr;
    std::vector<uint8_t> ab;
    // Empty slots are written as well, since a string's id follows from its position in the block.
    for (const RcString *pstr : apSlots) {
        const std::string sz = pstr ? pstr->szText : std::string();
        // The length counts the closing zero, so an empty slot becomes the bytes 1, 0. One byte
        // can express this for texts of up to 254 bytes.
        ab.push_back(static_cast<uint8_t>(sz.size() + 1));
        PutText(ab, sz);
    }
    return ab;
}

std::vector<uint8_t> EncodeMenu(const std::vector<RcMenuItem> &aItems)
{
    std::vector<uint8_t> ab;
    PutMenuLevel(ab, aItems);
    return ab;
}

std::vector<uint8_t> EncodeAccelTable(const std::vector<ACCEL> &aaccel)
{
    std::vector<uint8_t> ab;
    PutU16(ab, static_cast<uint16_t>(aaccel.size()));
    for (const ACCEL &acc : aaccel) {
        PutU16(ab, acc.fs);
        PutU16(ab, acc.key);
        PutU16(ab, acc.cmd);
    }
    return ab;
}

std::vector<uint8_t> EncodeHelpTable(const std::vector<HELPTABLEENTRY> &aEntries)
{
    std::vector<uint8_t> ab;
    PutU16(ab, static_cast<uint16_t>(aEntries.size()));
    for (const HELPTABLEENTRY &entry : aEntries) {
        PutU16(ab, entry.idHelp);
        PutText(ab, entry.szContext);
    }
    return ab;
}

std::vector<uint8_t> EncodeDialog(const RcDlgItem &root)
{
    std::vector<const RcDlgItem *> apItems;
    Flatten(root, apItems);
    std::vector<uint8_t> abTemplate;
    // Reserving the header and item array first makes the vector's size the true offset of
    // whatever is appended next.
    abTemplate.assign(kDlgHeaderSize + apItems.size() * kDlgItemSize, 0);
    // Texts and control data follow the items; equal texts (class names above all) are
    // stored once.
    std::map<std::string, size_t> mapTexts;
    auto placeText = [&](const std::string &sz) {
        if (const auto it = mapTexts.find(sz); it != mapTexts.end())
            return it->second;
        const size_t off = abTemplate.size();
        PutText(abTemplate, sz);
        mapTexts.emplace(sz, off);
        return off;
    };
    struct Offsets {
        size_t offClass, offText, offCtlData;
    };
    std::vector<Offsets> aOffsets;
    for (const RcDlgItem *pitem : apItems) {
        // Offset 0 stands for no text; it cannot clash with a real one, as texts start after the
        // header. An item with an empty text still gets an offset, pointing at a lone zero byte.
        Offsets offs{placeText(pitem->szClass), pitem->fHasText ? placeText(pitem->szText) : 0, 0};
        if (pitem->fHasCtlData) {
            offs.offCtlData = abTemplate.size();
            abTemplate.insert(abTemplate.end(), pitem->abCtlData.begin(), pitem->abCtlData.end());
        }
        aOffsets.push_back(offs);
    }
    // A template too large for its record is refused by the record's own check; its
    // offsets are not used then.
    SetU16(abTemplate, 0, static_cast<uint16_t>(std::min<size_t>(abTemplate.size(), 0xFFFF)));
    // The second pass uses the same order as the first, so aOffsets[i] belongs to apItems[i].
    for (size_t i = 0; i < apItems.size(); ++i) {
        const RcDlgItem &item = *apItems[i];
        std::vector<uint8_t> abItem;
        PutU16(abItem, 0);
        // Counts direct children only; together with the parent-first order this is enough to
        // rebuild the tree.
        PutU16(abItem, static_cast<uint16_t>(item.aChildren.size()));
        PutU16(abItem, 0);
        PutU16(abItem, static_cast<uint16_t>(aOffsets[i].offClass));
        PutU16(abItem, 0);
        PutU16(abItem, static_cast<uint16_t>(aOffsets[i].offText));
        PutU32(abItem, item.flStyle);
        PutU16(abItem, static_cast<uint16_t>(item.x));
        PutU16(abItem, static_cast<uint16_t>(item.y));
        PutU16(abItem, static_cast<uint16_t>(item.cx));
        PutU16(abItem, static_cast<uint16_t>(item.cy));
        PutU16(abItem, item.id);
        PutU16(abItem, 0);
        PutU16(abItem, static_cast<uint16_t>(aOffsets[i].offCtlData));
        // The fields above add up to 30 bytes and must match kDlgItemSize, or items would overlap
        // or leave gaps.
        std::copy(abItem.begin(), abItem.end(),
                  abTemplate.begin() + static_cast<std::ptrdiff_t>(kDlgHeaderSize + i * kDlgItemSize));
    }
    return abTemplate;
}

// On failure abFile keeps the records appended before the refused one, so its content is usable
// only when the result is true.
bool WriteResourceFile(const RcScript &script, std::vector<uint8_t> &abFile, RcDiagnostic &diag)
{
    abFile.clear();
    std::map<uint16_t, std::vector<const RcString *>> mapBlocks;
    for (const RcString &str : script.aStrings)
        mapBlocks[static_cast<uint16_t>(str.id / kStringsPerBlock + 1)].push_back(&str);
    for (const auto &[idBlock, apStrings] : mapBlocks) {
        // A block exists only once a string was put in it, so front() is valid; an oversized block
        // is reported at its first string.
        if (!AppendRecord(abFile, RT_STRING, idBlock, EncodeStringBlock(apStrings), apStrings.front()->where,
                          "string block " + std::to_string(idBlock), diag))
            return false;
    }
    for (const RcAccelTable &table : script.aAccelTables) {
        if (!AppendRecord(abFile, RT_ACCELTABLE, table.id, EncodeAccelTable(table.aaccel), table.where,
                          "accelerator table " + std::to_string(table.id), diag))
            return false;
    }
    for (const RcMenu &menu : script.aMenus) {
        if (!AppendRecord(abFile, RT_MENU, menu.id, EncodeMenu(menu.aItems), menu.where,
                          "menu " + std::to_string(menu.id), diag))
            return false;
    }
    for (const RcDialog &dlg : script.aDialogs) {
        if (!AppendRecord(abFile, RT_DIALOG, dlg.root.id, EncodeDialog(dlg.root), dlg.where,
                          "dialog " + std::to_string(dlg.root.id), diag))
            return false;
    }
    for (const RcHelpTable &table : script.aHelpTables) {
        if (!AppendRecord(abFile, RT_HELPTABLE, table.id, EncodeHelpTable(table.aEntries), table.where,
                          "help table " + std::to_string(table.id), diag))
            return false;
    }
    return true;
}
