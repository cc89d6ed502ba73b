// The record scan of a resource file over any byte stream, and the search for the file
// itself: the pure half of WinLoadResource, which tests and the fuzz target drive with
// bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kw-text/core/resources/resource-bytes.h"

// Where the scan reads from: whole reads only, and forward skips.
class ResourceStream {
public:
    virtual ~ResourceStream() = default;
    // TRUE when all cb bytes were read.
    virtual bool Read(uint8_t *pb, size_t cb) = 0;
    // Moves cb bytes forward; FALSE when the stream cannot.
    virtual bool Skip(size_t cb) = 0;
};

// A stream over bytes in memory; a skip past the end fails, as does any read there.
class MemoryResourceStream final : public ResourceStream {
public:
    explicit MemoryResourceStream(ByteSpan ab) : ab_(ab) {}
    bool Read(uint8_t *pb, size_t cb) override;
    bool Skip(size_t cb) override;

private:
    ByteSpan ab_;
    size_t off_ = 0;
};

// The offset where the records of a DOS executable begin, from the first 6 bytes of its
// MZ header: the end of its image. nullopt without "MZ" or for an image that ends
// before it starts (no pages but a partly filled last page).
std::optional<size_t> ExecutableImageEnd(ByteSpan abHeader);

// Scans the records from the stream's position (fExecutable: from the end of the DOS
// image, whose header is read first) and returns the first record of this type and id,
// header included; empty when there is none, a header cannot be read in full, a cb
// below 8 ends the records, or the payload is cut short.
std::vector<uint8_t> ScanResourceRecords(ResourceStream &stream, bool fExecutable, uint16_t usType, uint16_t id);

// TRUE when the name ends in ".EXE" through the toolkit's upper-case table.
bool IsExecutableName(const std::string &szPath);

// The file a load reads: the name as given (or a file in its directory whose name
// differs only in case), else for a bare name the same name beside the program or in
// ../share/orx from it, else the program's own file. nullopt when the program's own
// path is needed and unknown.
std::optional<std::string> FindResourceFile(const char *pszFile);
