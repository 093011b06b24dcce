#include "persist/ownfile.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace tv {

namespace {

namespace fs = std::filesystem;

// Root may keep another user's file his, as a save does; anyone else owns
// only his own.
bool Ours(const struct stat& st) { return st.st_uid == ::geteuid(); }
bool OursToKeep(const struct stat& st) { return Ours(st) || ::geteuid() == 0; }

WriteResult Refused(std::string_view what, const std::string& path) {
    std::string m(what);
    m += " ";
    m += path;
    m += ": ";
    m += std::strerror(errno);
    return {false, std::move(m)};
}

bool IsFolder(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Creates the folders of `folder` that are missing, each open to the player
// alone. One that is there is passed, whatever mkdir says of it (not every
// system says EEXIST of "/"); a name taken by anything but a folder fails.
bool MakeFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && !IsFolder(made)) return false;
    }
    return true;
}

// An absolute folder from the environment variable `name`, or empty.
std::string AbsoluteFrom(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

std::string Home() {
    if (std::string home = AbsoluteFrom("HOME"); !home.empty()) return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

// $`variable`/tervania, or $HOME/`fallback`/tervania.
std::string GameFolder(const char* variable, std::string_view fallback) {
    std::string base = AbsoluteFrom(variable);
    if (base.empty()) {
        base = Home();
        if (base.empty()) return {};
        base += '/';
        base += fallback;
    }
    return base + "/tervania";
}

}  // namespace

namespace {

// The file at `path` opened for reading as a file of the game's own is, or
// nothing: no final link followed, never waiting, only the player's regular file.
Fd OpenOwn(const std::string& path, struct stat& st) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !Ours(st)) return Fd();
    return fd;
}

}  // namespace

ReadResult ReadOwnFile(const std::string& path, size_t limit) {
    struct stat st {};
    const Fd fd = OpenOwn(path, st);
    if (!fd) return {};
    return ReadOpenedFile(fd, st, limit);
}

ReadResult ReadOwnFileStart(const std::string& path, size_t count) {
    struct stat st {};
    const Fd fd = OpenOwn(path, st);
    if (!fd) return {};
    ReadResult result;
    result.Bytes.resize(count);
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd.Get(), result.Bytes.data() + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    result.Bytes.resize(got);
    result.St = ReadResult::Status::Ok;
    return result;
}

bool MakeOwnFolders(const std::string& folder) { return MakeFolders(folder); }

WriteResult WriteOwnFile(const std::string& path, std::span<const uint8_t> bytes) {
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !MakeFolders(folder)) return Refused("cannot create the folder", folder.string());

    OldFile old;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return Refused("cannot look at", path);
    } else if (S_ISREG(st.st_mode) && OursToKeep(st)) {
        // Opened without following a link, in case one took its place
        // meanwhile; a file swapped for another user's is replaced.
        old.Writable = Fd(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (!old.Writable) return Refused("may not write", path);
        if (::fstat(old.Writable.Get(), &old.St) == 0 && S_ISREG(old.St.st_mode) && OursToKeep(old.St))
            old.Exists = true;
        else
            old.Writable = Fd();
    } else if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        errno = EINVAL;
        return Refused("not a regular file:", path);
    }
    // Anything else, a link or another user's file, is replaced.
    return ReplaceFile(path, bytes, old);
}

std::string DataFolder() { return GameFolder("XDG_DATA_HOME", ".local/share"); }
std::string ConfigFolder() { return GameFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace tv
