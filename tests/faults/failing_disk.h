// The system's calls that write a file, made to fail as a full disk or a
// failing disk would: this test program is linked with --wrap for write,
// fsync and posix_fallocate, so that the game's own calls come here first.
// With no fault set, each goes straight to the system.
#pragma once

namespace tv::test {

enum class DiskFault : int {
    None,
    // No free block: writing past the blocks a file already has, or
    // reserving more, fails with ENOSPC (a write stops at the last block).
    Full,
    // Flushing a file to the disk fails with EIO.
    FlushFails,
};

// Sets the fault for as long as it lives, in this process and in the
// children it forks meanwhile.
class FailingDisk {
public:
    explicit FailingDisk(DiskFault fault);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

}  // namespace tv::test
