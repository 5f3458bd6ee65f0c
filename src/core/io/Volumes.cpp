/*
 * Finds the mounted volume a path lies on by comparing text with a mount table, and gives folder
 * paths a uniform ending. VolumeOf makes the path absolute, then keeps the longest mount point
 * that leads it, unescaping each one before the comparison. HomeFolder passes the folder it finds
 * through WithTrailingSlash.
 */
#include "io/Volumes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

#include "io/FileNames.h"

namespace opt {

namespace {

// Mount points escape blanks, tabs, newlines and backslashes as \ooo.
std::string UnescapeMountPoint(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            // "\040" becomes a blank; a backslash without three octal digits after it is kept as
            // it stands.
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

bool IsFolderPrefix(const std::string& mountPoint, const std::string& path) {
    if (mountPoint == "/") return true;
    if (path.compare(0, mountPoint.size(), mountPoint) != 0) return false;
    // The next character must be a slash: "/mnt/a" leads "/mnt/a/x" but not "/mnt/ab".
    return path.size() == mountPoint.size() || path[mountPoint.size()] == '/';
}

}  // namespace

std::string WithTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // An empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string VolumeOf(const std::string& path, const std::string& mountTable) {
    std::error_code error;
    const std::string absolute =
        std::filesystem::absolute(SystemPath(path), error).lexically_normal().string();
    std::ifstream table(mountTable);
    std::string best = "/";
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        if (!(fields >> device >> mountPoint)) continue;
        // Unescaped only after the split, since a decoded blank would cut the mount point short.
        mountPoint = UnescapeMountPoint(mountPoint);
        while (mountPoint.size() > 1 && mountPoint.back() == '/') mountPoint.pop_back();
        if (mountPoint.size() > best.size() && IsFolderPrefix(mountPoint, absolute)) best = mountPoint;
    }
    return best;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return WithTrailingSlash(home);
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return WithTrailingSlash(entry->pw_dir);
    return "/";
}

}  // namespace opt
