#include "core/base/wholefile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WholeFile ReadWholeFile(const std::string& path, std::size_t limit, FileKind kind) {
    WholeFile out;
    const bool regularOnly = kind == FileKind::RegularOnly;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) {
        out.error = errno;
        return out;
    }
    if (regularOnly) {
        struct stat st;
        if (::fstat(fd, &st) != 0)
            out.error = errno;
        else if (S_ISDIR(st.st_mode))
            out.error = EISDIR;
        else if (!S_ISREG(st.st_mode))
            out.notRegular = true;
        if (out.error != 0 || out.notRegular) {
            ::close(fd);
            return out;
        }
    }
    char buffer[65536];
    while (out.text.size() <= limit) {
        // Never past one byte beyond the limit; written so that a limit of
        // the largest size does not wrap.
        const std::size_t room = limit - out.text.size();
        const std::size_t want = room < sizeof buffer ? room + 1 : sizeof buffer;
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            out.error = errno;
            out.text.clear();
            break;
        }
        if (got == 0)
            break;
        out.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return out;
}
