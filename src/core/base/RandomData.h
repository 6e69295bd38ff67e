#pragma once
// One entry of a weighted random box.
#include <cstdint>

#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Value.h"

namespace vt {

class RandomData : public amf::Typed {
public:
    RandomData() = default;
    RandomData(amf::Value value, int32_t w) : weight(w), data(std::move(value)) {}
    int32_t weight = 1;
    amf::Value data;  // a text, a number or a design record; absent by default

    static constexpr const char* ALIAS = "ruvudoda.RandomData";
    static void registerClassAlias();
    void fields(amf::Fields& f) override {
        f("weight", weight);
        f("data", data);
    }
};

}  // namespace vt
