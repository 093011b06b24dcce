#include "persist/wholefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace tv {

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

bool Fd::Close() { return ::close(std::exchange(fd_, -1)) == 0; }

// ---------------------------------------------------------------- reading

ReadResult ReadFileAtMost(const std::string& path, size_t limit) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return ReadOpenedFile(fd, st, limit);
}

ReadResult ReadOpenedFile(const Fd& fd, const struct stat& st, size_t limit) {
    ReadResult result;
    if (static_cast<uint64_t>(st.st_size) > limit) return {ReadResult::Status::TooLarge, {}};
    // Read to the end, but never more than one byte past the limit:
    // the file may have grown since fstat.
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > limit) return {ReadResult::Status::TooLarge, {}};
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return result;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    result.St = ReadResult::Status::Ok;
    result.Bytes = std::move(bytes);
    return result;
}

// ---------------------------------------------------------------- writing

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

namespace {

namespace fs = std::filesystem;

std::string Failure(std::string_view what, const std::string& path) {
    std::string m(what);
    m += " ";
    m += path;
    m += ": ";
    m += std::strerror(errno);
    return m;
}

// While a file is written, the file size signal is held back in this thread
// and then taken, so that the limit is a failed write like any other even in
// a program that has not ignored the signal (a test, a tool).
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &signal_, &before_);
    }
    ~FileSizeSignalHeld() {
        const int saved = errno;
        const timespec now{};
        while (sigtimedwait(&signal_, nullptr, &now) < 0 && errno == EINTR) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        errno = saved;
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t signal_{};
    sigset_t before_{};
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A temporary of ours is named `.tervania-PID-N.tmp`: short, whatever the
// target's name, and telling which process made it.
constexpr std::string_view TempPrefix = ".tervania-";
constexpr std::string_view TempSuffix = ".tmp";

std::string TempName(long pid, int n) {
    return std::string(TempPrefix) + std::to_string(pid) + "-" + std::to_string(n) + std::string(TempSuffix);
}

// The process that made the temporary `name`, or 0 when the name is not
// exactly one we make.
long TempMaker(std::string_view name) {
    if (!name.starts_with(TempPrefix)) return 0;
    const char* const end = name.data() + name.size();
    long pid = 0;
    int n = 0;
    const auto [dash, e1] = std::from_chars(name.data() + TempPrefix.size(), end, pid);
    if (e1 != std::errc() || dash == end || *dash != '-') return 0;
    if (std::from_chars(dash + 1, end, n).ec != std::errc() || pid <= 0 || n < 0) return 0;
    return TempName(pid, n) == name ? pid : 0;
}

// A save killed between naming its temporary and renaming it leaves the
// temporary behind. Those of ours in `folder` whose process is gone are
// removed; nothing else is touched: not another user's, not a link or a
// folder, not one of a process still running.
void RemoveStaleTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = TempMaker(entry->d_name);
        if (pid == 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The new content on its way to the target's folder: an unnamed file where
// the file system can make one, so that a save killed while it writes leaves
// nothing; else a file under a name of ours. It is named just before the
// rename; a name it still has when it goes out of scope is removed.
struct Temporary {
    Fd File;
    std::string Name;
    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (!Name.empty()) ::unlink(Name.c_str());
    }
};

// Gives the temporary a free name of ours in `folder`: `place` makes the
// file under a name (creating it, or linking the unnamed one in) and fails
// with EEXIST while the name is taken.
template <class Place>
bool NameTemporary(Temporary& temp, const fs::path& folder, Place place) {
    RemoveStaleTemporaries(folder);
    for (int n = 0; n < 100; ++n) {
        std::string name = (folder / TempName(::getpid(), n)).string();
        if (place(name)) {
            temp.Name = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// An unnamed temporary in `folder`, or where the file system has none, a
// named one. Made with `mode`, narrowed by the umask.
bool MakeTemporary(Temporary& temp, const fs::path& folder, mode_t mode) {
    temp.File = Fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (temp.File || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return bool(temp.File);
    return NameTemporary(temp, folder, [&](const std::string& name) {
        temp.File = Fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        return bool(temp.File);
    });
}

// Links the unnamed temporary into `folder`, ready to be renamed.
bool LinkTemporary(Temporary& temp, const fs::path& folder) {
    if (!temp.Name.empty()) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(temp.File.Get());
    return NameTemporary(temp, folder, [&](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

// The new file takes the old one's owner and group where the system lets the
// saver give them (root saving a player's file leaves it his; a player may
// give it a group of his), then its exact permissions, which a change of
// owner may have cut.
void KeepOwnerAndPermissions(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
}

// The folder will not take a new name from the player: he may not write it,
// or its sticky bit keeps the file, which is not his, from being replaced.
bool FolderRefuses(int error) { return error == EACCES || error == EPERM; }

// A file the player may write, in a folder that takes no new file from him,
// is written over where it stands: not atomic, but what writing that file
// means there. What would stop the write halfway is found before the first
// byte is overwritten, so that the old content is kept then: a file size
// limit the file would pass, and too little room on the disk (or in the
// player's quota), which reserving the new content's blocks finds. A
// reservation that fails may have lengthened the file; it is cut back.
bool WriteInPlace(int fd, const struct stat& old, std::span<const uint8_t> bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && bytes.size() > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    if (!bytes.empty()) {
        if (const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size())); error != 0) {
            static_cast<void>(::ftruncate(fd, old.st_size) == 0);
            errno = error;
            return false;
        }
    }
    return WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the file is in place by then, so this is done as well as the system allows.
void SyncFolder(const fs::path& folder) {
    const Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace

WriteResult ReplaceFile(const std::string& target, std::span<const uint8_t> bytes, const OldFile& old) {
    const FileSizeSignalHeld held;
    WriteResult result;
    const auto fail = [&result](std::string_view what, const std::string& where) {
        result.Error = Failure(what, where);
        return result;
    };
    fs::path folder = fs::path(target).parent_path();
    if (folder.empty()) folder = ".";
    const auto inPlace = [&] {
        if (!WriteInPlace(old.Writable.Get(), old.St, bytes)) return fail("cannot write in place", target);
        result.Ok = true;
        return result;
    };

    Temporary temp;
    if (!MakeTemporary(temp, folder, old.Exists ? 0600 : 0666)) {
        if (old.Writable && FolderRefuses(errno)) return inPlace();
        return fail("cannot create a temporary file in", folder.string());
    }
    if (old.Exists) KeepOwnerAndPermissions(temp.File.Get(), old.St);
    if (!WriteAll(temp.File.Get(), bytes)) return fail("cannot write a temporary file in", folder.string());
    if (::fsync(temp.File.Get()) != 0) return fail("cannot flush a temporary file in", folder.string());
    if (!LinkTemporary(temp, folder)) return fail("cannot name a temporary file in", folder.string());
    if (!temp.File.Close()) return fail("cannot close", temp.Name);
    if (::rename(temp.Name.c_str(), target.c_str()) != 0) {
        if (old.Writable && FolderRefuses(errno)) return inPlace();
        return fail("cannot rename to " + target + ":", temp.Name);
    }
    temp.Name.clear();
    SyncFolder(folder);
    result.Ok = true;
    return result;
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    // An existing target must be a regular file: renaming over a device, a
    // folder or a pipe would replace it rather than write to it. A link to a
    // file is followed, so that the link stays and the file behind it is
    // saved. The file is opened for writing first: the save goes ahead
    // exactly when the player may write it himself.
    std::string target = path;
    OldFile old;
    const auto fail = [](std::string_view what, const std::string& where) {
        return WriteResult{false, Failure(what, where)};
    };
    const auto notAFile = [&] {
        errno = EINVAL;
        return fail("not a regular file:", path);
    };
    if (::stat(path.c_str(), &old.St) == 0) {
        if (!S_ISREG(old.St.st_mode)) return notAFile();
        char real[PATH_MAX];
        if (::realpath(path.c_str(), real) == nullptr) return fail("cannot resolve", path);
        target = real;
        old.Writable = Fd(::open(real, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (!old.Writable) return fail("may not write", path);
        // Swapped meanwhile?
        if (::fstat(old.Writable.Get(), &old.St) != 0 || !S_ISREG(old.St.st_mode)) return notAFile();
        old.Exists = true;
    } else if (errno != ENOENT) {
        return fail("cannot look at", path);
    }
    return ReplaceFile(target, bytes, old);
}

}  // namespace tv
