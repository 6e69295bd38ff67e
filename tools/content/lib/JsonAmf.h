#pragma once
// Design tables are written as JSON in content/ and shipped as AMF3. A JSON object with a "$class" member
// becomes an object of that class name whose other members are its sealed members (what the typed readers
// match by name); any other object becomes an anonymous object (the maps of the tables); arrays are dense
// arrays; whole numbers that fit 32 bits are ints, other numbers doubles.
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "platform/amf/Value.h"

namespace vt::content {

amf::Value jsonToAmf(const nlohmann::json& j);

// Every text of a JSON document (member values and array items, not keys), for the font's character set.
void collectTexts(const nlohmann::json& j, std::set<std::string>& out);

}  // namespace vt::content
