#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "core/base/filepair.h"
#include "core/base/runerror.h"
#include "support/fifo.h"
#include "support/fulldisk.h"
#include "support/testsupport.h"

namespace {

using namespace std::chrono_literals;
using Names = std::set<std::string>;

const std::string OldBalloon = "previous BALLOON.TXT\r\n";
const std::string OldBallstep = "previous BALLSTEP.TXT\r\n";
// Three writes each under the layer's writes of at most 1000 bytes.
const std::string NewBalloon = std::string(2500, 'b');
const std::string NewBallstep = std::string(2200, 's');
constexpr int WriteCap = 1000;

void writeFile(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// Everything in the current directory, hidden temporaries included.
Names names() {
    Names out;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        out.insert(entry.path().filename().string());
    return out;
}

mode_t modeOf(const char* name) {
    struct stat st;
    return ::lstat(name, &st) == 0 ? st.st_mode & 07777 : 0;
}

class FilePairTest : public ::testing::Test {
protected:
    void writePrevious() {
        writeFile("BALLOON.TXT", OldBalloon);
        writeFile("BALLSTEP.TXT", OldBallstep);
    }
    static void write(const FileLayer& files) {
        WriteFilePair({"BALLOON.TXT", NewBalloon}, {"BALLSTEP.TXT", NewBallstep}, files);
    }
    // The run error of a write that must fail.
    static RunError failure(const FileLayer& files) {
        try {
            write(files);
        } catch (const RunError& e) {
            return e;
        }
        ADD_FAILURE() << "the write reported success";
        return RunError(0, "");
    }
    // Exactly these two files, byte for byte, and nothing else.
    static void expectPair(const std::string& balloon, const std::string& ballstep) {
        EXPECT_EQ(names(), (Names{"BALLOON.TXT", "BALLSTEP.TXT"}));
        EXPECT_EQ(readFile("BALLOON.TXT"), balloon);
        EXPECT_EQ(readFile("BALLSTEP.TXT"), ballstep);
    }

    ScratchDirectory scratch_;
};

// The calls of the file layer, to fail one of them.
enum class Call { Lstat, CanWrite, OpenFolder, LockFolder, Create, Chmod, Write, Sync, Close, Link, Rename };

// The `occurrence`-th call of `call` fails with `errnoValue`.
struct Fault {
    Call call;
    int occurrence;
    int errnoValue;
    int seen = 0;
    bool hit(Call c) { return c == call && ++seen == occurrence; }
};

template <class R, class... A> void failAt(std::function<R(A...)>& member, Call call, Fault& fault) {
    member = [real = member, call, &fault](A... a) -> R {
        if (!fault.hit(call))
            return real(a...);
        if (call == Call::Close)
            real(a...); // Linux closes the descriptor whatever close reports
        errno = fault.errnoValue;
        return R(-1);
    };
}

FileLayer faulty(Fault& fault) {
    FileLayer files = SystemFiles();
    auto write = files.write;
    files.write = [write](int fd, const void* data, std::size_t size) {
        return write(fd, data, std::min<std::size_t>(size, WriteCap));
    };
    failAt(files.lstat, Call::Lstat, fault);
    failAt(files.canWrite, Call::CanWrite, fault);
    failAt(files.openFolder, Call::OpenFolder, fault);
    failAt(files.lockFolder, Call::LockFolder, fault);
    failAt(files.create, Call::Create, fault);
    failAt(files.chmod, Call::Chmod, fault);
    failAt(files.write, Call::Write, fault);
    failAt(files.sync, Call::Sync, fault);
    failAt(files.close, Call::Close, fault);
    failAt(files.link, Call::Link, fault);
    failAt(files.rename, Call::Rename, fault);
    return files;
}

} // namespace

// Every call of a write over a previous pair, failed in turn. Occurrences 1 to
// `failing` of a call end the run with `error` and the previous pair; the next
// one, where there is one, belongs to the directory (its close or sync after
// the renames) and is the run's no more. Failed cleanup (unlink) has nowhere
// to go and is not in the table.
TEST_F(FilePairTest, EveryFailurePointLeavesThePreviousPairOrTheNew) {
    struct Case {
        const char* name;
        Call call;
        int errnoValue;
        int failing;         // the calls that belong to the files
        int ofBalloon;       // of those, the first ones are BALLOON.TXT's
        int error;           // their run error
        const char* because; // the description's reason
    };
    const Case cases[] = {
        {"lstat", Call::Lstat, EIO, 2, 1, 57, "Input/output error"},
        {"read_only_file", Call::CanWrite, EACCES, 2, 1, 70, "Permission denied"},
        {"folder_not_opened", Call::OpenFolder, EACCES, 0, 0, 0, ""},
        {"lock_refused", Call::LockFolder, ENOLCK, 0, 0, 0, ""},
        {"create", Call::Create, EACCES, 2, 1, 70, "Permission denied"},
        {"chmod", Call::Chmod, EPERM, 2, 1, 70, "Operation not permitted"},
        {"write", Call::Write, ENOSPC, 6, 3, 61, "No space left on device"},
        {"fsync", Call::Sync, EIO, 2, 1, 57, "Input/output error"},
        {"close", Call::Close, EIO, 2, 1, 57, "Input/output error"},
        {"no_hard_links", Call::Link, EPERM, 0, 0, 0, ""},
        {"rename", Call::Rename, EXDEV, 2, 1, 57, "Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        for (int occurrence = 1; occurrence <= c.failing + 1; ++occurrence) {
            SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(occurrence));
            writePrevious();
            Fault fault{c.call, occurrence, c.errnoValue};
            const FileLayer files = faulty(fault);
            if (occurrence <= c.failing) {
                const RunError e = failure(files);
                EXPECT_EQ(e.number(), c.error);
                const char* file = occurrence <= c.ofBalloon ? "BALLOON.TXT" : "BALLSTEP.TXT";
                EXPECT_EQ(std::string(e.description()), std::string(file) + ": " + c.because);
                expectPair(OldBalloon, OldBallstep);
            } else {
                write(files);
                expectPair(NewBalloon, NewBallstep);
            }
        }
    }
}

TEST_F(FilePairTest, FailureWithoutAPreviousPairLeavesNoFile) {
    struct Case {
        const char* name;
        Call call;
        int occurrence;
    };
    const Case cases[] = {{"second_write", Call::Write, 4}, {"second_rename", Call::Rename, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fault fault{c.call, c.occurrence, EIO};
        failure(faulty(fault));
        EXPECT_EQ(names(), Names{});
    }
    // Only BALLOON.TXT before: the second rename fails and it is put back.
    writeFile("BALLOON.TXT", OldBalloon);
    Fault fault{Call::Rename, 2, EIO};
    failure(faulty(fault));
    EXPECT_EQ(names(), Names{"BALLOON.TXT"});
    EXPECT_EQ(readFile("BALLOON.TXT"), OldBalloon);
}

TEST_F(FilePairTest, SystemAnswersMapToTheirNumbers) {
    struct Case {
        const char* name;
        int errnoValue;
        int error;
    };
    // Refused access, a full disk, and anything else.
    const Case cases[] = {
        {"permission_denied", EACCES, 70}, {"not_permitted", EPERM, 70},   {"read_only_fs", EROFS, 70},
        {"disk_full", ENOSPC, 61},         {"quota", EDQUOT, 61},          {"io_error", EIO, 57},
        {"file_busy", ETXTBSY, 57},        {"folder_removed", ENOENT, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fault fault{Call::Create, 1, c.errnoValue};
        EXPECT_EQ(failure(faulty(fault)).number(), c.error);
        EXPECT_EQ(names(), Names{});
    }
}

// A real full disk, the tests' own (fulldisk.h): the temporary is created as
// usual and then points at a file there.
TEST_F(FilePairTest, RealFullDiskLeavesThePreviousPair) {
    if (fulldisk::Folder() < 0)
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    writePrevious();
    FileLayer files = SystemFiles();
    auto create = files.create;
    files.create = [create](const char* name) {
        const int fd = create(name);
        const int full = fulldisk::NewFile();
        if (fd < 0 || full < 0 || ::dup2(full, fd) < 0)
            std::abort();
        ::close(full);
        return fd;
    };
    const RunError e = failure(files);
    EXPECT_EQ(e.number(), 61);
    EXPECT_STREQ(e.description(), "BALLOON.TXT: No space left on device");
    expectPair(OldBalloon, OldBallstep);
}

TEST_F(FilePairTest, NameInTheWayIsRefusedBeforeAnythingChanges) {
    struct Case {
        const char* name;
        const char* inTheWay;
        bool folder;
        const char* description;
    };
    const Case cases[] = {
        {"folder_at_ballstep", "BALLSTEP.TXT", true, "BALLSTEP.TXT: Is a directory"},
        // A FIFO would block an open for writing until a reader came.
        {"fifo_at_balloon", "BALLOON.TXT", false, "BALLOON.TXT: Not a regular file"},
        {"fifo_at_ballstep", "BALLSTEP.TXT", false, "BALLSTEP.TXT: Not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool balloonInTheWay = std::strcmp(c.inTheWay, "BALLOON.TXT") == 0;
        const char* other = balloonInTheWay ? "BALLSTEP.TXT" : "BALLOON.TXT";
        writeFile(other, "previous");
        ASSERT_EQ(c.folder ? ::mkdir(c.inTheWay, 0777) : ::mkfifo(c.inTheWay, 0666), 0);
        const RunError e = failure(SystemFiles());
        EXPECT_EQ(e.number(), 70);
        EXPECT_STREQ(e.description(), c.description);
        EXPECT_EQ(names(), (Names{"BALLOON.TXT", "BALLSTEP.TXT"}));
        EXPECT_EQ(readFile(other), "previous");
        std::filesystem::remove(c.inTheWay);
        std::filesystem::remove(other);
    }
}

TEST_F(FilePairTest, SymbolicLinksAreReplacedAndTheirTargetsLeftAlone) {
    writeFile("target.txt", OldBalloon);
    ASSERT_EQ(::symlink("target.txt", "BALLOON.TXT"), 0);
    ASSERT_EQ(::mkfifo("fifo", 0666), 0); // a link to a FIFO is replaced, never opened
    ASSERT_EQ(::symlink("fifo", "BALLSTEP.TXT"), 0);
    write(SystemFiles());
    EXPECT_EQ(names(), (Names{"BALLOON.TXT", "BALLSTEP.TXT", "fifo", "target.txt"}));
    EXPECT_EQ(readFile("target.txt"), OldBalloon);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("BALLOON.TXT")));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("BALLSTEP.TXT")));
    EXPECT_EQ(readFile("BALLOON.TXT"), NewBalloon);
    EXPECT_EQ(readFile("BALLSTEP.TXT"), NewBallstep);
}

TEST_F(FilePairTest, NewFilesTakeTheModeOfThoseTheyReplace) {
    writeFile("BALLOON.TXT", OldBalloon);
    ASSERT_EQ(::chmod("BALLOON.TXT", 0604), 0);
    const mode_t before = ::umask(027);
    write(SystemFiles());
    ::umask(before);
    EXPECT_EQ(modeOf("BALLOON.TXT"), 0604u);
    EXPECT_EQ(modeOf("BALLSTEP.TXT"), 0640u); // a new name: 0666 less the umask
}

// A second run started between the first run's renames must wait for them:
// without the lock it would finish in the gap and the first run's second
// rename would splice its BALLSTEP.TXT onto the second run's BALLOON.TXT.
TEST_F(FilePairTest, ASecondRunWaitsForTheFirstRunsRenames) {
    writePrevious();
    std::thread second;
    bool secondFailed = false;
    FileLayer files = SystemFiles();
    auto rename = files.rename;
    int renames = 0;
    files.rename = [&](const char* from, const char* to) {
        const int result = rename(from, to);
        if (++renames == 1) {
            second = std::thread([&secondFailed] {
                try {
                    WriteFilePair({"BALLOON.TXT", "second\r\n"}, {"BALLSTEP.TXT", "second\r\n"},
                                  SystemFiles());
                } catch (const RunError&) {
                    secondFailed = true;
                }
            });
            std::this_thread::sleep_for(200ms);
        }
        return result;
    };
    write(files);
    second.join();
    EXPECT_FALSE(secondFailed);
    expectPair("second\r\n", "second\r\n");
}

// ---------------------------------------------------------------------------
// One file by itself

namespace {

const std::string NewSingle = std::string(2500, 'n');

std::string readAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

} // namespace

// By what stands at the name: replaced through a rename, written into, or
// refused with the file and the reason.
TEST_F(FilePairTest, ASingleFileGoesWhereItsNameSays) {
    // Written into, never renamed over: the device stays the device.
    {
        struct stat before, after;
        ASSERT_EQ(::stat("/dev/null", &before), 0);
        WriteSingleFile({"/dev/null", NewSingle}, SystemFiles());
        ASSERT_EQ(::stat("/dev/null", &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    {
        SCOPED_TRACE("fifo");
        FifoReader reader("fifo");
        WriteSingleFile({"fifo", NewSingle}, SystemFiles());
        EXPECT_EQ(reader.got(), NewSingle);
        EXPECT_TRUE(std::filesystem::is_fifo("fifo"));
    }
    // A descriptor named by number, and left open.
    for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
        SCOPED_TRACE(folder);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const std::string name = folder + std::to_string(pipe[1]);
        WriteSingleFile({name.c_str(), "through the pipe"}, SystemFiles());
        EXPECT_EQ(::close(pipe[1]), 0);
        EXPECT_EQ(readAll(pipe[0]), "through the pipe");
        ::close(pipe[0]);
    }
    // A link is replaced, its target left alone.
    writeFile("target", "target");
    ASSERT_EQ(::symlink("target", "link"), 0);
    WriteSingleFile({"link", NewSingle}, SystemFiles());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("link")));
    EXPECT_EQ(readFile("link"), NewSingle);
    EXPECT_EQ(readFile("target"), "target");

    // Refused, with the file and why.
    ASSERT_EQ(::mkdir("folder", 0777), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket");
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (const auto& [name, why] :
         {std::pair{"folder", "folder: Is a directory"}, std::pair{"socket", "socket: Is a socket"}}) {
        SCOPED_TRACE(name);
        const Names before = names();
        try {
            WriteSingleFile({name, NewSingle}, SystemFiles());
            ADD_FAILURE() << "written";
        } catch (const RunError& e) {
            EXPECT_STREQ(e.description(), why);
        }
        EXPECT_EQ(names(), before);
    }
    ::close(listening);
}

TEST(NamedDescriptor, KnowsTheStandardNamesAndNumbersOnly) {
    const std::pair<const char*, int> cases[] = {
        {"-", 1},
        {"/dev/stdout", 1},
        {"/dev/stderr", 2},
        {"/dev/fd/1", 1},
        {"/dev/fd/17", 17},
        {"/proc/self/fd/3", 3},
        {"/dev/fd/", -1},
        {"/dev/fd/1x", -1},
        {"/dev/fd/3/a", -1},
        {"/dev/fd/1234567890", -1},
        {"./-", -1},
        {"/dev/null", -1},
        {"--", -1},
        {"/proc/1/fd/1", -1},
    };
    for (const auto& [name, fd] : cases)
        EXPECT_EQ(NamedDescriptor(name), fd) << name;
}

// A full disk under each way a single file is written, by the file layer's
// write (the disk fills after its first 1000 bytes) and on the tests' own
// full disk: a run error naming the file, and nothing else changed.
TEST_F(FilePairTest, ASingleFileOnAFullDiskIsAnErrorNamingIt) {
    // Each call a disk of its own with 1000 bytes left.
    auto filling = [] {
        FileLayer files = SystemFiles();
        files.write = [write = files.write, written = std::make_shared<std::size_t>(0)](
                          int fd, const void* data, std::size_t size) -> ssize_t {
            if (*written >= WriteCap) {
                errno = ENOSPC;
                return -1;
            }
            const ssize_t n = write(fd, data, std::min<std::size_t>(size, WriteCap - *written));
            *written += n > 0 ? static_cast<std::size_t>(n) : 0;
            return n;
        };
        return files;
    };
    auto expectFull = [](const char* name, const FileLayer& files) {
        try {
            WriteSingleFile({name, NewSingle}, files);
            ADD_FAILURE() << name << " written";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), 61);
            EXPECT_EQ(std::string(e.description()), std::string(name) + ": No space left on device");
        }
    };
    {
        SCOPED_TRACE("replaced file");
        writeFile("previous", "previous");
        expectFull("previous", filling());
        EXPECT_EQ(readFile("previous"), "previous");
        EXPECT_EQ(names(), Names{"previous"});
    }
    {
        SCOPED_TRACE("fifo");
        FifoReader reader("fifo");
        expectFull("fifo", filling());
        EXPECT_EQ(reader.got(), NewSingle.substr(0, WriteCap)); // what a device took, it keeps
    }
    {
        SCOPED_TRACE("descriptor");
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_NONBLOCK), 0);
        const std::string name = "/dev/fd/" + std::to_string(pipe[1]);
        expectFull(name.c_str(), filling());
        ::close(pipe[1]);
        ::close(pipe[0]);
    }
    if (fulldisk::Folder() < 0)
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    SCOPED_TRACE("the tests' own full disk");
    const std::string folder = "/proc/self/fd/" + std::to_string(fulldisk::Folder());
    expectFull((folder + "/drawing.svg").c_str(), SystemFiles());
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (Names{"filler"}));
}

// Another holder of the folder's lock (another run, or a script's `flock .`
// that the run inherits): the writer tries the lock every step, takes it once
// it is released, ends the wait on a stop with nothing renamed, and after its
// patience writes without it, with a warning naming the folder. A stop seen
// with the lock free is no longer the writer's: the pair is written.
TEST_F(FilePairTest, AHeldFolderLockIsWaitedOnWithinBounds) {
    enum Ending { Written, WrittenWithWarning, Stopped };
    const struct {
        const char* name;
        bool held;
        std::optional<std::chrono::milliseconds> releaseAfter, stopAfter;
        Ending ending;
    } cases[] = {
        {"free_lock_stop_already_set", false, std::nullopt, 0ms, Written},
        {"released_while_waiting", true, 150ms, std::nullopt, Written},
        {"held_past_the_patience", true, std::nullopt, std::nullopt, WrittenWithWarning},
        {"stopped_while_waiting", true, std::nullopt, 150ms, Stopped},
    };
    const std::chrono::milliseconds patience = 600ms;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writePrevious();
        const int holder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(holder, 0);
        ASSERT_TRUE(!c.held || ::flock(holder, LOCK_EX | LOCK_NB) == 0);
        std::atomic<bool> stop{c.stopAfter == 0ms};
        std::thread other([&] {
            const auto start = std::chrono::steady_clock::now();
            if (c.releaseAfter) {
                std::this_thread::sleep_until(start + *c.releaseAfter);
                ::flock(holder, LOCK_UN);
            }
            if (c.stopAfter) {
                std::this_thread::sleep_until(start + *c.stopAfter);
                stop = true;
            }
        });
        const auto start = std::chrono::steady_clock::now();
        std::optional<std::string> warning;
        std::optional<RunError> error;
        try {
            warning = WriteFilePair({"BALLOON.TXT", NewBalloon}, {"BALLSTEP.TXT", NewBallstep}, SystemFiles(),
                                    {&stop, patience});
        } catch (const RunError& e) {
            error = e;
        }
        const auto took = std::chrono::steady_clock::now() - start;
        other.join();
        ::close(holder);
        const std::string folder = std::filesystem::current_path().string();
        switch (c.ending) {
        case Written:
            if (error)
                ADD_FAILURE() << error->description();
            EXPECT_EQ(warning, std::nullopt);
            expectPair(NewBalloon, NewBallstep);
            EXPECT_LT(took, patience);
            break;
        case WrittenWithWarning:
            if (error)
                ADD_FAILURE() << error->description();
            EXPECT_EQ(warning, "the folder " + folder +
                                   " stayed locked by another program; BALLOON.TXT and BALLSTEP.TXT were "
                                   "replaced without waiting longer for its lock");
            expectPair(NewBalloon, NewBallstep);
            EXPECT_GE(took, patience);
            EXPECT_LT(took, patience + 1s);
            break;
        case Stopped:
            ASSERT_TRUE(error);
            EXPECT_EQ(error->number(), runerror::Stop);
            EXPECT_EQ(std::string(error->description()),
                      "the run was interrupted while waiting for the lock on the folder " + folder +
                          "; no file was written");
            expectPair(OldBalloon, OldBallstep);
            EXPECT_LT(took, patience);
            break;
        }
    }
}
