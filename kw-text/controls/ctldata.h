// Reading a control's creation record. A record comes either from a dialog template
// (bytes, little-endian, cbCtlData of them readable) or from code that built it in
// memory (cbCtlData 0: the record's own cb says how much of it is there). Either way
// it is read field by field at the offsets of its byte layout, never laid over a
// struct, and no byte past min(record's cb, cbCtlData when given, the layout's size)
// is touched; a field that does not lie wholly inside keeps its default.
#pragma once

#include <cstdint>

#include "kw-text/core/windows/window-manager.h"

class CtlDataReader {
public:
    // cbLayout: the size of the record's byte layout (its largest sensible cb).
    CtlDataReader(const void *pvData, uint16_t cbCtlData, uint16_t cbLayout);
    // From WM_CREATE's parameters: the control data and the creation record.
    CtlDataReader(MPARAM mp1, MPARAM mp2, uint16_t cbLayout);

    // The record's bytes that may be read (0 without a record).
    uint16_t Limit() const { return cbLimit; }
    // TRUE when the record came from a template's bytes rather than from code.
    bool FromTemplate() const { return cbGiven != 0; }
    bool Has(uint16_t off, uint16_t cb) const { return off + cb <= cbLimit; }

    uint16_t U16(uint16_t off, uint16_t usDefault) const;
    uint32_t U32(uint16_t off, uint32_t ulDefault) const;
    int16_t S16(uint16_t off, int16_t sDefault) const
    {
        return static_cast<int16_t>(U16(off, static_cast<uint16_t>(sDefault)));
    }

private:
    const uint8_t *pb = nullptr;
    uint16_t cbGiven = 0;
    uint16_t cbLimit = 0;
};
