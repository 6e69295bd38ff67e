#include "app/main/BaseModule.h"

#include "app/main/GameMain.h"
#include "app/ui/UIMain.h"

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
    auto& kept = keptModules();
    for (auto& [type, inst] : kept) retired().push_back(inst);
    kept.clear();
}

void BaseModule::resetForTests() {
    keptModules().clear();
    retired().clear();
}

void BaseModule::addGameNetCallback(int32_t msgNum, const MessageFn& fn) {
    GameMain::instance().link().addCallback(msgNum, this);
    addCallback(std::to_string(msgNum), fn);
}

void BaseModule::bindGameUI(const std::string& eventName, const MessageFn& fn) {
    UIMain::instance()->addCallback(eventName, this);
    addCallback(eventName, fn);
}

}  // namespace vt
