// One XML part of a workbook written into memory with libxml2's writer, which
// escapes what XML needs escaped. Texts are made fit for XML on the way: a
// byte that is not part of valid UTF-8 is taken as a Latin-1 character (the
// older data files are single-byte text), and control characters that XML
// cannot hold are left out.
#pragma once

#include <string>

struct _xmlTextWriter;
struct _xmlBuffer;

namespace opt {

// The text as valid UTF-8 without the control characters XML forbids
// (everything below a blank except tab, line feed and carriage return).
std::string XmlSafeText(const std::string& text);

class XmlPartWriter {
public:
    // Starts the part with its XML declaration (UTF-8, standalone).
    XmlPartWriter();
    ~XmlPartWriter();
    XmlPartWriter(const XmlPartWriter&) = delete;
    XmlPartWriter& operator=(const XmlPartWriter&) = delete;

    XmlPartWriter& Start(const char* name);
    XmlPartWriter& Attribute(const char* name, const std::string& value);
    XmlPartWriter& Text(const std::string& text);
    // Ends the innermost open element (as <a/> when it holds nothing).
    XmlPartWriter& End();
    // Ends every open element and hands the part's bytes over.
    std::string Finish();

private:
    // libxml2 reports failures (only running out of memory here) by a negative result.
    void Check(int result);

    _xmlBuffer* buffer_ = nullptr;
    _xmlTextWriter* writer_ = nullptr;
};

}  // namespace opt
