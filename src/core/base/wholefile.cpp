#include "core/base/wholefile.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool stopSeen(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

// Waits until the FIFO has data or its writer has gone; false once the stop
// flag is set. A FIFO opened without blocking and never written to polls as
// nothing (Linux reports its hang-up only after a writer came), so this also
// waits for the first writer.
bool waitForData(int fd, const std::atomic<bool>* stop) {
    for (;;) {
        if (stopSeen(stop))
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, FifoWaitStepMilliseconds);
        // A failure other than a signal is the read's to report.
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return true;
    }
}

// Reads fd to its end or to one byte past the limit; a FIFO in steps that
// the stop flag can end.
void readAll(int fd, std::size_t limit, bool fifo, const std::atomic<bool>* stop, WholeFile& out) {
    char buffer[65536];
    while (out.text.size() <= limit) {
        if (fifo && !waitForData(fd, stop)) {
            out.stopped = true;
            out.text.clear();
            return;
        }
        // Never past one byte beyond the limit; written so that a limit of
        // the largest size does not wrap.
        const std::size_t room = limit - out.text.size();
        const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && (errno == EINTR || (fifo && errno == EAGAIN)))
            continue;
        if (got < 0) {
            out.error = errno;
            out.text.clear();
            return;
        }
        if (got == 0)
            return;
        out.text.append(buffer, static_cast<std::size_t>(got));
    }
}

// The kind of what fd opened, and whether the call reads it; a regular
// file's text gets its room at once.
bool acceptKind(int fd, std::size_t limit, FileKind kind, WholeFile& out) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        out.error = errno;
        return false;
    }
    out.type = st.st_mode & S_IFMT;
    if (S_ISDIR(st.st_mode)) {
        out.error = EISDIR;
        return false;
    }
    const bool read = S_ISREG(st.st_mode) || (kind == FileKind::RegularOrFifo && S_ISFIFO(st.st_mode));
    if (!read) {
        out.notRegular = true;
        return false;
    }
    // Room for the whole text at once, so that a file near the limit does
    // not take twice its size while the string grows.
    const auto size = static_cast<std::size_t>(st.st_size);
    if (S_ISREG(st.st_mode) && limit < NoFileLimit)
        out.text.reserve(limit < size ? limit + 1 : size);
    return true;
}

} // namespace

WholeFile ReadWholeFile(const std::string& path, std::size_t limit, FileKind kind,
                        const std::atomic<bool>* stop) {
    WholeFile out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        out.error = errno;
        // A socket cannot be opened at all; where a FIFO is read, it is
        // refused as a device is.
        struct stat st;
        if (kind == FileKind::RegularOrFifo && out.error == ENXIO && ::stat(path.c_str(), &st) == 0 &&
            S_ISSOCK(st.st_mode)) {
            out.error = 0;
            out.notRegular = true;
            out.type = S_IFSOCK;
        }
        return out;
    }
    if (acceptKind(fd, limit, kind, out))
        readAll(fd, limit, S_ISFIFO(out.type), stop, out);
    ::close(fd);
    return out;
}

WholeFile ReadStandardInput(std::size_t limit, const std::atomic<bool>* stop) {
    WholeFile out;
    if (acceptKind(STDIN_FILENO, limit, FileKind::RegularOrFifo, out))
        readAll(STDIN_FILENO, limit, S_ISFIFO(out.type), stop, out);
    return out;
}

std::string FileTypeText(mode_t type) {
    switch (type & S_IFMT) {
    case S_IFREG: return "a regular file";
    case S_IFDIR: return "a folder";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFIFO: return "a FIFO";
    case S_IFSOCK: return "a socket";
    case S_IFLNK: return "a symbolic link";
    default: return "a special file";
    }
}
