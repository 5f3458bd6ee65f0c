// Mounted volumes stand for the drives of the output recovery: the volume of
// a path is the mount point that is its longest leading folder.
#pragma once

#include <string>

namespace opt {

// The mount point holding `path` (made absolute against the working folder),
// as listed in `mountTable` (the format of /proc/self/mounts). Without a
// trailing slash, except the root "/". "/" when the table cannot be read.
std::string VolumeOf(const std::string& path, const std::string& mountTable);

// A folder with exactly one trailing slash ("/" stays "/").
std::string WithTrailingSlash(std::string folder);

// The user's home folder, with a trailing slash.
std::string HomeFolder();

}  // namespace opt
