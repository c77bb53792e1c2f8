#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/base/systemerror.h"
#include "core/base/wholefile.h"
#include "support/testsupport.h"

using namespace std::chrono_literals;

// A read stops one byte past its limit, whatever the read sizes: across the
// reader's 64 KiB buffer, at it and with no limit at all.
TEST(WholeFile, ReadsToTheEndOrOneBytePastTheLimit) {
    ScratchDirectory scratch;
    std::string text;
    for (int i = 0; text.size() < 200000; ++i)
        text += std::to_string(i) + ',';
    std::ofstream("big.csv") << text;
    const struct {
        const char* name;
        std::size_t limit, read;
    } cases[] = {
        {"NoLimit", NoFileLimit, text.size()},
        {"LimitAtTheSize", text.size(), text.size()},
        {"LimitOneShort", text.size() - 1, text.size()},
        {"LimitInsideTheFirstBuffer", 10, 11},
        {"LimitAtTheBuffer", 65536, 65537},
        {"LimitZero", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (FileKind kind : {FileKind::RegularOnly, FileKind::RegularOrFifo}) {
            const WholeFile file = ReadWholeFile("big.csv", c.limit, kind);
            EXPECT_EQ(file.error, 0);
            EXPECT_FALSE(file.notRegular);
            EXPECT_EQ(file.text, text.substr(0, c.read));
        }
    }
}

// A FIFO is refused where only a regular file will do, and read to its
// writer's end otherwise, however late the writer comes; a device is
// refused unread by both, a socket by the second; a folder and a missing name are the
// system's.
TEST(WholeFile, KindsOfNameAndTheirFailures) {
    ScratchDirectory scratch;
    ASSERT_EQ(mkdir("folder", 0700), 0);
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (FileKind kind : {FileKind::RegularOnly, FileKind::RegularOrFifo}) {
        SCOPED_TRACE(kind == FileKind::RegularOrFifo ? "RegularOrFifo" : "RegularOnly");
        EXPECT_EQ(ReadWholeFile("missing", NoFileLimit, kind).error, ENOENT);
        EXPECT_EQ(ReadWholeFile("folder", NoFileLimit, kind).error, EISDIR);
        const struct {
            const char* name;
            mode_t type;
            const char* text;
        } refused[] = {
            {"/dev/zero", S_IFCHR, "a character device"},
            {"socket", S_IFSOCK, "a socket"},
        };
        for (const auto& r : refused) {
            SCOPED_TRACE(r.name);
            // A socket cannot be opened: a design file at one keeps the
            // system's answer.
            if (r.type == S_IFSOCK && kind == FileKind::RegularOnly) {
                EXPECT_EQ(ReadWholeFile(r.name, NoFileLimit, kind).error, ENXIO);
                continue;
            }
            const WholeFile file = ReadWholeFile(r.name, NoFileLimit, kind);
            EXPECT_TRUE(file.notRegular);
            EXPECT_EQ(file.error, 0);
            EXPECT_EQ(file.type, r.type);
            EXPECT_EQ(FileTypeText(file.type), r.text);
            EXPECT_EQ(file.text, "");
        }
    }
    ::close(socket);
    const WholeFile refused = ReadWholeFile("pipe", NoFileLimit, FileKind::RegularOnly);
    EXPECT_TRUE(refused.notRegular);
    EXPECT_EQ(refused.text, "");
    for (auto delay : {0ms, 300ms}) {
        SCOPED_TRACE(delay.count());
        std::thread writer([delay] {
            std::this_thread::sleep_for(delay);
            std::ofstream("pipe") << "a,b\n1,2\n";
        });
        const WholeFile piped = ReadWholeFile("pipe", NoFileLimit, FileKind::RegularOrFifo);
        writer.join();
        EXPECT_EQ(piped.error, 0);
        EXPECT_FALSE(piped.stopped);
        EXPECT_EQ(piped.text, "a,b\n1,2\n");
    }
}

// The stop flag ends the wait for a FIFO's writer, and for the rest of its
// data once a writer has come, within a few of the wait's steps.
TEST(WholeFile, StopEndsTheWaitOfAFifo) {
    ScratchDirectory scratch;
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    for (bool writerCame : {false, true}) {
        SCOPED_TRACE(writerCame ? "writer holding it open" : "no writer");
        std::atomic<bool> stop{false};
        int writer = -1;
        std::thread stopper([&] {
            if (writerCame) {
                // Open once the reader is there, write a part, keep it open.
                while ((writer = ::open("pipe", O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
                    std::this_thread::sleep_for(5ms);
                EXPECT_EQ(::write(writer, "a,b\n", 4), 4);
            }
            std::this_thread::sleep_for(200ms);
            stop = true;
        });
        const auto start = std::chrono::steady_clock::now();
        const WholeFile file = ReadWholeFile("pipe", NoFileLimit, FileKind::RegularOrFifo, &stop);
        const auto waited = std::chrono::steady_clock::now() - start;
        stopper.join();
        if (writer >= 0)
            ::close(writer);
        EXPECT_TRUE(file.stopped);
        EXPECT_EQ(file.error, 0);
        EXPECT_EQ(file.text, "");
        EXPECT_LT(waited, 2s);
    }
}

// Standard input is read as a name would be: a pipe to its end, a device
// refused.
TEST(WholeFile, StandardInputAsAPipeOrADevice) {
    const int saved = ::dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
    ::close(ends[0]);
    std::thread writer([&] {
        EXPECT_EQ(::write(ends[1], "x\n", 2), 2);
        ::close(ends[1]);
    });
    const WholeFile piped = ReadStandardInput(NoFileLimit);
    writer.join();
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::dup2(null, STDIN_FILENO), STDIN_FILENO);
    ::close(null);
    const WholeFile device = ReadStandardInput(NoFileLimit);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    EXPECT_EQ(piped.error, 0);
    EXPECT_EQ(piped.text, "x\n");
    EXPECT_TRUE(device.notRegular);
    EXPECT_EQ(FileTypeText(device.type), "a character device");
}

// The system's words in English, and a number it does not know named.
TEST(SystemError, TextForKnownAndUnknownNumbers) {
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(4242), "Unknown error 4242");
    EXPECT_EQ(SystemErrorText(-1), "Unknown error -1");
}
