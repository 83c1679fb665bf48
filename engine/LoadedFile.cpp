#include "engine/LoadedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tolvane {

namespace {

constexpr std::size_t kReadBlock = 1 << 20;
constexpr char kCtrlZ = 0x1A;

std::string OpenFailure(const std::string& fileName) {
    return "Unable to open file " + fileName;
}

std::string NulFailure(const std::string& fileName) {
    return "Unable to compare file " + fileName + ": it holds a NUL byte (binary data?)";
}

}  // namespace

// Cuts the text-mode byte stream into lines. A line may span read blocks; its start is carried
// over until its line feed (or the end of the input) arrives, so it is appended whole together
// with its line feed.
class LoadedFile::LineSplitter {
public:
    explicit LineSplitter(LoadedFile& file) : file_(file) {}

    // Feeds one block; returns false at a NUL byte. Sets ended at a Ctrl-Z.
    bool Feed(std::string_view block, bool& ended) {
        // An empty view may carry a null pointer, which memchr must not be given.
        if (block.empty()) return true;
        const void* ctrlZ = std::memchr(block.data(), kCtrlZ, block.size());
        if (ctrlZ) {
            block = block.substr(
                0, static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - block.data()));
            ended = true;
        }
        if (std::memchr(block.data(), '\0', block.size())) return false;
        while (!block.empty()) {
            const void* lf = std::memchr(block.data(), '\n', block.size());
            if (!lf) {
                carry_.append(block);
                break;
            }
            const std::size_t len =
                static_cast<std::size_t>(static_cast<const char*>(lf) - block.data());
            if (carry_.empty()) {
                EmitLine(block.substr(0, len));
            } else {
                carry_.append(block.substr(0, len));
                EmitLine(carry_);
                carry_.clear();
            }
            block.remove_prefix(len + 1);
        }
        return true;
    }

    // A final line without a line feed is a line all the same; a CR there is data.
    void Finish() {
        if (!carry_.empty()) Append(carry_);
        carry_.clear();
    }

private:
    void EmitLine(std::string_view text) {
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        Append(text);
    }

    void Append(std::string_view text) {
        file_.lines.emplace_back(file_.store->AppendPieces(text, "\n"), text.size());
        ++file_.lineCount;
    }

    LoadedFile& file_;
    std::string carry_;
};

bool LoadedFile::Load(const std::string& fileName, std::string& message) {
    Reset();
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        message = OpenFailure(fileName);
        return false;
    }
    store = std::make_unique<TextStore>();
    lines.reserve(static_cast<std::size_t>(info.st_size) / 20);
    LineSplitter splitter(*this);
    std::unique_ptr<char[]> buffer(new char[kReadBlock]);
    bool ended = false;
    while (!ended) {
        const ssize_t got = ::read(fd, buffer.get(), kReadBlock);
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) break;
        if (got < 0 ||
            !splitter.Feed(std::string_view(buffer.get(), static_cast<std::size_t>(got)), ended)) {
            ::close(fd);
            Reset();
            message = got < 0 ? OpenFailure(fileName) : NulFailure(fileName);
            return false;
        }
    }
    ::close(fd);
    splitter.Finish();
    Finish();
    return true;
}

bool LoadedFile::LoadBytes(std::string_view bytes, const std::string& fileName,
                           std::string& message) {
    Reset();
    store = std::make_unique<TextStore>();
    LineSplitter splitter(*this);
    bool ended = false;
    if (!splitter.Feed(bytes, ended)) {
        Reset();
        message = NulFailure(fileName);
        return false;
    }
    splitter.Finish();
    Finish();
    return true;
}

void LoadedFile::Reset() {
    store.reset();
    lines.clear();
    lineCount = 0;
    currentIndex = 0;
}

void LoadedFile::Finish() {
    store->Rewind();
    currentIndex = 0;
}

}  // namespace tolvane
