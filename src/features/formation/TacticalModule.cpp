#include "features/formation/TacticalModule.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/AppFrame.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/formation/IPanelTactical.h"
#include "frame/ConfirmModule.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }

void showText(const char* key) { ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue(key)); }

const char* codeEntry(int32_t code) {
    switch (code) {
        case STacticalUpdateResp::CODE_ERROR_NO_UPDATE: return "TACTICAL_NO_UPDATE_SEND";
        case STacticalUpdateResp::CODE_ERROR_UNRECOGNIZED_TACTICAL_ID: return "TACTICAL_UNRECOGNIZED_ID";
        case STacticalUpdateResp::CODE_ERROR_NO_LEADER: return "TACTICAL_NO_LEADER";
        default: return nullptr;
    }
}

}  // namespace

void TacticalModule::initNetwork() {
    registerMessageClass<CTacticalUpdate>(CTacticalUpdate::MSG_NUM);
    registerMessageClass<STacticalUpdateResp>(STacticalUpdateResp::MSG_NUM);
    registerMessageClass<DUserTacticalInfo>(2012001);
    registerMessageClass<DUserTacticalDetailInfo>(2012002);
    addGameNetCallback<STacticalUpdateResp>(&TacticalModule::onNetUpdateResp);
}

void TacticalModule::initUICallback() {
    bindGameUI(TacticalEvent::EVENT_PANEL_TACTICAL_STAR_FIGHT_CLICK, MessageFn(this, &TacticalModule::onUIClickStarFight));
}

IPanelTactical* TacticalModule::panel() const {
    auto p = UIMain::instance()->getPanel(PANEL_ID);
    return dynamic_cast<IPanelTactical*>(p.get());
}

std::vector<std::string> TacticalModule::excludedHeroes(User& user, const std::string& tcId) {
    static const char* const teams[] = {TACTICAL_SLOTS_RESOURCEWAR_ONE, TACTICAL_SLOTS_RESOURCEWAR_TWO,
                                        TACTICAL_SLOTS_RESOURCEWAR_THREE};
    if (std::none_of(std::begin(teams), std::end(teams), [&](const char* t) { return tcId == t; })) return {};
    std::vector<std::string> out;
    for (const char* other : teams) {
        if (tcId == other) continue;
        if (auto d = user.readTacticalData(other))
            for (auto& id : d->readHeroIds()) out.push_back(std::move(id));
    }
    return out;
}

std::vector<HeroPtr> TacticalModule::heroOrder(const User& user, const std::vector<std::string>& excluded) {
    struct Keyed {
        HeroPtr hero;
        int32_t quality;
    };
    std::vector<Keyed> list;
    for (const auto& [id, h] : user.allHeroes)
        if (h && std::find(excluded.begin(), excluded.end(), h->id) == excluded.end()) list.push_back({h, h->quality()});
    std::sort(list.begin(), list.end(), [](const Keyed& a, const Keyed& b) {
        if (a.quality != b.quality) return a.quality > b.quality;
        if (a.hero->level != b.hero->level) return a.hero->level > b.hero->level;
        return a.hero->id < b.hero->id;
    });
    std::vector<HeroPtr> out;
    out.reserve(list.size());
    for (auto& k : list) out.push_back(std::move(k.hero));
    return out;
}

void TacticalFormationLink::showPanel(const std::string& tcId, StartFn cbStart, ReturnFn cbReturn,
                                      const amf::Value& paramStart, bool showStartBtn, bool isSlotEnabled) {
    TacticalModule::instance()->showPanel(tcId, std::move(cbStart), std::move(cbReturn), paramStart, showStartBtn,
                                          isSlotEnabled);
}

void TacticalFormationLink::setFightingInfo(int32_t recommend, int32_t curr) {
    TacticalModule::instance()->setFightingInfo(recommend, curr);
}

void TacticalFormationLink::setPanelType(int32_t type) { TacticalModule::instance()->setPanelType(type); }

void TacticalFormationLink::setSaveOnCancel(bool save) { TacticalModule::instance()->setSaveOnCancel(save); }

void TacticalModule::showPanel(const std::string& tcId, StartFn cbStart, ReturnFn cbReturn,
                               const amf::Value& paramStart, bool showStartBtn, bool isSlotEnabled) {
    _currTcId = tcId;
    _cbStartFight = std::move(cbStart);
    _cbReturn = std::move(cbReturn);
    _paramStartFight = paramStart;
    _saveOnCancel = true;
    auto* user = player();
    if (!user) {
        Utility::error(this, "showPanel: no player record");
        return;
    }
    const auto excluded = excludedHeroes(*user, tcId);
    if (tcId == TACTICAL_SLOTS_RESOURCEWAR_ATTACK) {
        auto fresh = std::make_shared<UserTacticalData>();
        fresh->id = tcId;
        user->setTacticalData(tcId, fresh);
    }

    auto* p = panel();
    if (!p) {
        Utility::error(this, "showPanel: no formation screen");
        return;
    }
    const bool hasPets = fillPets(*p, *user, tcId);
    if (hasPets) TacticalFeatureLink::get().showTacticalRoziviSkillGuide();
    UIMain::instance()->showPanel(PANEL_ID, true);
    p->registerBackCallback([this](const TacticalEventPtr& e) { onUIReturn(e); });
    p->setBtnIsFight(showStartBtn);
    if (isSlotEnabled) {
        TacticalFeatureLink::get().openTactical(*p);
        TacticalFeatureLink::get().checkTacticalGuide();
    } else {
        for (int32_t s = 1; s < UserTacticalData::MAX_NUM_HERO_SLOTS; s += 2) p->setTacticalSlotIsEnable(s, false, "");
    }
    TacticalFeatureLink::get().openTacticalPetTab(*p);
    fillHeroes(*p, *user, tcId, excluded);
}

bool TacticalModule::fillPets(IPanelTactical& p, User& user, const std::string& tcId) {
    std::vector<RoziviPetUiDataPtr> pets;
    std::vector<RoziviPetUiDataPtr> petSlots(UserTacticalData::MAX_NUM_PET_SLOTS);
    if (user.rozivi) {
        const auto& list = user.rozivi->pets;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) {
                Utility::debug(this, "读取不到指定下标的龙兽，petIdx: " + std::to_string(i));
                continue;
            }
            auto view = list[i]->readUiData();
            if (!view) continue;
            const int32_t at = user.petSkillIdxInSlots(static_cast<int32_t>(i), tcId);
            if (at >= 0 && static_cast<size_t>(at) < petSlots.size()) {
                view->inSlot = true;
                petSlots[static_cast<size_t>(at)] = view;
            }
            pets.push_back(std::move(view));
        }
    }
    p.initRoziviPetSkillList(pets, petSlots);
    return !pets.empty();
}

void TacticalModule::fillHeroes(IPanelTactical& p, User& user, const std::string& tcId,
                                const std::vector<std::string>& excluded) {
    const auto heroes = heroOrder(user, excluded);
    std::vector<std::shared_ptr<HeroUiData>> views;
    views.reserve(heroes.size());
    std::vector<std::shared_ptr<HeroUiData>> slots(UserTacticalData::MAX_NUM_HERO_SLOTS);
    const bool raid = tcId == TACTICAL_SLOTS_RESOURCEWAR_ATTACK;
    for (const auto& h : heroes) {
        auto view = h->readUiData();
        const int32_t at = user.heroIdxInSlots(*h, tcId);
        if (at >= 0 && static_cast<size_t>(at) < slots.size()) {
            view->inSlot = true;
            slots[static_cast<size_t>(at)] = view;
        }
        if (raid && user.resourceWar) {
            const auto& hp = user.resourceWar->attackheroHpPct;
            if (auto it = hp.find(h->id); it != hp.end()) {
                const double pct = std::isnan(it->second) ? 1.0 : it->second;
                view->dead = pct <= 0;
                view->lastHp = pct;
            }
        }
        views.push_back(std::move(view));
    }
    p.initHeroList(views, slots);
}

void TacticalModule::setFightingInfo(int32_t recommend, int32_t curr) {
    if (auto* p = panel()) p->setFightingInfo(recommend, curr);
}

void TacticalModule::setPanelType(int32_t type) {
    if (auto* p = panel()) p->setPanelType(type);
}

void TacticalModule::onUIClickStarFight(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<TacticalEvent>(msg);
    if (!e) {
        Utility::error(this, "onUIClickStarFight: not a formation event");
        return;
    }
    update(e.get(), false);
}

void TacticalModule::onUIReturn(const TacticalEventPtr& e) { update(e.get(), true); }

void TacticalModule::update(const TacticalEvent* e, bool isReturn) {
    if (!isReturn && (!e || !e->tacticalSlots || e->tacticalSlots->empty())) {
        showText("TACTICAL_NO_HERO_SELECTED");
        return;
    }
    if (isReturn && !_saveOnCancel) {
        removeWatchdog(true);
        auto inFlight = _currTacticalSlots;
        if (auto cb = _cbReturn) cb(inFlight);
        return;
    }
    std::optional<std::vector<int32_t>> petIdx;
    if (e && e->roziviSlots) {
        petIdx.emplace();
        for (const auto& pet : *e->roziviSlots) petIdx->push_back(pet ? pet->index : -1);
    }
    auto msg = std::make_shared<CTacticalUpdate>();
    msg->tcId = _currTcId;
    msg->recordHeroIds(e ? e->tacticalSlots : std::nullopt);
    msg->recordPetIdx(petIdx);
    msg->bReturn = isReturn;
    NetMessageHelper::sendMsg(msg);
    _helper = NetMessageHelper::startConnectWatchDog();
    _currTacticalSlots = msg->heroIds;
    _currPetSkillIdxs = msg->petSkillIdxs;
}

void TacticalModule::removeWatchdog(bool giveTouchBack) {
    if (_helper) NetMessageHelper::removeConnectWatchDog(_helper, true, !giveTouchBack);
    _helper.reset();
}

void TacticalModule::forgetUpdate() {
    _currTacticalSlots.reset();
    _currPetSkillIdxs.reset();
}

void TacticalModule::onNetUpdateResp(const std::shared_ptr<STacticalUpdateResp>& resp) {
    if (resp->code != STacticalUpdateResp::CODE_SUCCESS) {
        if (const char* entry = codeEntry(resp->code)) {
            // The dialog gives touch back; the formation stays unsaved and the screen open as the player left
            // it, so the arrangement can be mended and sent again.
            showText(entry);
            removeWatchdog(false);
        } else {
            // No dialog comes for an unknown code: touch must come back here, or the screen stays frozen.
            Utility::debug(this, "无法识别的布阵错误码：" + std::to_string(resp->code));
            removeWatchdog(true);
        }
        return;
    }
    auto* user = player();
    const std::string tcId = resp->tcId.value_or("");
    auto data = user ? user->readTacticalData(tcId) : nullptr;
    if (!data) {
        Utility::debug(this, "找不到指定id的布阵数据，tcId:" + tcId);
        // Nothing is called back, so nothing else would give touch back.
        removeWatchdog(true);
        return;
    }
    if (_currTacticalSlots) {
        const auto& ids = *_currTacticalSlots;
        for (size_t s = 0; s < static_cast<size_t>(UserTacticalData::MAX_NUM_HERO_SLOTS); ++s) {
            HeroPtr h = s < ids.size() && ids[s] ? user->readHero(*ids[s]) : nullptr;
            if (h) {
                h->battleIdx = static_cast<int32_t>(s);
                h->roziviPet = nullptr;
            }
            data->setSlot(s, h);
        }
    }
    std::optional<std::vector<amf::Value>> pets;
    if (_currPetSkillIdxs) {
        pets.emplace();
        for (int32_t p : *_currPetSkillIdxs) pets->emplace_back(p);
    }
    data->recordRoziviPets(pets);
    auto sent = _currTacticalSlots;
    forgetUpdate();
    if (!resp->bReturn) {
        removeWatchdog(false);
        if (auto cb = _cbStartFight) cb(_paramStartFight);
    } else {
        removeWatchdog(true);
        if (auto cb = _cbReturn) cb(sent);
    }
}

}  // namespace vt
