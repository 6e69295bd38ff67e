/*
 * Keeps two handler tables and picks between them by the message's dynamic type: a NetMessage is
 * looked up by number, anything else by its id. Null messages, and messages without a handler, are
 * logged and dropped.
 */
#include "core/base/Module.h"

#include "core/base/Utility.h"
#include "core/net/NetMessage.h"

namespace vt {

void Module::initialize() {
    initDesignData();
    initNetwork();
    initUICallback();
    Utility::debug(this, "模块初始化完毕！");
}

// The pointer leads into handlers_, where a later addCallback for the same id overwrites the
// function behind it; callback therefore copies before calling.
const MessageFn* Module::findHandler(const std::string& id) const {
    if (id.empty()) {
        Utility::debug(this, "回调函数类型为null或空字符串，获取回调函数失败");
        return nullptr;
    }
    auto it = handlers_.find(id);
    return it == handlers_.end() ? nullptr : &it->second;
}

void Module::addCallback(const std::string& type, const MessageFn& fn) {
    if (type.empty()) {
        Utility::debug(this, "回调函数类型为null或空字符串，注册回调函数失败");
        return;
    }
    if (!fn) {
        Utility::debug(this, "回调函数为null，注册回调函数失败");
        return;
    }
    handlers_[type] = fn;
}

void Module::addNetCallback(int32_t msgNum, const MessageFn& fn) {
    if (!fn) {
        Utility::debug(this, "回调函数为null，注册回调函数失败");
        return;
    }
    netHandlers_[msgNum] = fn;
}

void Module::callback(const MessagePtr& msg) {
    if (!msg) {
        Utility::debug(this, "msg为null，处理终止");
        return;
    }
    // A NetMessage never falls through to the id table: number 1007002 registered through
    // addCallback as "1007002" is not found here.
    if (auto* net = dynamic_cast<const NetMessage*>(msg.get())) {
        auto it = netHandlers_.find(net->msgNum);
        if (it == netHandlers_.end()) {
            Utility::debug(this, "网络消息 msgNum=" + std::to_string(net->msgNum) + "，没有注册处理函数");
            return;
        }
        // Copied: the handler may replace its own registration while it runs.
        MessageFn call = it->second;
        call(msg);
        return;
    }
    std::string id = msg->getId();
    const MessageFn* fn = findHandler(id);
    if (!fn) {
        // isNetMessage changes only the log wording here; the lookup by id has already failed.
        if (msg->isNetMessage())
            Utility::debug(this, "网络消息 msgNum=" + id + "，没有注册处理函数");
        else
            Utility::debug(this, "UI消息 msgID=" + id + "，没有注册处理函数");
        return;
    }
    // Copied: the handler may replace its own registration while it runs.
    MessageFn call = *fn;
    call(msg);
}

}  // namespace vt
