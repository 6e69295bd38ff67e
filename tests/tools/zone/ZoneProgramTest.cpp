// The program itself as a child process: a kill at any moment loses nothing that the server answered.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ZoneFixture.h"

extern char** environ;

namespace vt::test {
namespace {

class ZoneChild {
public:
    ZoneChild(const std::string& data, const std::string& assets)
        : ZoneChild(std::vector<std::string>{"--data", data, "--assets", assets, "--port", "0"}) {}
    // The program with these arguments; its standard output and error are read until it names its address or
    // ends.
    explicit ZoneChild(std::vector<std::string> options) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string prog = VT_ZONE_PROGRAM;
        std::vector<std::string> args = {prog};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        started_ = posix_spawn(&pid_, prog.c_str(), &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        out_ = out[0];
        // The first lines end with the one that names the address.
        std::string text;
        char c;
        while (started_ && read(out_, &c, 1) == 1) {
            text += c;
            size_t at = text.find("listening on 127.0.0.1:");
            if (c == '\n' && at != std::string::npos) {
                port = static_cast<uint16_t>(std::stoi(text.substr(at + 23)));
                break;
            }
        }
        output = text;
    }
    ~ZoneChild() {
        kill();
        if (out_ >= 0) close(out_);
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
    int out_ = -1;
};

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
    writeDesignFolder(assets, fixtureUserTable());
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

// The options are told on asking, with success; a wrong one is told with the usage and status 64.
TEST(ZoneProgramTest, HelpPrintsTheOptionsAndAWrongOptionTheUsage) {
    const struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<const char*> words;
    } cases[] = {
        {{"--help"}, 0, {"--data FOLDER", "--assets FOLDER", "--host ADDRESS", "--port PORT", "--gm ACCOUNT", "--help"}},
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

}  // namespace
}  // namespace vt::test
