/*
 * Forwards a view's registrations, lookups and messages to an EventDispatcher that exists only
 * between the first add and dispose. Outside that span lookups answer null or false, while
 * removing or invoking only writes a debug line with the owner's class name.
 */
#include "display/base/UIEventTable.h"

#include "core/base/Utility.h"

namespace vt {

void UIEventTable::add(const std::string& msgID, ICallback* cb) {
    if (!dispatcher_) dispatcher_ = std::make_unique<EventDispatcher>();
    dispatcher_->registerCallback(msgID, cb);
}

ICallback* UIEventTable::get(const std::string& msgID) const {
    return dispatcher_ ? dispatcher_->getCallback(msgID) : nullptr;
}

void UIEventTable::remove(const std::string& msgID, const std::type_info& owner) {
    if (!dispatcher_) {
        Utility::debug(Utility::qualifiedClassName(owner), "removeCallback() ：尚未添加任何callback");
        return;
    }
    dispatcher_->removeCallback(msgID);
}

void UIEventTable::invoke(const MessagePtr& msg, const std::type_info& owner) {
    if (!dispatcher_) {
        Utility::debug(Utility::qualifiedClassName(owner), "invokeCallback() 无效：尚未注册任何callback");
        return;
    }
    // Stopped here with a log line, so the dispatcher is never handed a null message.
    if (!msg) {
        Utility::debug(Utility::qualifiedClassName(owner), "调用回调函数失败！msg为null");
        return;
    }
    dispatcher_->invokeCallback(msg);
}

bool UIEventTable::has(const std::string& type) const { return dispatcher_ && dispatcher_->hasCallback(type); }

// Does nothing when there is no dispatcher, so calling it twice is harmless.
void UIEventTable::dispose() {
    if (dispatcher_) dispatcher_->dispose();
    dispatcher_.reset();
}

}  // namespace vt
