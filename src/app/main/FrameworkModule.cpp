/*
 * Gives the framework's design classes their aliases, runs the extra registrations collected in a
 * static map, and connects the ping message to its handler; a registration must be added before
 * initDesignData to take part in that run.
 */
#include "app/main/FrameworkModule.h"

#include <map>

#include "app/sound/SoundContainer.h"
#include "app/text/StringTableContainer.h"
#include "core/base/RandomBox.h"
#include "core/base/RandomData.h"
#include "core/base/TimeRange.h"
#include "core/data/XMLInfo.h"

namespace vt {

namespace {
std::map<std::string, std::function<void()>>& extra() {
    static std::map<std::string, std::function<void()>> m;
    return m;
}
}  // namespace

void FrameworkModule::addDesignAlias(const std::string& name, std::function<void()> registration) {
    // The same name again replaces the earlier registration.
    extra()[name] = std::move(registration);
}

void FrameworkModule::resetForTests() { extra().clear(); }

void FrameworkModule::initDesignData() {
    RandomData::registerClassAlias();
    RandomBox::registerClassAlias();
    // Design records carry schedules and motion trees as well.
    TimeRange::registerClassAlias();
    XMLInfo::registerClassAlias();
    StringTableContainer::registerClassAliases();
    SoundContainer::registerClassAliases();
    // Runs in name order, not in the order of adding, so no registration may rely on one added
    // before it.
    for (const auto& [name, reg] : extra())
        if (reg) reg();
}

void FrameworkModule::initNetwork() {
    registerMessageClass<SPing>(SPing::MSG_NUM);
    addGameNetCallback(SPing::MSG_NUM, MessageFn(this, &FrameworkModule::onPing));
}

void FrameworkModule::onPing(const MessagePtr&) { Utility::debug(this, "收到了server的ping消息"); }

}  // namespace vt
