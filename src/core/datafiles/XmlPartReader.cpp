#include "datafiles/XmlPartReader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <array>
#include <deque>
#include <new>
#include <vector>

#include "datafiles/DataFileError.h"

namespace opt {

namespace {

using Node = XmlPartReader::Node;
using NodeKind = XmlPartReader::NodeKind;

// The part is fed to the parser in blocks of this many bytes.
constexpr std::size_t BlockBytes = 32 * 1024;

// What an element's start tag holds: its attributes, those its DTD adds,
// and the namespaces it declares (by their prefixes, "xmlns" for the default).
enum class AttributeKind : unsigned char { Given, Defaulted, NamespaceDeclaration };

struct NodeAttribute {
    AttributeKind Kind;
    const char* LocalName;
    const char* Namespace;
    std::uint32_t ValueBegin;
    std::uint32_t ValueSize;
};

const Node NoNode;

bool Same(const char* name, std::string_view wanted) {
    return std::strncmp(name, wanted.data(), wanted.size()) == 0 && name[wanted.size()] == '\0';
}

}  // namespace

// The parser and the nodes of the block it parsed last. The callbacks of
// the part itself queue nodes; those of an entity's text, which libxml2
// parses once to check it, build the entity's content as its tree mode does,
// so that entities are treated exactly as there.
class XmlPartReader::Parse {
public:
    Parse(const char* start, int size, const std::string& part);
    ~Parse();
    Parse(const Parse&) = delete;
    Parse& operator=(const Parse&) = delete;

    // The parse of the part itself, when the callback's context is it.
    static Parse* Of(void* context) {
        auto* parser = static_cast<xmlParserCtxtPtr>(context);
        auto* parse = static_cast<Parse*>(parser->_private);
        return parse != nullptr && parse->parser_ == parser ? parse : nullptr;
    }

    // Parses the next bytes of the part (the last call with `last`); false
    // once the parser has met an error that ends the part.
    bool Push(const char* bytes, std::size_t size, bool last);

    // The next node of the block, or null when the block has no more: its
    // nodes are then dropped, for the next block.
    const Node* Next() {
        if (++at_ < nodes_.size()) return &nodes_[at_];
        nodes_.clear();
        attributes_.clear();
        chars_.clear();
        blockNames_.clear();
        at_ = static_cast<std::size_t>(-1);
        return nullptr;
    }
    const Node& Current() const { return at_ < nodes_.size() ? nodes_[at_] : NoNode; }
    std::string_view Chars(std::uint32_t begin, std::uint32_t size) const {
        return std::string_view(chars_).substr(begin, size);
    }
    const NodeAttribute* AttributesBegin() const { return attributes_.data() + Current().FirstAttribute; }
    const NodeAttribute* AttributesEnd() const { return attributes_.data() + Current().EndAttribute; }

    const std::string& FirstError() const { return firstError_; }
    int ErrorLine() const { return errorLine_; }
    void KeepError(const xmlError& error);

    void StartElement(const xmlChar* localName, const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                      int attributeCount, int defaultedCount, const xmlChar** attributes);
    void EndElement(const xmlChar* localName, const xmlChar* uri);
    void Characters(const xmlChar* text, int size);
    // A comment, processing instruction or entity reference: no node, but
    // the text before it ends there.
    void Break() { textRun_ = 0; }

    std::array<char, BlockBytes> Block;

private:
    // A name the parser reports, found first among those it owns.
    const char* Name(const xmlChar* name) {
        if (name == nullptr) return "";
        for (const xmlChar* own : ownNames_)
            if (own == name) return reinterpret_cast<const char*>(name);
        return NewName(name);
    }
    const char* NewName(const xmlChar* name);
    std::uint32_t Keep(const xmlChar* text, std::size_t size);
    std::uint32_t KeepValue(const xmlChar* value, const xmlChar* end);
    int Line() const { return parser_->input != nullptr ? parser_->input->line : 0; }
    std::uint64_t Offset() const {
        const xmlParserInputPtr input = parser_->input;
        return input != nullptr ? input->consumed + static_cast<std::uint64_t>(input->cur - input->base) : 0;
    }
    void Stop(const std::string& error);

    xmlParserCtxtPtr parser_ = nullptr;
    std::vector<Node> nodes_;
    std::vector<NodeAttribute> attributes_;
    std::string chars_;                  // the texts and attribute values of the block
    std::deque<std::string> blockNames_;  // names that are not the parser's own, for the block
    std::array<const xmlChar*, 8> ownNames_{};  // names last found in the parser's dictionary
    std::size_t nextOwnName_ = 0;
    std::size_t at_ = static_cast<std::size_t>(-1);
    unsigned depth_ = 0;
    bool emptyPending_ = false;  // the last node is the start of an empty element, whose end is not a node
    std::size_t textRun_ = 0;    // bytes of text since the last element or break
    std::string firstError_;
    int errorLine_ = 0;
};

namespace {

void OnStartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
                    const xmlChar** namespaces, int attributeCount, int defaultedCount, const xmlChar** attributes) {
    if (auto* parse = XmlPartReader::Parse::Of(context))
        parse->StartElement(localName, uri, namespaceCount, namespaces, attributeCount, defaultedCount, attributes);
    else
        xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                              attributes);
}

void OnEndElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
    if (auto* parse = XmlPartReader::Parse::Of(context)) parse->EndElement(localName, uri);
    else xmlSAX2EndElementNs(context, localName, prefix, uri);
}

void OnCharacters(void* context, const xmlChar* text, int size) {
    if (auto* parse = XmlPartReader::Parse::Of(context)) parse->Characters(text, size);
    else xmlSAX2Characters(context, text, size);
}

void OnComment(void* context, const xmlChar* text) {
    if (auto* parse = XmlPartReader::Parse::Of(context)) parse->Break();
    else xmlSAX2Comment(context, text);
}

void OnProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    if (auto* parse = XmlPartReader::Parse::Of(context)) parse->Break();
    else xmlSAX2ProcessingInstruction(context, target, data);
}

void OnReference(void* context, const xmlChar* name) {
    if (auto* parse = XmlPartReader::Parse::Of(context)) parse->Break();
    else xmlSAX2Reference(context, name);
}

// Errors of the part and of the entities it checks: the parse is found
// through the parser that raised them.
void OnError(void*, xmlErrorPtr error) {
    if (error == nullptr || error->ctxt == nullptr) return;
    auto* parse = static_cast<XmlPartReader::Parse*>(static_cast<xmlParserCtxtPtr>(error->ctxt)->_private);
    if (parse != nullptr) parse->KeepError(*error);
}

}  // namespace

XmlPartReader::Parse::Parse(const char* start, int size, const std::string& part) {
    // libxml2's own handlers keep the document's DTD (its entities and
    // attribute defaults); the part's content is ours.
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    xmlSAXVersion(&handler, 2);
    handler.startElementNs = OnStartElement;
    handler.endElementNs = OnEndElement;
    handler.characters = OnCharacters;
    handler.ignorableWhitespace = OnCharacters;
    handler.comment = OnComment;
    handler.processingInstruction = OnProcessingInstruction;
    handler.reference = OnReference;
    handler.serror = OnError;
    parser_ = xmlCreatePushParserCtxt(&handler, nullptr, start, size, part.c_str());
    if (parser_ == nullptr) throw std::bad_alloc();
    parser_->_private = this;
    // No network, and CDATA as text; entities are not substituted, nor the
    // DTD loaded, nor XInclude done, as none of these options asks for it.
    xmlCtxtUseOptions(parser_, XML_PARSE_NONET | XML_PARSE_NOCDATA);
}

XmlPartReader::Parse::~Parse() {
    if (parser_->myDoc != nullptr) xmlFreeDoc(parser_->myDoc);
    xmlFreeParserCtxt(parser_);
}

bool XmlPartReader::Parse::Push(const char* bytes, std::size_t size, bool last) {
    const int code = xmlParseChunk(parser_, bytes, static_cast<int>(size), last ? 1 : 0);
    return code == 0 && parser_->wellFormed != 0 && parser_->disableSAX == 0;
}

void XmlPartReader::Parse::KeepError(const xmlError& error) {
    if (error.level < XML_ERR_ERROR || !firstError_.empty()) return;
    std::string message = error.message != nullptr ? error.message : "not well-formed";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    firstError_ = message;
    errorLine_ = error.line;
}

// An error of the limits libxml2's tree mode keeps, which the part's own
// callbacks keep instead: the parse ends there.
void XmlPartReader::Parse::Stop(const std::string& error) {
    if (firstError_.empty()) {
        firstError_ = error;
        errorLine_ = Line();
    }
    xmlStopParser(parser_);
}

// The parser's names live in its dictionary as long as it does; one that
// does not is copied for the block.
const char* XmlPartReader::Parse::NewName(const xmlChar* name) {
    const auto* text = reinterpret_cast<const char*>(name);
    if (xmlDictOwns(parser_->dict, name) != 1) return blockNames_.emplace_back(text).c_str();
    ownNames_[nextOwnName_] = name;
    nextOwnName_ = (nextOwnName_ + 1) % ownNames_.size();
    return text;
}

std::uint32_t XmlPartReader::Parse::Keep(const xmlChar* text, std::size_t size) {
    const auto begin = static_cast<std::uint32_t>(chars_.size());
    chars_.append(reinterpret_cast<const char*>(text), size);
    return begin;
}

// An attribute's value as the tree mode gives it: the parser leaves the
// references it did not substitute (&name; and &#38; for an ampersand) to
// be resolved against the document's entities.
std::uint32_t XmlPartReader::Parse::KeepValue(const xmlChar* value, const xmlChar* end) {
    const auto size = static_cast<std::size_t>(end - value);
    if (std::memchr(value, '&', size) == nullptr) return Keep(value, size);
    xmlNodePtr list = xmlStringLenGetNodeList(parser_->myDoc, value, static_cast<int>(size));
    xmlChar* text = xmlNodeListGetString(parser_->myDoc, list, 1);
    xmlFreeNodeList(list);
    const std::uint32_t begin = Keep(text, text != nullptr ? std::strlen(reinterpret_cast<const char*>(text)) : 0);
    xmlFree(text);
    return begin;
}

void XmlPartReader::Parse::StartElement(const xmlChar* localName, const xmlChar* uri, int namespaceCount,
                                        const xmlChar** namespaces, int attributeCount, int defaultedCount,
                                        const xmlChar** attributes) {
    if (depth_ > xmlParserMaxDepth && (parser_->options & XML_PARSE_HUGE) == 0) {
        Stop("Excessive depth in document: " + std::to_string(xmlParserMaxDepth) + " use XML_PARSE_HUGE option");
        return;
    }
    ++depth_;
    textRun_ = 0;
    Node node;
    node.Kind = NodeKind::Start;
    node.Line = Line();
    node.Offset = Offset();
    node.LocalName = Name(localName);
    node.Namespace = Name(uri);
    node.FirstAttribute = static_cast<std::uint32_t>(attributes_.size());
    for (int i = 0; i < namespaceCount; ++i) {
        const xmlChar* prefix = namespaces[2 * i];
        const xmlChar* target = namespaces[2 * i + 1];
        const std::size_t size = target != nullptr ? std::strlen(reinterpret_cast<const char*>(target)) : 0;
        attributes_.push_back({AttributeKind::NamespaceDeclaration, prefix != nullptr ? Name(prefix) : "xmlns", "",
                               Keep(target, size), static_cast<std::uint32_t>(size)});
    }
    for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + 5 * i;  // local name, prefix, URI, value, end of value
        NodeAttribute kept{i < attributeCount - defaultedCount ? AttributeKind::Given : AttributeKind::Defaulted,
                           Name(attribute[0]), Name(attribute[2]), 0, 0};
        kept.ValueBegin = KeepValue(attribute[3], attribute[4]);
        kept.ValueSize = static_cast<std::uint32_t>(chars_.size()) - kept.ValueBegin;
        attributes_.push_back(kept);
    }
    node.EndAttribute = static_cast<std::uint32_t>(attributes_.size());
    // The parser stands after the attributes, on the "/>" of an empty element.
    const xmlChar* next = parser_->input->cur;
    node.Empty = next[0] == '/' && next[1] == '>';
    emptyPending_ = node.Empty;
    nodes_.push_back(node);
}

void XmlPartReader::Parse::EndElement(const xmlChar* localName, const xmlChar* uri) {
    --depth_;
    textRun_ = 0;
    if (emptyPending_) {
        emptyPending_ = false;
        return;
    }
    Node node;
    node.Kind = NodeKind::End;
    node.Line = Line();
    node.Offset = Offset();
    node.LocalName = Name(localName);
    node.Namespace = Name(uri);
    nodes_.push_back(node);
}

// Text comes in pieces; those of one run join into one node within a block.
void XmlPartReader::Parse::Characters(const xmlChar* text, int size) {
    const auto length = static_cast<std::size_t>(size);
    if (length > XML_MAX_TEXT_LENGTH - textRun_ && (parser_->options & XML_PARSE_HUGE) == 0) {
        Stop("xmlSAX2Characters: huge text node");
        return;
    }
    Node* last = nodes_.empty() ? nullptr : &nodes_.back();
    if (textRun_ > 0 && last != nullptr && last->Kind == NodeKind::Text && last->TextBegin + last->TextSize == chars_.size()) {
        Keep(text, length);
        last->TextSize += static_cast<std::uint32_t>(length);
    } else {
        Node node;
        node.Kind = NodeKind::Text;
        node.Line = Line();
        node.Offset = Offset();
        node.TextBegin = Keep(text, length);
        node.TextSize = static_cast<std::uint32_t>(length);
        nodes_.push_back(node);
    }
    textRun_ += length;
}

XmlPartReader::XmlPartReader(const ZipReader& zip, const std::string& part)
    : zip_(zip), part_(part), entry_(zip, part), node_(&NoNode) {
    // The first four bytes tell the parser the encoding, as a reader of the
    // whole part would see it.
    char start[4];
    std::size_t size = 0;
    for (std::size_t count; size < sizeof start && (count = entry_.Read(start + size, sizeof start - size)) > 0;) size += count;
    const bool whole = size == sizeof start;
    parse_ = std::make_unique<Parse>(whole ? start : nullptr, whole ? static_cast<int>(size) : 0, part);
    if (!whole && !parse_->Push(start, size, false)) ended_ = failed_ = true;
}

XmlPartReader::~XmlPartReader() = default;

bool XmlPartReader::Next() {
    for (;;) {
        if (const Node* node = parse_->Next()) {
            node_ = node;
            return true;
        }
        node_ = &NoNode;
        if (ended_) {
            if (failed_ || !parse_->FirstError().empty()) Damaged();
            return false;
        }
        Feed();
    }
}

void XmlPartReader::Feed() {
    Parse& parse = *parse_;
    const std::size_t size = entry_.Read(parse.Block.data(), parse.Block.size());
    ended_ = size == 0;
    if (!parse.Push(parse.Block.data(), size, ended_)) ended_ = failed_ = true;
}

void XmlPartReader::Damaged() const {
    const std::string& error = parse_->FirstError();
    std::string what = "The part " + part_ + " is damaged: " + (error.empty() ? "it is not well-formed XML" : error);
    if (parse_->ErrorLine() > 0) what += " (line " + std::to_string(parse_->ErrorLine()) + ")";
    throw DataFileError(ReadErrorText(what + ".", zip_.FileName()));
}

std::string_view XmlPartReader::Text() const { return parse_->Chars(node_->TextBegin, node_->TextSize); }

// The attributes a tag gives come before the defaults of the DTD.
std::optional<std::string> XmlPartReader::Attribute(const char* name, const char* ns) const {
    for (const NodeAttribute* at = parse_->AttributesBegin(); at != parse_->AttributesEnd(); ++at) {
        if (at->Kind == AttributeKind::NamespaceDeclaration || std::strcmp(at->LocalName, name) != 0) continue;
        if (ns == nullptr ? *at->Namespace == '\0' : std::strcmp(at->Namespace, ns) == 0)
            return std::string(parse_->Chars(at->ValueBegin, at->ValueSize));
    }
    return std::nullopt;
}

std::optional<std::string> XmlPartReader::AttributeByLocalName(std::string_view localName) const {
    for (const NodeAttribute* at = parse_->AttributesBegin(); at != parse_->AttributesEnd(); ++at)
        if (at->Kind != AttributeKind::Defaulted && Same(at->LocalName, localName))
            return std::string(parse_->Chars(at->ValueBegin, at->ValueSize));
    return std::nullopt;
}

double XmlPartReader::Walked() const {
    const std::uint64_t size = entry_.Size();
    return size == 0 ? 0 : std::min(1.0, static_cast<double>(node_->Offset) / static_cast<double>(size));
}

}  // namespace opt
