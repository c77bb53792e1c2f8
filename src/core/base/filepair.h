#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

// The system calls behind the output files, one member each, so that a test
// can make any one of them fail. Each answers as the call it stands for: -1
// (or, for write, a count) with errno set. SystemFiles() holds the real ones.
struct FileLayer {
    std::function<int(const char* name, struct stat* st)> lstat; // does not follow a link
    std::function<int(const char* name)> canWrite;               // 0: the effective user may write it
    std::function<int()> openFolder;                             // the current directory, read-only
    std::function<int(int folder)> lockFolder;                   // exclusive advisory lock, never waits
    std::function<int(const char* name)> create;                 // a new file only, mode 0666 less the umask
    std::function<int(const char* name)> openExisting; // a device or FIFO, for writing, never created
    std::function<int(int fd, mode_t mode)> chmod;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> link; // a hard link to the name itself
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* name)> unlink;
};

FileLayer SystemFiles();

struct OutputFile {
    const char* name;
    std::string_view content;
};

// How long the pair's writer waits for the directory's lock while another
// run holds it, trying every FolderLockStep: a stop ends the wait, and so
// does the patience, after which the files are written without the lock. A
// lock held for ever (a script that runs the command under `flock .`, whose
// child inherits the lock) then costs the patience and no more.
inline constexpr std::chrono::milliseconds FolderLockStep{50};
inline constexpr std::chrono::milliseconds FolderLockPatience{10000};

struct FolderLockWait {
    const std::atomic<bool>* stop = nullptr; // set while waiting: run error Stop, nothing renamed
    std::chrono::milliseconds patience = FolderLockPatience;
};

// Replaces both files of the current directory, or neither. Each is written
// whole to a hidden temporary beside it and synced; the two renames follow
// each other only once both are complete, under a lock on the directory, so
// two runs in one directory leave the pair of one of them, unless one held
// the lock past the other's patience. The result is then a warning naming
// the directory, for the user; otherwise nothing.
//
// A name that exists but cannot be written, or that is neither a regular file
// nor a symbolic link, is refused before anything changes. A symbolic link is
// replaced by the new file and its target left alone. A replaced file's mode
// carries over to the new one.
//
// Failures are run errors naming the file and the system's reason: refused
// access 70, a full disk 61, anything else 57. Whatever fails, the temporaries
// are removed and the previous pair stays as it was.
std::optional<std::string> WriteFilePair(const OutputFile& first, const OutputFile& second,
                                         const FileLayer& files, const FolderLockWait& wait = {});

// The descriptor a name stands for, or -1 for a name in a folder: "-" and
// "/dev/stdout" standard output, "/dev/stderr" standard error, "/dev/fd/N"
// and "/proc/self/fd/N" descriptor N.
int NamedDescriptor(std::string_view name);

// Every single file the programs write (drawings, tables, reports, design
// files, a study's results) goes through here, at a name that may lie in
// another folder. By what stands at the name:
// - nothing, a regular file or a symbolic link: written whole to a hidden
//   temporary beside it, synced and renamed over it, with the pair's
//   refusals and run errors; a link itself is replaced, its target left
//   alone. A failure leaves what stood at the name as it was.
// - a name NamedDescriptor knows: written into that descriptor, left open.
// - a character device or a FIFO: opened and written straight into, never
//   renamed over nor its mode changed (a FIFO's open waits for a reader).
// - a folder, a socket or a block device: refused, nothing written.
// Every write and close is checked: a short write is a run error naming the
// file and the reason ("No space left on device"). No folder lock: two saves
// of one file leave one of them.
void WriteSingleFile(const OutputFile& file, const FileLayer& files);
