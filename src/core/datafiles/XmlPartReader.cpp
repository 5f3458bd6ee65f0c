#include "datafiles/XmlPartReader.h"

#include <libxml/xmlreader.h>

#include <exception>
#include <new>

#include "datafiles/DataFileError.h"

namespace opt {

namespace {

// What the reader's callbacks share with it: the entry to read, the first
// failure of the entry itself (carried across libxml2's C frames), and the
// first XML error.
struct ReadState {
    ZipEntry* Entry = nullptr;
    std::exception_ptr Failure;
    std::string* FirstError = nullptr;
    int* ErrorLine = nullptr;
};

int ReadPart(void* context, char* buffer, int length) {
    auto* state = static_cast<ReadState*>(context);
    try {
        return static_cast<int>(state->Entry->Read(buffer, static_cast<std::size_t>(length)));
    } catch (...) {
        if (!state->Failure) state->Failure = std::current_exception();
        return -1;
    }
}

void KeepError(void* context, xmlErrorPtr error) {
    auto* state = static_cast<ReadState*>(context);
    if (error == nullptr || error->level < XML_ERR_ERROR || !state->FirstError->empty()) return;
    std::string message = error->message != nullptr ? error->message : "not well-formed";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    *state->FirstError = message;
    *state->ErrorLine = error->line;
}

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

XmlPartReader::XmlPartReader(const ZipReader& zip, const std::string& part) : zip_(zip), part_(part), entry_(zip, part) {
    auto* state = new ReadState{&entry_, nullptr, &firstError_, &errorLine_};
    reader_ = xmlReaderForIO(ReadPart, nullptr, state, part.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    if (reader_ == nullptr) {
        delete state;
        throw std::bad_alloc();
    }
    xmlTextReaderSetStructuredErrorHandler(reader_, KeepError, state);
    state_ = state;
}

XmlPartReader::~XmlPartReader() {
    xmlFreeTextReader(reader_);
    delete static_cast<ReadState*>(state_);
}

bool XmlPartReader::Next() {
    const int result = xmlTextReaderRead(reader_);
    if (result == 1) return true;
    auto* state = static_cast<ReadState*>(state_);
    if (state->Failure) std::rethrow_exception(state->Failure);
    if (result == 0 && firstError_.empty()) return false;
    Damaged();
}

void XmlPartReader::Damaged() const {
    std::string what = "The part " + part_ + " is damaged: " + (firstError_.empty() ? "it is not well-formed XML" : firstError_);
    if (errorLine_ > 0) what += " (line " + std::to_string(errorLine_) + ")";
    throw DataFileError(ReadErrorText(what + ".", zip_.FileName()));
}

bool XmlPartReader::Is(int type, std::string_view localName, const char* ns) const {
    if (xmlTextReaderNodeType(reader_) != type) return false;
    if (View(xmlTextReaderConstLocalName(reader_)) != localName) return false;
    return ns == nullptr || View(xmlTextReaderConstNamespaceUri(reader_)) == ns;
}

bool XmlPartReader::AtStart(std::string_view localName, const char* ns) const {
    return Is(XML_READER_TYPE_ELEMENT, localName, ns);
}

bool XmlPartReader::AtEnd(std::string_view localName, const char* ns) const {
    return Is(XML_READER_TYPE_END_ELEMENT, localName, ns) || (AtStart(localName, ns) && IsEmptyElement());
}

bool XmlPartReader::IsEmptyElement() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }

bool XmlPartReader::AtText() const {
    const int type = xmlTextReaderNodeType(reader_);
    return type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA || type == XML_READER_TYPE_WHITESPACE ||
           type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

std::string XmlPartReader::Text() const { return std::string(View(xmlTextReaderConstValue(reader_))); }

std::optional<std::string> XmlPartReader::Attribute(const char* name, const char* ns) const {
    xmlChar* value = ns == nullptr ? xmlTextReaderGetAttribute(reader_, BAD_CAST name)
                                   : xmlTextReaderGetAttributeNs(reader_, BAD_CAST name, BAD_CAST ns);
    if (value == nullptr) return std::nullopt;
    std::string text(View(value));
    xmlFree(value);
    return text;
}

std::optional<std::string> XmlPartReader::AttributeByLocalName(std::string_view localName) {
    std::optional<std::string> found;
    for (int more = xmlTextReaderMoveToFirstAttribute(reader_); more == 1; more = xmlTextReaderMoveToNextAttribute(reader_)) {
        if (View(xmlTextReaderConstLocalName(reader_)) == localName) {
            found = std::string(View(xmlTextReaderConstValue(reader_)));
            break;
        }
    }
    xmlTextReaderMoveToElement(reader_);
    return found;
}

int XmlPartReader::Line() const { return xmlTextReaderGetParserLineNumber(reader_); }

}  // namespace opt
