#include "model/user/UserManager.h"

#include "core/base/Utility.h"
#include "model/tables/UserContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"

namespace vt {

UserManager& UserManager::instance() {
    static UserManager m;
    return m;
}

void UserManager::initUserByMsg(const DUserInfo& info) {
    if (!user || user->id != info.id) {
        // Another player: what the controllers hold of the previous one (guild, trial rank) must not carry over
        // when this record lacks it.
        if (user) {
            SocietyLink::get().setSocietyInfoData(nullptr);
            SocietyLink::get().setApplyList(amf::Value(amf::Null{}));
            SocietyLink::get().setArtifactBattleRank(-1);
        }
        user = std::make_shared<User>();
    }
    // Held in a local too: a step of the fill may replace `user` (a nested login record).
    auto filling = user;
    filling->initByMsg(info);
}

std::string UserManager::readRandomName() const {
    auto table = UserContainer::current();
    if (!table) return "";
    std::string out;
    for (const auto* list : {&table->prefixStr, &table->firstNameStr, &table->infixStr, &table->lastNameStr, &table->suffixStr}) {
        if (!*list || (*list)->empty()) continue;
        out += (**list)[static_cast<size_t>(Utility::randomInt(0, static_cast<int32_t>((*list)->size()) - 1))];
    }
    return out;
}

}  // namespace vt
