// The zip container of a workbook (XLSX, ODS) through libzip: entries read
// from an archive held in memory, one at a time as a stream, and archives
// built in memory from whole entries. Messages name the file as the user gave
// it and call the format by the name the caller passes ("an XLSX workbook").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_file;

namespace opt {

class ZipEntry;

// What the entries of one archive may unpack to in all: this much whatever
// the archive's size, more only within a ratio to it. Workbooks compress
// some tenfold (15-fold a sheet of zeros), so no real one comes near; a small
// file that would unpack to gigabytes is refused before the reader spends
// minutes on it.
constexpr std::uint64_t MostUnpackedBytes = std::uint64_t{128} << 20;
constexpr std::uint64_t MostUnpackedRatio = 100;

class ZipReader {
public:
    // Opens the archive in `bytes`, which must outlive the reader. Bytes that
    // are no zip archive raise RefusedFileError: a password-protected
    // workbook (kept by its writer in a compound document), an older binary
    // workbook, or anything else that is not `formatName`; a broken or cut
    // archive raises DataFileError, and so do its entries once they unpack
    // past the limits above.
    ZipReader(std::string_view bytes, const std::string& fileName, const std::string& formatName);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Entry names are matched without regard to case, as the packages allow.
    bool Has(const std::string& entry) const;
    // The whole entry; for the small parts (relationships, manifests).
    std::string ReadAll(const std::string& entry) const;

    const std::string& FileName() const { return fileName_; }

private:
    friend class ZipEntry;
    // Counts bytes an entry unpacked against the limits.
    void Unpacked(std::uint64_t bytes) const;

    ::zip* archive_ = nullptr;
    std::string fileName_;
    std::uint64_t mostUnpacked_;
    mutable std::uint64_t unpacked_ = 0;  // by the entries read so far
};

// One entry read as a stream. An encrypted entry raises RefusedFileError;
// a damaged one (bad compressed data, a wrong checksum) DataFileError.
class ZipEntry {
public:
    ZipEntry(const ZipReader& reader, const std::string& entry);
    ~ZipEntry();
    ZipEntry(const ZipEntry&) = delete;
    ZipEntry& operator=(const ZipEntry&) = delete;

    // Up to `count` bytes; 0 at the end of the entry.
    std::size_t Read(char* bytes, std::size_t count);
    // The entry's size unpacked as the archive tells it; 0 when it does not.
    std::uint64_t Size() const { return size_; }
    const std::string& Name() const { return name_; }

private:
    const ZipReader& reader_;
    ::zip_file* file_ = nullptr;
    std::string name_;
    std::uint64_t size_ = 0;  // unpacked
};

// An archive built in memory: entries in the order added, each compressed
// (deflate) unless it is to be stored as it is.
class ZipWriter {
public:
    void Add(const std::string& entry, std::string bytes, bool stored = false);
    // The archive's bytes. Raises std::bad_alloc when libzip fails.
    std::string Finish() const;

private:
    struct Entry {
        std::string Name;
        std::string Bytes;
        bool Stored;
    };
    std::vector<Entry> entries_;
};

}  // namespace opt
