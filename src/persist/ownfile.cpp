#include "persist/ownfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tv {

ReadResult ReadOwnFile(const std::string& path, size_t limit) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return {};
    return ReadFileAtMost(path, limit);
}

WriteResult WriteOwnFile(const std::string& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        ::chmod(folder.c_str(), 0700);
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) ::unlink(path.c_str());
    return WriteFileAtomically(path, bytes);
}

std::string DataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tervania";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/tervania";
}

}  // namespace tv
