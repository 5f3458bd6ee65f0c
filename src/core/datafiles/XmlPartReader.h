// One XML part of a workbook read as a stream of nodes, so that a large
// sheet never sits in memory as a tree. libxml2's push parser is fed the
// part a block at a time and reports elements and text through its SAX
// callbacks; the nodes of each block wait in a queue that Next() walks.
// Entities are not expanded, nothing is fetched from outside the file, and
// the parser's limits hold as in its tree mode (nesting depth, a text node of
// at most 10 MB). Elements and attributes are found by their local names,
// and where it matters by their namespace. XML that is not well-formed
// raises DataFileError naming the file, the part and the line.
// Cost: O(bytes of the part), memory O(the block and its nodes).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "datafiles/ZipArchive.h"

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
    bool AtStart(std::string_view localName, const char* ns = nullptr) const {
        return node_->Kind == NodeKind::Start && Named(localName, ns);
    }
    // The end of such an element; an empty element (<c/>) ends where it starts.
    bool AtEnd(std::string_view localName, const char* ns = nullptr) const {
        return (node_->Kind == NodeKind::End || node_->Empty) && Named(localName, ns);
    }
    bool IsEmptyElement() const { return node_->Empty; }
    // Text (also white space and CDATA). Adjacent text may come as several
    // nodes, to be joined.
    bool AtText() const { return node_->Kind == NodeKind::Text; }
    std::string_view Text() const;

    // An attribute of the current element: without a namespace, or in `ns`
    // (a default the document's own DTD gives counts too).
    std::optional<std::string> Attribute(const char* name, const char* ns = nullptr) const;
    // An attribute found by its local name, whatever its namespace (r:id);
    // namespace declarations come first, by their prefixes.
    std::optional<std::string> AttributeByLocalName(std::string_view localName) const;

    // The line of the current node, for messages.
    int Line() const { return node_->Line; }
    // How far into the part the current node lies, from 0 to 1.
    double Walked() const;
    const std::string& Part() const { return part_; }
    const std::string& FileName() const { return zip_.FileName(); }

    enum class NodeKind : unsigned char { None, Start, End, Text };
    // A node as the parser reported it. Names are the parser's own strings;
    // text and attributes lie in the buffers of the block.
    struct Node {
        NodeKind Kind = NodeKind::None;
        bool Empty = false;  // the start of an element written <c/>, which has no end node
        int Line = 0;
        std::uint64_t Offset = 0;  // where in the part the parser stood
        const char* LocalName = "";
        const char* Namespace = "";  // empty for none
        std::uint32_t TextBegin = 0;
        std::uint32_t TextSize = 0;
        std::uint32_t FirstAttribute = 0;
        std::uint32_t EndAttribute = 0;
    };
    class Parse;  // the parser and the nodes of the block parsed last

private:
    bool Named(std::string_view localName, const char* ns) const {
        const char* name = node_->LocalName;
        return std::strncmp(name, localName.data(), localName.size()) == 0 && name[localName.size()] == '\0' &&
               (ns == nullptr || std::strcmp(node_->Namespace, ns) == 0);
    }
    void Feed();
    [[noreturn]] void Damaged() const;

    const ZipReader& zip_;
    std::string part_;
    ZipEntry entry_;
    std::unique_ptr<Parse> parse_;
    const Node* node_;     // the current node; one of no kind before the first and after the last
    bool ended_ = false;   // the parser has had the whole part, or stopped at an error
    bool failed_ = false;  // it stopped at an error
};

}  // namespace opt
