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
        if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return 0;
        return cutToInt(d);
    }
    return 0;
}

RewardUiDataPtr RewardData::readUiData() const {
    auto ui = std::make_shared<RewardUiData>();
    ui->type = type;
    ui->name = name;
    ui->description = description;
    ui->tipsDes = description;
    ui->rewardDataID = rewardDataID;
    ui->params = params;
    const auto& user = UserManager::instance().user;
    ui->curAmount = user ? user->readMaterialAmount(this) : 0;
    ui->designAmount = amountMax;
    ui->quality = readQuality();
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
        case 601: case 602: case 603: case 604: case 605: case 608: {
            auto item = ItemContainer::instance()->readItem(type, rewardDataID);
            if (!item) {
                Utility::error(this, "ItemData not exist, dataId:" + rewardDataID + "  type: " + std::to_string(type));
                return nullptr;
            }
            if (!item->icons) {
                Utility::debug(this, "ItemData.icons not exist, dataId:" + rewardDataID);
            } else {
                ui->smallResID = item->icon("1");
                ui->commonResID = item->icon("2");
            }
            ui->quality = item->quality;
            if (ui->name.empty()) ui->name = item->name;
            if (ui->description.empty()) ui->description = item->description;
            if (!item->tips.empty()) ui->tipsDes = item->tips;
            break;
        }
        case Constant::ITEM_TYPE_EQUIP: {
            auto equip = EquipContainer::instance()->readEquipData(rewardDataID);
            if (!equip) return fail();
            ui->smallResID = icon(equip->icons, "1");
            ui->commonResID = icon(equip->icons, "2");
            break;
        }
        case Constant::ITEM_TYPE_HERO: {
            auto heroes = HeroContainer::instance();
            auto hero = heroes->readHeroData(rewardDataID);
            if (!hero) return fail();
            const int32_t q = heroes->readQuality(readStrengthenCount());
            auto r = hero->readQualityData(q);
            auto r1 = hero->readQualityData(1);
            if (!r || !r1) return fail();
            if (ui->name.empty()) ui->name = r->name;
            if (ui->description.empty()) ui->description = r->description;
            if (ui->tipsDes.empty()) ui->tipsDes = r->description;
            ui->smallResID = r1->icon("1");
            ui->commonResID = r1->icon("2");
            ui->params["4"] = amf::Value(hero->profession);
            ui->quality = q;
            break;
        }
        case Constant::ITEM_TYPE_HERO_FRAGMENT: {
            auto heroes = HeroContainer::instance();
            auto hero = heroes->readHeroData(rewardDataID);
            if (!hero) return fail();
            auto r1 = hero->readQualityData(1);
            if (!r1) return fail();
            auto frag = heroes->readfragments(rewardDataID);
            if (!frag) return fail();
            if (ui->name.empty()) {
                if (!frag->name.empty()) ui->name = frag->name;
                else
                    ui->name = StringTableManager::replaceString2(StringTableManager::instance().getValue("HERO_FRAGMENT_NAME"), "{hero_name}", r1->name);
            }
            const std::string fragDes = !frag->description.empty() ? frag->description : r1->description;
            if (ui->description.empty()) ui->description = fragDes;
            if (ui->tipsDes.empty()) ui->tipsDes = fragDes;
            ui->smallResID = r1->icon("1");
            ui->commonResID = r1->icon("2");
            ui->params["4"] = amf::Value(hero->profession);
            break;
        }
        case Constant::ITEM_TYPE_TRINKET: {
            auto t = EquipContainer::instance()->readTrinketData(rewardDataID);
            if (!t) return fail();
            ui->smallResID = icon(t->icons, "1");
            ui->commonResID = icon(t->icons, "2");
            ui->quality = t->quality;
            if (ui->name.empty()) ui->name = t->name;
            break;
        }
        case 0:
            // A record without its type (the reply left it out): logged and skipped by every list, so the reply
            // around it is still applied whole.
            Utility::error(this, "readUiData type error! type:" + std::to_string(type) + who);
            return nullptr;
        default:
            Utility::debug(this, "readUiData type:" + std::to_string(type) + who);
            break;
    }
    return ui;
}

bool RewardData::isMaterialEnough() const {
    const auto& user = UserManager::instance().user;
    const double held = user ? user->readMaterialAmount(this) : 0;
    return cutToInt(held) >= amountMax;
}

}  // namespace vt
