// A file that the listing saw and that is something else once it is read: a FIFO or a device
// put in its place while the scan runs. Nothing may wait on it, or take a device's bytes for
// a file's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "folder/ContentComparer.h"
#include "folder/FileBytes.h"
#include "folder/TreeCopy.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

// Opens the FIFO for writing whenever a reader waits on it, so that a reader that should not
// have waited is let go and the test ends.
class FifoReleaser {
public:
    explicit FifoReleaser(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
    ~FifoReleaser() {
        stop_ = true;
        thread_.join();
    }

private:
    void Run() {
        while (!stop_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string path_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

TEST(ReplacedFile, AFifoOrDeviceWhereAFileWasListedIsRefusedUnread) {
    TempDir dir;
    const std::string file = dir.Write("file", "x\n");
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReleaser releaser(fifo);
    struct Case {
        const char* name;
        std::function<bool(const std::string& path, std::string& message)> read;
    };
    const std::vector<Case> cases = {
        {"compared",
         [&](const std::string& path, std::string& message) {
             ContentComparer comparer(KeySwitches{});
             return comparer.Compare(path, 2, file, 2, message) != PairVerdict::Unknown;
         }},
        {"read whole",
         [](const std::string& path, std::string& message) {
             std::string bytes;
             return ReadFileBytes(path, bytes, message);
         }},
        {"copied",
         [&](const std::string& path, std::string& message) {
             return CopyFile(path, dir.Path("copy of " + std::to_string(path.size())), message);
         }},
    };
    for (const Case& c : cases) {
        for (const std::string& path : {fifo, std::string("/dev/null")}) {
            SCOPED_TRACE(std::string(c.name) + " " + path);
            std::string message;
            EXPECT_FALSE(c.read(path, message));
            EXPECT_EQ(message, "Unable to open file " + path + " (not a regular file)");
        }
    }
}

}  // namespace
}  // namespace tolvane::testing
