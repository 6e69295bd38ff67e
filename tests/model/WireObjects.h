#pragma once
// Generic AMF3 objects and arrays as the server writes them, for records read back through their classes.
#include <string>
#include <utility>
#include <vector>

#include "platform/amf/Value.h"

namespace vt::test {

using KV = std::vector<std::pair<std::string, amf::Value>>;

// An object of the class alias (empty: anonymous) with the members in order.
inline amf::Value object(const std::string& cls, KV kv) {
    auto o = amf::makeObject(cls);
    for (auto& [k, v] : kv) o->set(k, v);
    return amf::Value(o);
}

inline amf::Value list(std::vector<amf::Value> items) { return amf::Value(amf::makeArray(std::move(items))); }

}  // namespace vt::test
