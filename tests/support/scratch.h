#pragma once

// The one scratch directory of the tests: a fresh directory under the
// system's temporary one, removed with whatever it holds.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <system_error>

class ScratchDirectory {
public:
    // Enter: the current directory moves into it for the object's lifetime,
    // where a run writes its files. Stay: it stays where it is, for a child
    // process started in the directory or a file named by its full path.
    enum Where { Enter, Stay };

    explicit ScratchDirectory(Where where = Enter) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec)
            std::abort();
        // create_directory makes a directory only where none was, so two
        // test processes that drew the same name cannot share it.
        std::random_device seed;
        std::mt19937_64 draw((std::uint64_t{seed()} << 32) ^ seed());
        for (int attempt = 0; path_.empty(); ++attempt) {
            if (attempt == 100)
                std::abort();
            const fs::path candidate = base / ("gorecraft-test-" + std::to_string(draw()));
            if (fs::create_directory(candidate, ec))
                path_ = candidate;
        }
        if (where == Enter) {
            previous_ = fs::current_path(ec);
            if (ec)
                std::abort();
            fs::current_path(path_, ec);
            if (ec)
                std::abort();
        }
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!previous_.empty())
            std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // The names of what it holds.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.insert(entry.path().filename().string());
        return out;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_; // empty when it was not entered
};
