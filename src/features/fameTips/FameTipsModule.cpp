/*
 * Takes a pushed tip from the network to the player record's queue and drains that queue on a
 * timer. showFameTips fills in the names, cuts the text, decides whether it may wait, and starts
 * the timer if none runs; timerCallBack then feeds or drops tips until the queue is empty. The
 * queue belongs to the user and not to the module, so both methods must cope with there being no
 * user.
 */
#include "features/fameTips/FameTipsModule.h"

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "display/text/TextEscape.h"
#include "features/fameTips/FameTipsContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Utf8.h"

namespace vt {

namespace {

std::shared_ptr<FameTipsModule>& slot() {
    static std::shared_ptr<FameTipsModule> s;
    return s;
}

// Names come from other players: escaped, so they cannot open markup in the marquee's text.
std::string safeName(const std::string& name) { return TextEscape::escape(name); }

}  // namespace

void FameTipsContainer::registerTypes() {
    Utility::registerClassAlias<FameTipsInfo>("vt.fameTips.FameTipsInfo");
    Utility::registerClassAlias<FameTipsData>("vt.fameTips.FameTipsData");
    Utility::registerClassAlias<FameTipsContainer>("vt.fameTips.FameTipsContainer");
}

// A missing table, a record of another type and a null entry are passed over, so the caller gets
// null and no error.
FameTipsInfoPtr FameTipsContainer::readFameTipsInfoByType(const std::string& type, const std::string& condition) const {
    if (!mapDesignData) return nullptr;
    for (const auto& [id, rec] : *mapDesignData) {
        auto data = std::dynamic_pointer_cast<FameTipsData>(rec);
        if (!data) continue;
        auto it = data->fameTips.find(type);
        if (it == data->fameTips.end()) continue;
        for (const auto& info : it->second)
            if (info && info->fameCondition == condition) return info;
    }
    return nullptr;
}

// The reference is to the slot itself: after resetForTests it reads null until instance() is
// called again.
const std::shared_ptr<FameTipsModule>& FameTipsModule::instance() {
    auto& s = slot();
    if (!s) s = std::make_shared<FameTipsModule>();
    return s;
}

void FameTipsModule::resetForTests() { slot().reset(); }

void FameTipsModule::initDesignData() { FameTipsContainer::registerTypes(); }

void FameTipsModule::initNetwork() {
    registerMessageClass<SFameTipsResponse>(SFameTipsResponse::MSG_NUM);
    addGameNetCallback<SFameTipsResponse>(&FameTipsModule::showFameTips);
}

void FameTipsModule::showFameTips(const std::shared_ptr<SFameTipsResponse>& msg) {
    if (msg->tips.empty()) return;
    const auto& u = UserManager::instance().user;
    if (!u) return;
    std::u32string cps = utf8::decode(
        StringTableManager::replaceString2(msg->tips, "{name}", safeName(msg->showUserName), "{loser}", safeName(msg->loserName)));
    // The limit counts code points after the names are filled in, so long names use up the same
    // 120 and no multi-byte character is split.
    if (cps.size() > TIP_MAX_CHARS) cps.resize(TIP_MAX_CHARS);
    const std::string text = utf8::encode(cps);
    auto& queue = u->fameTips;
    if (queue.size() < FAME_TIPS_LENGTH_MIN) {
        queue.push_back(text);
    } else if (queue.size() < FAME_TIPS_LENGTH_MAX) {
        // The table is searched only in this middle band. With 9 waiting a tip goes straight in,
        // with 10 it needs a matching entry of priority 2, and with 20 it is dropped.
        auto info = FameTipsContainer::instance()->readFameTipsInfoByType(msg->tipsType, msg->condition);
        if (info && info->tipsPriority == PRIORITY_VALUE) queue.push_back(text);
    }
    // The handle doubles as the running flag, so further pushes do not start a second timer.
    if (!tick_)
        tick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &FameTipsModule::timerCallBack), TICK_MS);
}

void FameTipsModule::timerCallBack() {
    const auto& u = UserManager::instance().user;
    const auto& cur = UIMain::instance()->curPanel();
    if (cur && *cur == "PanelHome") {
        // Nothing is erased here: the home screen takes the tip off the queue itself, and erasing
        // as well would lose one.
        FameTipsFeatureLink::get().refreshHome();
    } else if (u && !u->fameTips.empty()) {
        u->fameTips.erase(u->fameTips.begin());
    }
    // Tested after the feed, so the tick that empties the queue also stops the timer.
    if (!u || u->fameTips.empty()) tick_ = TimerHandle();
}

}  // namespace vt
