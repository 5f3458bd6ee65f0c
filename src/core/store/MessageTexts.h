// Fixed texts used to build messages: line breaks inside a message box's
// text, and the double quote.
#pragma once

#include <string>

namespace opt {

inline const std::string CR = "\r";
inline const std::string CR2 = "\r\r";
inline const std::string CRLF = "\r\n";
inline const std::string Quote = "\"";

}  // namespace opt
