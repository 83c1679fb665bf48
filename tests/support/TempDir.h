// A fresh folder per test, removed afterwards, with helpers to write and read files in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolvane::testing {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in the string itself, so the pattern has to be a
        // writable string and holds the real folder name afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        // A test may have taken away rights on the folder, so the owner's are added back before
        // removal. The error_code overloads keep the destructor from throwing.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would both remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Root() const { return path_; }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = Path(name);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is returned. The parent folder must already exist.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Each line followed by a line feed.
    std::string WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\n";
        return Write(name, bytes);
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

}  // namespace tolvane::testing
