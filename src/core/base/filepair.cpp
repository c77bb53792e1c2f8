#include "core/base/filepair.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/base/runerror.h"
#include "core/base/systemerror.h"

namespace {

int errorForErrno(int e) {
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS: return runerror::PermissionDenied;
    case ENOSPC:
    case EDQUOT: return runerror::DiskFull;
    default: return runerror::DeviceIO;
    }
}

[[noreturn]] void fail(const char* name, int e) {
    throw RunError(errorForErrno(e), std::string(name) + ": " + SystemErrorText(e));
}

[[noreturn]] void refuse(const char* name, const char* why) {
    throw RunError(runerror::PermissionDenied, std::string(name) + ": " + why);
}

// ".BALLOON.TXT.k3x9qa": hidden, beside the file (in its folder when the name
// has one), and unlikely to meet the name of another run's temporary;
// creation with O_EXCL settles the rest.
std::string hiddenName(const char* name) {
    // Atomic: the runs of a design study share the process.
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x =
        static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (++counter << 40);
    // splitmix64's finaliser spreads the bits of pid, clock and counter.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    const char* slash = std::strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    std::string out(name, static_cast<std::size_t>(base - name));
    out += '.';
    out += base;
    out += '.';
    for (int i = 0; i < 6; ++i, x /= 36)
        out += "0123456789abcdefghijklmnopqrstuvwxyz"[x % 36];
    return out;
}

// The current directory, opened for its lock and its final sync. A directory
// that cannot be opened or locked (some network file systems refuse flock)
// is written without: the lock only keeps two runs apart. While another run
// holds the lock it is tried again every FolderLockStep, the stop flag seen
// between tries, up to the wait's patience.
class Folder {
public:
    Folder(const FileLayer& files, const FolderLockWait& wait) : files_(files), fd_(files.openFolder()) {
        if (fd_ < 0)
            return;
        const auto giveUp = std::chrono::steady_clock::now() + wait.patience;
        for (;;) {
            if (files_.lockFolder(fd_) == 0)
                return;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return;
            if (wait.stop && wait.stop->load(std::memory_order_relaxed)) {
                files_.close(fd_); // no destructor for a constructor that throws
                throw RunError(runerror::Stop,
                               "the run was interrupted while waiting for the lock on the folder " +
                                   currentFolder() + "; no file was written");
            }
            if (std::chrono::steady_clock::now() >= giveUp) {
                unlocked_ = currentFolder();
                return;
            }
            std::this_thread::sleep_for(FolderLockStep);
        }
    }
    ~Folder() {
        if (fd_ >= 0)
            files_.close(fd_); // releases the lock
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Makes the renames durable. Its failure is not the run's: both new files
    // are already complete under their names.
    void sync() {
        if (fd_ >= 0)
            files_.sync(fd_);
    }

    // The folder's name when its lock was given up on.
    const std::optional<std::string>& unlocked() const { return unlocked_; }

private:
    // For the messages: the directory's full name, or "." when the system
    // cannot give it.
    static std::string currentFolder() {
        std::error_code ec;
        const std::filesystem::path here = std::filesystem::current_path(ec);
        return ec ? std::string(".") : here.string();
    }

    const FileLayer& files_;
    int fd_;
    std::optional<std::string> unlocked_;
};

// What stands at a name before the run replaces it.
struct Previous {
    enum Kind { Absent, Link, Regular } kind = Absent;
    mode_t mode = 0;
};

// False when nothing stands at the name.
bool lookAt(const char* name, struct stat* st, const FileLayer& files) {
    if (files.lstat(name, st) == 0)
        return true;
    if (errno != ENOENT)
        fail(name, errno);
    return false;
}

// What the lstat found, refused unless it can be replaced.
Previous replaceable(const char* name, const struct stat& st, const FileLayer& files) {
    if (S_ISLNK(st.st_mode))
        return {Previous::Link, 0};
    if (S_ISDIR(st.st_mode))
        refuse(name, "Is a directory");
    if (!S_ISREG(st.st_mode))
        refuse(name, "Not a regular file");
    // A rename would replace a read-only file; the user meant to keep it.
    if (files.canWrite(name) != 0)
        fail(name, errno);
    return {Previous::Regular, static_cast<mode_t>(st.st_mode & 07777)};
}

Previous checkName(const char* name, const FileLayer& files) {
    struct stat st;
    return lookAt(name, &st, files) ? replaceable(name, st, files) : Previous{};
}

// Hidden files of this run that are removed unless handed over.
class Leftovers {
public:
    explicit Leftovers(const FileLayer& files) : files_(files) {}
    ~Leftovers() {
        for (const std::string& name : names_)
            files_.unlink(name.c_str());
    }
    Leftovers(const Leftovers&) = delete;
    Leftovers& operator=(const Leftovers&) = delete;

    void add(const std::string& name) { names_.push_back(name); }
    void forget(const std::string& name) {
        for (auto it = names_.begin(); it != names_.end(); ++it)
            if (*it == name) {
                names_.erase(it);
                return;
            }
    }

private:
    const FileLayer& files_;
    std::vector<std::string> names_;
};

class OpenFile {
public:
    OpenFile(const FileLayer& files, int fd) : files_(files), fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0)
            files_.close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int release() { return std::exchange(fd_, -1); }

private:
    const FileLayer& files_;
    int fd_;
};

// The whole content into the descriptor, however many writes it takes.
void writeAll(const OutputFile& file, int fd, const FileLayer& files) {
    const char* p = file.content.data();
    std::size_t left = file.content.size();
    while (left > 0) {
        const ssize_t written = files.write(fd, p, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail(file.name, errno);
        if (written == 0) // no progress and no reason: never loop on it
            fail(file.name, EIO);
        p += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Linux has closed the descriptor even when close reports EINTR.
void closeChecked(const char* name, int fd, const FileLayer& files) {
    if (files.close(fd) != 0 && errno != EINTR)
        fail(name, errno);
}

// Writes the file whole to a new temporary and returns its name.
std::string stage(const OutputFile& file, const Previous& previous, const FileLayer& files,
                  Leftovers& leftovers) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 1; fd < 0; ++attempt) {
        temporary = hiddenName(file.name);
        fd = files.create(temporary.c_str());
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            fail(file.name, errno);
    }
    leftovers.add(temporary);
    OpenFile open(files, fd);
    if (previous.kind == Previous::Regular && files.chmod(fd, previous.mode) != 0)
        fail(file.name, errno);
    writeAll(file, fd, files);
    if (files.sync(fd) != 0)
        fail(file.name, errno);
    closeChecked(file.name, open.release(), files);
    return temporary;
}

} // namespace

FileLayer SystemFiles() {
    FileLayer files;
    files.lstat = [](const char* name, struct stat* st) { return ::lstat(name, st); };
    files.canWrite = [](const char* name) { return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS); };
    files.openFolder = [] { return ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); };
    files.lockFolder = [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); };
    files.create = [](const char* name) {
        return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    };
    // No O_TRUNC: a device or FIFO has nothing to cut, and O_NOFOLLOW keeps
    // a link put there since the name was looked at from being written through.
    files.openExisting = [](const char* name) {
        return ::open(name, O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    };
    files.chmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
    files.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
    files.sync = [](int fd) { return ::fsync(fd); };
    files.close = [](int fd) { return ::close(fd); };
    files.link = [](const char* from, const char* to) { return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0); };
    files.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    files.unlink = [](const char* name) { return ::unlink(name); };
    return files;
}

std::optional<std::string> WriteFilePair(const OutputFile& first, const OutputFile& second,
                                         const FileLayer& files, const FolderLockWait& wait) {
    Folder folder(files, wait); // held to the second rename
    const Previous previousFirst = checkName(first.name, files);
    const Previous previousSecond = checkName(second.name, files);

    Leftovers leftovers(files);
    const std::string firstTemporary = stage(first, previousFirst, files, leftovers);
    const std::string secondTemporary = stage(second, previousSecond, files, leftovers);

    // A hard link keeps the previous first file, to put back if the second
    // rename fails. A file system without hard links goes on without it.
    std::string backup;
    if (previousFirst.kind != Previous::Absent) {
        backup = hiddenName(first.name);
        if (files.link(first.name, backup.c_str()) == 0)
            leftovers.add(backup);
        else
            backup.clear();
    }

    if (files.rename(firstTemporary.c_str(), first.name) != 0)
        fail(first.name, errno);
    leftovers.forget(firstTemporary);
    if (files.rename(secondTemporary.c_str(), second.name) != 0) {
        const int e = errno;
        if (!backup.empty()) {
            if (files.rename(backup.c_str(), first.name) == 0)
                leftovers.forget(backup);
        } else if (previousFirst.kind == Previous::Absent) {
            files.unlink(first.name);
        }
        fail(second.name, e);
    }
    leftovers.forget(secondTemporary);
    folder.sync();
    if (!folder.unlocked())
        return std::nullopt;
    return "the folder " + *folder.unlocked() + " stayed locked by another program; " + first.name + " and " +
           second.name + " were replaced without waiting longer for its lock";
}

int NamedDescriptor(std::string_view name) {
    if (name == "-" || name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    for (std::string_view folder : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")}) {
        if (!name.starts_with(folder))
            continue;
        const std::string_view digits = name.substr(folder.size());
        if (digits.empty() || digits.size() > 9)
            return -1;
        int fd = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return -1;
            fd = fd * 10 + (c - '0');
        }
        return fd;
    }
    return -1;
}

void WriteSingleFile(const OutputFile& file, const FileLayer& files) {
    if (const int fd = NamedDescriptor(file.name); fd >= 0) {
        writeAll(file, fd, files);
        return;
    }
    struct stat st;
    const bool exists = lookAt(file.name, &st, files);
    if (exists && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
        // Renaming over a device would replace the device itself.
        const int fd = files.openExisting(file.name);
        if (fd < 0)
            fail(file.name, errno);
        OpenFile open(files, fd);
        writeAll(file, fd, files);
        closeChecked(file.name, open.release(), files);
        return;
    }
    if (exists && S_ISSOCK(st.st_mode))
        refuse(file.name, "Is a socket");
    if (exists && S_ISBLK(st.st_mode))
        refuse(file.name, "Is a block device");
    const Previous previous = exists ? replaceable(file.name, st, files) : Previous{};
    Leftovers leftovers(files);
    const std::string temporary = stage(file, previous, files, leftovers);
    if (files.rename(temporary.c_str(), file.name) != 0)
        fail(file.name, errno);
    leftovers.forget(temporary);
}
