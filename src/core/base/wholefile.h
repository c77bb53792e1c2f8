#pragma once

#include <atomic>
#include <cstddef>
#include <limits>
#include <string>
#include <sys/types.h>

// The whole of a file, read once: a design file, a design study's CSV.
struct WholeFile {
    // At most limit + 1 bytes: more than the limit is all a caller needs to
    // know that the file is too large.
    std::string text;
    int error = 0;           // the errno of the failure; 0 when read
    bool notRegular = false; // a kind of name the call does not read (see FileKind); `type` says which
    mode_t type = 0;         // the file type at the name (S_IFMT bits), once it was opened
    bool stopped = false;    // the stop flag ended the wait for a FIFO's writer or data; text is empty
};

enum class FileKind {
    // Opened without blocking, so that a FIFO at the name is refused instead
    // of waited on; a directory is the system's EISDIR.
    RegularOnly,
    // A regular file or a FIFO (a pipe at standard input): a FIFO is opened
    // without blocking and then waited on, for a writer and for its data, in
    // steps of FifoWaitStep with the stop flag tested between them, so that a
    // signal ends the wait (a blocking open or read would be restarted after
    // the handler). A device or a socket is refused unread; a directory is
    // EISDIR.
    RegularOrFifo,
};

inline constexpr std::size_t NoFileLimit = std::numeric_limits<std::size_t>::max();
inline constexpr int FifoWaitStepMilliseconds = 50;

// Reads the file at `path` to its end or to one byte past `limit`,
// retrying a read that a signal interrupted. `stop`, when given, ends the
// wait of a FIFO.
WholeFile ReadWholeFile(const std::string& path, std::size_t limit, FileKind kind,
                        const std::atomic<bool>* stop = nullptr);

// Standard input read as RegularOrFifo reads a name; the descriptor stays
// open and blocking, as the parent left it.
WholeFile ReadStandardInput(std::size_t limit, const std::atomic<bool>* stop = nullptr);

// A file type in words, for a message that refuses it: "a character
// device", "a socket".
std::string FileTypeText(mode_t type);
