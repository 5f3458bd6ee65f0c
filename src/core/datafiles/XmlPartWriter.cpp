/*
 * Builds one XML document in memory through a libxml2 text writer that fills an xmlBuffer. The
 * constructor opens the document, chained calls to Start, Attribute, Text and End add to it, and
 * Finish closes it and returns the bytes, after which the object is only good for destruction.
 * Attribute and Text pass their strings through XmlSafeText first, while element and attribute
 * names go to libxml2 unchanged.
 */
#include "datafiles/XmlPartWriter.h"

#include <libxml/xmlwriter.h>

#include <new>

namespace opt {

namespace {

// The length of the valid UTF-8 sequence at `at`, 0 when there is none.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned int code = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms, so the
    // check after the loop need not test length 2.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
    else return 0;
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates, code points beyond Unicode and the two non-characters XML forbids.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || (code >= 0xD800 && code <= 0xDFFF) ||
        code > 0x10FFFF || code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

}  // namespace

std::string XmlSafeText(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto ch = static_cast<unsigned char>(text[at]);
        const std::size_t length = Utf8Length(text, at);
        if (length == 0) {
            // A Latin-1 byte as its two-byte UTF-8 form.
            clean += static_cast<char>(0xC0 | (ch >> 6));
            clean += static_cast<char>(0x80 | (ch & 0x3F));
            // A lone 0xE9 has become 0xC3 0xA9. Only one byte is consumed, so the bytes after a
            // broken lead are judged afresh.
            ++at;
            continue;
        }
        // NUL is dropped too, so the c_str() calls below cannot cut a text short.
        if (ch >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') clean.append(text, at, length);
        at += length;
    }
    return clean;
}

XmlPartWriter::XmlPartWriter() {
    buffer_ = xmlBufferCreate();
    if (buffer_ == nullptr) throw std::bad_alloc();
    writer_ = xmlNewTextWriterMemory(buffer_, 0);
    // A constructor that throws runs no destructor, so the buffer is released here.
    if (writer_ == nullptr) {
        xmlBufferFree(buffer_);
        throw std::bad_alloc();
    }
    Check(xmlTextWriterStartDocument(writer_, nullptr, "UTF-8", "yes"));
}

XmlPartWriter::~XmlPartWriter() {
    // The writer goes first because freeing it still writes into the buffer.
    if (writer_ != nullptr) xmlFreeTextWriter(writer_);
    xmlBufferFree(buffer_);
}

void XmlPartWriter::Check(int result) {
    if (result < 0) throw std::bad_alloc();
}

XmlPartWriter& XmlPartWriter::Start(const char* name) {
    Check(xmlTextWriterStartElement(writer_, BAD_CAST name));
    return *this;
}

// Must come after Start and before the element gets content: libxml2 refuses an attribute later,
// which Check turns into std::bad_alloc.
XmlPartWriter& XmlPartWriter::Attribute(const char* name, const std::string& value) {
    Check(xmlTextWriterWriteAttribute(writer_, BAD_CAST name, BAD_CAST XmlSafeText(value).c_str()));
    return *this;
}

XmlPartWriter& XmlPartWriter::Text(const std::string& text) {
    Check(xmlTextWriterWriteString(writer_, BAD_CAST XmlSafeText(text).c_str()));
    return *this;
}

XmlPartWriter& XmlPartWriter::End() {
    Check(xmlTextWriterEndElement(writer_));
    return *this;
}

std::string XmlPartWriter::Finish() {
    Check(xmlTextWriterEndDocument(writer_));
    // Freeing the writer flushes what it still holds into the buffer.
    xmlFreeTextWriter(writer_);
    // Keeps the destructor from freeing the writer twice.
    writer_ = nullptr;
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                       static_cast<std::size_t>(xmlBufferLength(buffer_)));
}

}  // namespace opt
