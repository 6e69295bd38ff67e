// The player's own requests: creation (1003001) with the nickname rules, the avatar change (1003005) and the
// rename (1003003), computed on the stored player and the user design table.
#include <algorithm>

#include "EnergyRegen.h"
#include "HandlerTable.h"
#include "NameRules.h"
#include "StarterHero.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/SensitiveWordContainer.h"
#include "model/tables/SensitiveWordManager.h"
#include "model/tables/UserContainer.h"
#include "model/wire/DHeroInfo.h"
#include "model/wire/UserMessages.h"

namespace vt::zone {

namespace {

// The rules the create-player field and the client's checks apply, checked again here: the client is not the
// authority on what a name may be.
bool nameAcceptable(const std::string& name) {
    // The tests run from left to right and stop at the first failure; checkSensitiveWord answers
    // true for a forbidden name. Whether another player has the name is not asked here: both
    // callers ask the store afterwards.
    return !name.empty() && NameRules::fits(name) && NameRules::hasOnlyNameCharacters(name) &&
           !SensitiveWordManager::instance().checkSensitiveWord(name);
}

// The skill's id is built from the hero's, so it is unique only if the caller gives each skill of
// a hero its own n: hero "a_h1" with n 2 gives "a_h1_s2".
DSkillInfoPtr skillOf(const std::string& heroId, size_t n, const std::string& dataId) {
    auto s = std::make_shared<DSkillInfo>();
    s->id = heroId + "_s" + std::to_string(n);
    s->dataId = dataId;
    s->level = 1;
    return s;
}

// Adds the heroes in the order of the options. The player's id must be set before, since each
// hero's id starts with it.
void grantStarterHeroes(ZoneRequest& req, DUserInfo& u) {
    auto table = HeroContainer::instance();
    for (const auto& dataId : req.server().options().starterHeroes) {
        // A missing hero table is treated like an unknown hero: each entry is logged and skipped,
        // and the player is still created.
        auto design = table ? table->readHeroData(dataId) : nullptr;
        if (!design) {
            req.server().log("starter hero " + dataId + " is not in the hero table: skipped");
            continue;
        }
        // Numbers by the heroes already held, so the first is _h1 and a skipped entry leaves no
        // gap.
        u.allHeroes.push_back(starterHero(*design, u.id + "_h" + std::to_string(u.allHeroes.size() + 1)));
    }
}

// Refuses first, then builds the whole player, and marks the account changed after the last grant,
// so a refused creation leaves the account as it was.
void onCreateUser(ZoneRequest& req) {
    auto answer = std::make_shared<SUserCreateResponse>();
    auto msg = req.as<CUserCreateRequest>();
    auto& account = req.session().account;
    auto table = UserContainer::current();
    // Set before the refusals, so each reply carries it; 250 is used when there is no user table.
    answer->regenEnergyTime = table ? table->timePerEnergy : 250;
    // One player per account. This comes before the name check, so an account that has a player
    // gets its own state, whatever name was sent.
    if (account->user) {
        answer->state = SUserCreateResponse::STATE_FAIL_USER_EXIST;
        req.reply(answer);
        return;
    }
    // The order matters: the message must exist before its name is read, and only an acceptable
    // name is looked up in the store.
    if (!msg || !nameAcceptable(msg->name) || req.server().store().nameTaken(msg->name)) {
        answer->state = SUserCreateResponse::STATE_FAIL;
        req.reply(answer);
        return;
    }
    auto u = std::make_shared<DUserInfo>();
    // The id asked for starts at 100000 plus the store's size: with 5 entries, at 100005.
    u->id = req.server().store().freeUserId(100000 + static_cast<int64_t>(req.server().store().size()));
    u->gamerTag = u->id;
    u->name = msg->name;
    u->platformType = account->platformType;
    u->level = 1;
    u->energy = table ? table->energyMax : 0;
    u->energyRecTime = answer->regenEnergyTime;
    startEnergy(req.server().store(), *account, req.server().nowMs());
    u->userIcon = table && table->defaultIcon ? *table->defaultIcon : std::string();
    u->createTime = amf::Date{static_cast<double>(req.server().nowMs())};
    // Music and sound start on, as they play; without a record the settings screen showed both switched off.
    auto option = std::make_shared<DUserOptionInfo>();
    option->musicEnabled = option->soundEnabled = true;
    option->storyPlay = false;
    u->option = option;
    grantStarterHeroes(req, *u);
    grantStarterTrinkets(req, *u);
    // From here on the account has its player. The mail and grantItem below are handed the account
    // or the request instead of u, so this must come before them.
    account->user = u;
    sendWelcomeMail(req, account);
    fillLoginSign(req, *u);
    for (const auto& [kind, dataId, count] : req.server().options().starterMaterials) req.grantItem(kind, dataId, count, "STARTER");
    req.markChanged();
    answer->state = SUserCreateResponse::STATE_SUCCESS;
    answer->user = u;
    req.reply(answer);
}

// An avatar must pass two tests: the user table lists it, and the player owns a hero with that
// dataId.
void onChangeIcon(ZoneRequest& req) {
    auto answer = std::make_shared<SUserChangeIconResponse>();
    auto msg = req.as<CUserChangeIconRequest>();
    auto u = req.user();
    auto table = UserContainer::current();
    bool listed = msg && table && table->heroAvatarList &&
                  std::count(table->heroAvatarList->begin(), table->heroAvatarList->end(), msg->iconDataId) > 0;
    // Builds on listed, so a true value also proves that the message, the table and the player
    // exist; the code after the refusal relies on that.
    bool owned = listed && u &&
                 std::any_of(u->allHeroes.begin(), u->allHeroes.end(),
                             [&](const DHeroInfoPtr& h) { return h && h->dataId == msg->iconDataId; });
    if (!owned) {
        answer->status = SUserChangeIconResponse::FAIL;
        req.reply(answer);
        return;
    }
    u->userIcon = msg->iconDataId;
    req.markChanged();
    answer->status = SUserChangeIconResponse::SUCCESS;
    answer->icon = msg->iconDataId;
    req.reply(answer);
}

void onChangeName(ZoneRequest& req) {
    auto answer = std::make_shared<SUserChangeNameResponse>();
    auto msg = req.as<CUserChangeNameRequest>();
    auto u = req.user();
    // The reply starts as a failure filled with the player's present name, cash and count, so each
    // early return sends a complete answer.
    answer->status = SUserChangeNameResponse::FAIL;
    if (u) {
        answer->userCash = u->cash;
        answer->usedChangeTime = u->changeNameTime;
        answer->newName = u->name;
    }
    if (!u || !msg || !nameAcceptable(msg->newName) || req.server().store().nameTaken(msg->newName)) {
        req.reply(answer);
        return;
    }
    auto table = UserContainer::current();
    // The price depends on how many renames were made before; without a user table it is 0.
    int32_t cost = table ? table->readChangNameCost(u->changeNameTime) : 0;
    // The charge is the last check, so no cash is taken for a name that is refused.
    if (!req.charge(Currency::Cash, cost, "CHANGE_NAME")) {
        req.reply(answer);
        return;
    }
    u->name = msg->newName;
    u->changeNameTime += 1;
    answer->status = SUserChangeNameResponse::SUCCESS;
    answer->newName = u->name;
    // Read again after the charge, replacing the amount filled in above.
    answer->userCash = u->cash;
    answer->usedChangeTime = u->changeNameTime;
    req.reply(answer);
}

void registerClasses() {
    // The forbidden words of a name.
    SensitiveWordContainer::registerClassAliases();
    // Each class is registered under its own MSG_NUM, the same constant that the handler list
    // below uses for the requests.
    Module::registerMessageClass<CUserCreateRequest>(CUserCreateRequest::MSG_NUM);
    Module::registerMessageClass<SUserCreateResponse>(SUserCreateResponse::MSG_NUM);
    Module::registerMessageClass<CUserChangeNameRequest>(CUserChangeNameRequest::MSG_NUM);
    Module::registerMessageClass<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM);
    Module::registerMessageClass<CUserChangeIconRequest>(CUserChangeIconRequest::MSG_NUM);
    Module::registerMessageClass<SUserChangeIconResponse>(SUserChangeIconResponse::MSG_NUM);
    Module::registerMessageClass<SConfirmShowResponse>(SConfirmShowResponse::MSG_NUM);
}

}  // namespace

// Builds a complete level 1 hero from its design without touching a player; the caller chooses the
// id and stores the hero. The id also serves as the guid.
DHeroInfoPtr starterHero(const HeroData& design, const std::string& id) {
    auto h = std::make_shared<DHeroInfo>();
    h->id = id;
    h->guid = id;
    h->dataId = design.id;
    h->level = 1;
    // A design with 0 stars still gives a hero of 1. Star and strengthen must be set before the
    // skill lookups below, which take both.
    h->star = std::max(1, design.initStart);
    h->strengthen = 0;
    // The first favour level: the points table starts there, so a hero at 0 would need "-1" points.
    h->favourLevel = 1;
    // The armor the hero starts in is part of its record: whoever builds the hero from the record alone (the
    // co-op room and its fight) would otherwise meet it without the armor the player sees it wear.
    for (const auto& equipId : design.equips) {
        // Only the design id is filled in; the other fields of the piece keep their defaults.
        auto piece = std::make_shared<DEquipInfo>();
        piece->dataId = equipId;
        h->equips.push_back(std::move(piece));
    }
    // One counter runs through all skill kinds, so ids do not repeat within a hero. Default,
    // leader and two manual skills get _s0 to _s3; without a leader skill the manual ones start at
    // _s1.
    size_t n = 0;
    if (auto s = design.readDefaultSkillDataId(h->strengthen, h->star)) h->defaultSkill = skillOf(id, n++, *s);
    if (auto s = design.readLeaderSkillDataId(h->strengthen, h->star)) h->leaderSkill = skillOf(id, n++, *s);
    // Captures n by reference, so each list goes on counting where the last one stopped.
    // Reordering the three calls below would change the ids.
    auto list = [&](const std::vector<std::string>& ids) {
        std::vector<DSkillInfoPtr> out;
        for (const auto& s : ids) out.push_back(skillOf(id, n++, s));
        return out;
    };
    h->manualSkillList = list(design.readManualSkillDataIds(h->strengthen, h->star));
    h->spSkillList = list(design.readSpSkillDataIds(h->strengthen, h->star));
    h->passiveSkillList = list(design.readPassiveSkillDataIds(h->strengthen, h->star));
    return h;
}

const FeatureHandlers& userHandlers() {
    // Members of FeatureHandlers not named here keep their default values.
    static const FeatureHandlers f{
        .name = "user",
        .handlers = {{CUserCreateRequest::MSG_NUM, &onCreateUser},
                     {CUserChangeIconRequest::MSG_NUM, &onChangeIcon},
                     {CUserChangeNameRequest::MSG_NUM, &onChangeName}},
        .registerClasses = &registerClasses,
    };
    return f;
}

}  // namespace vt::zone
