// The formation update (1012001): the line-up a mode confirms before its fight, stored in the player's saved
// formations (the login record's tacticalList), which the next zone login reads back.
#include <algorithm>
#include <array>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/formation/TacticalMessages.h"
#include "model/user/UserTacticalData.h"

namespace vt::zone {

namespace {

// Checks a requested line-up against what the player owns, writes the filtered result into the
// user record and echoes the formation id back. The checks that can refuse a request all come
// before the first write, so a refusal leaves tacticalList as it was, while the ownership helpers
// only blank single slots. The table at the end binds the message number to onUpdate. Ids are
// compared by exact text with this list, so a new formation must be added here before it can be
// saved.
constexpr std::array<const char*, 14> kIds = {
    "slots_default",        "slots_forest_boss",     "slots_arena_attack",
    "slots_arena_defend",   "slots_tower",           "slots_artifact_battle",
    "slots_team_fight",     "slots_freind_competition_attack", "slots_guide",
    "slots_team_fight_temp", "slots_resourcewar_one", "slots_resourcewar_two",
    "slots_resourcewar_three", "slots_resourcewar_attack"};

bool ownsHero(const DUserInfo& u, const std::string& id) {
    return std::any_of(u.allHeroes.begin(), u.allHeroes.end(), [&](const DHeroInfoPtr& h) { return h && h->id == id; });
}

// The index is a position in the player's pets list. Range is tested before the subscript, and a
// null entry counts as not owned.
bool ownsPet(const DUserInfo& u, int32_t index) {
    return index >= 0 && u.rozivi && static_cast<size_t>(index) < u.rozivi->pets.size() &&
           u.rozivi->pets[static_cast<size_t>(index)];
}

void onUpdate(ZoneRequest& req) {
    auto msg = req.as<CTacticalUpdate>();
    auto u = req.user();
    if (!msg || !u) {
        req.refuse(STacticalUpdateResp::CODE_ERROR_UNRECOGNIZED_TACTICAL_ID, "no formation update");
        return;
    }
    const std::string tcId = msg->tcId.value_or("");
    if (std::none_of(kIds.begin(), kIds.end(), [&](const char* id) { return tcId == id; })) {
        req.refuse(STacticalUpdateResp::CODE_ERROR_UNRECOGNIZED_TACTICAL_ID, "formation id " + tcId);
        return;
    }
    // Only heroes and pets the player owns are stored, each hero at most once.
    std::vector<std::optional<std::string>> heroes(CTacticalUpdate::HERO_SLOTS);
    // The first slot naming a hero wins and later ones stay empty, without shifting positions:
    // with A and B owned, the ids A, A, B are stored as A, empty, B.
    std::vector<std::string> seen;
    for (size_t s = 0; s < heroes.size() && s < msg->heroIds.size(); ++s) {
        const auto& id = msg->heroIds[s];
        if (!id || id->empty() || !ownsHero(*u, *id) || std::count(seen.begin(), seen.end(), *id)) continue;
        heroes[s] = *id;
        seen.push_back(*id);
    }
    // Tests what survived the filter, so a request naming only unowned heroes counts as empty.
    // With bReturn set, an empty line-up is accepted and stored.
    if (!msg->bReturn && seen.empty()) {
        req.refuse(STacticalUpdateResp::CODE_ERROR_NO_LEADER, "no hero placed");
        return;
    }
    std::vector<amf::Value> pets;
    for (size_t t = 0; t < CTacticalUpdate::PET_SLOTS; ++t) {
        // A short list is padded with -1, which ownsPet rejects, so PET_SLOTS entries are always
        // stored.
        const int32_t p = t < msg->petSkillIdxs.size() ? msg->petSkillIdxs[t] : -1;
        pets.emplace_back(ownsPet(*u, p) ? p : -1);
    }
    if (!u->tacticalList) u->tacticalList.emplace();
    auto& list = *u->tacticalList;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t && t->id == tcId; });
    // Reusing the entry found keeps one line-up per id. insert returns an iterator to the new
    // element, so the writes below serve both cases.
    if (it == list.end()) it = list.insert(list.end(), std::make_shared<DUserTacticalInfo>());
    (*it)->id = tcId;
    (*it)->heroIdSlots = heroes;
    (*it)->roziviPetIdxSlots = pets;
    req.markChanged();
    auto answer = std::make_shared<STacticalUpdateResp>();
    answer->code = STacticalUpdateResp::CODE_SUCCESS;
    answer->tcId = tcId;
    answer->bReturn = msg->bReturn;
    req.reply(answer);
}

void registerClasses() {
    Module::registerMessageClass<CTacticalUpdate>(CTacticalUpdate::MSG_NUM);
    Module::registerMessageClass<STacticalUpdateResp>(STacticalUpdateResp::MSG_NUM);
    Module::registerMessageClass<DUserTacticalInfo>(2012001);
    Module::registerMessageClass<DUserTacticalDetailInfo>(2012002);
}

}  // namespace

const FeatureHandlers& formationHandlers() {
    static const FeatureHandlers f{
        .name = "formation",
        .handlers = {{CTacticalUpdate::MSG_NUM, &onUpdate}},
        .group = 12,
        .refusal = &codeRefusal<STacticalUpdateResp>,
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
