// One XML part of a workbook read as a stream of nodes (libxml2's reader),
// so that a large sheet never sits in memory as a tree. Entities are not
// expanded and nothing is fetched from outside the file. Elements and
// attributes are found by their local names, and where it matters by their
// namespace. XML that is not well-formed raises DataFileError naming the
// file, the part and the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "datafiles/ZipArchive.h"

struct _xmlTextReader;

namespace opt {

class XmlPartReader {
public:
    XmlPartReader(const ZipReader& zip, const std::string& part);
    ~XmlPartReader();
    XmlPartReader(const XmlPartReader&) = delete;
    XmlPartReader& operator=(const XmlPartReader&) = delete;

    // Moves to the next node; false at the end of the part.
    bool Next();

    // The start of an element of this local name (and namespace, when given).
    bool AtStart(std::string_view localName, const char* ns = nullptr) const;
    // The end of such an element; an empty element (<c/>) ends where it starts.
    bool AtEnd(std::string_view localName, const char* ns = nullptr) const;
    bool IsEmptyElement() const;
    // A text node (also white space and CDATA): its text.
    bool AtText() const;
    std::string Text() const;

    // An attribute of the current element: without a namespace, or in `ns`.
    std::optional<std::string> Attribute(const char* name, const char* ns = nullptr) const;
    // An attribute found by its local name, whatever its namespace (r:id).
    std::optional<std::string> AttributeByLocalName(std::string_view localName);

    // The line of the current node, for messages.
    int Line() const;
    // The part of the part's bytes read so far, from 0 to 1.
    double Walked() const { return entry_.Walked(); }
    const std::string& Part() const { return part_; }
    const std::string& FileName() const { return zip_.FileName(); }

private:
    bool Is(int type, std::string_view localName, const char* ns) const;
    [[noreturn]] void Damaged() const;

    const ZipReader& zip_;
    std::string part_;
    ZipEntry entry_;
    _xmlTextReader* reader_ = nullptr;
    void* state_ = nullptr;  // what the reader's callbacks share with it
    std::string firstError_;
    int errorLine_ = 0;
};

}  // namespace opt
