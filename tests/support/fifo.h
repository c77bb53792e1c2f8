#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// What a FIFO's reader took in while a writer (a command, the writer under
// test) wrote to it, read on a thread of its own. Opened without waiting, so
// a writer that never opens it cannot hang the test.
class FifoReader {
public:
    explicit FifoReader(const std::filesystem::path& name) {
        EXPECT_EQ(mkfifo(name.c_str(), 0666), 0);
        fd_ = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        thread_ = std::thread([this] {
            char buffer[65536];
            for (;;) {
                const ssize_t n = read(fd_, buffer, sizeof buffer);
                if (n > 0)
                    got_.append(buffer, static_cast<std::size_t>(n));
                else if (n == 0 && done_.load())
                    return; // the writer has ended and its writes are all read
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    // Once the writer has ended.
    std::string got() {
        done_.store(true);
        thread_.join();
        close(fd_);
        return got_;
    }

private:
    int fd_ = -1;
    std::atomic<bool> done_{false};
    std::thread thread_;
    std::string got_;
};
