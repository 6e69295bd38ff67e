// Every reward the sample tables grant or sell shows a picture: on the reward cards (the get-bonus dialog, the
// drop lists) and beside its amount (the rob result, costs), resolved by the widgets' own rules against the
// generated atlases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/data/DesignInstance.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/tables/RewardData.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "platform/gpu/TextureAtlas.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = VT_ASSETS_DIR;
const fs::path kContent = VT_CONTENT_DIR;

std::string textOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
std::vector<uint8_t> bytesOf(const fs::path& p) {
    const std::string t = textOf(p);
    return std::vector<uint8_t>(t.begin(), t.end());
}

// The picture names of every atlas of an install folder.
std::set<std::string> picturesOf(const std::string& folder) {
    std::set<std::string> names;
    if (!fs::is_directory(kAssets / folder)) return names;
    for (const auto& e : fs::directory_iterator(kAssets / folder))
        if (e.path().extension() == ".xml")
            for (const auto& [name, r] : gpu::TextureAtlas::parse(textOf(e.path()))) names.insert(name);
    return names;
}

// Every (kind, id) a table source names as a reward, a shop's goods or a price: each object with a whole-number
// "type" and a "rewardDataID".
using Kinds = std::map<std::pair<int32_t, std::string>, std::string>;  // -> the first table naming it
void collect(const nlohmann::json& v, const std::string& file, Kinds& out) {
    if (v.is_object()) {
        const auto t = v.find("type"), id = v.find("rewardDataID");
        if (t != v.end() && t->is_number_integer() && id != v.end() && id->is_string())
            out.emplace(std::make_pair(t->get<int32_t>(), id->get<std::string>()), file);
    }
    if (v.is_structured())
        for (const auto& child : v) collect(child, file, out);
}

// The tables readUiData reads, installed for one test and put back empty after it.
struct Tables {
    ~Tables() {
        DesignInstance<ItemContainer>::resetForTests();
        DesignInstance<EquipContainer>::resetForTests();
        DesignInstance<HeroContainer>::resetForTests();
    }
};

template <class T>
void install(const char* table) {
    auto t = amf::decode(bytesOf(kAssets / "data_bin" / table)).template as<T>();
    ASSERT_TRUE(t && t->setInstance(t)) << table;
}

TEST(SampleContent, EveryRewardKindOfTheTablesShowsAPictureOnCardsAndAmounts) {
    ModelTypes::registerAll();
    Tables tables;
    ASSERT_NO_FATAL_FAILURE(install<ItemContainer>("ItemContainer"));
    ASSERT_NO_FATAL_FAILURE(install<EquipContainer>("EquipContainer"));
    ASSERT_NO_FATAL_FAILURE(install<HeroContainer>("HeroContainer"));
    Kinds kinds;
    for (const auto& e : fs::recursive_directory_iterator(kContent / "data"))
        if (e.path().extension() == ".json") collect(nlohmann::json::parse(textOf(e.path())), e.path().filename(), kinds);
    // Bought rather than listed, and shown as counters only: action points and the challenge counts.
    const std::string counters = "the counters";
    for (int32_t t : {3, 800, 900, 1000}) kinds.emplace(std::make_pair(t, std::string()), counters);
    std::set<int32_t> seen;
    for (const auto& [k, v] : kinds) seen.insert(k.first);
    for (int32_t t : {1, 100, 200, 300, 400, 401, 601, 603, 604}) EXPECT_TRUE(seen.count(t)) << "no reward of kind " << t;

    std::map<std::string, std::set<std::string>> folders;
    auto pictures = [&](const std::string& folder) -> const std::set<std::string>& {
        auto it = folders.find(folder);
        return it != folders.end() ? it->second : folders.emplace(folder, picturesOf(folder)).first->second;
    };
    for (const auto& [key, file] : kinds) {
        const auto& [type, id] = key;
        // Hero experience is shared out among the heroes of the fight and shown as their figures, never a card.
        if (type == 2) continue;
        SCOPED_TRACE(testing::Message() << "kind " << type << " \"" << id << "\" of " << file);
        RewardData r;
        r.type = type;
        r.rewardDataID = id;
        r.amountMax = 1;
        auto ui = r.readUiData();
        ASSERT_TRUE(ui);
        if (file != counters) {
            const auto& card = pictures("art_assets/" + ShareSmallUICard::folderOf(type));
            EXPECT_TRUE(card.count(ui->smallResID) || card.count(ShareSmallUICard::fallbackOf(type))) << "card";
        }
        if (const char* common = UIPropNum::commonIconOf(type)) {
            EXPECT_TRUE(pictures("ui_assets/zh-CN/commonRes").count(common)) << "amount: " << common;
        } else if (ShareSmallUICard::folderOf(type) == "item") {
            // An amount shows only the record's own mini picture; kinds without an icon id show none.
            const auto& items = pictures("art_assets/item");
            for (const auto& name : UIPropNum::itemIconNames(*ui)) EXPECT_TRUE(items.count(name)) << "amount: " << name;
        }
    }
}

}  // namespace
}  // namespace vt
