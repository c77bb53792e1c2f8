#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/base/systemerror.h"
#include "core/base/wholefile.h"
#include "support/testsupport.h"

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
        for (FileKind kind : {FileKind::RegularOnly, FileKind::Any}) {
            const WholeFile file = ReadWholeFile("big.csv", c.limit, kind);
            EXPECT_EQ(file.error, 0);
            EXPECT_FALSE(file.notRegular);
            EXPECT_EQ(file.text, text.substr(0, c.read));
        }
    }
}

// A FIFO is refused unopened where only a regular file will do, and read to
// its writer's end otherwise; a folder and a missing name are the system's.
TEST(WholeFile, KindsOfNameAndTheirFailures) {
    ScratchDirectory scratch;
    ASSERT_EQ(mkdir("folder", 0700), 0);
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    for (FileKind kind : {FileKind::RegularOnly, FileKind::Any}) {
        SCOPED_TRACE(kind == FileKind::Any ? "Any" : "RegularOnly");
        EXPECT_EQ(ReadWholeFile("missing", NoFileLimit, kind).error, ENOENT);
        EXPECT_EQ(ReadWholeFile("folder", NoFileLimit, kind).error, EISDIR);
    }
    const WholeFile refused = ReadWholeFile("pipe", NoFileLimit, FileKind::RegularOnly);
    EXPECT_TRUE(refused.notRegular);
    EXPECT_EQ(refused.text, "");
    std::thread writer([] { std::ofstream("pipe") << "a,b\n1,2\n"; });
    const WholeFile piped = ReadWholeFile("pipe", NoFileLimit, FileKind::Any);
    writer.join();
    EXPECT_EQ(piped.error, 0);
    EXPECT_EQ(piped.text, "a,b\n1,2\n");
}

// The system's words in English, and a number it does not know named.
TEST(SystemError, TextForKnownAndUnknownNumbers) {
    EXPECT_EQ(SystemErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemErrorText(EACCES), "Permission denied");
    EXPECT_EQ(SystemErrorText(4242), "Unknown error 4242");
    EXPECT_EQ(SystemErrorText(-1), "Unknown error -1");
}
