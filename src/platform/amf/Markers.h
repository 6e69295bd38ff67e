#pragma once
#include <cstdint>

// AMF3 type markers.
namespace vt::amf::marker {
constexpr uint8_t Undefined = 0x00;
constexpr uint8_t Null = 0x01;
constexpr uint8_t False = 0x02;
constexpr uint8_t True = 0x03;
constexpr uint8_t Integer = 0x04;
constexpr uint8_t Double = 0x05;
constexpr uint8_t String = 0x06;
constexpr uint8_t XmlDoc = 0x07;
constexpr uint8_t Date = 0x08;
constexpr uint8_t Array = 0x09;
constexpr uint8_t Object = 0x0a;
constexpr uint8_t Xml = 0x0b;
constexpr uint8_t ByteArray = 0x0c;
constexpr uint8_t VectorInt = 0x0d;
constexpr uint8_t VectorUInt = 0x0e;
constexpr uint8_t VectorDouble = 0x0f;
constexpr uint8_t VectorObject = 0x10;
constexpr uint8_t Dictionary = 0x11;

// The integer marker carries 29-bit two's complement.
constexpr int32_t IntMin = -(1 << 28);
constexpr int32_t IntMax = (1 << 28) - 1;
}  // namespace vt::amf::marker
