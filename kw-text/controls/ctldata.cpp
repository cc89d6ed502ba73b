// Field-by-field reading of creation records, bounded by every length that is known.
#include "kw-text/controls/ctldata.h"

#include <algorithm>
#include <cstring>

CtlDataReader::CtlDataReader(const void *pvData, uint16_t cbCtlData, uint16_t cbLayout)
    : pb(static_cast<const uint8_t *>(pvData)), cbGiven(cbCtlData)
{
    // The record's cb is itself a field: without its two bytes there is no record.
    if (!pb || (cbGiven != 0 && cbGiven < 2))
        return;
    cbLimit = 2;
    const uint16_t cbRecord = U16(0, 0);
    cbLimit = std::min(cbRecord, cbLayout);
    if (cbGiven != 0)
        cbLimit = std::min(cbLimit, cbGiven);
}

CtlDataReader::CtlDataReader(MPARAM mp1, MPARAM mp2, uint16_t cbLayout)
    : CtlDataReader(PVOIDFROMMP<const void>(mp1),
                    PVOIDFROMMP<const CREATESTRUCT>(mp2) ? PVOIDFROMMP<const CREATESTRUCT>(mp2)->cbCtlData : 0,
                    cbLayout)
{
}

namespace {

// A field of a record built in memory, in the host's byte order.
template <typename T>
T Native(const uint8_t *pb)
{
    T value{};
    std::memcpy(&value, pb, sizeof value);
    return value;
}

}  // namespace

uint16_t CtlDataReader::U16(uint16_t off, uint16_t usDefault) const
{
    if (!Has(off, 2))
        return usDefault;
    if (!FromTemplate())
        return Native<uint16_t>(pb + off);
    return static_cast<uint16_t>(pb[off] | (pb[off + 1] << 8));
}

uint32_t CtlDataReader::U32(uint16_t off, uint32_t ulDefault) const
{
    if (!Has(off, 4))
        return ulDefault;
    if (!FromTemplate())
        return Native<uint32_t>(pb + off);
    return static_cast<uint32_t>(U16(off, 0)) | (static_cast<uint32_t>(U16(static_cast<uint16_t>(off + 2), 0)) << 16);
}
