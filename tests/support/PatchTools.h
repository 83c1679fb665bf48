// Applies a patch as its users do, with GNU patch and with git apply, each stripping one
// component of the names: in a fresh folder holding the first file as x, for a patch that names
// a/x and b/x (made from the folder that holds a/ and b/). Or, whatever the patch names, with
// GNU patch to a file named on its command line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {

inline const std::vector<std::string>& PatchTools() {
    static const std::vector<std::string> tools = {"patch", "git"};
    return tools;
}

inline bool HavePatchTools() {
    return RunProgram("patch", {"--version"}).exitCode == 0 &&
           RunProgram("git", {"--version"}).exitCode == 0;
}

// x as it stands after tool applied the patch file to first; on failure what the tool said.
// git applies hunks without context only when told they may have none.
inline std::string ApplyPatch(const std::string& tool, const std::string& patchFile,
                              const std::string& first, bool& applied, bool noContext = false) {
    TempDir work;
    work.Write("x", first);
    std::vector<std::string> args =
        tool == "git" ? std::vector<std::string>{"apply", "-p1", patchFile}
                      : std::vector<std::string>{"-p1", "--batch", "--no-backup-if-mismatch", "-i",
                                                 patchFile};
    if (tool == "git" && noContext) args.insert(args.begin() + 1, "--unidiff-zero");
    const ProgramResult r = RunProgram(tool, args, {"GIT_CONFIG_NOSYSTEM=1"}, work.Root());
    applied = r.exitCode == 0;
    return applied ? ReadFile(work.Path("x")) : tool + ": " + r.out + r.err;
}

// The bytes of first after GNU patch applied the patch file to it; on failure what it said.
inline std::string PatchFileWith(const std::string& patchFile, const std::string& first,
                                 bool& applied) {
    TempDir work;
    const std::string target = work.Write("target", first);
    const ProgramResult r =
        RunProgram("patch", {"--batch", "--no-backup-if-mismatch", target, patchFile});
    applied = r.exitCode == 0;
    return applied ? ReadFile(target) : "patch: " + r.out + r.err;
}

}  // namespace tolvane::testing
