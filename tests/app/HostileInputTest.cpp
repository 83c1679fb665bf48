// Hostile and extreme input, run as a script runs the program: nothing crashes, every failure
// is said on standard error with exit code 127, and no existing output is damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

// How one case is run; its set-up may add to every part.
struct Invocation {
    // Keeps a reference, not a copy, so the folder must outlive the Invocation. In the Table test
    // both are locals of one loop pass, the TempDir declared first and therefore destroyed last.
    explicit Invocation(const TempDir& folder) : dir(folder) {}
    const TempDir& dir;
    // Entries are "NAME=value", or a bare "NAME" for a variable the run is to do without, as
    // UnsetLocations uses it. "$D" is replaced after the set-up has run, so a set-up may write it
    // here unexpanded.
    std::vector<std::string> env;      // after the defaults, so an entry here wins
    std::vector<std::string> prefix;   // words the program is run behind
    // Started before the program, each through "timeout 20 sh -c". A helper that opens a FIFO
    // blocks until the other side opens it too, and the timeout ends it if that does not happen.
    std::vector<std::string> helpers;  // shell commands run beside it, each waited for after it
    // The child inherits these by number, so they have to stay open here until the run has ended.
    // Closing one in the set-up would leave its /dev/fd name pointing at nothing.
    std::vector<int> closeAfter;       // descriptors this process closes once the run is over
    // A non-empty text ends the row before any helper or the program starts, and before its check.
    // A set-up may therefore go on after setting it, as long as its further steps do no harm.
    std::string skip;                  // why the case cannot run here
};

// One hostile run. "$D" in an argument, a message or a helper stands for the case's own folder,
// where the program also runs; it holds a ("1"), b ("2") and same ("1"). The settings file is
// $D/TOLVANE.INI, absent unless the set-up makes it; there is no display.
struct HostileCase {
    // The fields stand in the order in which the rows list them. Those from setUp on have
    // defaults, so a row may stop early; one that needs a later field fills the gap with {} or 0,
    // and an empty function is not called.
    const char* name;
    std::vector<std::string> args;
    // A run ended by a signal is expected as 128 plus the signal's number, the way a shell reports
    // it. killedBy checks apart from this that the process really died of the signal.
    int exitCode;
    std::string err;  // exactly, or, ending in "...", one line that begins so
    std::function<void(Invocation&)> setUp = {};
    std::function<void(const TempDir&, const ProgramResult&)> check = {};
    // 0 stands for no signal and selects RunProgram; another value selects RunAndKill, which sends
    // it whether or not the caller made the program ignore it.
    int killWith = 0;      // sent as soon as a temporary file appears in $D
    std::string out = "";  // what standard output begins with
};

// Replaces each "$D", so that with the folder /tmp/x the text "cat $D/a >$D/b" becomes "cat
// /tmp/x/a >/tmp/x/b". The search resumes where the replacement begins, not behind it, so the
// folder's own path must not hold "$D".
std::string Expand(std::string text, const TempDir& dir) {
    for (std::size_t at = text.find("$D"); at != std::string::npos; at = text.find("$D", at))
        text.replace(at, 2, dir.Root().string());
    return text;
}

// Lists the top level of the folder, without descending. Names that begin with a dot are included,
// which is what makes a forgotten temporary file show up in the comparisons with an expected set.
std::set<std::string> Names(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Root()))
        names.insert(entry.path().filename().string());
    return names;
}

// What the Table test puts in a row's folder before the set-up. The checks that compare whole
// directory listings start from this set, so a file added there has to be added here as well.
const std::set<std::string> kInputs = {"a", "b", "same"};

// Uses lstat, so a symbolic link is described itself and not what it points to; the checks that a
// link, FIFO or device is still one depend on this. The struct starts zeroed, so a failed call,
// which is reported, still returns defined values.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Runs as the unprivileged user "nobody"; only root can arrange that, and files of a second user.
void AsNobody(Invocation& run) {
    // Switching the user and leaving files behind that belong to root both need root, so without
    // it the row is skipped and the prefix stays empty.
    if (::geteuid() != 0) {
        run.skip = "needs root to run as a second user";
        return;
    }
    if (::system("command -v setpriv >/dev/null 2>&1") != 0) run.skip = "setpriv missing";
    // The supplementary groups are dropped as well as the user and group, since a group kept from
    // root could still grant access that the row expects to be denied.
    run.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // The folder is opened to everybody, so that a refusal comes from the file's own permissions
    // and not from the folder's. It also undoes an earlier mode of the folder, so a row that wants
    // a sticky or closed folder must change it after this call.
    fs::permissions(run.dir.Root(), fs::perms::all);
}

// With "sh -c SCRIPT PROGRAM ARGS" the shell sees PROGRAM as $0 and ARGS as $@. Behind(run, "umask
// 027") thus runs "umask 027; exec PROGRAM ARGS". Because of the exec the program keeps the
// shell's process id, so a signal sent to that id reaches the program itself. It replaces the
// whole prefix and so cannot be combined with AsNobody.
void Behind(Invocation& run, const std::string& script) {
    run.prefix = {"sh", "-c", script + "; exec \"$0\" \"$@\""};
}

// The two files differ in case alone: exit code 0 shows that IgnoreCase=true was read and applied,
// 1 that the default was used.
void Settings(Invocation& run, const std::string& text) {
    run.dir.WriteLines("upper", {"Hello"});
    run.dir.WriteLines("lower", {"hello"});
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The text is written before anything reads the pipe, so it has to fit the pipe's buffer or
    // this write would block for good. The write end is then closed, since the reader would
    // otherwise wait for an end of file that does not come.
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    // A descriptor made by plain pipe() is not close-on-exec, so the child has it under the same
    // number and can open it by this name. The entry follows the default TOLVANE_INI and so
    // replaces it.
    run.env.push_back("TOLVANE_INI=/dev/fd/" + std::to_string(fds[0]));
    run.closeAfter.push_back(fds[0]);
}

// The arguments come in the order of "ln -s": what the link holds, then the link's name. The first
// is stored as it is, so a relative one counts from the folder the link lies in, while the name is
// taken below the case's folder.
void Link(const TempDir& dir, const std::string& to, const std::string& name) {
    fs::create_symlink(to, dir.Path(name));
}

// out -> l1 -> l2 ... -> ln, which does not exist.
void LinkChain(const TempDir& dir, int n) {
    // Makes n links: n = 2 gives out -> l1 and l1 -> l2, with l2 left absent. Linux follows at
    // most 40 links in one name, so n = 40 is the longest chain that still reaches its end, and 41
    // is the first to fail.
    std::string from = "out";
    for (int i = 1; i <= n; ++i) {
        std::string to = std::string("l").append(std::to_string(i));
        Link(dir, to, from);
        from = to;
    }
}

// The known old content of the output. The set-ups that need it call this before changing the
// file's mode or owner, and before switching to another user.
void Precious(Invocation& run) {
    run.dir.Write("out", "precious\n");
}

// Has the signature of a row's check and can be named there directly. The listing must match
// exactly, so it suits rows whose set-up adds nothing but "out".
void ExpectPrecious(const TempDir& dir, const ProgramResult&) {
    EXPECT_EQ(ReadFile(dir.Path("out")), "precious\n");
    std::set<std::string> expected = kInputs;
    expected.insert("out");
    EXPECT_EQ(Names(dir), expected) << "no temporary file left";
}

// An output file and an input "big" of 40 MiB, a result that takes a while to write.
void LargeSave(Invocation& run) {
    // Compared with the one line of "a", the result written is the whole of "big". That gives
    // RunAndKill time to see the temporary file and send its signal before the save is done.
    Precious(run);
    std::string text;
    for (int i = 0; text.size() < (40u << 20); ++i)
        text += "a line of a result that is large enough to be caught while it is saved " +
                std::to_string(i) + "\n";
    run.dir.Write("big", text);
}

// Shared by the set-up that mounts the file system and the check that unmounts it, so that both
// mean the same folder.
const std::string kSmallFolder = "small";

// A 64 KiB file system under $D/small, or a reason to skip.
void SmallFileSystem(Invocation& run) {
    // A row that uses this has to unmount the folder in its check, after the last look at its
    // files. If the mount fails the row is skipped, so its check does not run and there is nothing
    // to unmount.
    const std::string small = run.dir.Path(kSmallFolder);
    fs::create_directory(small);
    if (::mount("tolvane-test", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        run.skip = "cannot mount a small file system here";
}

// A merge's three files, and what merging them gives.
const std::string kMerged = "a\nB\nc\nD\ne\nf\n";
// The first file changes b to B, the second changes d to D and appends f. The changes do not touch
// each other, so the merge has no conflict, gives kMerged and ends with 0.
void MergeInputs(Invocation& run) {
    run.dir.WriteLines("base", {"a", "b", "c", "d", "e"});
    run.dir.WriteLines("first", {"a", "B", "c", "d", "e"});
    run.dir.WriteLines("second", {"a", "b", "c", "D", "e", "f"});
}

// The merge's files, the program run by bash behind script, which ends "exec "$0" ...".
void MergeBehindBash(Invocation& run, const std::string& script) {
    // bash stands in front rather than sh because some scripts use process substitution, "<(cat
    // base)". The rows can name the files without a folder, since the program runs in the folder
    // that holds them.
    MergeInputs(run);
    run.prefix = {"bash", "-c", script};
}

// The merge's files, one of them as a named FIFO that a helper fills.
void MergeThroughFifo(Invocation& run, const std::string& name) {
    MergeInputs(run);
    ::mkfifo(run.dir.Path("fifo").c_str(), 0600);
    // The name chooses which of base, first and second arrives by the FIFO; the row's arguments
    // must put $D/fifo in that file's place. The shell's open for writing waits until the program
    // opens the FIFO for reading.
    run.helpers.push_back("cat $D/" + name + " >$D/fifo");
}

// Inputs larger than the data limit they are read under, which no run can hold however lean.
void BeyondTheDataLimit(Invocation& run) {
#if defined(__SANITIZE_ADDRESS__)
    run.skip = "the address sanitizer needs more memory than the limit allows";
#endif
    // Gives the row an output whose survival it can check once the run has failed for want of
    // memory.
    Precious(run);
    // big1 holds the numbers 1 to 6000000, one a line, which makes 46,888,896 bytes, and big2 the
    // same shifted by one. Two such files come to about 94 million bytes, while the limit of 80000
    // KiB below is about 82 million.
    if (::system(("cd " + run.dir.Root().string() +
                  " && seq 6000000 >big1 && seq 2 6000001 >big2 && cp big1 bigbase")
                     .c_str()) != 0) {
        run.skip = "cannot make the large inputs";
    }
    // The "&&" keeps the program from running at all if the limit cannot be set. Without it the
    // inputs would be read with no limit, and the row would fail for a reason hard to see.
    run.prefix = {"bash", "-c", "ulimit -d 80000 && exec \"$0\" \"$@\""};
}

// user::rw-, user:nobody:rw-, group::r--, mask::rw-, other::r--, as the system stores them.
const std::string kNobodyMayWrite = [] {
    // Built byte by byte, since the check compares what the system returns with exactly these
    // bytes. The result is a 4-byte head and five entries of 8 bytes, 44 bytes in all.
    std::string acl;
    // Appends the lowest byte first, whatever the machine's own order: put(65534, 4) gives fe ff
    // 00 00.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(2, 4);  // the form's version
    // An entry is a tag, its permissions (6 is rw-, 4 is r--) and an id. Only the entry for a
    // named user has a real id; the others carry all ones. {0x02, 6, 65534} becomes 02 00 06 00 fe
    // ff 00 00. The kernel expects the entries in this order of tags.
    for (const auto& [tag, perm, id] : std::vector<std::tuple<int, int, std::uint32_t>>{
             {0x01, 6, ~0u}, {0x02, 6, 65534}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}}) {
        put(static_cast<std::uint32_t>(tag), 2);
        put(static_cast<std::uint32_t>(perm), 2);
        put(id, 4);
    }
    return acl;
}();

// Gives an empty string when the attribute is absent or cannot be read, and also when its value is
// longer than the 4096 bytes offered, so a comparison with the expected value fails instead of the
// test crashing.
std::string Attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
}

// Produces the text that "seq n" prints, so it can stand for what a helper or a pipe delivered: 3
// gives "1\n2\n3\n", and 0 gives nothing.
std::string Sequence(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += std::to_string(i) + "\n";
    return text;
}

// The failure takes two lines, the reason and then which kind of run failed. The second argument
// is "Diff" for two inputs and has to be "Merge" for three.
std::string NulRefused(const std::string& name, const std::string& run = "Diff") {
    return "tolvane: Unable to compare file " + name + ": it holds a NUL byte (binary data?)\n" +
           "tolvane: " + run + " failed\n";
}

// $D/a ("a\nb\nc\n", last changed long ago) is changed by change while the run waits for $D/fifo,
// which then gives "a\nb\nc\nd\n"; the output $D/out is precious. The change waits until the run
// has opened the FIFO, by when it holds $D/a, however slowly a loaded machine starts it.
void ChangedMeanwhile(Invocation& run, const std::string& change) {
    Precious(run);
    // Replaces the "1" that the Table test wrote. The row that shrinks the file and the ones that
    // overwrite a byte rely on these six bytes.
    run.dir.Write("a", "a\nb\nc\n");
    const std::string a = run.dir.Path("a");
    // The access and the modification time, in that order. With both far in the past, a write
    // during the run changes the modification time clearly, however coarse the file system's clock
    // is.
    const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
    ::utimensat(AT_FDCWD, a.c_str(), longAgo, 0);
    ::mkfifo(run.dir.Path("fifo").c_str(), 0600);
    // Opening the FIFO blocks until the program opens it for reading. Descriptor 3 then stays open
    // through the pause and the change, so the program cannot see the end of the stream before the
    // file has been changed. The doubled backslashes leave "\n" for the shell's printf to turn
    // into line ends.
    run.helpers.push_back("exec 3>$D/fifo; sleep 0.2; " + change +
                          "; printf 'a\\nb\\nc\\nd\\n' >&3");
}

// A stack limit as tight as GNU diff's.
void TightStack(Invocation& run) {
#if defined(__SANITIZE_ADDRESS__)
    run.skip = "the address sanitizer needs more stack than the limit allows";
#endif
    // The limit is set where the environment is all but empty, and the kernel's random offset of
    // the stack's start is turned off: under 16 KiB the system's loader, before the program
    // starts, overflows now and then beside a long environment or a large offset, whatever the
    // program (GNU diff's too).
    run.prefix = {
        "setarch", "-R", "sh", "-c",
        "exec env -i TOLVANE_INI=\"$TOLVANE_INI\" sh -c 'ulimit -s 16; exec \"$0\" \"$@\"' "
        "\"$0\" \"$@\""};
}

// Settings under $D/.config that switch ignore-case on, which only a wrong reading of the
// environment would find; none of the variables that name the settings file is set.
void UnsetLocations(Invocation& run) {
    // With the settings file found these two would count as equal and give exit code 0. The rows
    // expect 1, so a pass means that it was not read.
    run.dir.WriteLines("upper", {"Hello"});
    run.dir.WriteLines("lower", {"hello"});
    fs::create_directories(run.dir.Path(".config/tolvane"));
    run.dir.Write(".config/tolvane/TOLVANE.INI", "[Diff]\nIgnoreCase=true\n");
    // Bare names take both variables away, overriding the TOLVANE_INI that the Table test sets. A
    // row that wants its own XDG_CONFIG_HOME must append it after this call, since the later entry
    // wins.
    run.env.insert(run.env.end(), {"TOLVANE_INI", "XDG_CONFIG_HOME"});
}

// Builds the rows anew at each call. The small functions at the top make checks for the rows; they
// copy their arguments with [=], because the checks run long after those arguments are gone.
std::vector<HostileCase> Cases() {
    const auto wrote = [](const std::string& name, const std::string& contents) {
        return [=](const TempDir& dir, const ProgramResult&) {
            EXPECT_EQ(ReadFile(dir.Path(name)), contents) << name;
        };
    };
    // The ASSERT leaves this check if the name is no link, before read_symlink would throw on it.
    // The link's text is compared as stored, not resolved, so "target" and its absolute form count
    // as different.
    const auto isLink = [](const std::string& name, const std::string& to) {
        return [=](const TempDir& dir, const ProgramResult&) {
            ASSERT_TRUE(fs::is_symlink(dir.Path(name))) << name;
            EXPECT_EQ(fs::read_symlink(dir.Path(name)).string(), to);
        };
    };
    // Compares the set-id and sticky bits too. StatOf does not follow links, so when the output
    // goes through a link the row must name the target, as the umask 077 row does.
    const auto hasMode = [](const std::string& name, mode_t mode) {
        return [=](const TempDir& dir, const ProgramResult&) {
            EXPECT_EQ(StatOf(dir.Path(name)).st_mode & 07777, mode) << name;
        };
    };
    // Runs both checks whatever the first one finds, since a failed ASSERT returns only from the
    // function it stands in. The parameters are auto because each lambda has a type of its own.
    const auto both = [](auto first, auto second) {
        return [=](const TempDir& dir, const ProgramResult& r) {
            first(dir, r);
            second(dir, r);
        };
    };
    // "kept" is the output that must still hold its old text; "others" are further names the
    // set-up made. The folder has to hold exactly these, the three standard inputs and "big", so a
    // temporary file left by the killed run fails the check.
    const auto killedBy = [](int signal, const std::string& kept,
                             const std::set<std::string>& others = {}) {
        return [=](const TempDir& dir, const ProgramResult& r) {
            EXPECT_EQ(r.signal, signal);
            EXPECT_EQ(ReadFile(dir.Path(kept)), "precious\n");
            std::set<std::string> names = others;
            names.insert(kInputs.begin(), kInputs.end());
            names.insert({kept, "big"});
            EXPECT_EQ(Names(dir), names) << "no temporary file left";
        };
    };
    // The entry comes after the bare "DISPLAY" of the defaults and gives the program a display it
    // cannot reach. A run that tries to open a window then fails with the display message, so any
    // other result shows that it ended, or worked as a batch, without trying.
    const auto noDisplay = [](Invocation& run) { run.env.push_back("DISPLAY=:9876"); };
    // The common part of the link-loop messages; the rows add the program's name in front and the
    // line end. "$D" stays as it is until the Table test expands the whole message.
    const std::string loop =
        "Unable to open output file $D/out (Too many levels of symbolic links)";
    std::vector<HostileCase> cases = {
        // The settings file is read once, whole, so a pipe, a FIFO and a large file serve.
        {"settings through a pipe",
         {"-n", "$D/upper", "$D/lower"},
         0,
         "",
         [](Invocation& run) { Settings(run, "[Diff]\nIgnoreCase=true\n"); }},
        {"settings through a pipe, a section repeated",
         {"-n", "$D/upper", "$D/lower"},
         0,
         "",
         [](Invocation& run) {
             // Exit code 0 shows that the first value holds. Had the later "[diff]" section
             // switched the option off again, "Hello" and "hello" would differ and the run would
             // end with 1.
             Settings(run, "[Diff]\nIgnoreCase=true\n[Main]\n[diff]\nIgnoreCase=false\n");
         }},
        {"settings through a pipe, a quoted value",
         {"-n", "$D/upper", "$D/lower"},
         0,
         "",
         [](Invocation& run) { Settings(run, "[Diff]\nIgnoreCase = \"true\"\n"); }},
        {"settings through a pipe for a merge",
         {"-n", "-o", "$D/out", "$D/upper", "$D/upper", "$D/lower"},
         0,
         "",
         [](Invocation& run) { Settings(run, "[Diff]\nIgnoreCase=true\n"); },
         [](const TempDir& dir, const ProgramResult&) {
             // "upper" is both the predecessor and the first file. With case ignored the second
             // file has no change to bring in, so "Hello" remains; with case counted its "hello"
             // would be taken.
             EXPECT_EQ(ReadFile(dir.Path("out")), "Hello\n");
         }},
        {"settings from a FIFO",
         {"-n", "$D/upper", "$D/lower"},
         0,
         "",
         [](Invocation& run) {
             // Called for the two files only. The pipe it makes goes unused, because the
             // TOLVANE_INI entry added below comes later and wins.
             Settings(run, "");
             ::mkfifo(run.dir.Path("fifo.ini").c_str(), 0600);
             run.env.push_back("TOLVANE_INI=$D/fifo.ini");
             run.helpers.push_back("printf '[Diff]\\nIgnoreCase=true\\n' >$D/fifo.ini");
         }},
        {"eight megabytes of settings, the key last",
         {"-n", "$D/upper", "$D/lower"},
         0,
         "",
         [](Invocation& run) {
             // The key that matters stands behind eight mebibytes of filler, so settings cut off
             // at some buffer size would lose it, and the run would end with 1 instead of 0.
             std::string text = "[Filler]\n";
             for (int i = 0; text.size() < (8u << 20); ++i)
                 text += "Key" + std::to_string(i) + "=a value of a filler key\n";
             run.dir.Write("TOLVANE.INI", text + "[Diff]\nIgnoreCase=true\n");
             run.dir.WriteLines("upper", {"Hello"});
             run.dir.WriteLines("lower", {"hello"});
         }},
        {"a folder as the settings file",
         {"-n", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) { fs::create_directory(run.dir.Path("TOLVANE.INI")); }},

        // The output name is resolved first; a link stays a link.
        {"a dangling link creates the file it points to",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) { Link(run.dir, "target", "out"); },
         both(isLink("out", "target"), wrote("target", "2\n"))},
        {"a dangling link to an absolute name",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) { Link(run.dir, run.dir.Path("target"), "out"); },
         wrote("target", "2\n")},
        {"a dangling chain of links, relative to each link's folder",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             // The second link's "../target" counts from "sub", where that link lies, and so means
             // $D/target. Taken from the folder the program runs in, it would name a file beside
             // the case's folder.
             fs::create_directory(run.dir.Path("sub"));
             Link(run.dir, "sub/next", "out");
             Link(run.dir, "../target", "sub/next");
         },
         both(isLink("sub/next", "../target"), wrote("target", "2\n"))},
        {"a dangling link into a missing folder",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file $D/out (No such file or directory)\n",
         [](Invocation& run) { Link(run.dir, "none/target", "out"); },
         isLink("out", "none/target")},
        {"a link to an existing file",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             run.dir.Write("target", "old\n");
             Link(run.dir, "target", "out");
         },
         [](const TempDir& dir, const ProgramResult&) {
             // The result is in the target, and the exact listing shows that the save left no
             // further file beside it.
             EXPECT_EQ(ReadFile(dir.Path("target")), "2\n");
             EXPECT_EQ(Names(dir), (std::set<std::string>{"a", "b", "same", "out", "target"}));
         }},
        {"a link loop",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         127,
         "tolvane: " + loop + "\n",
         [](Invocation& run) {
             Link(run.dir, "out2", "out");
             Link(run.dir, "out", "out2");
         },
         both(isLink("out", "out2"), isLink("out2", "out"))},
        {"a link to itself",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         127,
         "tolvane: " + loop + "\n",
         [](Invocation& run) { Link(run.dir, "out", "out"); },
         isLink("out", "out")},
        {"forty links are followed",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) { LinkChain(run.dir, 40); },
         wrote("l40", "2\n")},
        {"forty-one are a loop",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         127,
         "tolvane: " + loop + "\n",
         [](Invocation& run) { LinkChain(run.dir, 41); },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_FALSE(fs::exists(dir.Path("l41")));
         }},
        {"a loop in a folder of the name",
         {"-n", "-o", "$D/loop/out", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file $D/loop/out (Too many levels of symbolic links)\n",
         [](Invocation& run) { Link(run.dir, "loop", "loop"); }},
        {"/dev/stdout with standard output closed",
         {"-n", "-o", "/dev/stdout", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file /dev/stdout (Bad file descriptor)\n",
         [](Invocation& run) { Behind(run, "exec >&-"); },
         [](const TempDir&, const ProgramResult&) {
             // StatOf looks at the link itself. A save that put a new file in the place of the
             // name would have turned /dev/stdout into a regular file for the whole system.
             EXPECT_TRUE(S_ISLNK(StatOf("/dev/stdout").st_mode)) << "/dev/stdout stays a link";
         }},
        {"/proc/self/fd/1 with standard output closed",
         {"-n", "-o", "/proc/self/fd/1", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file /proc/self/fd/1 (Bad file descriptor)\n",
         [](Invocation& run) { Behind(run, "exec >&-"); }},
        {"a link to /dev/stdout follows the stream",
         {"-n", "-oa", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) { Link(run.dir, "/dev/stdout", "out"); },
         isLink("out", "/dev/stdout"),
         0,
         " c|1\n C|2\n"},
        {"/dev/fd/N of a descriptor that is not open",
         {"-n", "-o", "/dev/fd/57", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file /dev/fd/57 (Bad file descriptor)\n"},
        {"a FIFO is written directly",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             ::mkfifo(run.dir.Path("out").c_str(), 0600);
             // The copy in $D/got is complete when the check reads it, because the Table test
             // waits for the helpers first.
             run.helpers.push_back("cat $D/out >$D/got");
         },
         [](const TempDir& dir, const ProgramResult&) {
             // Still a FIFO: the result went through it, and no regular file was renamed onto its
             // name.
             EXPECT_TRUE(S_ISFIFO(StatOf(dir.Path("out")).st_mode));
             EXPECT_EQ(ReadFile(dir.Path("got")), "2\n");
         }},
        {"a device is written directly",
         {"-n", "-o", "/dev/null", "$D/a", "$D/b"},
         1,
         "",
         {},
         [](const TempDir&, const ProgramResult&) {
             EXPECT_TRUE(S_ISCHR(StatOf("/dev/null").st_mode));
         }},
        {"a folder as the output",
         {"-n", "-o", "$D", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file $D (Is a directory)\n"},
        {"an empty output name",
         {"-n", "-o", "", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file  (No such file or directory)\n"},

        // A file the caller may not write is refused and kept, as the shell's ">" would.
        {"a read-only file of another user",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file $D/out (Permission denied)\n",
         [](Invocation& run) {
             // The file is made and its mode set while this process is still the one that counts,
             // so it belongs to root. The folder is open to everybody, so replacing the file by a
             // rename would succeed; the refusal has to come from the file's own mode.
             Precious(run);
             ::chmod(run.dir.Path("out").c_str(), 0444);
             AsNobody(run);
         },
         [](const TempDir& dir, const ProgramResult& r) {
             ExpectPrecious(dir, r);
             EXPECT_EQ(StatOf(dir.Path("out")).st_uid, 0u);
             EXPECT_EQ(StatOf(dir.Path("out")).st_mode & 07777, 0444u);
         }},
        {"a read-only file of one's own",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file $D/out (Permission denied)\n",
         [](Invocation& run) {
             Precious(run);
             // Called first so that its reasons to skip are known. The file then goes to user
             // 65534, the one the program runs as, which as owner could change the mode but may
             // not write with 0444.
             AsNobody(run);
             ::chown(run.dir.Path("out").c_str(), 65534, 65534);
             ::chmod(run.dir.Path("out").c_str(), 0444);
         },
         ExpectPrecious},
        {"a merge onto a read-only file of another user",
         {"-n", "-o", "$D/out", "$D/a", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file $D/out (Permission denied)\n",
         [](Invocation& run) {
             Precious(run);
             ::chmod(run.dir.Path("out").c_str(), 0400);
             AsNobody(run);
         },
         ExpectPrecious},
        {"a writable file of another user keeps its owner",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             Precious(run);
             ::chmod(run.dir.Path("out").c_str(), 0666);
             AsNobody(run);
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_EQ(ReadFile(dir.Path("out")), "2\n");
             // A new file renamed into place would belong to the user who ran the program. Owner 0
             // shows that the result was written into the existing file or that its owner was
             // otherwise kept.
             EXPECT_EQ(StatOf(dir.Path("out")).st_uid, 0u);
             EXPECT_EQ(StatOf(dir.Path("out")).st_mode & 07777, 0666u);
         }},
        {"a writable file of another user in a sticky folder",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             Precious(run);
             ::chmod(run.dir.Path("out").c_str(), 0666);
             // Opens the folder with mode 0777, which would clear a sticky bit set earlier, so the
             // 01777 has to follow. In a sticky folder a user may not rename over or remove
             // another user's file, although this one may be written.
             AsNobody(run);
             ::chmod(run.dir.Root().c_str(), 01777);
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_EQ(ReadFile(dir.Path("out")), "2\n");
             EXPECT_EQ(StatOf(dir.Path("out")).st_uid, 0u);
         }},
        {"a read-only file is replaced by its owner's superuser, as \">\" would write it",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             Precious(run);
             ::chmod(run.dir.Path("out").c_str(), 0444);
             // Root may write a file whatever its mode, so the run succeeds; for an ordinary user
             // the same 0444 would be a refusal.
             if (::geteuid() != 0) run.skip = "needs root";
         },
         both(wrote("out", "2\n"), hasMode("out", 0444))},

        // A hard-linked target keeps its links.
        {"a hard-linked target",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             Precious(run);
             fs::create_hard_link(run.dir.Path("out"), run.dir.Path("other"));
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_EQ(ReadFile(dir.Path("other")), "2\n");
             // The same inode under both names, with a link count of 2. A rename would have given
             // "out" a new inode and left "other" with the old text.
             EXPECT_EQ(StatOf(dir.Path("out")).st_ino, StatOf(dir.Path("other")).st_ino);
             EXPECT_EQ(StatOf(dir.Path("out")).st_nlink, 2u);
             EXPECT_EQ(Names(dir), (std::set<std::string>{"a", "b", "same", "out", "other"}));
         }},
        {"a hard-linked target, the result shorter",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             // The old text is far longer than the new one. If the file were not cut after the two
             // bytes "2\n", the rest of the x's would show in the check.
             run.dir.Write("out", std::string(100000, 'x'));
             fs::create_hard_link(run.dir.Path("out"), run.dir.Path("other"));
         },
         wrote("other", "2\n")},
        {"a hard-linked target that cannot take the result in place",
         {"-n", "-o", "$D/small/out", "$D/a", "$D/big"},
         127,
         "tolvane: Unable to write output file $D/small/out (No space left on device); the "
         "complete result is kept in $D/small/.out....",
         [](Invocation& run) {
             // The mount comes first, so that the files written below lie on the small file system
             // and not under it.
             SmallFileSystem(run);
             std::string big;
             // The sizes matter. With 4 KiB pages the 64 KiB hold 16. The old output takes 2 and a
             // complete copy of the result 10, which fits; writing the result in place would need
             // 8 more, 20 in all, which does not. So the copy succeeds and the write in place
             // fails.
             for (int i = 0; big.size() < 40000; ++i)
                 big += "line " + std::to_string(i) + "\n";
             run.dir.Write("big", big);
             run.dir.Write(kSmallFolder + "/out", std::string(8000, 'o'));
             fs::create_hard_link(run.dir.Path(kSmallFolder + "/out"),
                                  run.dir.Path(kSmallFolder + "/other"));
         },
         [](const TempDir& dir, const ProgramResult& r) {
             // Cuts the kept file's name out of the message: what follows the last space, without
             // the final line end. For "kept in /x\n" the size is 11 and the last space is at 7,
             // so 2 characters from 8 give "/x". The folder's path must hold no space.
             const std::string kept =
                 r.err.substr(r.err.rfind(' ') + 1, r.err.size() - 1 - r.err.rfind(' ') - 1);
             // Has to be read before the unmount below, since the kept copy lies on the small file
             // system and disappears with it.
             EXPECT_EQ(ReadFile(kept), ReadFile(dir.Path("big"))) << kept;
             ::umount(dir.Path(kSmallFolder).c_str());
         }},

        // A killed save leaves nothing behind and the target as it was.
        {"SIGINT during a save",
         {"-n", "-o", "$D/out", "$D/a", "$D/big"},
         128 + SIGINT,
         "",
         LargeSave,
         killedBy(SIGINT, "out"),
         SIGINT},
        {"SIGTERM during a merge's save",
         {"-n", "-o", "$D/out", "$D/a", "$D/a", "$D/big"},
         128 + SIGTERM,
         "",
         LargeSave,
         killedBy(SIGTERM, "out"),
         SIGTERM},
        {"SIGHUP during a save through a link",
         {"-n", "-oa", "$D/link", "$D/a", "$D/big"},
         128 + SIGHUP,
         "",
         [](Invocation& run) {
             // The temporary file is expected in $D, the only folder that RunAndKill watches; the
             // link's target lies there as well.
             LargeSave(run);
             Link(run.dir, "out", "link");
         },
         killedBy(SIGHUP, "out", {"link"}),
         SIGHUP},
        {"SIGHUP ignored by the caller stays ignored",
         {"-n", "-o", "$D/out", "$D/a", "$D/big"},
         1,
         "",
         [](Invocation& run) {
             LargeSave(run);
             // An ignored signal stays ignored across exec, so the program starts with SIGHUP
             // ignored. It must not put its own handler in place: the signal arrives during the
             // save, and the row expects the save to finish.
             Behind(run, "trap '' HUP");
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_EQ(ReadFile(dir.Path("out")), ReadFile(dir.Path("big")));
         },
         SIGHUP},

        // New files get the caller's umask; an existing file keeps its permissions.
        {"a new file under umask 027",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) { Behind(run, "umask 027"); },
         hasMode("out", 0640)},
        {"a new file under umask 077, through a dangling link",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             // A new file is asked for with 0666, less the umask: 077 leaves 0600, and 027 in the
             // row above leaves 0640. The mode is checked on the link's target, the file that is
             // really created.
             Behind(run, "umask 077");
             Link(run.dir, "target", "out");
         },
         hasMode("target", 0600)},
        {"an existing file keeps its permissions under any umask",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             // A file newly made under umask 077 could have 0600 at most, so the 0664 expected
             // below shows that the old permissions were carried over.
             Precious(run);
             ::chmod(run.dir.Path("out").c_str(), 0664);
             Behind(run, "umask 077");
         },
         hasMode("out", 0664)},

        // -n anywhere means no window; the scan's first error is the one said.
        {"-n after an illegal option",
         {"-x", "-n", "$D/a", "$D/b"},
         127,
         "tolvane: Illegal command line option: -x\n",
         noDisplay},
        {"-n after a fourth file name",
         {"$D/a", "$D/b", "$D/a", "$D/b", "-n"},
         127,
         "tolvane: Too many file names on command line\n",
         noDisplay},
        {"-n after a missing file",
         {"$D/nope", "$D/a", "-n"},
         127,
         "tolvane: File name ($D/nope) does not exist\n",
         noDisplay},
        {"-n after an output that needs a symbol",
         {"-oi", "$D/out", "$D/a", "$D/b", "-n"},
         127,
         "tolvane: Must specify a symbol for ifdef output\n",
         noDisplay,
         [](const TempDir& dir, const ProgramResult&) { EXPECT_EQ(Names(dir), kInputs); }},
        {"-n between the names", {"$D/a", "-n", "$D/b"}, 1, "", noDisplay},
        {"-nx is -n", {"-nx", "$D/a", "$D/b"}, 1, "", noDisplay},
        {"-n after -ox, which takes no argument",
         {"-ox", "-n", "$D/a"},
         127,
         "tolvane: Illegal command line option: -ox\n",
         noDisplay},
        {"-o -n names an output file and selects no batch",
         {"-o", "-n", "$D/a", "$D/b"},
         127,
         "tolvane: cannot open the display (...",
         noDisplay,
         [](const TempDir& dir, const ProgramResult&) { EXPECT_EQ(Names(dir), kInputs); }},
        {"-s -n names a symbol and selects no batch",
         {"-s", "-n", "$D/a", "$D/b"},
         127,
         "tolvane: cannot open the display (...",
         noDisplay},

        // A display that cannot be opened is a failure.
        {"an unreachable display",
         {"$D/a", "$D/b"},
         127,
         "tolvane: cannot open the display (...",
         noDisplay},
        {"an unreachable display with no files",
         {},
         127,
         "tolvane: cannot open the display (...",
         noDisplay},
        {"an unknown platform",
         {"$D/a", "$D/b"},
         127,
         "tolvane: cannot open the display (...",
         [](Invocation& run) { run.env.push_back("QT_QPA_PLATFORM=no-such-platform"); }},
        {"an unreachable Wayland display",
         {"$D/a", "$D/b"},
         127,
         "tolvane: cannot open the display (...",
         [](Invocation& run) { run.env.push_back("WAYLAND_DISPLAY=no-such-display"); }},
        {"an unreachable display and a wrong command line",
         {"-x", "$D/a", "$D/b"},
         127,
         "tolvane: Illegal command line option: -x\n",
         noDisplay},
        {"an unreachable display and a missing file",
         {"$D/a", "$D/nope"},
         127,
         "tolvane: File name ($D/nope) does not exist\n",
         noDisplay},

        // The usage and the version, wherever they are asked for, never open a window.
        {"--help", {"--help"}, 0, "", noDisplay, {}, 0, "Usage: tolvane "},
        {"-h after a wrong token",
         {"-x", "$D/a", "-h"},
         0,
         "",
         noDisplay,
         {},
         0,
         "Usage: tolvane "},
        {"-h in a batch line",
         {"-n", "$D/a", "$D/b", "-help"},
         0,
         "",
         {},
         {},
         0,
         "Usage: tolvane "},
        {"--version",
         {"--version"},
         0,
         "",
         noDisplay,
         [](const TempDir&, const ProgramResult& r) {
             // "tolvane VERSION", then the copyright and the licence, as GNU tools print them.
             EXPECT_EQ(r.out.rfind("tolvane ", 0), 0u) << r.out;
             // "tolvane " has 8 characters, so the search starts at the version, and the first
             // character that is neither a digit nor a dot has to be the line end. For "tolvane
             // 1.2\n" both sides are 11.
             EXPECT_EQ(r.out.find_first_not_of("0123456789.", 8), r.out.find('\n')) << r.out;
             EXPECT_NE(r.out.find("\nCopyright (C) "), std::string::npos) << r.out;
             EXPECT_NE(r.out.find("\nLicense GPLv3+"), std::string::npos) << r.out;
             EXPECT_EQ(r.out.back(), '\n');
         }},
        {"--help with standard output closed",
         {"--help"},
         127,
         "tolvane: Unable to write to standard output (Bad file descriptor)\n",
         [](Invocation& run) { Behind(run, "exec >&-"); }},
        {"an output file named --help",
         {"-n", "-o", "--help", "$D/a", "$D/b"},
         1,
         "",
         {},
         wrote("--help", "2\n")},

        // An empty symbol is one.
        {"-s \"\" gives bare markers",
         {"-n", "-oi", "$D/out", "-s", "", "$D/a", "$D/b"},
         1,
         "",
         {},
         wrote("out", "#ifndef \n1\n#else\n2\n#endif\n")},

        // Every named input is read exactly once, so a stream serves in every position.
        {"predecessor from a pipe",
         {"/dev/stdin", "first", "second", "-o", "out"},
         0,
         "",
         [](Invocation& run) { MergeBehindBash(run, "cat base | exec \"$0\" -n \"$@\""); },
         wrote("out", kMerged)},
        {"predecessor from a file on standard input",
         {"/dev/stdin", "first", "second", "-o", "out"},
         0,
         "",
         [](Invocation& run) { MergeBehindBash(run, "exec \"$0\" -n \"$@\" <base"); },
         wrote("out", kMerged)},
        {"predecessor by process substitution",
         {"first", "second", "-o", "out"},
         0,
         "",
         [](Invocation& run) { MergeBehindBash(run, "exec \"$0\" -n <(cat base) \"$@\""); },
         wrote("out", kMerged)},
        {"predecessor as a named FIFO",
         {"-n", "$D/fifo", "$D/first", "$D/second", "-o", "$D/out"},
         0,
         "",
         [](Invocation& run) { MergeThroughFifo(run, "base"); },
         wrote("out", kMerged)},
        {"first file from a pipe",
         {"base", "/dev/stdin", "second", "-o", "out"},
         0,
         "",
         [](Invocation& run) { MergeBehindBash(run, "cat first | exec \"$0\" -n \"$@\""); },
         wrote("out", kMerged)},
        {"second file as a named FIFO",
         {"-n", "$D/base", "$D/first", "$D/fifo", "-o", "$D/out"},
         0,
         "",
         [](Invocation& run) { MergeThroughFifo(run, "second"); },
         wrote("out", kMerged)},
        {"all three by process substitution",
         {"-o", "out"},
         0,
         "",
         [](Invocation& run) {
             // The program's inputs are three pipes with /dev/fd names, none of which can be read
             // a second time or measured beforehand.
             MergeBehindBash(run, "exec \"$0\" -n <(cat base) <(cat first) <(cat second) \"$@\"");
         },
         wrote("out", kMerged)},
        {"a comparison of two pipes",
         {"-o", "out"},
         3,
         "",
         [](Invocation& run) {
             // The exit code counts the differences: B against b, d against D, and the f that only
             // the second file has, which makes 3. As no predecessor says which side changed, the
             // second file's text is taken.
             MergeBehindBash(run, "exec \"$0\" -n <(cat first) <(cat second) \"$@\"");
         },
         wrote("out", "a\nb\nc\nD\ne\nf\n")},

        // An input that cannot be read says why.
        {"an input name too long",
         {"-n", "$D/a", "$D/" + std::string(300, 'n')},
         127,
         "tolvane: Unable to open file $D/" + std::string(300, 'n') +
             " (File name too long)\ntolvane: Diff failed\n"},
        {"an input that is a loop of links",
         {"-n", "-o", "$D/out", "$D/loop", "$D/b", "$D/a"},
         127,
         "tolvane: Unable to open file $D/loop (Too many levels of symbolic links)\n"
         "tolvane: Merge failed\n",
         [](Invocation& run) {
             Precious(run);
             Link(run.dir, "loop", "loop");
         },
         wrote("out", "precious\n")},
        {"an input below a file, which names nothing",
         {"-n", "$D/a", "$D/b/c"},
         127,
         "tolvane: File name ($D/b/c) does not exist\n"},
        {"an input in a folder the user may not search",
         {"-n", "$D/a", "$D/locked/b"},
         127,
         "tolvane: Unable to open file $D/locked/b (Permission denied)\ntolvane: Diff failed\n",
         [](Invocation& run) {
             // Must come first, as it opens the case's folder; only the folder "locked" is meant
             // to refuse. Its file is written before the mode is taken away.
             AsNobody(run);
             if (!run.skip.empty()) return;
             fs::create_directory(run.dir.Path("locked"));
             run.dir.Write("locked/b", "2\n");
             ::chmod(run.dir.Path("locked").c_str(), 0600);
             ::chmod(run.dir.Path("a").c_str(), 0644);
         }},
        {"a folder as an input",
         {"-n", "$D/a", "$D"},
         127,
         "tolvane: Unable to compare folder $D with file $D/a: name folders only, or files "
         "only\n"},
        {"an input the user may not read",
         {"-n", "$D/a", "$D/secret"},
         127,
         "tolvane: Unable to open file $D/secret (Permission denied)\ntolvane: Diff failed\n",
         [](Invocation& run) {
             // Root reads a file whatever its mode, so a second user is needed for the refusal.
             // "a" is made readable explicitly, so that the message can only be about "secret".
             AsNobody(run);
             run.dir.Write("secret", "2\n");
             ::chmod(run.dir.Path("secret").c_str(), 0);
             ::chmod(run.dir.Path("a").c_str(), 0644);
         }},

        // Running out of memory is a failure with its message; the output stays as it was.
        {"a comparison beyond the memory allowed",
         {"-n", "big1", "big2", "-o", "out"},
         127,
         "tolvane: Not enough memory to compare big1 and big2\ntolvane: Diff failed\n",
         BeyondTheDataLimit,
         wrote("out", "precious\n")},
        {"a merge beyond the memory allowed",
         {"-n", "bigbase", "big1", "big2", "-o", "out"},
         127,
         "tolvane: Not enough memory to merge big1 and big2 from bigbase\ntolvane: Merge failed\n",
         BeyondTheDataLimit,
         wrote("out", "precious\n")},

        // What ">" can write is written: where no temporary file can be made or renamed beside
        // the target, the complete result is written in place.
        {"a new output of a name too long for the temporary one",
         {"-n", "-o", "$D/" + std::string(248, 'o'), "$D/a", "$D/b"},
         1,
         "",
         {},
         [](const TempDir& dir, const ProgramResult&) {
             // Linux allows 255 bytes in a file name. 248 fit, but not with what the temporary
             // name adds around them, so the save has to manage without a temporary file beside
             // the target.
             EXPECT_EQ(ReadFile(dir.Path(std::string(248, 'o'))), "2\n");
             EXPECT_EQ(Names(dir).size(), kInputs.size() + 1) << "no temporary file left";
         }},
        {"an existing output of a name too long for the temporary one",
         {"-n", "-o", "$D/" + std::string(250, 'o'), "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) { run.dir.Write(std::string(250, 'o'), "precious\n"); },
         wrote(std::string(250, 'o'), "2\n")},
        {"a writable file in a folder that may not be written",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             // The file may be written by everybody, but the folder is closed again after AsNobody
             // opened it. No temporary file can be made there, and the existing file has to take
             // the result directly.
             Precious(run);
             ::chmod(run.dir.Path("out").c_str(), 0666);
             AsNobody(run);
             ::chmod(run.dir.Root().c_str(), 0755);
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_EQ(ReadFile(dir.Path("out")), "2\n");
             EXPECT_EQ(StatOf(dir.Path("out")).st_uid, 0u);
         }},
        {"a new file in a folder that may not be written",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         127,
         "tolvane: Unable to open output file $D/out (Permission denied)\n",
         [](Invocation& run) {
             // The order counts: AsNobody gives the folder 0777, and the 0755 set after it takes
             // the right to create files away from the second user.
             AsNobody(run);
             ::chmod(run.dir.Root().c_str(), 0755);
         },
         [](const TempDir& dir, const ProgramResult&) { EXPECT_EQ(Names(dir), kInputs); }},
        {"a single file mounted on the target's name",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             // A bind mount lays "mounted" over the name "out". The kernel refuses to rename onto
             // a mount point, so the result has to be written into the mounted file itself.
             Precious(run);
             run.dir.Write("mounted", "old\n");
             if (::mount(run.dir.Path("mounted").c_str(), run.dir.Path("out").c_str(), nullptr,
                         MS_BIND, nullptr) != 0)
                 run.skip = "cannot mount a file here";
         },
         [](const TempDir& dir, const ProgramResult&) {
             // Seen through the mount, "out" is the mounted file. After the unmount the two are
             // looked at apart: "mounted" has the result, and the file that lay underneath still
             // has its old text.
             EXPECT_EQ(ReadFile(dir.Path("out")), "2\n");
             ::umount(dir.Path("out").c_str());
             EXPECT_EQ(ReadFile(dir.Path("mounted")), "2\n");
             EXPECT_EQ(ReadFile(dir.Path("out")), "precious\n");
         }},

        // Replacing a target keeps what ">" keeps: its access list and extended attributes.
        {"a target with an access list and an attribute",
         {"-n", "-o", "$D/out", "$D/a", "$D/b"},
         1,
         "",
         [](Invocation& run) {
             // Both attributes are put on the old file. A save that renames a new file into place
             // has to copy them, as it would start without them.
             Precious(run);
             const std::string out = run.dir.Path("out");
             if (::setxattr(out.c_str(), "system.posix_acl_access", kNobodyMayWrite.data(),
                            kNobodyMayWrite.size(), 0) != 0 ||
                 ::setxattr(out.c_str(), "user.note", "kept", 4, 0) != 0)
                 run.skip = "no access lists or attributes here";
         },
         [](const TempDir& dir, const ProgramResult&) {
             const std::string out = dir.Path("out");
             EXPECT_EQ(ReadFile(out), "2\n");
             EXPECT_EQ(Attribute(out, "system.posix_acl_access"), kNobodyMayWrite);
             EXPECT_EQ(Attribute(out, "user.note"), "kept");
             // With an access list the group bits of the mode show the list's mask, here rw-, and
             // not the owning group's r--. That is why 0664 is expected.
             EXPECT_EQ(StatOf(out).st_mode & 0777, 0664u);
         }},

        // Names that stand for one file or stream are read once and used for each.
        {"one pipe named twice",
         {"/dev/stdin", "/dev/stdin", "-o", "out"},
         0,
         "",
         [](Invocation& run) {
             // The sequence is 1,288,895 bytes long, far more than a pipe usually holds at once.
             // Read once for each name, the two readings would share the stream or the second
             // would find it empty, and the files would not compare equal.
             run.prefix = {"bash", "-c", "seq 200000 | exec \"$0\" -n \"$@\""};
         },
         [](const TempDir& dir, const ProgramResult&) {
             // Compared inside EXPECT_TRUE, so that a failure does not print more than a megabyte
             // of numbers, as EXPECT_EQ would.
             EXPECT_TRUE(ReadFile(dir.Path("out")) == Sequence(200000));
         }},
        {"one FIFO named twice",
         {"-n", "$D/fifo", "$D/fifo", "-o", "$D/out"},
         0,
         "",
         [](Invocation& run) {
             ::mkfifo(run.dir.Path("fifo").c_str(), 0600);
             run.helpers.push_back("seq 200000 >$D/fifo");
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_TRUE(ReadFile(dir.Path("out")) == Sequence(200000));
         }},
        {"a merge of a file with one pipe named twice",
         {"s", "/dev/stdin", "/dev/stdin", "-o", "out"},
         0,
         "",
         [](Invocation& run) {
             // The predecessor has the same text as the stream, so a merge without any change is
             // expected: exit code 0 and the sequence once.
             run.dir.Write("s", Sequence(200000));
             run.prefix = {"bash", "-c", "seq 200000 | exec \"$0\" -n \"$@\""};
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_TRUE(ReadFile(dir.Path("out")) == Sequence(200000));
         }},

        // A run uses one version of each file, or fails writing nothing.
        {"a file written in place while the run waits for a FIFO",
         {"-n", "$D/a", "$D/fifo", "-o", "$D/out"},
         127,
         "tolvane: Unable to read file $D/a (it changed while it was compared)\n"
         "tolvane: Diff failed\n",
         [](Invocation& run) {
             // Writes one byte at offset 2 of "a\nb\nc\n", which turns the b into B.
             // "conv=notrunc" keeps the rest, so the size stays 6 and the change cannot be noticed
             // by the size alone.
             ChangedMeanwhile(run, "printf B | dd of=$D/a bs=1 seek=2 conv=notrunc 2>/dev/null");
         },
         wrote("out", "precious\n")},
        {"a file that shrinks within its last page",
         {"-n", "$D/a", "$D/fifo", "-o", "$D/out"},
         127,
         "tolvane: Unable to read file $D/a (it changed while it was compared)\n"
         "tolvane: Diff failed\n",
         [](Invocation& run) { ChangedMeanwhile(run, "truncate -s 3 $D/a"); },
         wrote("out", "precious\n")},
        {"a merge's file written in place meanwhile",
         {"-n", "$D/same", "$D/a", "$D/fifo", "-o", "$D/out"},
         127,
         "tolvane: Unable to read file $D/a (it changed while it was compared)\n"
         "tolvane: Merge failed\n",
         [](Invocation& run) {
             ChangedMeanwhile(run, "printf B | dd of=$D/a bs=1 seek=2 conv=notrunc 2>/dev/null");
         },
         wrote("out", "precious\n")},

        // An endless or binary stream is refused as soon as its first NUL is read.
        {"/dev/zero", {"-n", "/dev/zero", "$D/a"}, 127, NulRefused("/dev/zero")},
        {"/dev/urandom", {"-n", "$D/a", "/dev/urandom"}, 127, NulRefused("/dev/urandom")},
        {"/dev/zero in a merge", {"-n", "$D/a", "/dev/zero", "$D/b"}, 127,
         NulRefused("/dev/zero", "Merge")},

        // A line written without an end is never empty.
        {"an empty common line that ends the second file without an end",
         {"-n", "-w", "$D/e1", "$D/e2", "-o", "$D/out"},
         0,
         "",
         [](Invocation& run) {
             // The second file's last line is a single space without a line end. Under -w it
             // equals the empty line of the first file, so the exit code is 0, and the result has
             // to keep a proper empty second line.
             run.dir.Write("e1", "\n\n");
             run.dir.Write("e2", "\n ");
         },
         wrote("out", "\n\n")},

        // A settings file is read within a size it can hold.
        {"an endless settings file",
         {"-n", "$D/a", "$D/same"},
         0,
         "tolvane: Unable to read settings file /dev/zero (it is larger than 64 MiB); the defaults "
         "are used\n",
         [](Invocation& run) { run.env.push_back("TOLVANE_INI=/dev/zero"); }},
        {"settings beyond the memory allowed",
         {"-n", "$D/a", "$D/same"},
         127,
         "tolvane: Not enough memory to read settings file $D/TOLVANE.INI\n",
         [](Invocation& run) {
#if defined(__SANITIZE_ADDRESS__)
             run.skip = "the address sanitizer needs more memory than the limit allows";
#endif
             // 60 MiB of comment text stay below the 64 MiB at which a settings file is refused
             // for its size, but exceed the 40000 KiB of data allowed below. So the row meets the
             // memory failure and not the size limit.
             run.dir.Write("TOLVANE.INI", "[Diff]\n" + std::string(60u << 20, ';') + "\n");
             run.prefix = {"bash", "-c", "ulimit -d 40000 && exec \"$0\" \"$@\""};
         }},

        // The stack limit GNU diff runs with is enough, settings, threads and all.
        {"a 16 KiB stack, with settings",
         {"-n", "$D/upper", "$D/lower"},
         0,
         "",
         [](Invocation& run) {
             // The prefix empties the environment except for TOLVANE_INI, which it hands on, so
             // the settings file written next is still found. As it sets the whole prefix, nothing
             // else can stand in front of the program in this row.
             TightStack(run);
             run.dir.Write("TOLVANE.INI", "[Diff]\nIgnoreCase=true\n");
             run.dir.WriteLines("upper", {"Hello"});
             run.dir.WriteLines("lower", {"hello"});
         }},
        {"a 16 KiB stack, a merge of large files",
         {"-n", "$D/base", "$D/first", "$D/second", "-o", "$D/out"},
         0,
         "",
         [](Invocation& run) {
             TightStack(run);
             if (::system(("cd " + run.dir.Root().string() +
                           " && seq 300000 >base && sed 5s/5/five/ base >first &&"
                           " sed 299995s/5/five/ base >second && sed 5s/5/five/ second >merged")
                              .c_str()) != 0)
                 run.skip = "cannot make the inputs";
         },
         [](const TempDir& dir, const ProgramResult&) {
             EXPECT_TRUE(ReadFile(dir.Path("out")) == ReadFile(dir.Path("merged")));
         }},

        // Settings are never read relative to the folder the program runs in.
        {"no HOME: the account's home, not the current folder",
         {"-n", "$D/upper", "$D/lower"},
         1,
         "",
         [](Invocation& run) {
             // The program runs in the folder that holds .config/tolvane, so a home taken as the
             // current folder would find the settings, ignore case and end with 0.
             UnsetLocations(run);
             run.env.push_back("HOME");
         }},
        {"an empty HOME",
         {"-n", "$D/upper", "$D/lower"},
         1,
         "",
         [](Invocation& run) {
             UnsetLocations(run);
             // Set but empty: joined carelessly with ".config", an empty home would give a path
             // relative to the current folder, or one from the root. Exit code 1 shows that the
             // file in the current folder was not used.
             run.env.push_back("HOME=");
         }},
        {"a relative XDG_CONFIG_HOME is passed over",
         {"-n", "$D/upper", "$D/lower"},
         1,
         "",
         [](Invocation& run) {
             UnsetLocations(run);
             // Relative to the folder the program runs in, this names just the place where
             // UnsetLocations put the settings. It has to be added after that call, whose bare
             // name would otherwise remove it.
             run.env.push_back("XDG_CONFIG_HOME=.config");
         }},
    };
    // Every signal whose default ends the process takes the temporary file along; a file-size
    // signal is ignored, so that the limit surfaces as a failed write.
    const std::pair<const char*, int> endings[] = {
        {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2},
        {"SIGALRM", SIGALRM}, {"SIGXCPU", SIGXCPU}, {"SIGVTALRM", SIGVTALRM},
        {"SIGPROF", SIGPROF}, {"SIGPWR", SIGPWR},   {"SIGRTMIN + 1", SIGRTMIN + 1},
        {"SIGSEGV", SIGSEGV},
    };
    for (const auto& [name, signal] : endings) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20. The
        // set-up keeps the number by value and so does not depend on the loop.
        const int number = signal;
        cases.push_back({name,
                         {"-n", "-o", "$D/out", "$D/a", "$D/big"},
                         128 + number,
                         "",
                         [number](Invocation& run) {
#if defined(__SANITIZE_ADDRESS__)
                             if (number == SIGSEGV)
                                 run.skip = "the address sanitizer takes SIGSEGV";
#endif
                             LargeSave(run);
                             // Some of these signals, such as SIGQUIT and SIGSEGV, write a core
                             // file by default. It could land in the case's folder and upset the
                             // exact listing that killedBy compares.
                             Behind(run, "ulimit -c 0");
                         },
                         killedBy(number, "out"),
                         number});
    }
    // Unlike the rows of the loop this one expects a normal end: exit code 1 for the one
    // difference, and the complete result in place although the signal arrived during the save.
    cases.push_back({"SIGXFSZ during a save is no end",
                     {"-n", "-o", "$D/out", "$D/a", "$D/big"},
                     1,
                     "",
                     LargeSave,
                     [](const TempDir& dir, const ProgramResult&) {
                         EXPECT_EQ(ReadFile(dir.Path("out")), ReadFile(dir.Path("big")));
                     },
                     SIGXFSZ});
    return cases;
}

// Runs the program and sends signal as soon as a file whose name begins with "." appears in the
// folder: the temporary file of the save.
ProgramResult RunAndKill(const std::vector<std::string>& args, const Invocation& run, int signal) {
    // The watch is set up before the program starts, since a temporary file created earlier would
    // raise no event. It covers the case's folder itself and not the folders below it.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    ::inotify_add_watch(watch, run.dir.Root().c_str(), IN_CREATE);
    StartedProgram started =
        StartProgram(TOLVANE_BINARY, args, run.env, run.dir.Root().string(), run.prefix);
    // Aligned for the event struct, because the bytes are read through a pointer to it below.
    alignas(inotify_event) char events[4096];
    bool seen = false;
    pollfd ready{watch, POLLIN, 0};
    // Waits up to a minute for each batch of events. A timeout or an error ends the loop with seen
    // still false, which is reported further down.
    while (!seen && ::poll(&ready, 1, 60000) > 0) {
        const ssize_t size = ::read(watch, events, sizeof events);
        // One read may deliver several events, each a fixed head followed by len bytes of name, so
        // the step to the next is the sum of both. If the read fails, size is negative and the
        // loop does not run.
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && event->name[0] == '.') seen = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    // Reported but not fatal: the signal is still sent and the program still waited for, so that
    // no process is left running behind the test.
    EXPECT_TRUE(seen) << "no temporary file appeared";
    ::kill(started.pid, signal);
    ::close(watch);
    return WaitProgram(started);
}

// Each row gets a fresh folder and goes through the same steps: the set-up, the replacement of
// "$D", the helpers, the program, the wait for the helpers, the comparisons and last the row's own
// check.
TEST(HostileInput, Table) {
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, text] : {std::pair{"a", "1"}, {"b", "2"}, {"same", "1"}})
            dir.WriteLines(name, {text});
        Invocation run(dir);
        run.env = {"TOLVANE_INI=" + dir.Path("TOLVANE.INI"), "DISPLAY", "WAYLAND_DISPLAY",
                   "QT_QPA_PLATFORM"};
        if (c.setUp) c.setUp(run);
        if (!run.skip.empty()) {
            // Says so and goes on. GTEST_SKIP would leave the test function and with it all the
            // rows that follow.
            std::cout << "row not run here: " << c.name << ": " << run.skip << "\n";
            continue;
        }
        // Done after the set-up, whose entries may hold "$D" too.
        for (std::string& entry : run.env)
            entry = Expand(entry, dir);
        std::vector<std::string> args;
        for (const std::string& arg : c.args)
            args.push_back(Expand(arg, dir));
        // The helpers have to be running before the program, which may need one to fill or empty a
        // FIFO before it can go on.
        std::vector<StartedProgram> helpers;
        for (const std::string& helper : run.helpers)
            helpers.push_back(StartProgram("timeout", {"20", "sh", "-c", Expand(helper, dir)}));

        const ProgramResult r =
            c.killWith ? RunAndKill(args, run, c.killWith)
                       : RunProgram(TOLVANE_BINARY, args, run.env, dir.Root().string(), run.prefix);
        // Waited for before any check, since a check may read a file that a helper writes.
        for (StartedProgram& helper : helpers)
            WaitProgram(helper);
        for (const int fd : run.closeAfter)
            ::close(fd);

        EXPECT_EQ(r.exitCode, c.exitCode);
        // The message is expanded first, then judged. An expected ".out...." has four dots: the
        // last three are the mark and are cut off, so the message must begin with ".out." and hold
        // exactly one line end.
        const std::string err = Expand(c.err, dir);
        if (err.size() >= 3 && err.compare(err.size() - 3, 3, "...") == 0) {
            EXPECT_EQ(r.err.rfind(err.substr(0, err.size() - 3), 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        } else {
            EXPECT_EQ(r.err, err);
        }
        // rfind from position 0 tests for a beginning. A row that leaves "out" empty accepts any
        // standard output.
        EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
        if (c.check) c.check(dir, r);
    }
}

// For tests that need more than one run, large generated inputs or a look at the running process,
// which a row of the table cannot express. Each test has its own folder.
class Hostile : public ::testing::Test {
protected:
    // Writes the settings file anew at each call, so settings given to one run do not carry over
    // to the next. The three bare names leave the run without a display.
    ProgramResult Run(const std::vector<std::string>& args, const std::string& settings = "") {
        return RunProgram(TOLVANE_BINARY, args,
                          {"TOLVANE_INI=" + dir.Write("TOLVANE.INI", settings), "DISPLAY",
                           "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    }
    TempDir dir;
};

// Started with 0, 1 and 2 closed, the program keeps those numbers for /dev/null, so that no file
// it opens takes one and no message lands in a file. Seen while it waits to read a FIFO.
TEST_F(Hostile, ClosedStandardDescriptorsAreNoNumbersForFiles) {
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened for reading and writing, which on Linux does not wait for a reader and lets the
    // program's own open return at once; its read then waits for data. O_CLOEXEC keeps the child
    // from inheriting a write end, with which it would not see the end of the stream.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    StartedProgram started = StartProgram(
        TOLVANE_BINARY, {"-n", dir.WriteLines("a", {"1"}), fifo},
        {"TOLVANE_INI=" + dir.Path("none.ini"), "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
        "", {"sh", "-c", "exec <&- >&- 2>&-; exec \"$0\" \"$@\""});
    // The shell replaces itself with the program by exec, so the process id stays the same and
    // this folder describes the program from then on.
    const fs::path process = "/proc/" + std::to_string(started.pid);
    std::map<int, std::string> open;
    const auto reading = [&] {
        return std::any_of(open.begin(), open.end(), [&](auto& fd) { return fd.second == fifo; });
    };
    // Looks every 10 ms, up to 1000 times, so for about ten seconds. It stops as soon as the FIFO
    // shows among the program's descriptors, by which time the standard ones have been dealt with.
    for (int wait = 0; wait < 1000 && !reading(); ++wait) {
        ::usleep(10000);
        open.clear();
        // The calls that take it report a failure here instead of throwing, as a descriptor may be
        // closed between the listing and the reading of its link.
        std::error_code error;
        // The shell in front holds the FIFO too until it becomes the program.
        if (fs::read_symlink(process / "exe", error) != fs::canonical(TOLVANE_BINARY)) continue;
        for (const auto& entry : fs::directory_iterator(process / "fd", error))
            open[std::stoi(entry.path().filename())] = fs::read_symlink(entry, error).string();
    }
    // Gives the FIFO the same line as "a", so the run ends with 0. Closing the last writer
    // afterwards lets the program see the end of the stream.
    ASSERT_EQ(::write(writer, "1\n", 2), 2);
    ::close(writer);
    const ProgramResult r = WaitProgram(started);
    EXPECT_EQ(r.exitCode, 0);
    // Uses the last listing taken while the program was waiting. A number that was not open is an
    // empty entry in the map and fails the comparison.
    for (int fd = 0; fd <= 2; ++fd)
        EXPECT_EQ(open[fd], "/dev/null") << fd;
    EXPECT_TRUE(reading()) << "the program was seen reading the FIFO";
}

// A run that writes a hard-linked target in place holds a lock on it meanwhile, so two runs at
// once leave one whole result.
TEST_F(Hostile, TwoRunsWritingOneHardLinkedTargetLeaveOneWholeResult) {
    // The lines of the two texts differ in length, so the results differ in size as well as in
    // content, and a shorter one written over a longer one without a lock would leave a
    // recognisable tail.
    std::string one, two;
    for (int i = 0; one.size() < (24u << 20); ++i) {
        one += "the first result, line " + std::to_string(i) + "\n";
        two += "the second, line " + std::to_string(i) + "\n";
    }
    const std::string a = dir.Write("a", "\n");
    const std::string first = dir.Write("first", one);
    const std::string second = dir.Write("second", two);
    const std::string out = dir.Write("out", "precious\n");
    std::filesystem::create_hard_link(out, dir.Path("other"));
    const std::vector<std::string> env = {"TOLVANE_INI=" + dir.Path("none.ini"), "DISPLAY",
                                          "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    // Repeated because the runs overlap a little differently each time. From the second round on,
    // the target starts with a whole result of the round before.
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        StartedProgram runs[] = {StartProgram(TOLVANE_BINARY, {"-n", "-o", out, a, first}, env),
                                 StartProgram(TOLVANE_BINARY, {"-n", "-o", out, a, second}, env)};
        for (StartedProgram& run : runs)
            EXPECT_EQ(WaitProgram(run).exitCode, 1);
        // Read through the second name, which also shows that both runs wrote into the linked file
        // and did not replace "out" by a new one.
        const std::string result = ReadFile(dir.Path("other"));
        EXPECT_TRUE(result == one || result == two) << "a mix of " << result.size() << " bytes";
    }
}

TEST_F(Hostile, AFiftyMebibyteLineIsComparedAndWrittenWhole) {
    const std::string line(50 << 20, 'q');
    const std::string a = dir.Write("a", "head\n" + line + "\ntail\n");
    // The two lines agree in all 50 MiB and differ by one more character at the very end, so
    // neither a comparison nor a write that stops early can pass.
    const std::string b = dir.Write("b", "head\n" + line + "!\ntail\n");
    const ProgramResult r = Run({"-n", "-o", dir.Path("out"), a, b});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "");
    const std::string out = ReadFile(dir.Path("out"));
    // "head\n" has 5 bytes, the long line is followed by "!\n" with 2, and "tail\n" has 5. The
    // check of the last 7 bytes below shows that the second file's line was the one written.
    EXPECT_EQ(out.size(), 5 + line.size() + 2 + 5);
    EXPECT_EQ(out.substr(out.size() - 7), "!\ntail\n");
}

TEST_F(Hostile, AMillionLines) {
    std::string text;
    // The lines repeat after 50000, so each occurs 20 times and none is unique. The second file
    // has one more line in front, so a good comparison finds a single difference although every
    // later line is shifted by one.
    for (int i = 0; i < 1000000; ++i)
        text += "line " + std::to_string(i % 50000) + "\n";
    const std::string a = dir.Write("a", text);
    const std::string b = dir.Write("b", "first\n" + text);
    const ProgramResult r = Run({"-n", "-o", dir.Path("out"), a, b});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadFile(dir.Path("out")), "first\n" + text);
}

TEST_F(Hostile, MixedLineEnds) {
    // Line ends in CR LF and in LF are not counted as a difference, nor is the end that the second
    // file's last line lacks. The lone CR between "three" and "four" ends no line, so both files
    // have three lines.
    const std::string a = dir.Write("a", "one\r\ntwo\nthree\rfour\r\n");
    const std::string b = dir.Write("b", "one\ntwo\r\nthree\rfour");
    EXPECT_EQ(Run({"-n", a, b}).exitCode, 0);
    EXPECT_EQ(
        Run({"-n", "-oa", dir.Path("out"), a, dir.Write("c", "one\ntwo\nthree\nfour\n")}).exitCode,
        1);
    // Each line is written with its own end, the CR of a lone CR staying text.
    EXPECT_EQ(ReadFile(dir.Path("out")), "  |one\n  |two\n c|three\rfour\r\n C|three\n C|four\n");
}

TEST_F(Hostile, MalformedSettingsFallBackToDefaults) {
    // Holds a section without its bracket, bytes that are no text, a number far out of range, a
    // key cut by a line end and values of the wrong kind. The run is expected to find the one
    // difference between y and z and say nothing.
    const std::string garbage =
        std::string("[Diff\nLineWindow=\x01\xff junk\n[Diff]\nLineWindow=-99999999999999999999\n") +
        "WorkHarder\n=true\n[Main]\nTabspace=abc\n[Colors]\nText=zzz\n\xff\xfe[[[\n";
    const std::string a = dir.WriteLines("a", {"x", "y"});
    const std::string b = dir.WriteLines("b", {"x", "z"});
    const ProgramResult r = Run({"-n", a, b}, garbage);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "");
}

TEST_F(Hostile, ThreeHundredConflictsReadAs126) {
    std::vector<std::string> base, first, second;
    // Two lines common to all three files stand between the edited ones, so that each edit stays a
    // conflict of its own and they do not run together.
    for (int i = 0; i < 300; ++i) {
        base.insert(base.end(), {"keep" + std::to_string(i), "keep-too" + std::to_string(i),
                                 "edit" + std::to_string(i)});
        first.insert(first.end(), {"keep" + std::to_string(i), "keep-too" + std::to_string(i),
                                   "mine" + std::to_string(i)});
        second.insert(second.end(), {"keep" + std::to_string(i), "keep-too" + std::to_string(i),
                                     "theirs" + std::to_string(i)});
    }
    const ProgramResult r = Run({"-n", dir.WriteLines("base", base), dir.WriteLines("first", first),
                                 dir.WriteLines("second", second)});
    // A count of 300 does not fit an exit code, whose 8 bits would turn it into 44. It is held at
    // 126, as 127 is the code for a failure.
    EXPECT_EQ(r.exitCode, 126);
}

TEST_F(Hostile, AHundredThousandArguments) {
    const std::string a = dir.WriteLines("a", {"same"});
    std::vector<std::string> args = {"-n"};
    // The same option a hundred thousand times is no error; the two names at the end still count
    // as the first and second file, here one file compared with itself.
    for (int i = 0; i < 100000; ++i)
        args.push_back("-c");
    args.insert(args.end(), {a, a});
    EXPECT_EQ(Run(args).exitCode, 0);
    // Short names, so that the list stays within what one exec may carry.
    const std::vector<std::string> names(100000, "a");
    // Started in the test's folder, where the short name "a" exists, so the run can fail only
    // because there are too many names and not because a file is not found.
    const ProgramResult tooMany =
        RunProgram(TOLVANE_BINARY, names, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                   dir.Root().string());
    EXPECT_EQ(tooMany.exitCode, 127);
    EXPECT_EQ(tooMany.err, "tolvane: Too many file names on command line\n");
}

TEST_F(Hostile, OutputThroughAClosedPipeIsAFailure) {
    const std::string a = dir.WriteLines("a", {"1"});
    const std::string b = dir.WriteLines("b", {"2"});
    int fds[2];
    // The read end is closed before the program starts, so its first write fails. The write end
    // stays open and is inherited, which makes the /dev/fd name usable in the child.
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const std::string pipePath = "/dev/fd/" + std::to_string(fds[1]);
    const ProgramResult r = Run({"-n", "-oa", pipePath, a, b});
    ::close(fds[1]);
    // A program stopped by SIGPIPE would be reported as 128 + 13 = 141 and say nothing. 127 with a
    // message shows that the write's error was received and reported.
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.err, "tolvane: Unable to write output file " + pipePath + " (Broken pipe)\n");
}

TEST_F(Hostile, AFullFileSystemLeavesTheOldOutputIntact) {
    const std::string small = dir.Path("small");
    std::filesystem::create_directory(small);
    if (::mount("tolvane-test", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Unmounts however the test body is left, also by a failed ASSERT. As a local it goes before
    // the fixture's folder, which could not be removed with a file system still mounted in it.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{small};
    const std::string out = small + "/out";
    dir.Write("small/out", "precious\n");
    std::vector<std::string> lines;
    // Each line has at least 23 bytes with its end, so the result is over 460,000 bytes, many
    // times the 64 KiB available. The first file is empty, so all of it has to be written.
    for (int i = 0; i < 20000; ++i)
        lines.push_back("a line of the result " + std::to_string(i));
    const ProgramResult r =
        Run({"-n", "-o", out, dir.WriteLines("a", {}), dir.WriteLines("b", lines)});
    EXPECT_EQ(r.exitCode, 127);
    EXPECT_EQ(r.err,
              "tolvane: Unable to write output file " + out + " (No space left on device)\n");
    EXPECT_EQ(ReadFile(out), "precious\n");
    // Counts the entries of the small file system: the old output and nothing else, so the
    // unfinished temporary file was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(small), {}), 1)
        << "no temporary file left";
}

}  // namespace
}  // namespace tolvane::testing
