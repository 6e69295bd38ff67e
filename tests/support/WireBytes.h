#pragma once
// The bytes a typed class is written as, for tables that pin each message's wire form: a default-made instance
// of T written under the alias its module registers (the decimal text of its number), as lowercase hex.
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/net/AMFSerializer.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Value.h"

namespace vt::test {

template <class T, int32_t Num = T::MSG_NUM>
std::string defaultWireHex() {
    amf::registerClass<T>(std::to_string(Num));
    AMFSerializer ser;
    const amf::ByteArrayPtr bytes = ser.serialize(amf::Value(std::make_shared<T>()));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes->data) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// One row of a feature's table: the class, how its default instance is written, the bytes it must give.
struct WireRow {
    const char* name;
    std::string (*hex)();
    const char* expected;
};

template <size_t N>
void expectWireRows(const WireRow (&rows)[N]) {
    for (const WireRow& row : rows) EXPECT_EQ(row.hex(), row.expected) << row.name;
}

}  // namespace vt::test
