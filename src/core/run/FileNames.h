// Small path operations shared by the file checks, the writers and the dialogs.
// Both '/' and '\' separate folders.
#pragma once

#include <string>

namespace opt {

// Leading text up to and including the last folder separator or colon; empty when there is none.
std::string DirectoryPart(const std::string& path);
// Text after the first point of the file name; empty when the name has no point.
std::string ExtensionPart(const std::string& path);

}  // namespace opt
