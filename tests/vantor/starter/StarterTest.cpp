/*
 * Launches built programs as child processes and checks what they print and the status they end
 * with. Both kinds of result come from start(), which builds the child's environment, joins its
 * stdout and stderr into one pipe, drains that pipe and then waits for the child. The first test
 * compares the tunables and arguments echoed by the probe with the ones handed to the starter. The
 * other two provoke failures: a starter copied away from its client, and a program pointed at an
 * EGL library that does not exist.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempRoots.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 when the child was not spawned or died by a signal; a real exit status is 0 to 255,
    // so the two cannot be confused.
    int status = -1;
    std::string out;  // stdout and stderr
};

// Starts `program` with `args`, our environment less GLIBC_TUNABLES, plus `tunables` where given and `extra`.
Outcome start(const std::string& program, const std::vector<std::string>& args, const char* tunables,
              const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env;
    // A value set in the shell that runs the tests would change the expected strings, so it is
    // dropped; 15 is the length of the name with its "=".
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GLIBC_TUNABLES=", 15) != 0) env.push_back(*e);
    // Null leaves the variable unset while "" sets it to nothing; the first two cases need that
    // difference.
    if (tunables) env.push_back(std::string("GLIBC_TUNABLES=") + tunables);
    env.insert(env.end(), extra.begin(), extra.end());
    // These hold raw pointers into env, arg0 and copies, so they are filled once env has stopped
    // growing, and the strings must outlive the spawn.
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    argv.push_back(arg0.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    // The read loop ends when no writer is left, so with this end still open in the parent it
    // would wait forever.
    close(out[1]);
    Outcome r;
    if (rc != 0) {
        close(out[0]);
        ADD_FAILURE() << "cannot spawn " << program;
        return r;
    }
    char buf[512];
    // Drained before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(StarterTest, StartsTheClientBesideItWithTheAllocatorTunablesAndTheSameArguments) {
    const std::string ours =
        "glibc.malloc.hugetlb=1:glibc.malloc.trim_threshold=67108864:glibc.malloc.mmap_threshold=33554432:"
        "glibc.malloc.arena_max=1";
    // Names all four tunables in another order with other values, so nothing may be added or
    // rearranged.
    const std::string allSet =
        "glibc.malloc.mmap_threshold=1:glibc.malloc.hugetlb=0:glibc.malloc.arena_max=4:glibc.malloc.trim_threshold=3";
    struct Case {
        const char* tunables;  // nullptr: unset
        std::string seen;
    };
    const Case cases[] = {
        {nullptr, ours},
        {"", ours},
        {"glibc.malloc.top_pad=0", "glibc.malloc.top_pad=0:" + ours},
        // The user's own choices stand; only what they left out is added.
        {"glibc.malloc.hugetlb=0",
         "glibc.malloc.hugetlb=0:glibc.malloc.trim_threshold=67108864:glibc.malloc.mmap_threshold=33554432:"
         "glibc.malloc.arena_max=1"},
        {"glibc.malloc.arena_max=2:glibc.malloc.mmap_threshold=0:glibc.malloc.hugetlb=2",
         "glibc.malloc.arena_max=2:glibc.malloc.mmap_threshold=0:glibc.malloc.hugetlb=2:"
         "glibc.malloc.trim_threshold=67108864"},
        {allSet.c_str(), allSet},
        // A name inside another entry's value, or a longer name, is not the tunable.
        {"x.glibc.malloc.hugetlb=0:y=glibc.malloc.trim_threshold=5", "x.glibc.malloc.hugetlb=0:y=glibc.malloc.trim_threshold=5:" + ours},
    };
    for (const auto& c : cases) {
        // The space and the empty argument show that arguments are neither split nor dropped; the
        // empty one prints as a blank line.
        Outcome r = start(VT_PROBE_STARTER, {"--startup-child", "two words", ""}, c.tunables);
        EXPECT_EQ(r.status, 7) << r.out;  // the client's own status: it replaced the starter
        EXPECT_EQ(r.out, c.seen + "\n--startup-child\ntwo words\n\n") << (c.tunables ? c.tunables : "unset");
    }
}

TEST(StarterTest, AMissingClientIsReportedAndFails) {
    vt::test::TempRoots roots;
    const fs::path alone = fs::path(roots.base) / "vantor";
    // The folder holds the starter alone, so there is no start_probe beside it.
    fs::copy_file(VT_PROBE_STARTER, alone);
    Outcome r = start(alone.string(), {}, nullptr);
    // 127 is also what a shell returns for a command it cannot find.
    EXPECT_EQ(r.status, 127);
    EXPECT_NE(r.out.find("cannot start " + (fs::path(roots.base) / "start_probe").string()), std::string::npos) << r.out;
}

TEST(StarterTest, TheProgramReportsADisplayThatCannotOpenAndFails) {
    // The display opens after the first frame; a GL library that cannot be loaded ends the program there.
    vt::test::TempRoots roots;
    Outcome r = start(VT_PROGRAM, {}, nullptr,
                      {"SDL_VIDEODRIVER=offscreen", "SDL_VIDEO_EGL_DRIVER=" + (fs::path(roots.base) / "no-libEGL.so").string(),
                       "XDG_DATA_HOME=" + std::string(roots.base)});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("vantor: display failed: no window: "), std::string::npos) << r.out;
}
