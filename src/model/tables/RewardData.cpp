/*
 * Turns a reward or cost record into the view a card shows, and tests a cost against the player's
 * holdings. readUiData starts from commonView, then a fill step chosen by type adds what the item,
 * equip, hero or trinket tables know. A name or description already on the record wins over the
 * table's. When a fill step answers false, readUiData drops the view and returns null.
 */
#include "model/tables/RewardData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "model/tables/EquipContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/ItemContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {
// Cuts toward zero and saturates: 7.9 gives 7, -7.9 gives -7 and 3000000000 gives 2147483647. The
// range is tested before the cast, which is undefined outside it.
int32_t cutToInt(double d) {
    if (std::isnan(d)) return 0;
    d = std::trunc(d);
    if (d <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (d >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
}
std::string icon(const std::optional<std::map<std::string, std::string>>& icons, const char* key) {
    if (!icons) return "";
    auto it = icons->find(key);
    return it == icons->end() ? "" : it->second;
}
}  // namespace

int32_t readRewardParam(const RewardParams& params, const std::string& key) {
    auto it = params.find(key);
    if (it == params.end()) return 0;
    const amf::Value& v = it->second;
    if (v.isInt()) return v.asInt();
    if (v.isDouble()) return cutToInt(v.asDouble());
    if (v.isString()) {
        const std::string s = Utility::trim(v.toString());
        double d = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        // The whole trimmed text must parse: "12.9" gives 12, but "12abc", "+5" and an empty text
        // give 0.
        if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return 0;
        return cutToInt(d);
    }
    return 0;
}

namespace {
// The steps of readUiData by reward type. Each fills the view from the design tables and answers false when
// a design the view needs is missing (readUiData then logs and answers null).
bool fillItem(const RewardData& r, RewardUiData& ui) {
    auto item = ItemContainer::instance()->readItem(r.type, r.rewardDataID);
    if (!item) {
        Utility::error(&r, "ItemData not exist, dataId:" + r.rewardDataID + "  type: " + std::to_string(r.type));
        return false;
    }
    // Missing icons are only logged; the view is still made, without icon names from the table.
    if (!item->icons) {
        Utility::debug(&r, "ItemData.icons not exist, dataId:" + r.rewardDataID);
    } else {
        ui.smallResID = item->icon("1");
        ui.commonResID = item->icon("2");
    }
    // The item's quality replaces the one commonView took from parameter "2".
    ui.quality = item->quality;
    if (ui.name.empty()) ui.name = item->name;
    if (ui.description.empty()) ui.description = item->description;
    // Tips go the other way from name and description: the item's non-empty tips replace the
    // record's text.
    if (!item->tips.empty()) ui.tipsDes = item->tips;
    return true;
}

bool fillEquip(const RewardData& r, RewardUiData& ui) {
    auto equip = EquipContainer::instance()->readEquipData(r.rewardDataID);
    if (!equip) return false;
    // Only icons come from the equip table; name, texts and quality stay as commonView set them.
    ui.smallResID = icon(equip->icons, "1");
    ui.commonResID = icon(equip->icons, "2");
    return true;
}

bool fillHero(const RewardData& r, RewardUiData& ui) {
    auto heroes = HeroContainer::instance();
    auto hero = heroes->readHeroData(r.rewardDataID);
    if (!hero) return false;
    // The strengthen count, parameter "3", decides the quality shown and overrides a quality given
    // in parameter "2".
    const int32_t q = heroes->readQuality(r.readStrengthenCount());
    auto shown = hero->readQualityData(q);
    // Name and texts follow the shown quality while the icons come from quality 1, so both rows
    // must exist.
    auto first = hero->readQualityData(1);
    if (!shown || !first) return false;
    if (ui.name.empty()) ui.name = shown->name;
    if (ui.description.empty()) ui.description = shown->description;
    if (ui.tipsDes.empty()) ui.tipsDes = shown->description;
    ui.smallResID = first->icon("1");
    ui.commonResID = first->icon("2");
    ui.params["4"] = amf::Value(hero->profession);
    ui.quality = q;
    return true;
}

bool fillHeroFragment(const RewardData& r, RewardUiData& ui) {
    auto heroes = HeroContainer::instance();
    auto hero = heroes->readHeroData(r.rewardDataID);
    if (!hero) return false;
    // Quality 1 supplies the icons and the fallback texts; the view's quality stays the one
    // commonView read.
    auto first = hero->readQualityData(1);
    if (!first) return false;
    auto frag = heroes->readfragments(r.rewardDataID);
    if (!frag) return false;
    if (ui.name.empty()) {
        if (!frag->name.empty()) ui.name = frag->name;
        else
            ui.name = StringTableManager::replaceString2(StringTableManager::instance().getValue("HERO_FRAGMENT_NAME"),
                                                         "{hero_name}", first->name);
    }
    // One fallback text serves both fields. commonView filled them from the same record
    // description, so here both are empty or neither is.
    const std::string fragDes = !frag->description.empty() ? frag->description : first->description;
    if (ui.description.empty()) ui.description = fragDes;
    if (ui.tipsDes.empty()) ui.tipsDes = fragDes;
    ui.smallResID = first->icon("1");
    ui.commonResID = first->icon("2");
    ui.params["4"] = amf::Value(hero->profession);
    return true;
}

bool fillTrinket(const RewardData& r, RewardUiData& ui) {
    auto t = EquipContainer::instance()->readTrinketData(r.rewardDataID);
    if (!t) return false;
    // A trinket's description and tips stay the record's own; only the name can fall back to the
    // table.
    ui.smallResID = icon(t->icons, "1");
    ui.commonResID = icon(t->icons, "2");
    ui.quality = t->quality;
    if (ui.name.empty()) ui.name = t->name;
    return true;
}

// What every view carries, whatever the type: the record's own texts, the owned and the granted amount.
RewardUiDataPtr commonView(const RewardData& r) {
    auto ui = std::make_shared<RewardUiData>();
    ui->type = r.type;
    ui->name = r.name;
    ui->description = r.description;
    ui->tipsDes = r.description;
    ui->rewardDataID = r.rewardDataID;
    ui->params = r.params;
    const auto& user = UserManager::instance().user;
    ui->curAmount = user ? user->readMaterialAmount(&r) : 0;
    // The upper amount is the one shown, and the one isMaterialEnough tests; amountMin plays no
    // part here.
    ui->designAmount = r.amountMax;
    ui->quality = r.readQuality();
    return ui;
}
}  // namespace

RewardUiDataPtr RewardData::readUiData() const {
    // The common part comes first because the fill steps test its name and texts for emptiness.
    auto ui = commonView(*this);
    const std::string who = " name:" + name + " id:" + id;
    auto fail = [&]() -> RewardUiDataPtr {
        Utility::error(this, "readUiData fail, type:" + std::to_string(type) + " rewardDataID:" + rewardDataID);
        return nullptr;
    };
    switch (type) {
        case Constant::ITEM_TYPE_CURRENCY_CASH:
            if (ui->name.empty()) ui->name = StringTableManager::instance().getValue("COMMON_CASH");
            break;
        case Constant::ITEM_TYPE_CURRENCY_MONEY:
            if (ui->name.empty()) ui->name = StringTableManager::instance().getValue("COMMON_MONEY");
            break;
        case 601: case 602: case 603: case 604: case 605: case 608:
            if (!fillItem(*this, *ui)) return nullptr;  // logged with its own line
            break;
        case Constant::ITEM_TYPE_EQUIP:
            if (!fillEquip(*this, *ui)) return fail();
            break;
        case Constant::ITEM_TYPE_HERO:
            if (!fillHero(*this, *ui)) return fail();
            break;
        case Constant::ITEM_TYPE_HERO_FRAGMENT:
            if (!fillHeroFragment(*this, *ui)) return fail();
            break;
        case Constant::ITEM_TYPE_TRINKET:
            if (!fillTrinket(*this, *ui)) return fail();
            break;
        case 0:
            // A record without its type (the reply left it out): logged and skipped by every list, so the reply
            // around it is still applied whole.
            Utility::error(this, "readUiData type error! type:" + std::to_string(type) + who);
            return nullptr;
        default:
            // An unlisted type still gets a view, built from the record alone, with only a debug
            // line.
            Utility::debug(this, "readUiData type:" + std::to_string(type) + who);
            break;
    }
    return ui;
}

bool RewardData::isMaterialEnough() const {
    const auto& user = UserManager::instance().user;
    // Without a user nothing is held, so only a cost of 0 or less passes.
    const double held = user ? user->readMaterialAmount(this) : 0;
    // Holdings are cut before the test: 9.9 held does not cover a cost of 10.
    return cutToInt(held) >= amountMax;
}

}  // namespace vt
