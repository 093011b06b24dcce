/*
 * Keeps one process-wide fault, set and cleared by FailingDisk, which each wrapper consults before
 * handing the call to its __real_ counterpart. A full disk is judged from the blocks a regular
 * file already owns; any other descriptor passes through. The destructor sets None, not an earlier
 * fault, so two objects must not overlap.
 */
#include "faults/failing_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tv::test {

namespace {

DiskFault fault = DiskFault::None;

// The bytes the blocks of a regular file hold; -1 for anything else.
off_t Allocated(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<off_t>(st.st_blocks) * 512;
}

}  // namespace

FailingDisk::FailingDisk(DiskFault f) { fault = f; }
FailingDisk::~FailingDisk() { fault = DiskFault::None; }

}  // namespace tv::test

using tv::test::DiskFault;

extern "C" {

ssize_t __real_write(int fd, const void* buf, size_t n);
int __real_fsync(int fd);
int __real_posix_fallocate(int fd, off_t offset, off_t length);

ssize_t __wrap_write(int fd, const void* buf, size_t n) {
    const off_t blocks = tv::test::fault == DiskFault::Full ? tv::test::Allocated(fd) : -1;
    if (blocks >= 0) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at >= blocks) {
            errno = ENOSPC;
            return -1;
        }
        // With 4096 bytes of blocks, 5000 bytes at offset 0 are cut to 4096; the next write fails.
        if (at + static_cast<off_t>(n) > blocks) n = static_cast<size_t>(blocks - at);
    }
    return __real_write(fd, buf, n);
}

int __wrap_fsync(int fd) {
    if (tv::test::fault == DiskFault::FlushFails) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    if (tv::test::fault == DiskFault::Full) {
        const off_t blocks = tv::test::Allocated(fd);
        // posix_fallocate returns its error number and leaves errno alone.
        if (blocks >= 0 && offset + length > blocks) return ENOSPC;
    }
    return __real_posix_fallocate(fd, offset, length);
}

}  // extern "C"
