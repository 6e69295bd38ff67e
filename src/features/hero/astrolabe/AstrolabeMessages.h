/*
 * Defines two request and reply pairs as AMF net messages: each class stamps its own number into
 * msgNum on construction and lists its members in fields() after those of NetMessage. Both replies
 * repeat the ids of their request, so the handlers in AstrolabeModule can apply a success without
 * remembering what was asked.
 */
#pragma once
// The astrolabe's activations (group 1039): a point, a chart bonus, each answered by its own reply, which
// carries no code: on isSuccess false nothing changes. The player's chart records (2039001, 2039002) come
// with the login record (model/user/UserAstrolabe.h).
#include <cstdint>
#include <string>

#include "core/net/NetMessage.h"
#include "platform/amf/Fields.h"

namespace vt {

class CAstrolabeActivationAttributeRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1039001;
    CAstrolabeActivationAttributeRequest() { msgNum = MSG_NUM; }
    std::string astrolabeId;
    // The bonus's key within its chart. The screen works with a joined "chart_bonus" id, which the
    // module cuts apart before filling the request.
    std::string attributeId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("astrolabeId", astrolabeId);
        f("attributeId", attributeId);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class SAstrolabeActivationAttributeResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1039002;
    SAstrolabeActivationAttributeResponse() { msgNum = MSG_NUM; }
    std::string astrolabeId;
    std::string attributeId;
    // Starts false, so a reply object whose field was not filled in is handled as a refusal.
    bool isSuccess = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("astrolabeId", astrolabeId);
        f("attributeId", attributeId);
        f("isSuccess", isSuccess);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class CAstrolabeActivationPointRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1039003;
    CAstrolabeActivationPointRequest() { msgNum = MSG_NUM; }
    std::string astrolabeId;
    // The point's id as decimal text, not a position in a list: the module writes the view's
    // number here, and looks up the reply's value as a point id.
    std::string pointIndex;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("astrolabeId", astrolabeId);
        f("pointIndex", pointIndex);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class SAstrolabeActivationPointResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1039004;
    SAstrolabeActivationPointResponse() { msgNum = MSG_NUM; }
    bool isSuccess = false;
    std::string astrolabeId;
    std::string pointIndex;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("isSuccess", isSuccess);
        f("astrolabeId", astrolabeId);
        f("pointIndex", pointIndex);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
