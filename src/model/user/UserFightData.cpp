/*
 * Turns a received line-up into model objects, building a new Hero or Skill for each filled entry.
 * Both lists are emptied first, so a repeated call replaces the line-up instead of extending it,
 * and the objects handed out earlier are not reused.
 */
#include "model/user/UserFightData.h"

namespace vt {

void UserFightData::initByMsg(const DUserFightInfo& info) {
    userId = info.userId;
    userName = info.userName;
    userLevel = info.userLevel;
    fightingNum = info.fightingNum;
    userIcon = info.userIcon;
    societyName = info.societyName;
    heroSlots.clear();
    for (const auto& h : info.heroSlots) {
        if (!h) {
            heroSlots.push_back(nullptr);
            continue;
        }
        auto hero = std::make_shared<Hero>();
        hero->initByMsg(*h, nullptr);
        heroSlots.push_back(std::move(hero));
    }
    petSkills.clear();
    for (const auto& s : info.petSkills) {
        if (!s) {
            petSkills.push_back(nullptr);
            continue;
        }
        auto k = std::make_shared<Skill>();
        k->initByMsg(*s);
        petSkills.push_back(std::move(k));
    }
}

}  // namespace vt
