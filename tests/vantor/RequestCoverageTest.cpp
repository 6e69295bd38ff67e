// Every request the client can send has its handler in the local zone server. The requests are read from the
// codec as the client's modules leave it (each module registers its message classes under their numbers), so a
// new request class shows up here without anyone listing it; the server's side is its own handler table.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HandlerTable.h"
#include "app/main/BaseModule.h"
#include "app/main/GameMain.h"
#include "core/net/MessageType.h"
#include "model/user/UserManager.h"
#include "platform/amf/ClassRegistry.h"
#include "vantor/ModuleTable.h"

using namespace vt;

namespace {

// Requests the zone server leaves unanswered on purpose, each with its reason. Each is a class the client
// registers so that it can be read and written, but no screen builds: the check below fails once one is built.
const std::map<int32_t, const char*>& notForTheZone() {
    static const char* account =
        "the account service's (service id \"account\"): only a platform layer that sets the account hooks "
        "builds it, and none does";
    static const char* pets = "pet advance and elements: no screen shows them; replies are applied if they come";
    static const char* guild = "guild: no screen sends it (a guild ends when its last member leaves)";
    static const char* payment = "another store's payment path: registered for the codec only, nothing sends it";
    static const std::map<int32_t, const char*> m = {
        {1001001, account},
        {1001003, account},
        {1001005, account},
        {1007010, pets},
        {1007012, pets},
        {1007014, pets},
        {1007016, pets},
        {1007018, pets},
        {1019001, "VIP points: readable only, nothing of the client sends it"},
        {1020017, guild},
        {1020019, guild},
        {1020027, guild},
        {1020031, guild},
        {1020039, guild},
        {1020043, guild},
        {1024007, payment},
        {1024009, payment},
        {1024011, payment},
        {1024012, payment},
        {1024013, payment},
        {1024014, payment},
        {1027010, "artifact trial sweep rewards: no screen asks, and its reply has no receiver"},
        {1027012, "artifact trial bonus reset: no screen asks, and its reply has no receiver"},
        {1032017, "the older level rewards: no activity pane sends it"},
        {1032023, "the older accumulated login: no activity pane sends it"},
        {1041001, "school: nothing sends it; the events come with the guide request's reply"},
        {1043017, "resource war: nothing sends it; the rob-reward reply is taken whenever it comes"},
    };
    return m;
}

// The client's source files (path and text), read once.
const std::vector<std::pair<std::string, std::string>>& clientSources() {
    static const auto files = [] {
        namespace fs = std::filesystem;
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(VT_SOURCE_DIR) / "src")) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(e.path());
            out.emplace_back(e.path().string(),
                             std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
        return out;
    }();
    return files;
}

// The source files of the client that build a message of that class (make_shared<Name>, as every send site
// does).
std::vector<std::string> buildersOf(const std::string& name) {
    std::vector<std::string> out;
    const std::string needle = "make_shared<" + name + ">";
    for (const auto& [path, text] : clientSources())
        if (text.find(needle) != std::string::npos) out.push_back(path);
    return out;
}

// The class's own name without its namespaces ("COpenTreasureBoxRequest").
std::string shortName(const std::type_index& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : type.name();
    std::free(d);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The message classes now in the codec whose names mark them as the client's own (C + a capital: the
// client's requests; S... are the server's answers and pushes), by number.
std::map<int32_t, std::string> registeredRequests() {
    std::map<int32_t, std::string> out;
    auto& registry = amf::ClassRegistry::instance();
    // Message numbers are seven digits: 1 (request and answer) or 2 (push), then the group, then the message.
    for (int32_t n = 1'000'000; n < 3'000'000; ++n) {
        const auto* info = registry.find(std::to_string(n));
        if (!info || info->number != n) continue;
        const std::string name = shortName(info->type);
        if (name.size() > 1 && name[0] == 'C' && name[1] >= 'A' && name[1] <= 'Z') out[n] = name;
    }
    return out;
}

class RequestCoverageTest : public ::testing::Test {
protected:
    void TearDown() override {
        BaseModule::resetForTests();
        GameMain::resetForTests();
        UserManager::instance().resetForTests();
    }
};

}  // namespace

TEST_F(RequestCoverageTest, EveryRequestTheClientRegistersHasAZoneHandler) {
    // The client's classes first: the server registers the same classes, which would hide a number only it knows.
    for (const auto& e : moduleTable()) {
        auto m = e.instance();
        ASSERT_TRUE(m) << e.name;
        m->initDesignData();
        m->initNetwork();
    }
    const auto requests = registeredRequests();
    // The bag's own request proves the scan sees the modules' registrations at all.
    ASSERT_TRUE(requests.count(1025001)) << "the bag's box request is not in the codec";
    const auto table = zone::HandlerTable::all();
    std::string missing;
    for (const auto& [num, name] : requests) {
        const bool handled = table.find(num) != nullptr;
        const bool excused = notForTheZone().count(num) > 0;
        if (!handled && !excused) missing += " " + std::to_string(num) + " " + name + ";";
        // An excuse for a request the server answers after all is stale.
        EXPECT_FALSE(handled && excused) << num << " " << name << " is answered but listed as not for the zone";
    }
    EXPECT_TRUE(missing.empty()) << "requests without a zone handler:" << missing;
    for (const auto& [num, why] : notForTheZone())
        EXPECT_TRUE(requests.count(num)) << num << " is excused (" << why << ") but the client has no such request";
}

TEST_F(RequestCoverageTest, NoRequestLeftToThePlatformIsBuiltByTheClient) {
    for (const auto& e : moduleTable()) e.instance()->initNetwork();
    const auto requests = registeredRequests();
    // The scan finds the bag's request where it is built.
    ASSERT_FALSE(buildersOf("COpenTreasureBoxRequest").empty());
    for (const auto& [num, why] : notForTheZone()) {
        auto it = requests.find(num);
        if (it == requests.end()) continue;  // the test above reports it
        for (const auto& file : buildersOf(it->second))
            ADD_FAILURE() << file << " builds " << it->second << " (" << num
                          << "), which the zone server leaves unanswered: " << why;
    }
}

// Every number of the catalogue has its class in the codec once the modules are set up, but for the few the
// client never sends nor reads; a number without its class reads back as a plain object and its reply is lost.
TEST_F(RequestCoverageTest, EveryCatalogueNumberButTheUnclassedOnesHasItsClass) {
    for (const auto& e : moduleTable()) {
        auto m = e.instance();
        ASSERT_TRUE(m) << e.name;
        m->initDesignData();
        m->initNetwork();
    }
    const auto unclassed = [](int32_t n) {
        const int32_t group = MessageType::groupOf(n);
        if (group == 44 || group == 45) return true;  // chat and boss war: no module of the client
        static const std::set<int32_t> numbers = {MessageType::DEFAULT, 1017009, 1017010, 1020062, 1020063,
                                                  1032031,              1032032, 1032033, 2004005, 3035001};
        return numbers.count(n) > 0;
    };
    auto& registry = amf::ClassRegistry::instance();
    std::string missing, extra;
    size_t classed = 0;
    for (const auto& entry : MessageType::ENTRIES) {
        const auto* info = registry.find(std::to_string(entry.number));
        const bool registered = info && info->number == entry.number;
        if (unclassed(entry.number)) {
            if (registered) extra += " " + std::string(entry.name);
            continue;
        }
        ++classed;
        if (!registered) missing += " " + std::string(entry.name) + " " + std::to_string(entry.number) + ";";
    }
    EXPECT_EQ(classed, 509u);
    EXPECT_TRUE(missing.empty()) << "catalogue numbers without their class:" << missing;
    EXPECT_TRUE(extra.empty()) << "numbers the client has no class for, registered all the same:" << extra;
}
