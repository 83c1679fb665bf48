// The README's window recipes run as written, through git, on a real X server driven with keys:
// the merge tool (resolved and saved: git marks the file resolved; saved with markers or closed
// without saving: it stays conflicted) and the diff tool, also with CR LF files.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "support/GitRepo.h"

namespace tolvane::testing {
namespace {

bool Have(const char* program) {
    return RunProgram("sh", {"-c", std::string("command -v ") + program + " >/dev/null"})
               .exitCode == 0;
}

// An X server of the test's own, on a display number it chooses.
class XServer {
public:
    XServer() {
        // On a machine where many servers start at once, one now and then names its display
        // and still refuses clients; another is started then.
        for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) {
            if (attempt > 0) Stop();
            Start();
            if (!display_.empty() && Xdo({"getdisplaygeometry"}).exitCode != 0) display_.clear();
        }
    }
    ~XServer() { Stop(); }
    // Ends the server, and with it every window on it.
    void Stop() {
        if (server_.pid < 0) return;
        ::kill(server_.pid, SIGTERM);
        WaitProgram(server_);
        server_.pid = -1;
    }
    const std::string& Display() const { return display_; }
    // What the server said on standard error, for a failure's message.
    std::string Said() const {
        return server_.capture ? ReadFile(server_.capture->Path("err")) : "";
    }

    // Waits until a visible window's name matches pattern (a regular expression); its id, or
    // "" when none came.
    std::string WaitForWindow(const std::string& pattern) {
        for (int wait = 0; wait < 300; ++wait) {
            const ProgramResult found = Xdo({"search", "--onlyvisible", "--name", pattern});
            if (found.exitCode == 0 && !found.out.empty())
                return found.out.substr(0, found.out.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }
    // Waits until no visible window's name matches pattern; false when one stays.
    bool WaitUntilGone(const std::string& pattern) {
        for (int wait = 0; wait < 300; ++wait) {
            const ProgramResult found = Xdo({"search", "--onlyvisible", "--name", pattern});
            if (found.exitCode != 0 || found.out.empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Gives window the keyboard, then types each key, one after another.
    void Keys(const std::string& window, const std::vector<std::string>& keys) {
        Xdo({"windowfocus", "--sync", window});
        for (const std::string& key : keys) {
            Xdo({"key", "--clearmodifiers", key});
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    ProgramResult Xdo(const std::vector<std::string>& args) {
        return RunProgram("xdotool", args, {"DISPLAY=" + display_});
    }

private:
    void Start() {
        server_ = StartProgram(
            "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        for (int wait = 0; wait < 100 && display_.empty(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // The server writes its display's number once it is ready.
            const std::string written = ReadFile(server_.capture->Path("out"));
            if (!written.empty() && written.back() == '\n')
                display_ = std::string(":").append(written, 0, written.size() - 1);
        }
    }

    StartedProgram server_;
    std::string display_;
};

class GitWindowRecipes : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!HaveGit() || !Have("Xvfb") || !Have("xdotool"))
            GTEST_SKIP() << "git, Xvfb or xdotool missing";
        ASSERT_FALSE(x.Display().empty()) << "no X server";
        git.ApplyReadmeRecipes();
        git.Git({"config", "mergetool.keepBackup", "false"});
        git.Commit("base", {{"conflict.txt", Ends("x\ny\nz\n")}});
        git.Git({"checkout", "-q", "-b", "theirs"});
        git.Commit("theirs", {{"conflict.txt", Ends("x\nTHEIRS\nz\n")}});
        git.Git({"checkout", "-q", "main"});
        git.Commit("mine", {{"conflict.txt", Ends("x\nMINE\nz\n")}});
    }
    std::string Ends(const std::string& text) const {
        std::string out;
        for (const char c : text)
            out += c == '\n' && GetParam() ? std::string("\r\n") : std::string(1, c);
        return out;
    }
    // Runs git with the window on the X server: once the window shows, the keys are typed into
    // it (the first closes the splash window).
    ProgramResult GitWithWindow(const std::vector<std::string>& args,
                                const std::vector<std::vector<std::string>>& keySteps) {
        StartedProgram run = StartProgram("git", args, Env(), git.repo.Root().string());
        for (const std::vector<std::string>& keys : keySteps) {
            const std::string window = x.WaitForWindow(keys.front());
            if (window.empty()) {
                ADD_FAILURE() << "no window named " << keys.front() << "; the X server said:\n"
                              << x.Said();
                x.Stop();  // so that the window program, and git, end
                break;
            }
            x.Keys(window, std::vector<std::string>(keys.begin() + 1, keys.end()));
            // A question answered must be gone before the main window takes keys again: while
            // it is up, they would be lost on a busy machine.
            if (keys.front() == kQuestion) {
                EXPECT_TRUE(x.WaitUntilGone(kQuestion));
            }
        }
        return WaitProgram(run);
    }
    std::vector<std::string> Env() {
        // On a real display Qt talks to the session bus, and libdbus keeps a buffer to the end:
        // a sanitized build would count that as our leak and exit with its own status.
        const std::string suppressions = git.home.Write("lsan.supp", "leak:libdbus-1.so\n");
        // git's own environment for the test, with the display of the test's X server.
        return {"GIT_CONFIG_NOSYSTEM=1",
                "LSAN_OPTIONS=suppressions=" + suppressions,
                "HOME=" + git.home.Root().string(),
                "TOLVANE_INI=" + git.home.Path("TOLVANE.INI"),
                "PATH=" +
                    std::string(TOLVANE_BINARY).substr(0, std::string(TOLVANE_BINARY).rfind('/')) +
                    ":" + std::getenv("PATH"),
                "QT_QPA_PLATFORM",
                "WAYLAND_DISPLAY",
                "DISPLAY=" + x.Display()};
    }

    static constexpr const char* kMainWindow = " - Tolvane$";
    static constexpr const char* kQuestion = "^Tolvane$";
    XServer x;
    GitRepo git;
};

TEST_P(GitWindowRecipes, MergeToolResolvedAndSavedIsMarkedResolved) {
    ASSERT_NE(git.Git({"merge", "theirs"}).exitCode, 0);
    const ProgramResult tool = GitWithWindow(
        {"mergetool", "--no-prompt"}, {{kMainWindow, "shift", "F8", "alt+1", "ctrl+s", "ctrl+q"}});
    EXPECT_EQ(tool.exitCode, 0) << tool.out << tool.err;
    EXPECT_EQ(git.Read("conflict.txt"), Ends("x\nMINE\nz\n"));
    EXPECT_EQ(git.Git({"ls-files", "--unmerged"}).out, "") << "marked resolved";
}

TEST_P(GitWindowRecipes, MergeToolSavedWithMarkersStaysConflicted) {
    ASSERT_NE(git.Git({"merge", "theirs"}).exitCode, 0);
    const ProgramResult tool = GitWithWindow(
        {"mergetool", "--no-prompt"},
        {{kMainWindow, "shift", "ctrl+s"}, {kQuestion, "Return"}, {kMainWindow, "ctrl+q"}});
    EXPECT_NE(tool.exitCode, 0);
    const std::string file = git.Read("conflict.txt");
    EXPECT_NE(file.find(Ends("MINE\n=======\nTHEIRS\n>>>>>>> ")), std::string::npos) << file;
    EXPECT_NE(git.Git({"status", "--porcelain"}).out.find("UU conflict.txt"), std::string::npos);
}

TEST_P(GitWindowRecipes, MergeToolClosedWithoutSavingStaysConflicted) {
    ASSERT_NE(git.Git({"merge", "theirs"}).exitCode, 0);
    const std::string gits = git.Read("conflict.txt");
    const ProgramResult tool = GitWithWindow(
        {"mergetool", "--no-prompt"}, {{kMainWindow, "shift", "ctrl+q"}, {kQuestion, "alt+n"}});
    EXPECT_NE(tool.exitCode, 0);
    EXPECT_EQ(git.Read("conflict.txt"), gits) << "git's own conflicted file stays";
    EXPECT_NE(git.Git({"status", "--porcelain"}).out.find("UU conflict.txt"), std::string::npos);
}

TEST_P(GitWindowRecipes, DiffToolShowsTheTwoVersions) {
    const ProgramResult tool =
        GitWithWindow({"difftool", "--no-prompt", "theirs", "main"},
                      {{"conflict.*vs.*conflict.* - Tolvane$", "shift", "ctrl+q"}});
    EXPECT_EQ(tool.exitCode, 0) << tool.out << tool.err;
}

INSTANTIATE_TEST_SUITE_P(LineEnds, GitWindowRecipes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CrLf" : "Lf"; });

}  // namespace
}  // namespace tolvane::testing
