#pragma once

// A full disk of the tests' own: a folder on a tiny private tmpfs, filled,
// so that any write into a file there fails with ENOSPC. A child process
// mounts it in a mount namespace of its own (as root, or in a user namespace
// of its own otherwise) and hands back a descriptor of the folder; the mount
// is never seen outside, and nothing of the machine's (no device, no mode)
// is touched. A child program finds the folder as /proc/self/fd/N when it
// inherits the descriptor.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fulldisk {

namespace detail {

inline bool writeText(const char* name, const std::string& text) {
    const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// One byte with room for one descriptor beside it: what the child sends
// and the parent receives.
struct DescriptorMessage {
    char data = 0;
    iovec io{&data, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    DescriptorMessage() {
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
    DescriptorMessage(const DescriptorMessage&) = delete;
    DescriptorMessage& operator=(const DescriptorMessage&) = delete;
};

// Runs in the forked child: only system calls, the strings made before the fork.
[[noreturn]] inline void mountAndSend(int socket, const char* point, const std::string& uidMap,
                                      const std::string& gidMap) {
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            ::_exit(1);
        if (!writeText("/proc/self/setgroups", "deny") || !writeText("/proc/self/uid_map", uidMap) ||
            !writeText("/proc/self/gid_map", gidMap))
            ::_exit(1);
    }
    // Private first, so that the mount cannot spread back to the machine's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("gorecraft-full", point, "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k,mode=0777") != 0)
        ::_exit(1);
    const int folder = ::open(point, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int filler = ::openat(folder, "filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (folder < 0 || filler < 0)
        ::_exit(1);
    static char block[4096];
    while (::write(filler, block, sizeof block) > 0) {
    }
    if (errno != ENOSPC)
        ::_exit(1);
    ::close(filler);
    DescriptorMessage m;
    cmsghdr* header = CMSG_FIRSTHDR(&m.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &folder, sizeof(int));
    ::_exit(::sendmsg(socket, &m.message, 0) == 1 ? 0 : 1);
}

inline int make() {
    char point[] = "/tmp/gorecraft-full-XXXXXX";
    if (!::mkdtemp(point))
        return -1;
    const std::string uidMap = "0 " + std::to_string(::geteuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(::getegid()) + " 1";
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        ::rmdir(point);
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0)
        mountAndSend(sockets[1], point, uidMap, gidMap);
    ::close(sockets[1]);
    int folder = -1;
    if (pid > 0) {
        DescriptorMessage m;
        if (::recvmsg(sockets[0], &m.message, MSG_CMSG_CLOEXEC) == 1)
            if (cmsghdr* header = CMSG_FIRSTHDR(&m.message); header && header->cmsg_type == SCM_RIGHTS)
                std::memcpy(&folder, CMSG_DATA(header), sizeof(int));
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(sockets[0]);
    ::rmdir(point); // the mount lived in the child's namespace only
    return folder;
}

} // namespace detail

// The full folder's descriptor (close-on-exec), made once; -1 where the
// system lets no test mount a tmpfs.
inline int Folder() {
    static const int folder = detail::make();
    return folder;
}

// A file in the full folder, open for writing and already unlinked, so
// that the folder holds its filler only; -1 without one.
inline int NewFile() {
    if (Folder() < 0)
        return -1;
    const int fd = ::openat(Folder(), "file", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ::unlinkat(Folder(), "file", 0);
    return fd;
}

} // namespace fulldisk
