// Small path operations shared by the file checks, the writers and the dialogs.
// Both '/' and '\' separate folders.
#pragma once

#include <string>

namespace opt {

// Leading text up to and including the last folder separator or colon; empty when there is none.
std::string DirectoryPart(const std::string& path);
// Text after the first point of the file name; empty when the name has no point.
std::string ExtensionPart(const std::string& path);
// The last three characters in upper case (the ending GO and the writers compare).
std::string LastThreeUpper(const std::string& path);
// True when the name ends in .gz (any case): a file read through gzip.
bool IsCompressedName(const std::string& path);
// The name without a final .gz: the name the file's kind is told by.
std::string WithoutCompression(const std::string& path);
// The text in upper case (ASCII letters only).
std::string UpperCase(std::string text);
// The path as the file system takes it: every '\' becomes '/'.
std::string SystemPath(std::string path);

}  // namespace opt
