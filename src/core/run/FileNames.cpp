/*
 * Splits paths by their text alone, without looking at the disk.
 */
#include "run/FileNames.h"

namespace opt {

std::string DirectoryPart(const std::string& path) {
    const auto at = path.find_last_of("/\\:");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string ExtensionPart(const std::string& path) {
    const std::string name = path.substr(DirectoryPart(path).size());
    // The first point counts: "DATA.TXT.GZ" gives "TXT.GZ". Points in folder names are already cut
    // off.
    const auto dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace opt
