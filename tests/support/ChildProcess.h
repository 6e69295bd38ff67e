#pragma once
// Runs a program to its end with its standard output on a pipe: for benchmarks that time work in a process of
// its own (a fresh heap, the program's own start).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace vt::test {

struct ChildRun {
    bool started = false;
    int status = 0;   // as waitpid gives it
    std::string out;  // everything the child wrote to its standard output
    int64_t spawnNs = 0;  // steady clock, just before the spawn
    bool succeeded() const { return started && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// `argv` and `envp` end with nullptr. With `stderrFile` the child's standard error goes to that file.
inline ChildRun runChild(const std::string& program, char* const argv[], char* const envp[],
                         const char* stderrFile = nullptr) {
    ChildRun r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    if (stderrFile) posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, stderrFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    r.spawnNs = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                    .count();
    pid_t pid = 0;
    r.started = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, envp) == 0;
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    char buf[4096];
    for (ssize_t n; r.started && (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
    close(out[0]);
    if (r.started) waitpid(pid, &r.status, 0);
    return r;
}

}  // namespace vt::test
