/*
 * Gives a 2D container an explicit size and a set of message callbacks. The size comes from an
 * invisible child that is stretched, and the callbacks live in a dispatcher created by the first
 * addCallback, so an object without callbacks has none. Being resized and being added to the stage
 * both lead to the same resized handler.
 */
#include "display/DisplayBase.h"

#include "core/Utility.h"

namespace vt {

DisplayBase::DisplayBase() {
    overlay::Listener l(this, &DisplayBase::resized);
    addEventListener(overlay::Event::RESIZE, l);
    addEventListener(overlay::Event::ADDED_TO_STAGE, l);
}

DisplayBase::~DisplayBase() = default;

void DisplayBase::setSize(double w, double h) {
    if (!placeholder_) {
        // A fully transparent 1 × 1 rectangle, made once and stretched on each call: setSize(200,
        // 100) makes it 200 × 100. It ignores the mouse, so it takes no clicks itself.
        placeholder_ = std::make_shared<overlay::Shape>();
        placeholder_->graphics.beginFill(0, 0);
        placeholder_->graphics.drawRect(0, 0, 1, 1);
        placeholder_->graphics.endFill();
        placeholder_->setMouseEnabled(false);
        addChild(placeholder_);
    }
    placeholder_->setWidth(w);
    placeholder_->setHeight(h);
}

void DisplayBase::addCallback(const std::string& msgID, ICallback* cb) {
    if (!dispatcher_) dispatcher_ = std::make_unique<EventDispatcher>();
    dispatcher_->registerCallback(msgID, cb);
}

ICallback* DisplayBase::getCallback(const std::string& msgID) const {
    return dispatcher_ ? dispatcher_->getCallback(msgID) : nullptr;
}

void DisplayBase::removeCallback(const std::string& msgID) {
    if (!dispatcher_) {
        Utility::debug(this, "removeCallback() ：尚未添加任何callback");
        return;
    }
    dispatcher_->removeCallback(msgID);
}

void DisplayBase::invokeCallback(const MessagePtr& msg) {
    if (!dispatcher_) {
        Utility::debug(this, "invokeCallback() 无效：尚未注册任何callback");
        return;
    }
    if (!msg) {
        Utility::debug(this, "调用回调函数失败！msg为null");
        return;
    }
    dispatcher_->invokeCallback(msg);
}

bool DisplayBase::hasCallback(const std::string& type) const {
    return dispatcher_ && dispatcher_->hasCallback(type);
}

// Drops the callbacks only; the placeholder and the listeners stay. A second call does nothing,
// and a later addCallback starts a new dispatcher.
void DisplayBase::destroy() {
    if (dispatcher_) dispatcher_->dispose();
    dispatcher_.reset();
}

}  // namespace vt
