// The program itself as a child process: a kill at any moment loses nothing that the server answered; and the
// program as `make run` starts it beside the client.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "features/system/debug/DebugMessages.h"
#include "support/ZoneFixture.h"

extern char** environ;

namespace vt::test {
namespace {

class ZoneChild {
public:
    ZoneChild(const std::string& data, const std::string& assets)
        : ZoneChild(std::vector<std::string>{"--data", data, "--assets", assets, "--port", "0"}) {}
    // The program (or another that starts it) with these arguments and these variables added to the
    // environment; its standard output and error are read until the server names its address or the output
    // ends. Its standard input is a pipe held open until closeInput().
    explicit ZoneChild(std::vector<std::string> options, std::string program = VT_ZONE_PROGRAM,
                       const std::vector<std::string>& variables = {}) {
        int out[2], in[2];
        if (pipe(out) != 0) return;
        if (pipe(in) != 0) {
            close(out[0]);
            close(out[1]);
            return;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDERR_FILENO);
        posix_spawn_file_actions_adddup2(&fa, in[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        std::vector<std::string> args = {program};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = variables;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name is the one read
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        started_ = posix_spawn(&pid_, program.c_str(), &fa, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        close(in[0]);
        out_ = out[0];
        in_ = in[1];
        // The first lines end with the one that names the address.
        readUntil("listening on 127.0.0.1:");
        const size_t at = output.find("listening on 127.0.0.1:");
        if (at != std::string::npos) port = static_cast<uint16_t>(std::stoi(output.substr(at + 23)));
    }
    ~ZoneChild() {
        kill();
        closeInput();
        if (out_ >= 0) close(out_);
    }
    // Reads the output until a whole line of it holds these words (or it ends); whether one does.
    bool readUntil(const std::string& words) {
        char c;
        for (;;) {
            const size_t at = output.find(words);
            if (at != std::string::npos && output.find('\n', at) != std::string::npos) return true;
            if (!started_ || read(out_, &c, 1) != 1) return false;
            output += c;
        }
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = 0;
    }
    int wait() {
        if (pid_ > 0) waitpid(pid_, &status, 0);
        pid_ = 0;
        return status;
    }
    uint16_t port = 0;
    int status = 0;
    std::string output;

private:
    bool started_ = false;
    pid_t pid_ = 0;
    int out_ = -1, in_ = -1;
};

// An install folder for the program: the sample tables of the build (the program starts only when it reads every
// table its rules use), the user table the fixture's own.
void writeProgramDesignFolder(const std::string& assets, const std::shared_ptr<UserContainer>& table) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(VT_ASSETS_DIR) / "data_bin", to = fs::path(assets) / "data_bin";
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from))
        if (e.is_regular_file() && e.path().filename() != "UserContainer") fs::create_symlink(e.path(), to / e.path().filename());
    auto bytes = amf::encodeAs(table);
    std::ofstream(to / "UserContainer", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The server runs on its own: the client waits on its socket for the answer.
template <class T>
std::shared_ptr<T> askChild(ZoneClient& c, const NetMessagePtr& m, int32_t want) {
    c.send(m);
    std::shared_ptr<T> got;
    for (int i = 0; i < 500 && !got && c.poll(10); ++i) got = c.take<T>(want);
    return got;
}

TEST(ZoneProgramTest, AKillBetweenTwoRequestsLosesNothingAnswered) {
    ModelTypes::registerAll();
    zone::HandlerTable::all();  // the message classes
    std::string data = makeTempFolder("killdata"), assets = makeTempFolder("killassets");
    writeProgramDesignFolder(assets, fixtureUserTable());
    std::string token, userId;
    {
        ZoneChild z(data, assets);
        ASSERT_NE(z.port, 0) << z.output;
        ZoneClient c(z.port);
        auto a = askChild<SZoneLoginResponse>(c, ZoneFixture::loginOf("killed"), 1002002);
        ASSERT_TRUE(a);
        token = a->zoneToken;
        auto create = std::make_shared<CUserCreateRequest>();
        create->name = "Survivor";
        auto made = askChild<SUserCreateResponse>(c, create, 1003002);
        ASSERT_TRUE(made && made->user);
        userId = made->user->id;
        z.kill();  // no shutdown of any kind after the answer
    }
    ZoneChild again(data, assets);
    ASSERT_NE(again.port, 0) << again.output;
    ZoneClient c(again.port);
    auto a = askChild<SZoneLoginResponse>(c, ZoneFixture::loginOf("killed", token), 1002002);
    ASSERT_TRUE(a && a->user);
    EXPECT_EQ(a->state, SZoneLoginResponse::SUCCESS);
    EXPECT_EQ(a->user->id, userId);
    EXPECT_EQ(a->user->name, "Survivor");
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(data, ec))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "a temporary file was left: " << e.path();
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove_all(assets, ec);
}

// `make run` and `make run DEV=1`: the script starts the zone server on the deployment's default entry beside
// the player's or the development launcher (here a stand-in that waits for its input to close), and only the
// development run's server runs a GM line.
TEST(ZoneProgramTest, TheDevelopmentRunsServerGrantsGmLinesAndThePlayersRefusesThem) {
    ModelTypes::registerAll();
    zone::HandlerTable::all();
    const struct Case {
        const char* how;
        std::vector<std::string> args;
        const char* launcher;
        bool granted;
    } cases[] = {
        {"make run", {}, "vantor-launcher", false},
        {"make run DEV=1", {"dev"}, "vantor-launcher-dev", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        namespace fs = std::filesystem;
        const fs::path build = makeTempFolder("runbuild"), home = makeTempFolder("runhome");
        fs::create_directories(build / "tools/zone");
        fs::create_symlink(VT_ZONE_PROGRAM, build / "tools/zone/vantor-zone");
        const fs::path assets = build / "src/vantor/assets";
        writeProgramDesignFolder(assets.string(), fixtureUserTable());
        // A free port for the default entry: nothing of another test's may answer there.
        uint16_t port = 0;
        {
            zone::ZoneServerOptions o;
            o.dataFolder = makeTempFolder("runport");
            o.log = [](const std::string&) {};
            port = zone::ZoneServer(o).port();
            fs::remove_all(o.dataFolder);
        }
        std::ofstream(assets / "deployment.conf") << "default_server_ip=127.0.0.1\ndefault_server_port=" << port << "\n";
        for (const char* name : {"vantor-launcher", "vantor-launcher-dev"}) {
            // A stand-in launcher: it says which one was started and waits, so no window opens.
            const fs::path standIn = build / "src/vantor" / name;
            std::ofstream(standIn) << "#!/bin/sh\necho \"started $(basename \"$0\")\"\nread line\nexit 0\n";
            fs::permissions(standIn, fs::perms::owner_all);
        }
        std::vector<std::string> args = {build.string()};
        args.insert(args.end(), k.args.begin(), k.args.end());
        ZoneChild run(args, VT_RUN_SCRIPT, {"XDG_DATA_HOME=" + home.string()});
        ASSERT_EQ(run.port, port) << run.output;
        ASSERT_TRUE(run.readUntil("started ")) << run.output;
        EXPECT_NE(run.output.find(std::string("started ") + k.launcher + "\n"), std::string::npos) << run.output;
        ZoneClient c(port);
        ASSERT_TRUE(askChild<SZoneLoginResponse>(c, ZoneFixture::loginOf("tester"), SZoneLoginResponse::MSG_NUM));
        auto create = std::make_shared<CUserCreateRequest>();
        create->name = "Tester";
        auto made = askChild<SUserCreateResponse>(c, create, SUserCreateResponse::MSG_NUM);
        ASSERT_TRUE(made && made->user);
        auto gm = std::make_shared<CGmCommandRequest>();
        gm->command = "addreward 200 x 500";
        auto answer = askChild<SGmCommandResponse>(c, gm, SGmCommandResponse::MSG_NUM);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->result, k.granted ? "granted" : "refused: this account is not a GM of this server");
        // The grant is the player's: the next login shows it.
        ZoneClient again(port);
        auto back = askChild<SZoneLoginResponse>(again, ZoneFixture::loginOf("tester"), SZoneLoginResponse::MSG_NUM);
        ASSERT_TRUE(back && back->user);
        EXPECT_EQ(back->user->cash, made->user->cash + (k.granted ? 500 : 0));
        // The launcher ends, and the server with it.
        run.closeInput();
        const int st = run.wait();
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
        EXPECT_THROW(ZoneClient late(port), std::runtime_error);
        std::error_code ec;
        fs::remove_all(build, ec);
        fs::remove_all(home, ec);
    }
}

// The options are told on asking, with success; a wrong one is told with the usage and status 64.
TEST(ZoneProgramTest, HelpPrintsTheOptionsAndAWrongOptionTheUsage) {
    const struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<const char*> words;
    } cases[] = {
        {{"--help"}, 0, {"--data FOLDER", "--assets FOLDER", "--host ADDRESS", "--port PORT", "--gm ACCOUNT", "--gm-all", "--help"}},
        {{"-h"}, 0, {"--data FOLDER", "--port PORT"}},
        {{"--bogus", "x"}, 64, {"unknown option --bogus", "usage: vantor-zone"}},
        {{"--port"}, 64, {"missing value after --port", "usage: vantor-zone"}},
    };
    for (const auto& k : cases) {
        ZoneChild z(k.args);
        const int st = z.wait();
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == k.status) << k.args[0] << ": " << st << " " << z.output;
        for (const char* w : k.words) EXPECT_NE(z.output.find(w), std::string::npos) << k.args[0] << ": " << w;
        EXPECT_EQ(z.port, 0) << k.args[0] << ": it listened";
    }
}

// A store the program refuses stops it with one line naming the file and exit status 2, the file as it was.
TEST(ZoneProgramTest, ARefusedStoreStopsTheProgramWithOneLineNamingIt) {
    const struct Case {
        const char* what;
        std::string file;
        const char* bytes;
        const char* words;
    } cases[] = {
        {"a damaged former file", zone::PlayerStore::fileNameOf("acc"), "not a store file", "damaged"},
        {"an empty database", zone::PlayerStore::DATABASE, "", "0 bytes"},
    };
    for (const auto& k : cases) {
        std::string data = makeTempFolder("baddata"), assets = makeTempFolder("badassets");
        std::string bad = (std::filesystem::path(data) / k.file).string();
        std::ofstream(bad) << k.bytes;
        ZoneChild z(data, assets);
        int st = z.wait();
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 2) << k.what;
        EXPECT_EQ(z.port, 0) << k.what;
        EXPECT_EQ(std::count(z.output.begin(), z.output.end(), '\n'), 1) << k.what << ": " << z.output;
        EXPECT_NE(z.output.find(bad), std::string::npos) << k.what << ": " << z.output;
        EXPECT_NE(z.output.find(k.words), std::string::npos) << k.what << ": " << z.output;
        std::ifstream in(bad);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), k.bytes) << k.what;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1) << k.what << ": files were made";
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(assets, ec);
    }
}

// The program reads every design table its rules use from the install folder: the sample install starts it with
// no word of a table, and a table it cannot read stops the start with the table's name and status 3, before it
// listens (a server without its skill table voided every won fight; without the forbidden words it took any name).
TEST(ZoneProgramTest, AnUnreadableDesignTableStopsTheStartWithItsName) {
    namespace fs = std::filesystem;
    ModelTypes::registerAll();  // the fixture's user table is written under its class name
    {
        std::string data = makeTempFolder("tablesdata");
        ZoneChild z(data, VT_ASSETS_DIR);
        ASSERT_NE(z.port, 0) << z.output;
        EXPECT_EQ(z.output.find("design table"), std::string::npos) << z.output;
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    const struct Case {
        const char* what;
        const char* table;
        std::function<void(const fs::path& dataBin)> spoil;
        const char* words;
    } cases[] = {
        {"a table left out of the list", "SkillContainer",
         [](const fs::path& d) {
             std::ifstream in(fs::path(VT_ASSETS_DIR) / "data_bin" / "list.txt");
             std::string list, line;
             while (std::getline(in, line))
                 if (line != "SkillContainer") list += line + "\n";
             fs::remove(d / "list.txt");
             std::ofstream(d / "list.txt") << list;
         },
         "not in"},
        {"a table's file gone", "SensitiveWordContainer", [](const fs::path& d) { fs::remove(d / "SensitiveWordContainer"); },
         "missing"},
        {"a table's bytes damaged", "SkillContainer",
         [](const fs::path& d) {
             fs::remove(d / "SkillContainer");
             std::ofstream(d / "SkillContainer") << "\x0a\x0b\x01not a table";
         },
         "does not read"},
        {"no list at all", "list.txt", [](const fs::path& d) { fs::remove(d / "list.txt"); }, "missing"},
        {"a table of another class", "SkillContainer",
         [](const fs::path& d) {
             fs::remove(d / "SkillContainer");
             fs::copy_file(fs::path(VT_ASSETS_DIR) / "data_bin" / "SoundContainer", d / "SkillContainer");
         },
         "not read by the server"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::string data = makeTempFolder("tablesdata"), assets = makeTempFolder("tablesassets");
        writeProgramDesignFolder(assets, fixtureUserTable());
        k.spoil(fs::path(assets) / "data_bin");
        ZoneChild z(data, assets);
        const int st = z.wait();
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 3) << st << " " << z.output;
        EXPECT_EQ(z.port, 0) << "it listened";
        EXPECT_NE(z.output.find(k.table), std::string::npos) << z.output;
        EXPECT_NE(z.output.find(k.words), std::string::npos) << z.output;
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::remove_all(assets, ec);
    }
}

}  // namespace
}  // namespace vt::test
