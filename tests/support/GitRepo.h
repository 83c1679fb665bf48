// A scratch git repository for tests that run git with Tolvane plugged in, and the README's
// recipes for doing so, taken from its "With git" section as written: every "git config" and
// "echo" line of its shell blocks, run in the repository with the built program first on PATH.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {

// The set-up lines of the README's git section, in order.
inline std::vector<std::string> ReadmeGitRecipes() {
    // The test data stand in tests/data of the source tree.
    const std::string data = TOLVANE_TEST_DATA;
    std::ifstream readme(data.substr(0, data.rfind("/tests/")) + "/README.md");
    std::vector<std::string> lines;
    bool inSection = false;
    bool inShell = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## With git";
        if (!inSection) continue;
        if (line.rfind("```", 0) == 0) {
            inShell = line == "```sh";
            continue;
        }
        if (inShell && (line.rfind("git config ", 0) == 0 || line.rfind("echo ", 0) == 0))
            lines.push_back(line);
    }
    return lines;
}

inline bool HaveGit() {
    return RunProgram("git", {"--version"}).exitCode == 0;
}

class GitRepo {
public:
    GitRepo() {
        Git({"init", "-q", "-b", "main", "."});
        Git({"config", "user.email", "dev@example.invalid"});
        Git({"config", "user.name", "dev"});
        Git({"config", "core.autocrlf", "false"});
    }

    // Runs git in the repository, with a home and settings of its own, no display, and the
    // built program standing for "tolvane".
    ProgramResult Git(const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {}) {
        return RunProgram("git", args, Environment(env), repo.Root().string());
    }
    ProgramResult Shell(const std::string& line) {
        return RunProgram("sh", {"-c", line}, Environment({}), repo.Root().string());
    }
    // The README's recipes, as a user would paste them into the repository's shell.
    void ApplyReadmeRecipes() {
        const std::vector<std::string> recipes = ReadmeGitRecipes();
        ASSERT_FALSE(recipes.empty()) << "the README's git section has no recipes";
        for (const std::string& line : recipes) {
            const ProgramResult r = Shell(line);
            ASSERT_EQ(r.exitCode, 0) << line << ": " << r.err;
        }
    }

    void Commit(const std::string& message,
                const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, bytes] : files)
            repo.Write(name, bytes);
        Git({"add", "-A"});
        ASSERT_EQ(Git({"commit", "-q", "-m", message}).exitCode, 0);
    }
    std::string Read(const std::string& name) const { return ReadFile(repo.Path(name)); }

    TempDir repo;
    TempDir home;

private:
    std::vector<std::string> Environment(const std::vector<std::string>& extra) const {
        const std::string program = TOLVANE_BINARY;
        const char* path = std::getenv("PATH");
        std::vector<std::string> env = {
            "GIT_CONFIG_NOSYSTEM=1",
            "HOME=" + home.Root().string(),
            "XDG_CONFIG_HOME=" + home.Path(".config"),
            "TOLVANE_INI=" + home.Path("TOLVANE.INI"),
            "PATH=" + program.substr(0, program.rfind('/')) + ":" + (path ? path : "/usr/bin:/bin"),
            "GIT_EDITOR=true",
            "DISPLAY",
            "WAYLAND_DISPLAY",
            "QT_QPA_PLATFORM"};
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }
};

}  // namespace tolvane::testing
