#pragma once
// Message classes for the link's tests, after the shop's request, response and error reply, registered under
// their numbers as feature modules register theirs.
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "core/net/NetServiceMessage.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Fields.h"

namespace vt::test {

struct ShopBuyRequest : Msg<1022004> {
    int32_t goodsId = 0;
    int32_t count = 1;
    VT_FIELDS(goodsId, count)
};

struct ShopBuyResponse : Msg<1022005> {
    int32_t goodsId = 0;
    std::string note;
    VT_FIELDS(goodsId, note)
};

struct ShopError : Msg<1022002> {
    int32_t code = 0;
    VT_FIELDS(code)
};

// A zone login request: routed to a service.
struct ZoneLoginRequest : Msg<1002001, NetServiceMessage> {
    std::string token;
    VT_FIELDS(token)
};

// A nested record: registered like a message, not a message.
struct ShopUserData : amf::Typed {
    int32_t level = 0;
    VT_FIELDS_OF(amf::Typed, level)
};

inline void registerTestMessages() {
    amf::registerClass<ShopBuyRequest>("1022004");
    amf::registerClass<ShopBuyResponse>("1022005");
    amf::registerClass<ShopError>("1022002");
    amf::registerClass<ZoneLoginRequest>("1002001");
    amf::registerClass<ShopUserData>("2022002");
}

// A generic object as the server writes one: class name = number, sealed msgNum and id, then the members.
inline amf::Value serverObject(const std::string& className, int32_t msgNum,
                               std::vector<std::pair<std::string, amf::Value>> members = {}) {
    auto o = amf::makeObject(className, {{"msgNum", amf::Value(msgNum)}, {"id", amf::Value(std::to_string(msgNum))}});
    o->setDynamic(false);
    for (auto& [k, v] : members) o->addSealed(k, std::move(v));
    return amf::Value(o);
}

}  // namespace vt::test
