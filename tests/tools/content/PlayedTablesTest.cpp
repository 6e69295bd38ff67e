// What the sample tables and pictures tell the player agrees with what the rules and the screens do with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json contentJson(const std::string& rel) {
    std::ifstream in(fs::path(VT_CONTENT_DIR) / rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return json::parse(s.str());
}

// The tower screen's top bar counts the tower's items; its shop prices its goods in items. A player who reads
// one currency on the bar and another on every price cannot tell what the climb earns him in the shop.
TEST(PlayedTables, TheTowersCountersShowTheItemsItsShopPricesIn) {
    const json tower = contentJson("data/TowerContainer.json"), stores = contentJson("data/StoreContainer.json");
    std::set<std::string> counted;
    for (const auto& r : tower.at("uiShowReward")) counted.insert(r.at("rewardDataID").get<std::string>());
    const json& shop = stores.at("shopMap").at(tower.at("storeId").get<std::string>());
    size_t prices = 0;
    for (const auto& cond : shop.at("libraryList"))
        for (const auto& lib : cond.at("libraryIdList")) {
            const std::string prefix = lib.get<std::string>() + "_";
            for (const auto& [id, goods] : stores.at("commodityMap").items()) {
                if (id.rfind(prefix, 0) != 0) continue;
                for (const auto& cost : goods.at("buyConsumptionList")) {
                    if (cost.at("type").get<int>() < 600) continue;  // money and cash have their own counters
                    ++prices;
                    EXPECT_TRUE(counted.count(cost.at("rewardDataID").get<std::string>()))
                        << id << " is priced in " << cost.at("rewardDataID") << ", which the tower's bar does not count";
                }
            }
        }
    EXPECT_GT(prices, 0u);
}

}  // namespace
