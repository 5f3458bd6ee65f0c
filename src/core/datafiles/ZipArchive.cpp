/*
 * Reads and builds zip archives held in memory, through libzip. ZipReader opens the caller's bytes
 * and sorts failures into files of the wrong kind (RefusedFileError), damaged files
 * (DataFileError) and lack of memory. A ZipEntry borrows the reader's archive handle and adds what
 * it unpacks to the reader's shared count, so it must not outlive the reader, and the limit covers
 * all entries together. ZipWriter only collects entries in Add; Finish does the libzip work in one
 * go.
 */
#include "datafiles/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <limits>
#include <new>

#include "datafiles/DataFileError.h"

namespace opt {

namespace {

// A compound document (the container of older binary workbooks, and of
// workbooks saved with a password, whose package it holds encrypted).
constexpr std::string_view CompoundDocumentMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The stream name of an encrypted package, as a compound document's
// directory spells it (UTF-16, little-endian).
bool NamesEncryptedPackage(std::string_view bytes) {
    std::string name;
    // The braced list appends both characters, the zero included, so "En" becomes E 0 n 0. The
    // search then runs over the whole file instead of parsing the directory.
    for (char ch : std::string_view("EncryptedPackage")) name += {ch, '\0'};
    return bytes.find(name) != std::string_view::npos;
}

const char* const PasswordText = "The file is protected by a password: save it without one and open it again.";

// Bytes that libzip cannot open: a damaged archive, or a file of another kind.
[[noreturn]] void RefuseNonZip(std::string_view bytes, const std::string& fileName, const std::string& formatName) {
    // substr clamps to the length of the input, so a file shorter than the signature just compares
    // unequal.
    if (bytes.substr(0, CompoundDocumentMagic.size()) == CompoundDocumentMagic) {
        if (NamesEncryptedPackage(bytes)) throw RefusedFileError(ReadErrorText(PasswordText, fileName));
        throw RefusedFileError(ReadErrorText(
            "The file is an older binary workbook, not " + formatName + ": save it in the newer format and open it again.",
            fileName));
    }
    // A zip archive begins with the signature of its first entry.
    if (bytes.substr(0, 2) == "PK")
        throw DataFileError(ReadErrorText("The file is damaged: its zip archive is incomplete or broken.", fileName));
    throw RefusedFileError(ReadErrorText("The file is not " + formatName + ": it is no zip archive.", fileName));
}

}  // namespace

// The limit is the larger of the two bounds: a 1 MiB file may unpack to 128 MiB, a 2 MiB file to
// 200 MiB.
ZipReader::ZipReader(std::string_view bytes, const std::string& fileName, const std::string& formatName)
    : fileName_(fileName), mostUnpacked_(std::max<std::uint64_t>(MostUnpackedBytes, bytes.size() * MostUnpackedRatio)) {
    zip_error_t error;
    zip_error_init(&error);
    // libzip reads the buffer in place; the reader never writes to it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        throw std::bad_alloc();
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // The code has to be read before zip_error_fini clears the error.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (archive_ == nullptr) {
        // An opened archive owns the source, but after a failed open it still belongs to the
        // caller.
        zip_source_free(source);
        if (code == ZIP_ER_MEMORY) throw std::bad_alloc();
        RefuseNonZip(bytes, fileName, formatName);
    }
}

ZipReader::~ZipReader() {
    // zip_discard closes without writing anything back and releases the source with the archive.
    if (archive_ != nullptr) zip_discard(archive_);
}

// Const because entries hold a const reader; the counter is mutable. Reading an entry twice counts
// it twice. A total past the larger bound is past both, so the message is true whichever bound
// applied.
void ZipReader::Unpacked(std::uint64_t bytes) const {
    unpacked_ += bytes;
    if (unpacked_ > mostUnpacked_)
        throw DataFileError(ReadErrorText("The file unpacks to more than " + std::to_string(mostUnpacked_ >> 20) +
                                              " MB, more than " + std::to_string(MostUnpackedRatio) +
                                              " times its size, more than a sheet can take.",
                                          fileName_));
}

bool ZipReader::Has(const std::string& entry) const { return zip_name_locate(archive_, entry.c_str(), ZIP_FL_NOCASE) >= 0; }

std::string ZipReader::ReadAll(const std::string& entry) const {
    ZipEntry stream(*this, entry);
    std::string bytes;
    char buffer[16384];
    for (std::size_t count; (count = stream.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, count);
    return bytes;
}

ZipEntry::ZipEntry(const ZipReader& reader, const std::string& entry) : reader_(reader), name_(entry) {
    const std::string& fileName = reader.fileName_;
    const zip_int64_t index = zip_name_locate(reader.archive_, entry.c_str(), ZIP_FL_NOCASE);
    if (index < 0) throw DataFileError(ReadErrorText("The file holds no part " + entry + ": it is damaged.", fileName));
    zip_stat_t stat;
    const bool known = zip_stat_index(reader.archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0;
    // Tested before opening, so that a protected entry is reported as such and not as damage.
    if (known && (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        throw RefusedFileError(ReadErrorText(PasswordText, fileName));
    if (known && (stat.valid & ZIP_STAT_SIZE) != 0) size_ = stat.size;
    file_ = zip_fopen_index(reader.archive_, static_cast<zip_uint64_t>(index), 0);
    if (file_ == nullptr) {
        const int code = zip_error_code_zip(zip_get_error(reader.archive_));
        // Catches encryption that the entry's stat did not tell of.
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) throw RefusedFileError(ReadErrorText(PasswordText, fileName));
        if (code == ZIP_ER_MEMORY) throw std::bad_alloc();
        throw DataFileError(ReadErrorText("The part " + entry + " cannot be unpacked (" +
                                              zip_error_strerror(zip_get_error(reader.archive_)) + "): the file is damaged.",
                                          fileName));
    }
}

ZipEntry::~ZipEntry() {
    if (file_ != nullptr) zip_fclose(file_);
}

// libzip can compare the checksum only once the data has run out, so a caller that stops before
// getting 0 may miss a damaged entry.
std::size_t ZipEntry::Read(char* bytes, std::size_t count) {
    const zip_int64_t read = zip_fread(file_, bytes, count);
    if (read < 0) {
        zip_error_t* error = zip_file_get_error(file_);
        if (zip_error_code_zip(error) == ZIP_ER_MEMORY) throw std::bad_alloc();
        throw DataFileError(ReadErrorText(
            "The part " + name_ + " cannot be unpacked (" + zip_error_strerror(error) + "): the file is damaged.", reader_.fileName_));
    }
    // Counted as the bytes arrive, not from the size the archive declares, so a false size cannot
    // get round the limit; at most one buffer is unpacked beyond it.
    reader_.Unpacked(static_cast<std::uint64_t>(read));
    return static_cast<std::size_t>(read);
}

// Names must differ: without ZIP_FL_OVERWRITE libzip refuses a name already in the archive, and
// Finish then throws std::bad_alloc.
void ZipWriter::Add(const std::string& entry, std::string bytes, bool stored) {
    entries_.push_back({entry, std::move(bytes), stored});
}

std::string ZipWriter::Finish() const {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (target == nullptr) throw std::bad_alloc();
    // zip_close drops the archive's reference to the target; this extra one keeps the target alive
    // so that the bytes can be read back.
    zip_source_keep(target);
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    const auto fail = [&] {
        if (archive != nullptr) zip_discard(archive);
        zip_source_free(target);
        throw std::bad_alloc();
    };
    if (archive == nullptr) fail();
    for (const Entry& entry : entries_) {
        // The entry's bytes stay alive in this writer until the archive is closed.
        zip_source_t* source = zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
        if (source == nullptr) fail();
        const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // Only a successful zip_file_add takes over the source.
            zip_source_free(source);
            fail();
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     0) != 0)
            fail();
    }
    // The entries are read and compressed here, not in zip_file_add. A failed close leaves the
    // archive open, so fail still has to discard it.
    if (zip_close(archive) != 0) fail();
    // zip_close has freed the archive, and fail must not discard it again.
    archive = nullptr;

    zip_stat_t stat;
    std::string bytes;
    if (zip_source_stat(target, &stat) != 0 || zip_source_open(target) != 0) fail();
    bytes.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    zip_source_free(target);
    // A short read would return a cut archive, so it counts as a failure.
    if (read < 0 || static_cast<std::size_t>(read) != bytes.size()) throw std::bad_alloc();
    return bytes;
}

}  // namespace opt
