#pragma once
// Msg<N, Base>: the base of a message class, which gives it its number. A message class is its number, its members
// and one list of their wire names:
//     class CEquipEvolveRequest : public Msg<1005003> {
//     public:
//         std::string heroId;
//         int32_t equipType = 0;
//         VT_FIELDS(heroId, equipType)
//     };
// Base is NetMessage unless the message extends another class: NetServiceMessage for a routed request, or a
// message whose members it shares under its own number (Msg<1031001, CStorylineRewardRequest>).
#include <cstdint>
#include <type_traits>

#include "core/net/NetMessage.h"
#include "platform/amf/FieldList.h"

namespace vt {

template <int32_t N, class Base = NetMessage>
class Msg : public Base {
    static_assert(std::is_base_of_v<NetMessage, Base>, "a message extends NetMessage");

public:
    static constexpr int32_t MSG_NUM = N;
    Msg() { this->msgNum = N; }

protected:
    // Whose members a VT_FIELDS list continues.
    using Fielded = Base;
};

}  // namespace vt
