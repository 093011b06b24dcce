// Whole files read into memory and written so that a failure never costs the
// player a file: the building blocks of the saved game's file (savefile.h)
// and of the files the game keeps on its own (ownfile.h).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tv {

// A file descriptor, closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd();
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, for a caller who must know whether it worked.
    bool Close();

private:
    int fd_;
};

// A whole file read into memory, refusing anything that cannot be the file
// asked for before reading it whole (devices, pipes, folders, files larger
// than the limit).
struct ReadResult {
    enum class Status : int8_t { Ok, CannotOpen, TooLarge };
    Status St = Status::CannotOpen;
    std::vector<uint8_t> Bytes;
};
// The file at `path`, of at most `limit` bytes. Opened without blocking, so
// that a pipe without a writer cannot hang the game; it is refused as not a
// regular file right after.
ReadResult ReadFileAtMost(const std::string& path, size_t limit);
// The same from a file already opened (with O_NONBLOCK); `st` is what fstat
// said of it, checked to be a regular file by the caller.
ReadResult ReadOpenedFile(const Fd& fd, const struct stat& st, size_t limit);

// `Error` is a diagnostic for the developer, not for the player.
struct WriteResult {
    bool Ok = false;
    std::string Error;
};

// Writes `bytes` to `path` exactly when the player may open that file for
// writing himself (root keeps root's rights), so that the file is either the
// new content, fully on disk, or left exactly as it was: a temporary file in
// the target's folder is written, flushed and renamed over it. The temporary
// is unnamed until just before the rename where the file system allows, and
// its name is short and ours; ours that a killed save left are removed. A
// link is written through to its file; an existing file keeps its
// permissions and, where the system lets the saver give it, its owner and
// group. A file the player may write in a folder that takes no new file from
// him is written over in place, which cannot be atomic; the space it needs is
// reserved first, so that a full disk leaves the old content whole. A write
// past the file size limit fails the save, never the program.
WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

// The file a write replaces, as the writer found it.
struct OldFile {
    bool Exists = false;  // a regular file stands at the target
    struct stat St {};    // its owner, group and permissions, kept by the new file
    // Open for writing when it may be written over in place: then a folder
    // that takes no new file from the player has it written in place.
    Fd Writable;
};
// The common end of every write: the new content in a temporary in the
// target's folder, flushed, then renamed over `target` (which replaces a
// link at `target` rather than writing through it).
WriteResult ReplaceFile(const std::string& target, std::span<const uint8_t> bytes, const OldFile& old);

// A write past the file size limit (ulimit -f) fails with EFBIG, and the
// system also sends the writing thread SIGXFSZ, whose default action ends the
// program and loses the game. The program ignores the signal from its start,
// so that every write of it, the toolkit's own included, fails and is told
// instead.
void IgnoreFileSizeSignal();

}  // namespace tv
