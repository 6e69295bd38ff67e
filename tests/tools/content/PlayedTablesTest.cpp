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

// The exploration grid stands fixed on the 1280 x 720 view (it is not dragged): cell (x, y) at
// (91x - 91y, -46x - 46y) in a container at x 553 whose y is 558 - int((505 - H) / 2) for the lattice's height H;
// each cell covers (0, -46) to (180, 49) of its own frame. Every area's lattice has to lie inside the view.
TEST(PlayedTables, EveryWorldMapAreasGridLiesInsideTheView) {
    const json forest = contentJson("data/ForestContainer.json");
    size_t areas = 0;
    for (const auto& [id, area] : forest.at("mapDesignData").items()) {
        ++areas;
        const int cols = area.at("areaWidth").get<int>(), rows = area.at("areaHeight").get<int>();
        ASSERT_GT(cols, 0) << id;
        ASSERT_GT(rows, 0) << id;
        const int span = cols - 1 + rows - 1;
        const int height = 46 * span + 95;
        const int containerY = 558 - (505 - height) / 2;
        const int left = 553 - 91 * (rows - 1), right = 553 + 91 * (cols - 1) + 180;
        const int top = containerY - 46 * span - 46, bottom = containerY + 49;
        EXPECT_GE(left, 0) << id;
        EXPECT_LE(right, 1280) << id;
        EXPECT_GE(top, 0) << id;
        EXPECT_LE(bottom, 720) << id;
        // The exit portal stands at least exitDistance steps from the start: such a cell has to exist.
        EXPECT_LE(area.at("exitDistance").get<int>(), span) << id;
    }
    EXPECT_GT(areas, 0u);
}

// A fund row shows its cash as a bare icon and calls a row that waits for its fund day "未达到等级" like one that
// waits for the level: its description is what tells the player the amount and the day.
TEST(PlayedTables, AGrowthFundRowSaysWhatItPaysAndOnWhichDay) {
    const json activities = contentJson("data/OperatingActivityContainer.json");
    size_t rows = 0, held = 0;
    for (const auto& [id, row] : activities.at("fundData").at("fundRewards").items()) {
        ++rows;
        const std::string text = row.at("description").get<std::string>();
        EXPECT_NE(text.find(std::to_string(row.at("level").get<int>()) + "级"), std::string::npos) << id << ": " << text;
        int cash = 0;
        for (const auto& r : row.at("rewardDatas"))
            if (r.at("type").get<int>() == 200) cash += r.at("amountMax").get<int>();
        EXPECT_NE(text.find(std::to_string(cash) + "钻石"), std::string::npos) << id << ": " << text;
        const int day = row.at("day").get<int>();
        if (day > 0) {
            ++held;
            EXPECT_NE(text.find("第" + std::to_string(day) + "天"), std::string::npos) << id << ": " << text;
        }
    }
    EXPECT_GT(rows, 0u);
    EXPECT_GT(held, 0u);
}

// The VIP screen's text of a level counts the energy purchases a day that the purchase rule grants there: the
// table's base count and the level's extra.
TEST(PlayedTables, AVipLevelsTextCountsTheEnergyPurchasesItGives) {
    const json purchase = contentJson("data/PurchaseContainer.json"), vip = contentJson("data/VipContainer.json");
    const int base = purchase.at("mapDesignData").at("energy").at("buyTimes").get<int>();
    size_t levels = 0;
    for (const auto& [lv, p] : vip.at("mapDesignData").at("1").at("vipPrivilegeData").items()) {
        ++levels;
        const std::string text = p.at("discribe").get<std::string>();
        const std::string want = "每日可购买体力" + std::to_string(base + p.at("buyEnergyTime").get<int>()) + "次";
        EXPECT_NE(text.find(want), std::string::npos) << "VIP " << lv << ": " << text;
    }
    EXPECT_GT(levels, 0u);
}

// The activity stage list's double-reward box has no text of its own: its picture names what it chooses, under
// the 74 x 74 box the tick and the touch area cover.
TEST(PlayedTables, TheDoubleRewardBoxsPictureNamesWhatItChooses) {
    const json art = contentJson("art/panel_battlelist_activity.json");
    const json* box = nullptr;
    for (const auto& s : art.at("sprites"))
        if (s.value("name", std::string()) == "select_bg") box = &s;
    ASSERT_TRUE(box);
    bool named = false;
    for (const auto& t : box->value("texts", json::array()))
        if (t.at("text").get<std::string>().find("双倍") != std::string::npos) {
            named = true;
            EXPECT_GE(t.at("y").get<int>(), 74) << "the caption stands under the box, clear of the tick";
        }
    EXPECT_TRUE(named);
    ASSERT_TRUE(box->contains("layers"));
    const json& face = box->at("layers").at(0);
    EXPECT_EQ(face.value("x", 0), 0);
    EXPECT_EQ(face.value("y", 0), 0);
    EXPECT_EQ(face.at("w").get<int>(), 74);
    EXPECT_EQ(face.at("h").get<int>(), 74);
}

}  // namespace
