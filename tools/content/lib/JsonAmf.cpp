/*
 * Walks parsed JSON recursively, in one function to rebuild it as a tree of AMF values and in the
 * other to gather its strings, with no state kept between calls.
 */
#include "JsonAmf.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace vt::content {

amf::Value jsonToAmf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return amf::Value(amf::Null{});
        case nlohmann::json::value_t::boolean: return amf::Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: {
            // Large unsigned values must be caught before the signed read below:
            // 18446744073709551615 read as int64_t would become -1 and pass the range test as an
            // int.
            if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
                return amf::Value(double(j.get<uint64_t>()));
            const int64_t v = j.get<int64_t>();
            // Both limits still count as ints: 2147483647 stays an int, while -2147483649 becomes
            // a double.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                return amf::Value(double(v));
            return amf::Value(int32_t(v));
        }
        case nlohmann::json::value_t::number_float: return amf::Value(j.get<double>());
        case nlohmann::json::value_t::string: return amf::Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            std::vector<amf::Value> items;
            items.reserve(j.size());
            for (const auto& e : j) items.push_back(jsonToAmf(e));
            return amf::Value(amf::makeArray(std::move(items)));
        }
        case nlohmann::json::value_t::object: {
            auto it = j.find("$class");
            // Only a string names a class. With any other type, "$class" is treated as an ordinary
            // member of an anonymous object.
            if (it != j.end() && it->is_string()) {
                auto o = amf::makeObject(it->get<std::string>());
                o->setDynamic(false);
                for (const auto& [k, v] : j.items())
                    if (k != "$class") o->addSealed(k, jsonToAmf(v));
                return amf::Value(o);
            }
            auto o = amf::makeObject();
            for (const auto& [k, v] : j.items()) o->members.emplace_back(k, jsonToAmf(v));
            return amf::Value(o);
        }
        // Reached by the value types JSON text cannot express, such as the library's binary type.
        default: return amf::Value(amf::Undefined{});
    }
}

void collectTexts(const nlohmann::json& j, std::set<std::string>& out) {
    // Numbers, booleans and nulls match neither branch and end the recursion. Iterating an object
    // yields its values, so a "$class" name is collected as well.
    if (j.is_string()) out.insert(j.get<std::string>());
    else if (j.is_array() || j.is_object())
        for (const auto& e : j) collectTexts(e, out);
}

}  // namespace vt::content
