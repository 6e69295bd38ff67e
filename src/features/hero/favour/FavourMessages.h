#pragma once
// The favour gift (group 1042): a request given straight to the link while a gift is held, and its reply with
// the hero's new favour and the player's remaining count of the gift (a count, not the number used).
#include <cstdint>
#include <string>

#include "core/net/NetMessage.h"
#include "platform/amf/Fields.h"

namespace vt {

class CFavourSoldiersDevelopRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1042001;
    CFavourSoldiersDevelopRequest() { msgNum = MSG_NUM; }
    std::string heroId;
    std::string itemDataId;
    int32_t itemAmount = 1;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("itemDataId", itemDataId);
        f("itemAmount", itemAmount);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class SFavourSoldiersDevelopResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1042002;
    SFavourSoldiersDevelopResponse() { msgNum = MSG_NUM; }
    std::string heroId;
    int32_t favourPoint = 0;
    int32_t favourLevel = 0;
    std::string itemDataId;
    int32_t itemAmount = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroId", heroId);
        f("favourPoint", favourPoint);
        f("favourLevel", favourLevel);
        f("itemDataId", itemDataId);
        f("itemAmount", itemAmount);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
