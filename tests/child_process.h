// Work done in a child process: as a player without root's rights, or under a
// limit that must not touch the test itself.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

// Runs `body` in a forked child and returns what it returned, or 128 plus the
// signal that ended it (-1 when there was no child). The child leaves by
// _exit, so nothing of the test's own clean-up runs in it.
template <class Body>
int InChild(Body&& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whom the tests of rights act as. To root every file is writable, so when
// the tests run as root the player is nobody/nogroup and root is the "someone
// else" whose files he meets; otherwise the player is the user running them,
// and there is nobody else to give a file to.
struct Player {
    uid_t Uid = ::getuid();
    gid_t Gid = ::getgid();
    bool Dropped = false;  // the child drops from root to the player
};

inline Player ThePlayer() {
    Player p;
    if (::geteuid() != 0) return p;
    const passwd* user = ::getpwnam("nobody");
    const group* grp = ::getgrnam("nogroup");
    p.Uid = user ? user->pw_uid : 65534;
    p.Gid = grp ? grp->gr_gid : 65534;
    p.Dropped = true;
    return p;
}

// Runs `body` in a child as the player, with no supplementary groups. A child
// that cannot drop root's rights returns 99.
template <class Body>
int AsPlayer(Body&& body) {
    const Player p = ThePlayer();
    return InChild([&] {
        if (p.Dropped && (::setgroups(0, nullptr) != 0 || ::setgid(p.Gid) != 0 || ::setuid(p.Uid) != 0)) return 99;
        return body();
    });
}

}  // namespace tv::test
