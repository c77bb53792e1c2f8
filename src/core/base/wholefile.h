#pragma once

#include <cstddef>
#include <limits>
#include <string>

// The whole of a file, read once: a design file, a design study's CSV.
struct WholeFile {
    // At most limit + 1 bytes: more than the limit is all a caller needs to
    // know that the file is too large.
    std::string text;
    int error = 0;           // the errno of the failure; 0 when read
    bool notRegular = false; // RegularOnly: a FIFO, a device or a socket at the name
};

enum class FileKind {
    // Opened without blocking, so that a FIFO at the name is refused instead
    // of waited on; a directory is the system's EISDIR.
    RegularOnly,
    // Whatever the name opens: a pipe from another command reads to its end.
    Any,
};

inline constexpr std::size_t NoFileLimit = std::numeric_limits<std::size_t>::max();

// Reads the file at `path` to its end or to one byte past `limit`,
// retrying a read that a signal interrupted.
WholeFile ReadWholeFile(const std::string& path, std::size_t limit, FileKind kind);
