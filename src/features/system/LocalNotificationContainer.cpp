/*
 * Gives the shared notification table one home, DesignInstance, so reading, replacing and
 * resetting it act on the same object, and registers the aliases of the table and its record type
 * together.
 */
#include "features/system/LocalNotificationContainer.h"

#include "core/base/Module.h"
#include "core/data/DesignInstance.h"

namespace vt {

// Unset window ends and a null fixedTime print as null. showContent is left out, so records that
// differ only in their texts print alike.
std::string LocalNotificationData::toString() const {
    return "LocalNotificationData[delayFireTime:" + std::to_string(delayFireTime) +
           " delayBeginTime:" + delayBeginTime.value_or("null") + " delayEndTime:" + delayEndTime.value_or("null") +
           " fixedTime:" + (fixedTime ? fixedTime->toString() : std::string("null")) +
           " intervalType:" + std::to_string(intervalType) + "]";
}

std::shared_ptr<LocalNotificationContainer> LocalNotificationContainer::instance() {
    return DesignInstance<LocalNotificationContainer>::current();
}

bool LocalNotificationContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<LocalNotificationContainer>::take(inst);
}

void LocalNotificationContainer::registerClassAliases() {
    Module::registerDesignClassAlias<LocalNotificationContainer>(ALIAS);
    Module::registerDesignClassAlias<LocalNotificationData>(LocalNotificationData::ALIAS);
}

void LocalNotificationContainer::resetForTests() { DesignInstance<LocalNotificationContainer>::resetForTests(); }

}  // namespace vt
