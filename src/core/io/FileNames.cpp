/*
 * Cuts and compares path text without touching the file system.
 */
#include "io/FileNames.h"

#include <cctype>

namespace opt {

std::string DirectoryPart(const std::string& path) {
    const auto at = path.find_last_of("/\\:");
    return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

std::string ExtensionPart(const std::string& path) {
    const std::string name = path.substr(DirectoryPart(path).size());
    // The first point counts, not the last: "/a.b/run.txt.gz" gives "txt.gz".
    const auto dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string UpperCase(std::string text) {
    // toupper is undefined for most negative values, which a plain char may hold, hence the inner
    // cast.
    for (auto& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::string LastThreeUpper(const std::string& path) {
    return UpperCase(path.size() > 3 ? path.substr(path.size() - 3) : path);
}

std::string SystemPath(std::string path) {
    for (auto& ch : path)
        if (ch == '\\') ch = '/';
    return path;
}

bool IsCompressedName(const std::string& path) {
    // A bare ".gz" does not count, so WithoutCompression never shortens a path to nothing.
    return path.size() > 3 && UpperCase(path.substr(path.size() - 3)) == ".GZ";
}

std::string WithoutCompression(const std::string& path) {
    return IsCompressedName(path) ? path.substr(0, path.size() - 3) : path;
}

}  // namespace opt
