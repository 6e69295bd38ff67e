/*
 * Keeps one receiver and one plain function per message id, a later registration replacing the
 * earlier one. Refused calls are logged and change nothing, so callers get no error back from
 * them. invokeCallback looks up the message's id in the receiver table alone; functions are stored
 * for whoever asks getCallbackFunction. Both tables are created by the first registration that
 * needs them, so each reader tests the pointer before using it.
 */
#include "core/events/EventDispatcher.h"

#include <exception>

#include "core/base/CoreConstant.h"
#include "core/base/Utility.h"

namespace vt {

void EventDispatcher::registerCallback(const std::string& msgID, ICallback* cb) {
    if (!cb) {
        Utility::debug(this, "待注册的回调接口为null，注册失败");
        return;
    }
    if (msgID.empty()) {
        Utility::debug(this, "消息号为null或空字符串，注册失败");
        return;
    }
    if (!callbacks_) callbacks_ = std::make_unique<std::unordered_map<std::string, ICallback*>>();
    (*callbacks_)[msgID] = cb;
}

Binding EventDispatcher::bindCallback(const std::string& msgID, ICallback* cb) {
    registerCallback(msgID, cb);
    // Repeats the two refusals of registerCallback, so a refused registration yields an empty
    // binding with nothing to undo.
    if (!cb || msgID.empty()) return {};
    return anchor_.bind([this, msgID, cb] {
        // After dispose the anchor still lives and the undo still runs, but the table is gone.
        if (!callbacks_) return;
        auto it = callbacks_->find(msgID);
        if (it != callbacks_->end() && it->second == cb) callbacks_->erase(it);
    });
}

void EventDispatcher::registerCallbackFunction(const std::string& msgID, const MessageFn& fc) {
    if (!fc) {
        Utility::debug(this, "待注册的回调函数为null，注册失败");
        return;
    }
    if (msgID.empty()) {
        Utility::debug(this, "消息号为null或空字符串，注册失败");
        return;
    }
    Utility::debug(this, "添加了回调函数！！！" + msgID);
    if (!functions_) functions_ = std::make_unique<std::unordered_map<std::string, MessageFn>>();
    (*functions_)[msgID] = fc;
}

ICallback* EventDispatcher::getCallback(const std::string& msgID) const {
    if (!hasCallback(msgID)) return nullptr;
    // at cannot throw here, because hasCallback has already ruled out an empty id, an absent table
    // and an unknown id.
    return callbacks_->at(msgID);
}

MessageFn EventDispatcher::getCallbackFunction(const std::string& msgID) const {
    if (!hasCallbackFunction(msgID)) return nullptr;
    return functions_->at(msgID);
}

ICallback* EventDispatcher::removeCallback(const std::string& msgID) {
    if (!callbacks_) {
        Utility::debug(this, "还没有任何回调函数被注册。");
        return nullptr;
    }
    if (msgID.empty()) {
        Utility::debug(this, "消息号为null或空字符串，删除失败");
        return nullptr;
    }
    auto it = callbacks_->find(msgID);
    if (it == callbacks_->end()) return nullptr;
    ICallback* cb = it->second;
    callbacks_->erase(it);
    return cb;
}

// Empties the receivers but keeps the table, and leaves the functions alone; dispose drops both
// tables.
void EventDispatcher::clearCallback() {
    if (callbacks_) callbacks_->clear();
}

void EventDispatcher::invokeCallback(const MessagePtr& msg) {
    if (!msg) {
        Utility::debug(this, "消息为null，调用回调函数失败！");
        return;
    }
    std::string id = msg->getId();
    ICallback* receiver = getCallback(id);
    if (!receiver) {
        Utility::debug(this, "消息: " + id + " 没有注册回调函数。");
        return;
    }
    // With the mode off, an exception from the receiver goes on to the caller of invokeCallback.
    if (!CoreConstant::CATCH_ERROR_MODE) {
        receiver->callback(msg);
        return;
    }
    Utility::guarded(this, [&] { receiver->callback(msg); });
}

bool EventDispatcher::hasCallback(const std::string& msgID) const {
    return !msgID.empty() && callbacks_ && callbacks_->count(msgID) > 0;
}

bool EventDispatcher::hasCallbackFunction(const std::string& msgID) const {
    return !msgID.empty() && functions_ && functions_->count(msgID) > 0;
}

std::vector<std::pair<std::string, ICallback*>> EventDispatcher::callbacks() const {
    std::vector<std::pair<std::string, ICallback*>> all;
    if (callbacks_) all.assign(callbacks_->begin(), callbacks_->end());
    return all;
}

void EventDispatcher::dispose() {
    callbacks_.reset();
    functions_.reset();
}

}  // namespace vt
