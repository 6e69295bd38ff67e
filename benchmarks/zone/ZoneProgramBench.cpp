// The zone program as players meet it: its own process, asked over loopback by this one. 1,000 logged-in
// clients each committing ten changes, on a quiet machine and on four cores shared with a build's worth of busy
// processes; then the server is killed and started again, and every answered change must be there; the same
// with the 1,000 connecting at once, each making its player and then asking for ten grants; and the first
// login of an account after that restart against a warm one; and 1,000 clients reading the arena's ranking.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HandlerTable.h"
#include "features/arena/RankMessages.h"
#include "features/login/ZoneLoginMessages.h"
#include "features/system/debug/DebugMessages.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"
#include "support/ZoneClient.h"

// Each benchmark starts the server program as a child process on its own set of processors and
// measures it from the client side. Program owns the child, finds its port in its log and keeps
// draining that log, while driver threads each run a share of the connections with poll. The
// change and burst benchmarks then kill the child, start it again on the same data folder and log
// in with the saved tokens to compare what was kept with what was answered. Processor time per
// server thread is the difference of two /proc readings around the measured part.
extern char** environ;

using namespace vt;
using namespace vt::test;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A thousand sockets can pass the usual soft limit on open files, so it is raised to the hard
// limit, say from 1,024 to 4,096. Children inherit the limit, so this has to run before the
// program is spawned for the server to have it too. When either call fails the old limit stays.
void raiseFileLimit() {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &r);
    }
}

// The machine's processors split in two: the server's (and its neighbours') and the clients'.
struct Cores {
    cpu_set_t server{}, clients{};
    int serverCount = 0;
    // Hands the first wanted processors to the server and the rest to the clients. With 8 allowed
    // and 4 wanted, that is the lowest four for the server and the upper four for the clients.
    explicit Cores(int wanted) {
        cpu_set_t all;
        CPU_ZERO(&all);
        // Starting from the processors this process may use, not from all the machine has, keeps
        // the later pinning valid inside a container or under taskset.
        sched_getaffinity(0, sizeof all, &all);
        CPU_ZERO(&server);
        CPU_ZERO(&clients);
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (!CPU_ISSET(c, &all)) continue;
            if (serverCount < wanted) {
                CPU_SET(c, &server);
                ++serverCount;
            } else {
                CPU_SET(c, &clients);
            }
        }
        // On a machine with no processors left over, both sides share the same set; an empty set
        // could not be used for pinning. With 2 processors and 4 wanted, serverCount is 2 and both
        // sets hold the same two.
        if (CPU_COUNT(&clients) == 0) clients = server;
    }
};

// A child process on the given processors: the program, or a busy loop standing in for a compiler.
pid_t spawnOn(const cpu_set_t& cores, const std::vector<std::string>& args, int stdoutFd) {
    cpu_set_t mine;
    // posix_spawn has no portable setting for processors, so the calling thread moves to the
    // child's set, spawns, and moves back. The old mask is saved here for that return.
    sched_getaffinity(0, sizeof mine, &mine);
    sched_setaffinity(0, sizeof cores, &cores);  // inherited by the child
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // A negative descriptor leaves the child on this process's own standard output.
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&fa, stdoutFd, STDOUT_FILENO);
    // argv wants writable char pointers, so they point into this copy. It must not be resized
    // between filling argv and the spawn, or the pointers would dangle.
    std::vector<std::string> a = args;
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno, and a[0] is used as a path
    // without a PATH search. A failure is turned into pid 0, which the callers test for.
    if (posix_spawn(&pid, a[0].c_str(), &fa, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&fa);
    // Without this step the calling thread, and the threads it starts later, would stay on the
    // server's processors and compete with what is being measured.
    sched_setaffinity(0, sizeof mine, &mine);
    return pid;
}

// The program on a data folder; its log lines are read and dropped by a thread of this process, as a terminal
// or a file would take them, all but its summaries of where its answers waited.
class Program {
public:
    // The sample install's design tables unless given (the program starts only on a folder whose tables it reads).
    Program(const std::string& data, const cpu_set_t& cores, const std::vector<std::string>& more = {},
            const std::string& assets = "") {
        int out[2];
        if (pipe(out) != 0) return;
        // Port 0 lets the program take a free port, which is then read from its log, so runs do
        // not collide on a fixed number.
        std::vector<std::string> args = {VT_ZONE_PROGRAM, "--data", data, "--assets", assets.empty() ? std::string(VT_ZONE_ASSETS) : assets,
                                         "--port", "0", "--host", "127.0.0.1"};
        args.insert(args.end(), more.begin(), more.end());
        pid_ = spawnOn(cores, args, out[1]);
        ::close(out[1]);
        // With this process's write end closed just above, the last ones belong to the child. Its
        // death therefore ends the reads on this pipe, which both the loop below and the drain
        // thread rely on.
        fd_ = out[0];
        std::string text;
        char c;
        // Reading stops at the newline after the port, so the number is complete when it is parsed
        // and the drain thread starts on a fresh line. If the child ends before that line, or was
        // never spawned, the loop ends with port still 0, the callers' sign that the start failed.
        while (pid_ && ::read(fd_, &c, 1) == 1) {
            text += c;
            const size_t at = text.find("listening on 127.0.0.1:");
            if (c == '\n' && at != std::string::npos) {
                port = static_cast<uint16_t>(std::stoi(text.substr(at + 23)));
                break;
            }
        }
        // Someone has to keep reading: once a pipe is full, the child's next log write would block
        // and the server would stall in the middle of a measurement.
        drain_ = std::thread([this] {
            char buf[65536];
            std::string line;
            ssize_t n;
            while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
                for (ssize_t i = 0; i < n; ++i) {
                    if (buf[i] != '\n') {
                        // Characters past 4,096 on one line are dropped, so a very long line
                        // cannot grow the buffer without end.
                        if (line.size() < 4096) line += buf[i];
                        continue;
                    }
                    // The text must stand at the very start of the line. Its 20 characters are cut
                    // off, and what remains is what waits() returns.
                    if (line.find("vantor-zone: waits: ") == 0) {
                        std::lock_guard lock(m_);
                        waits_ = line.substr(20);
                    }
                    line.clear();
                }
            }
        });
    }
    // Asks the program where its answers waited and returns its line (empty when it does not come in 5 s).
    std::string waits() {
        {
            // The old summary is cleared before the signal goes out, so a line from an earlier
            // request cannot be taken for the answer to this one. The lock is needed because the
            // drain thread writes the same string.
            std::lock_guard lock(m_);
            waits_.clear();
        }
        if (pid_ > 0) ::kill(pid_, SIGUSR1);
        // 500 looks 10 ms apart make up the 5 seconds. The lock is let go before each sleep, or
        // the drain thread could not store the line being waited for.
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard lock(m_);
                if (!waits_.empty()) return waits_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }
    ~Program() { kill(); }
    // The order matters. SIGKILL gives the program no chance to save on its way out, waitpid reaps
    // it, its death ends the drain thread's read so the join can return, and only then is the
    // descriptor closed, since the thread reads from it until then. The fields are cleared
    // afterwards, so the destructor finds nothing to do after an explicit call.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int st = 0;
            waitpid(pid_, &st, 0);
        }
        pid_ = 0;
        if (drain_.joinable()) drain_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    uint16_t port = 0;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
    int fd_ = -1;
    std::thread drain_;
    // Guards waits_, which the drain thread writes and waits() reads and clears.
    std::mutex m_;
    std::string waits_;
};

// The processor time (user and system, microseconds) each thread of a process has used, by thread name.
std::map<std::string, double> threadTimes(pid_t pid) {
    std::map<std::string, double> out;
    std::error_code ec;
    // Linux counts these times in clock ticks. At 100 ticks a second one tick is 10,000
    // microseconds, so shorter work may not show at all.
    const double tick = 1e6 / double(::sysconf(_SC_CLK_TCK));
    for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(t.path() / "stat");
        std::string line;
        std::getline(in, line);
        // The thread's name stands in parentheses and may itself hold spaces or a closing
        // parenthesis, so the end is searched from the right.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        // Skipping the parenthesis and the space after it lands on field 3 of the stat line. The
        // loop counts from there, so that 14 is user time and 15 is system time, as the proc
        // manual numbers them.
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double user = 0, system = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) user = std::stod(field);
            if (i == 15) system = std::stod(field);
        }
        // Threads with the same name are added together, so a pool of workers shows as one figure.
        out[line.substr(open + 1, close - open - 1)] += (user + system) * tick;
    }
    return out;
}

// Busy processes beside the server on its cores, one per core, as a parallel build keeps them.
class Neighbours {
public:
    Neighbours(const cpu_set_t& cores, int count) {
        // Each shell loop may run on any core of the set; with as many loops as cores, the
        // scheduler has one for each. Passing -1 gives the loops no pipe.
        for (int i = 0; i < count; ++i) pids_.push_back(spawnOn(cores, {"/bin/sh", "-c", "while :; do :; done"}, -1));
    }
    ~Neighbours() {
        for (pid_t p : pids_) {
            // A failed spawn is stored as pid 0, and kill with 0 would signal this process's whole
            // group, the benchmark included.
            if (p <= 0) continue;
            ::kill(p, SIGKILL);
            int st = 0;
            waitpid(p, &st, 0);
        }
    }

private:
    std::vector<pid_t> pids_;
};

// mkdtemp fills in the X characters in the local array and returns a pointer to it. The conversion
// to std::string copies the path before the array goes out of scope.
std::string tempFolder() {
    char t[] = "/tmp/vantor-zone-bench-XXXXXX";
    return mkdtemp(t);
}

// n connections to the program, held in clients; the plain pointers the pumps take.
std::vector<ZoneClient*> connectClients(std::vector<std::unique_ptr<ZoneClient>>& clients, uint16_t port, int n) {
    // The plain pointers stay good while clients grows, because growth moves the unique_ptrs and
    // not the objects they own. They end with clients, so callers clear both together.
    std::vector<ZoneClient*> all;
    for (int i = 0; i < n; ++i) {
        clients.push_back(std::make_unique<ZoneClient>(port));
        all.push_back(clients.back().get());
    }
    return all;
}

// An empty token is sent for a new account. Logging in to an existing one passes the token from
// its last login answer.
std::shared_ptr<CZoneLoginRequest> loginOf(const std::string& id, const std::string& token = "") {
    auto m = std::make_shared<CZoneLoginRequest>();
    m->loginId = id;
    m->deviceId = "dev-" + id;
    m->serviceId = "zone_101";
    m->zoneToken = token;
    return m;
}

std::shared_ptr<CUserChangeNameRequest> renameTo(const std::string& name) {
    auto m = std::make_shared<CUserChangeNameRequest>();
    m->newName = name;
    return m;
}

// Waits on every client's socket until done() or the time is up.
bool pumpClients(const std::vector<ZoneClient*>& all, const std::function<bool()>& done, int seconds = 30) {
    // done() is not just a test: the callers' functions take arrived messages from the clients and
    // count them, and it runs again after each round of polling. The result is false when the
    // deadline passes first, so callers compare their counts or check their answers afterwards.
    const auto giveUp = Clock::now() + std::chrono::seconds(seconds);
    std::vector<pollfd> fds;
    while (!done()) {
        if (Clock::now() > giveUp) return false;
        fds.clear();
        for (auto* c : all)
            if (c->fd() >= 0) fds.push_back({c->fd(), POLLIN, 0});
        // The wait is cut off after 5 ms so that the deadline is looked at even when nothing
        // arrives. With every connection gone the list is empty and poll merely sleeps, until the
        // time is up.
        if (::poll(fds.data(), nfds_t(fds.size()), 5) <= 0) continue;
        for (auto* c : all) c->poll(0);
    }
    return true;
}

// Each client sends its next change when the last is answered; each wait is timed from its own request.
std::vector<double> tenChangesEach(const std::vector<ZoneClient*>& all, int changes, int threads, int& failed,
                                   int& answered, const cpu_set_t& cores) {
    // One list per driver thread, so waits are recorded without a lock. They are joined into one
    // only after the threads have ended.
    std::vector<std::vector<double>> waitsOf(static_cast<size_t>(threads));
    std::atomic<int> ok{0}, bad{0};
    std::vector<std::thread> drivers;
    for (int t = 0; t < threads; ++t) {
        drivers.emplace_back([&, t] {
            // Pid 0 means the calling thread, so this pins the driver alone and leaves the main
            // thread where it was.
            sched_setaffinity(0, sizeof cores, &cores);
            std::vector<ZoneClient*> mine;
            // Clients are dealt out in turn: of 4 threads, thread 1 gets clients 1, 5, 9 and so
            // on. Position k in mine is therefore client k * threads + t.
            for (size_t i = size_t(t); i < all.size(); i += size_t(threads)) mine.push_back(all[i]);
            std::vector<int> done(mine.size(), 0);
            std::vector<Clock::time_point> sentAt(mine.size());
            auto& waits = waitsOf[size_t(t)];
            auto next = [&](size_t k) {
                sentAt[k] = Clock::now();
                // The name carries the client's number in the whole list and the count of changes
                // answered so far. Thread 1 of 4 at k = 2 is client 9, and its fourth change asks
                // for "n9x3". The check after the restart builds the same name, so the two must
                // change together.
                mine[k]->send(renameTo("n" + std::to_string(k * size_t(threads) + size_t(t)) + "x" + std::to_string(done[k])));
            };
            for (size_t k = 0; k < mine.size(); ++k) next(k);
            size_t open = mine.size();
            const auto giveUp = Clock::now() + std::chrono::seconds(60);
            std::vector<pollfd> fds;
            std::vector<size_t> which;
            while (open > 0 && Clock::now() < giveUp) {
                fds.clear();
                which.clear();
                for (size_t k = 0; k < mine.size(); ++k) {
                    if (done[k] == changes || mine[k]->fd() < 0) continue;
                    fds.push_back({mine[k]->fd(), POLLIN, 0});
                    // which runs parallel to fds: entry j tells whose socket fds[j] is, since
                    // finished and closed clients are left out of both.
                    which.push_back(k);
                }
                if (fds.empty()) break;
                if (::poll(fds.data(), nfds_t(fds.size()), 5) <= 0) continue;
                for (size_t j = 0; j < fds.size(); ++j) {
                    // Error and hang-up flags count as well as readable data, so the client gets
                    // to notice a lost connection and its socket drops out of the next round.
                    if (!fds[j].revents) continue;
                    const size_t k = which[j];
                    mine[k]->poll(0);
                    while (auto a = mine[k]->take<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM)) {
                        // The wait is taken before next() runs, because next() overwrites sentAt
                        // for this client.
                        waits.push_back(msSince(sentAt[k]));
                        if (a->status != SUserChangeNameResponse::SUCCESS) ++bad;
                        // Refused changes are counted as answered too; bad tells how many of the
                        // answers they were.
                        ++ok;
                        // A client has one request under way at a time. With changes at 10, the
                        // first nine answers each send another, and the tenth lowers open instead.
                        if (++done[k] < changes) next(k);
                        else --open;
                    }
                }
            }
        });
    }
    for (auto& d : drivers) d.join();
    failed = bad;
    answered = ok;
    std::vector<double> waits;
    for (const auto& w : waitsOf) waits.insert(waits.end(), w.begin(), w.end());
    // Callers rely on the sorted order: the last element is the slowest wait, and percentiles are
    // read by index.
    std::sort(waits.begin(), waits.end());
    return waits;
}

// Arg: 0 on a quiet machine, 1 on four cores shared with four busy processes.
void BM_ZoneProgram1000ClientsTenChangesEach(benchmark::State& state) {
    constexpr int kClients = 1000, kChanges = 10, kClientThreads = 4, kServerCores = 4;
    const bool loaded = state.range(0) == 1;
    ModelTypes::registerAll();
    zone::HandlerTable::all();  // the message classes, as the server registers them
    raiseFileLimit();
    const Cores cores(kServerCores);
    double slowest = 0, p99 = 0, p50 = 0;
    bool allDurable = true;
    std::map<std::string, double> cpuPerChange;  // by server thread name
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = tempFolder();
        auto program = std::make_unique<Program>(data, cores.server);
        if (!program->port) {
            state.SkipWithError("the program did not start");
            break;
        }
        std::vector<std::unique_ptr<ZoneClient>> clients;
        std::vector<ZoneClient*> all = connectClients(clients, program->port, kClients);
        // The login answer's token is kept for each client, as the login after the restart has to
        // present it.
        std::vector<std::string> tokens(kClients);
        // The logins all go out before the first answer is awaited, so set-up overlaps them
        // instead of paying for 1,000 round trips in a row.
        for (int i = 0; i < kClients; ++i) all[size_t(i)]->send(loginOf("c" + std::to_string(i)));
        int logged = 0;
        pumpClients(all, [&] {
            for (int i = 0; i < kClients; ++i)
                if (auto a = all[size_t(i)]->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) {
                    tokens[size_t(i)] = a->zoneToken;
                    ++logged;
                }
            return logged == kClients;
        });
        // Players are created only after the login pump has ended, in a second pass of the same
        // kind.
        for (int i = 0; i < kClients; ++i) {
            auto m = std::make_shared<CUserCreateRequest>();
            m->name = "p" + std::to_string(i);
            all[size_t(i)]->send(m);
        }
        int made = 0;
        pumpClients(all, [&] {
            for (auto* c : all)
                if (c->take<SUserCreateResponse>(SUserCreateResponse::MSG_NUM)) ++made;
            return made == kClients;
        });
        if (logged != kClients || made != kClients) {
            state.SkipWithError(("the clients did not log in: " + std::to_string(logged) + " logged in, " +
                                 std::to_string(made) + " players made").c_str());
            break;
        }
        // The busy processes start after the set-up, so only the renames run under load. They are
        // stopped again before the restart.
        auto neighbours = loaded ? std::make_unique<Neighbours>(cores.server, kServerCores) : nullptr;
        const auto cpuBefore = threadTimes(program->pid());
        state.ResumeTiming();
        int failed = 0, answered = 0;
        const auto waits = tenChangesEach(all, kChanges, kClientThreads, failed, answered, cores.clients);
        state.PauseTiming();
        for (const auto& [name, us] : threadTimes(program->pid())) {
            // A thread name that was absent from the first reading has no earlier time, so its
            // whole time counts as spent here.
            const double spent = us - (cpuBefore.count(name) ? cpuBefore.at(name) : 0);
            // The divisor is 1,000 x 10 = 10,000 changes, so half a second of processor time comes
            // out as 50 microseconds a change.
            cpuPerChange[name] = spent / double(kClients * kChanges);
        }
        neighbours.reset();
        if (answered != kClients * kChanges) state.SkipWithError("not every change was answered");
        if (failed > 0) allDurable = false;
        if (!waits.empty()) {
            slowest = std::max(slowest, waits.back());
            // The waits are already sorted. With 10,000 of them p99 is element 9,900 and p50
            // element 5,000, and neither index can reach the size.
            p99 = waits[waits.size() * 99 / 100];
            p50 = waits[waits.size() / 2];
        }
        // Killed at once after the last answer, then started again: every answered change is there.
        clients.clear();
        // These pointers refer to the clients just destroyed, so the list is emptied before new
        // connections are added.
        all.clear();
        program->kill();
        // The same data folder is used again, so what these logins see must come from what the
        // killed process had written.
        program = std::make_unique<Program>(data, cores.server);
        // Every tenth account is checked, 100 in all. Entry k of the new list is therefore client
        // k * 10.
        for (int i = 0; i < kClients; i += 10) {
            clients.push_back(std::make_unique<ZoneClient>(program->port));
            all.push_back(clients.back().get());
            all.back()->send(loginOf("c" + std::to_string(i), tokens[size_t(i)]));
        }
        std::vector<std::shared_ptr<SZoneLoginResponse>> back(all.size());
        pumpClients(all, [&] {
            size_t n = 0;
            for (size_t k = 0; k < all.size(); ++k) {
                // An answer already held is kept. A further take would give null for that client
                // and erase it.
                if (!back[k]) back[k] = all[k]->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM);
                n += back[k] != nullptr;
            }
            return n == all.size();
        });
        for (size_t k = 0; k < all.size(); ++k) {
            // The last of ten changes was sent with nine already answered, so client 30, found at
            // k = 3, must now be called "n30x9". An earlier name would mean that an answered
            // change was lost.
            const std::string want = "n" + std::to_string(k * 10) + "x" + std::to_string(kChanges - 1);
            if (!back[k] || !back[k]->user || back[k]->user->name != want) allDurable = false;
        }
        clients.clear();
        // The program is stopped before its folder is removed.
        program.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        state.ResumeTiming();
    }
    state.counters["p50_reply_ms"] = p50;
    state.counters["p99_reply_ms"] = p99;
    state.counters["slowest_reply_ms"] = slowest;
    state.counters["all_durable"] = allDurable ? 1 : 0;
    // Where the server's processor time goes, per change: its threads by name.
    double cpuTotal = 0;
    for (const auto& [name, us] : cpuPerChange) {
        state.counters["cpu_us_" + name] = us;
        cpuTotal += us;
    }
    state.counters["cpu_us_per_change"] = cpuTotal;
    state.SetLabel(std::string("1,000 clients x 10 renames, the program in its own process on ") +
                   std::to_string(cores.serverCount) + " cores" +
                   (loaded ? " shared with 4 busy processes" : ", quiet") +
                   "; target: p99 < 50 ms, every answered change there after a kill");
}
// One iteration per argument: each one builds 1,000 players, and the percentile counters hold the
// last iteration's values.
BENCHMARK(BM_ZoneProgram1000ClientsTenChangesEach)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Takes its own copy, as it sorts and the callers' lists keep their order. Ten values at 0.5 give
// element 5; the index is held to the last element, which matters for a fraction of 1. An empty
// list gives 0.
double percentile(std::vector<double> v, double fraction) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * fraction))];
}

// The program's line of waits ("N answers since the last count; ms mean/p50/p99: decode a/b/c queue ...") as
// counters wait_<stage>_<mean|p99>_ms.
void countWaits(benchmark::State& state, const std::string& line) {
    // The pairs begin after the first colon. "... ms mean/p50/p99: decode 1/2/3 queue 4/5/6" sets
    // wait_decode_mean_ms to 1 and wait_decode_p99_ms to 3, then the same for queue with 4 and 6.
    // An empty line, as when the program did not answer in time, adds no counters.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return;
    std::istringstream in(line.substr(colon + 1));
    std::string stage, figures;
    while (in >> stage >> figures) {
        double mean = 0, p50 = 0, p99 = 0;
        // A pair whose figures are not three numbers is passed over, and reading goes on with the
        // next pair. The middle figure is parsed but not reported.
        if (std::sscanf(figures.c_str(), "%lf/%lf/%lf", &mean, &p50, &p99) != 3) continue;
        state.counters["wait_" + stage + "_mean_ms"] = mean;
        state.counters["wait_" + stage + "_p99_ms"] = p99;
    }
}

// One connection of the burst: its login, its player, then its grants one after the other, each timed from its
// request.
struct Burster {
    std::unique_ptr<ZoneClient> client;
    int step = 0;  // 0 logging in, 1 making its player, 2 + k its grant k
    Clock::time_point sentAt;
    std::string token;
    // The balance in the answer that created the player. A new player may start with money, so the
    // final check adds the grants to this figure instead of expecting exactly ten.
    double moneyAtStart = 0;
    // Once set it stays set, so one refusal at any step marks the client for good.
    bool refused = false;
};

// Arg: 0 on a quiet machine, 1 on four cores shared with four busy processes. Every client connects at once,
// logs in as a new account, makes its player and asks for ten grants of 1 money (GM lines), each when the last
// is answered; then the program is killed and every account must hold all ten.
void BM_ZoneProgramBurstOfNewPlayers(benchmark::State& state) {
    constexpr int kClients = 1000, kGrants = 10, kClientThreads = 4, kServerCores = 4;
    const bool loaded = state.range(0) == 1;
    ModelTypes::registerAll();
    zone::HandlerTable::all();
    raiseFileLimit();
    const Cores cores(kServerCores);
    std::vector<double> logins, creates, firsts, later, grants;
    bool allDurable = true;
    int refused = 0;
    std::string waits;
    std::map<std::string, double> cpuPerRequest;  // by server thread name, microseconds
    double coresUsed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = tempFolder();
        // The load starts before the program here, so its start-up and the logins run against it
        // as well.
        auto neighbours = loaded ? std::make_unique<Neighbours>(cores.server, kServerCores) : nullptr;
        // The grants are GM commands, and this start gets the extra switch for them. The restart
        // further down goes without it, since it only takes logins.
        auto program = std::make_unique<Program>(data, cores.server, std::vector<std::string>{"--gm-all"}, VT_ZONE_ASSETS);
        if (!program->port) {
            state.SkipWithError("the program did not start");
            break;
        }
        // The list has its full size before the threads start and does not grow while they run.
        // Each thread touches only the entries dealt to it, so no lock is needed.
        std::vector<Burster> all(kClients);
        std::vector<std::vector<double>> loginsOf(kClientThreads), createsOf(kClientThreads), firstsOf(kClientThreads),
            laterOf(kClientThreads);
        std::atomic<int> ready{0}, finished{0};
        const auto cpuBefore = threadTimes(program->pid());
        const auto burstStart = Clock::now();
        state.ResumeTiming();
        std::vector<std::thread> drivers;
        for (int t = 0; t < kClientThreads; ++t) {
            drivers.emplace_back([&, t] {
                sched_setaffinity(0, sizeof cores.clients, &cores.clients);
                std::vector<size_t> mine;
                for (size_t i = size_t(t); i < all.size(); i += kClientThreads) mine.push_back(i);
                // Every thread connects its clients at the same moment.
                ++ready;
                while (ready.load() < kClientThreads) std::this_thread::yield();
                for (size_t i : mine) {
                    all[i].client = std::make_unique<ZoneClient>(program->port);
                    // The clock starts once the client object is there, so its construction is not
                    // part of the login's wait.
                    all[i].sentAt = Clock::now();
                    all[i].client->send(loginOf("b" + std::to_string(i)));
                }
                size_t open = mine.size();
                const auto giveUp = Clock::now() + std::chrono::seconds(60);
                std::vector<pollfd> fds;
                std::vector<size_t> which;
                while (open > 0 && Clock::now() < giveUp) {
                    fds.clear();
                    which.clear();
                    for (size_t i : mine) {
                        // Step 12 is the end: 0 for the login, 1 for the player and 2 to 11 for
                        // the ten grants.
                        if (all[i].step >= 2 + kGrants || all[i].client->fd() < 0) continue;
                        fds.push_back({all[i].client->fd(), POLLIN, 0});
                        which.push_back(i);
                    }
                    if (fds.empty()) break;
                    if (::poll(fds.data(), nfds_t(fds.size()), 5) <= 0) continue;
                    for (size_t j = 0; j < fds.size(); ++j) {
                        if (!fds[j].revents) continue;
                        Burster& b = all[which[j]];
                        b.client->poll(0);
                        // Keeps going while an answer was found, so if one poll brought in more
                        // than one message they are handled at once. It ends when the current step
                        // finds no answer.
                        for (bool more = true; more;) {
                            more = false;
                            if (b.step == 0) {
                                if (auto a = b.client->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) {
                                    loginsOf[size_t(t)].push_back(msSince(b.sentAt));
                                    b.token = a->zoneToken;
                                    auto m = std::make_shared<CUserCreateRequest>();
                                    m->name = "p" + std::to_string(which[j]);
                                    b.sentAt = Clock::now();
                                    b.client->send(m);
                                    b.step = 1;
                                    more = true;
                                }
                            } else if (b.step == 1) {
                                if (auto a = b.client->take<SUserCreateResponse>(SUserCreateResponse::MSG_NUM)) {
                                    createsOf[size_t(t)].push_back(msSince(b.sentAt));
                                    // A creation that fails or comes back without a user marks the
                                    // client but does not stop it, so its grants are still asked
                                    // for and timed.
                                    b.refused = b.refused || a->state != SUserCreateResponse::STATE_SUCCESS || !a->user;
                                    b.moneyAtStart = a->user ? a->user->money : 0;
                                    b.step = 2;
                                    more = true;
                                    auto m = std::make_shared<CGmCommandRequest>();
                                    m->command = "addreward 100 x 1";
                                    b.sentAt = Clock::now();
                                    b.client->send(m);
                                }
                            } else if (b.step < 2 + kGrants) {
                                // The answer at step 2 belongs to the first grant and goes to its
                                // own list; those of steps 3 to 11 go to the later ones. That
                                // keeps the first grant's cost apart from the nine after it.
                                if (auto a = b.client->take<SGmCommandResponse>(SGmCommandResponse::MSG_NUM)) {
                                    (b.step == 2 ? firstsOf : laterOf)[size_t(t)].push_back(msSince(b.sentAt));
                                    b.refused = b.refused || a->result != "granted";
                                    more = true;
                                    // The step is raised before the test, so the tenth answer
                                    // takes it from 11 to 12 and sends nothing more.
                                    if (++b.step == 2 + kGrants) {
                                        --open;
                                        break;
                                    }
                                    auto m = std::make_shared<CGmCommandRequest>();
                                    m->command = "addreward 100 x 1";
                                    b.sentAt = Clock::now();
                                    b.client->send(m);
                                }
                            }
                        }
                    }
                }
                ++finished;
            });
        }
        for (auto& d : drivers) d.join();
        state.PauseTiming();
        const double burstUs = msSince(burstStart) * 1000.0;
        double cpuUs = 0;
        for (const auto& [name, us] : threadTimes(program->pid())) {
            const double spent = us - (cpuBefore.count(name) ? cpuBefore.at(name) : 0);
            // Each client makes 12 requests, the login, the creation and ten grants, so the total
            // is shared over 12,000.
            cpuPerRequest[name] = spent / double(kClients * (2 + kGrants));
            cpuUs += spent;
        }
        // Processor time over elapsed time: 6 seconds of work within a 2 second burst means 3
        // cores were busy on average.
        coresUsed = burstUs > 0 ? cpuUs / burstUs : 0;
        // The summary has to be asked for while the program still runs, because it answers a
        // signal. The processor readings are already taken by then.
        waits = program->waits();
        neighbours.reset();
        // The drivers have been joined, so their lists can be read without a lock.
        for (int t = 0; t < kClientThreads; ++t) {
            logins.insert(logins.end(), loginsOf[size_t(t)].begin(), loginsOf[size_t(t)].end());
            creates.insert(creates.end(), createsOf[size_t(t)].begin(), createsOf[size_t(t)].end());
            firsts.insert(firsts.end(), firstsOf[size_t(t)].begin(), firstsOf[size_t(t)].end());
            later.insert(later.end(), laterOf[size_t(t)].begin(), laterOf[size_t(t)].end());
        }
        int done = 0;
        for (const auto& b : all) {
            done += b.step == 2 + kGrants;
            refused += b.refused;
        }
        // A client that fell short would also fail the money check, so the run ends here with the
        // number that finished.
        if (done != kClients) {
            state.SkipWithError(("only " + std::to_string(done) + " clients had all their grants answered").c_str());
            break;
        }
        // Killed at once after the last answer, then started again: every answered grant is there.
        for (auto& b : all) b.client.reset();
        program->kill();
        program = std::make_unique<Program>(data, cores.server, std::vector<std::string>{}, VT_ZONE_ASSETS);
        std::vector<ZoneClient*> back;
        for (size_t i = 0; i < all.size(); ++i) {
            all[i].client = std::make_unique<ZoneClient>(program->port);
            back.push_back(all[i].client.get());
            // The token from the first login lets the account in again after the restart.
            all[i].client->send(loginOf("b" + std::to_string(i), all[i].token));
        }
        std::vector<std::shared_ptr<SZoneLoginResponse>> answers(all.size());
        pumpClients(back, [&] {
            size_t n = 0;
            for (size_t k = 0; k < back.size(); ++k) {
                if (!answers[k]) answers[k] = back[k]->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM);
                n += answers[k] != nullptr;
            }
            return n == back.size();
        });
        // A missing answer or user counts as a loss just as a wrong balance does. Starting with
        // 500 money, an account must hold exactly 510, so a lost grant and one applied twice both
        // show.
        for (size_t k = 0; k < all.size(); ++k)
            if (!answers[k] || !answers[k]->user || answers[k]->user->money != all[k].moneyAtStart + double(kGrants))
                allDurable = false;
        all.clear();
        program.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        state.ResumeTiming();
    }
    // The overall reply figures cover all grants, first and later, but not logins or creations,
    // which have counters of their own.
    grants = firsts;
    grants.insert(grants.end(), later.begin(), later.end());
    state.counters["login_p50_ms"] = percentile(logins, 0.5);
    state.counters["login_p99_ms"] = percentile(logins, 0.99);
    state.counters["create_p99_ms"] = percentile(creates, 0.99);
    state.counters["first_grant_p99_ms"] = percentile(firsts, 0.99);
    state.counters["later_grants_p99_ms"] = percentile(later, 0.99);
    state.counters["p50_reply_ms"] = percentile(grants, 0.5);
    state.counters["p99_reply_ms"] = percentile(grants, 0.99);
    // Reports 1 only if no balance was off and no request was refused, since a refused grant would
    // not show what was kept.
    state.counters["all_durable"] = allDurable && refused == 0 ? 1 : 0;
    state.counters["server_cores_used"] = coresUsed;
    for (const auto& [name, us] : cpuPerRequest) state.counters["cpu_us_" + name] = us;
    countWaits(state, waits);
    state.SetLabel(std::string("1,000 clients connecting at once: login, new player, 10 grants each; the program on ") +
                   std::to_string(cores.serverCount) + " cores" +
                   (loaded ? " shared with 4 busy processes; target: p99 < 100 ms" : ", quiet; target: p99 < 50 ms") +
                   ", every answered grant there after a kill (wait_*: the program's own count of where its answers "
                   "waited)");
}
BENCHMARK(BM_ZoneProgramBurstOfNewPlayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Logs in `count` clients as new accounts (ids prefix + i) and makes their players; false when not all did.
bool newPlayers(const std::vector<ZoneClient*>& all, const std::string& prefix) {
    // Works in two passes, logins and then creations, each sent to all clients before the first
    // answer is awaited. The account id also serves as the player's name, so the prefix has to be
    // new to the data folder.
    for (size_t i = 0; i < all.size(); ++i) all[i]->send(loginOf(prefix + std::to_string(i)));
    size_t logged = 0, made = 0;
    pumpClients(all, [&] {
        for (auto* c : all)
            if (c->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) ++logged;
        return logged == all.size();
    });
    for (size_t i = 0; i < all.size(); ++i) {
        auto m = std::make_shared<CUserCreateRequest>();
        m->name = prefix + std::to_string(i);
        all[i]->send(m);
    }
    pumpClients(all, [&] {
        for (auto* c : all)
            if (c->take<SUserCreateResponse>(SUserCreateResponse::MSG_NUM)) ++made;
        return made == all.size();
    });
    // pumpClients may have run out of time in either pass, so the counts decide and not its return
    // value.
    return logged == all.size() && made == all.size();
}

std::shared_ptr<CRankInitRequest> arenaRankingAsked() {
    auto m = std::make_shared<CRankInitRequest>();
    m->typeId = "arena_rank_list";
    return m;
}

// Opening the arena's ranking: 1,000 logged-in clients each ask for it ten times, each when the last is answered,
// and then one client asks 500 times one after another. The page (the ladder's top with its robots) changes
// only with the ladder, which nobody moves meanwhile.
void BM_ZoneProgramArenaRankingReads(benchmark::State& state) {
    constexpr int kClients = 1000, kReads = 10, kSequential = 500, kClientThreads = 4, kServerCores = 4;
    ModelTypes::registerAll();
    zone::HandlerTable::all();
    raiseFileLimit();
    const Cores cores(kServerCores);
    std::vector<double> waits;
    double cpuPerRead = 0, sequentialPerSecond = 0, rows = 0;
    std::map<std::string, double> cpuPerThread;  // by server thread name, microseconds a read
    int unanswered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string data = tempFolder();
        auto program = std::make_unique<Program>(data, cores.server);
        if (!program->port) {
            state.SkipWithError("the program did not start");
            break;
        }
        std::vector<std::unique_ptr<ZoneClient>> clients;
        std::vector<ZoneClient*> all = connectClients(clients, program->port, kClients);
        if (!newPlayers(all, "k")) {
            state.SkipWithError("the clients did not log in");
            break;
        }
        // Read after the players are made, so their cost stays out of the figure for a ranking
        // read.
        const auto cpuBefore = threadTimes(program->pid());
        state.ResumeTiming();
        std::vector<std::vector<double>> waitsOf(kClientThreads);
        std::atomic<int> answered{0};
        // Written by all the drivers, hence atomic. It ends up with the row count of whichever
        // reply was stored last.
        std::atomic<size_t> lastSize{0};
        std::vector<std::thread> drivers;
        for (int t = 0; t < kClientThreads; ++t) {
            drivers.emplace_back([&, t] {
                sched_setaffinity(0, sizeof cores.clients, &cores.clients);
                std::vector<size_t> mine;
                for (size_t i = size_t(t); i < all.size(); i += kClientThreads) mine.push_back(i);
                // Indexed by the client's number in the whole list and not by its place in mine,
                // so the entries of the other threads' clients stay unused.
                std::vector<int> done(all.size(), 0);
                std::vector<Clock::time_point> sentAt(all.size());
                for (size_t i : mine) {
                    sentAt[i] = Clock::now();
                    all[i]->send(arenaRankingAsked());
                }
                size_t open = mine.size();
                const auto giveUp = Clock::now() + std::chrono::seconds(120);
                std::vector<pollfd> fds;
                std::vector<size_t> which;
                while (open > 0 && Clock::now() < giveUp) {
                    fds.clear();
                    which.clear();
                    for (size_t i : mine) {
                        if (done[i] == kReads || all[i]->fd() < 0) continue;
                        fds.push_back({all[i]->fd(), POLLIN, 0});
                        which.push_back(i);
                    }
                    if (fds.empty()) break;
                    if (::poll(fds.data(), nfds_t(fds.size()), 5) <= 0) continue;
                    for (size_t j = 0; j < fds.size(); ++j) {
                        if (!fds[j].revents) continue;
                        const size_t i = which[j];
                        all[i]->poll(0);
                        while (auto a = all[i]->take<SRankInitResponse>(SRankInitResponse::MSG_NUM)) {
                            waitsOf[size_t(t)].push_back(msSince(sentAt[i]));
                            if (a->rankList) lastSize = a->rankList->size();
                            ++answered;
                            // After the tenth reply the loop is left at once, before the lines
                            // that would send another request.
                            if (++done[i] == kReads) {
                                --open;
                                break;
                            }
                            sentAt[i] = Clock::now();
                            all[i]->send(arenaRankingAsked());
                        }
                    }
                }
            });
        }
        for (auto& d : drivers) d.join();
        // From here on the timer stands still, so the 500 reads in a row show up only in their own
        // counter and not in the benchmark's time.
        state.PauseTiming();
        double cpuUs = 0;
        for (const auto& [name, us] : threadTimes(program->pid())) {
            const double spent = us - (cpuBefore.count(name) ? cpuBefore.at(name) : 0);
            cpuPerThread[name] = spent / double(kClients * kReads);
            cpuUs += spent;
        }
        cpuPerRead = cpuUs / double(kClients * kReads);
        // Replies that never came, whether through a lost connection or the 120 second limit, are
        // found by subtraction from 10,000.
        unanswered = kClients * kReads - answered.load();
        waits.clear();
        for (const auto& w : waitsOf) waits.insert(waits.end(), w.begin(), w.end());
        rows = double(lastSize.load());
        // One client, one read after another.
        ZoneClient& one = *all.front();
        // The sequential part reuses the first of the logged-in clients while the others stay
        // connected but silent.
        std::vector<ZoneClient*> alone{&one};
        const auto from = Clock::now();
        int back = 0;
        for (int k = 0; k < kSequential; ++k) {
            one.send(arenaRankingAsked());
            // The request counts only if its reply is taken before the pump's limit of 30 seconds,
            // so each next read starts after the last one has ended.
            if (pumpClients(alone, [&] { return one.take<SRankInitResponse>(SRankInitResponse::MSG_NUM) != nullptr; }))
                ++back;
        }
        const double seconds = msSince(from) / 1000.0;
        // 500 replies in a quarter of a second give 2,000 reads a second. Only answered reads are
        // counted.
        sequentialPerSecond = seconds > 0 ? back / seconds : 0;
        clients.clear();
        program.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        state.ResumeTiming();
    }
    if (unanswered > 0) state.SkipWithError((std::to_string(unanswered) + " reads were not answered").c_str());
    state.counters["p50_reply_ms"] = percentile(waits, 0.5);
    state.counters["p99_reply_ms"] = percentile(waits, 0.99);
    state.counters["cpu_ms_per_read"] = cpuPerRead / 1000.0;
    state.counters["sequential_reads_per_s"] = sequentialPerSecond;
    state.counters["rows_per_reply"] = rows;
    for (const auto& [name, us] : cpuPerThread) state.counters["cpu_us_" + name] = us;
    state.SetLabel("1,000 clients x 10 arena ranking reads, the program in its own process on " +
                   std::to_string(cores.serverCount) +
                   " cores; target: p99 < 100 ms, cpu_ms_per_read < 0.1; then 500 reads one after another");
}
BENCHMARK(BM_ZoneProgramArenaRankingReads)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first login of an account after a restart reads its record from the store; a second one finds it in memory.
void BM_ZoneProgramFirstLoginAfterARestart(benchmark::State& state) {
    constexpr int kAccounts = 200;
    ModelTypes::registerAll();
    zone::HandlerTable::all();
    const Cores cores(4);
    const std::string data = tempFolder();
    std::vector<std::string> tokens(kAccounts);
    {
        // This first program exists to fill the folder with accounts. It is killed at the end of
        // the block, so the measured one starts with nothing in memory.
        Program p(data, cores.server);
        for (int i = 0; i < kAccounts; ++i) {
            ZoneClient c(p.port);
            std::vector<ZoneClient*> one{&c};
            std::shared_ptr<SZoneLoginResponse> a;
            c.send(loginOf("r" + std::to_string(i)));
            pumpClients(one, [&] { return (a = c.take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) != nullptr; });
            auto m = std::make_shared<CUserCreateRequest>();
            m->name = "r" + std::to_string(i);
            c.send(m);
            std::shared_ptr<SUserCreateResponse> made;
            pumpClients(one, [&] { return (made = c.take<SUserCreateResponse>(SUserCreateResponse::MSG_NUM)) != nullptr; });
            // The token is needed for the next login. An account whose login went unanswered keeps
            // an empty one.
            tokens[size_t(i)] = a ? a->zoneToken : "";
        }
    }  // killed
    double cold = 0, warm = 0;
    for (auto _ : state) {
        // A fresh process for each iteration, on the same folder, so that round 0 is again the
        // first login of each account after a start.
        Program p(data, cores.server);
        ZoneClient c(p.port);
        std::vector<ZoneClient*> one{&c};
        std::vector<double> first, second;
        // The first round goes through all 200 accounts before the second begins, so every account
        // is met once cold and once warm, over the same connection.
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < kAccounts; ++i) {
                const auto t = Clock::now();
                std::shared_ptr<SZoneLoginResponse> a;
                c.send(loginOf("r" + std::to_string(i), tokens[size_t(i)]));
                pumpClients(one, [&] { return (a = c.take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) != nullptr; });
                if (!a || a->state != SZoneLoginResponse::SUCCESS) state.SkipWithError("a login failed");
                // The token is replaced by the one just received, because the second round has to
                // present the latest.
                if (a) tokens[size_t(i)] = a->zoneToken;
                (round == 0 ? first : second).push_back(msSince(t));
            }
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        // Element 100 of 200 sorted values. A median keeps a few slow logins from deciding the
        // comparison.
        cold = first[first.size() / 2];
        warm = second[second.size() / 2];
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    state.counters["first_login_ms"] = cold;
    state.counters["warm_login_ms"] = warm;
    // A warm time of 0 reports a ratio of 0 instead of dividing by it.
    state.counters["first_over_warm"] = warm > 0 ? cold / warm : 0;
    state.SetLabel("median login of 200 accounts, the first after a restart and the next; target: first <= 2x warm");
}
BENCHMARK(BM_ZoneProgramFirstLoginAfterARestart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
