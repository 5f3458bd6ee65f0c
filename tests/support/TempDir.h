// A fresh temporary folder for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace opt::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The full name of a file in the folder.
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // Writes bytes to a file in the folder and returns its full name.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // Reads a whole file as bytes.
    static std::string Read(const std::string& fullName);

private:
    std::filesystem::path path_;
};

}  // namespace opt::test
