#include "app/main/BaseModule.h"

#include "app/main/GameMain.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"

namespace vt {

BaseModule::Kept& BaseModule::keptModules() {
    static Kept kept;
    return kept;
}

std::vector<std::shared_ptr<BaseModule>>& BaseModule::retired() {
    static std::vector<std::shared_ptr<BaseModule>> r;
    return r;
}

void BaseModule::clearAllModule() {
    // Those of an earlier logout that found no frame end to go at.
    releaseRetired();
    auto& kept = keptModules();
    for (auto& [type, inst] : kept) retired().push_back(std::move(inst));
    kept.clear();
    if (!retired().empty())
        GlobalTimer::instance().runAtFrameEnd(TimerFn::keyed(&retired(), 1, [] { releaseRetired(); }));
}

void BaseModule::releaseRetired() {
    // Moved out first: a destructor may read modules (readModule) while the list is emptied.
    auto gone = std::move(retired());
    retired().clear();
    gone.clear();
}

void BaseModule::resetForTests() {
    // Moved out first, as releaseRetired does: a destructor may read modules while they go.
    auto gone = std::move(keptModules());
    keptModules().clear();
    releaseRetired();
    gone.clear();
}

void BaseModule::addGameNetCallback(int32_t msgNum, const MessageFn& fn) {
    // A registration made again (initialize runs at every logout) answers for the earlier one, which is given up
    // rather than dropped: dropping it would take this very receiver out again.
    Binding fresh = GameMain::instance().link().bindCallback(msgNum, this);
    auto& binding = netBindings_[msgNum];
    binding.release();
    binding = std::move(fresh);
    addNetCallback(msgNum, fn);
}

void BaseModule::bindGameUI(const std::string& eventName, const MessageFn& fn) {
    Binding fresh = UIMain::instance()->bindEvent(eventName, this);
    auto& binding = uiBindings_[eventName];
    binding.release();
    binding = std::move(fresh);
    addCallback(eventName, fn);
}

void BaseModule::unbindAll() {
    netBindings_.clear();
    uiBindings_.clear();
}

}  // namespace vt
