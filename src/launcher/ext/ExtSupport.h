#pragma once
// What every extension wrapper shares: opening a context by id (a missing extension raises
// NativeExtensionMissing), and turning an answer that the wrapper gives as text into text ("null" for none).
#include <stdexcept>
#include <string>

#include "platform/natives/NativeExtension.h"

namespace vt {

// The wrappers come in two builds. The launcher ships the second; the first differs only where a wrapper says.
enum class ExtBuild { First, Second };

class NativeExtensionMissing : public std::runtime_error {
public:
    explicit NativeExtensionMissing(const std::string& id) : std::runtime_error("native extension missing: " + id) {}
};

inline natives::ContextPtr openExtension(const std::string& id, const std::string& type = "") {
    auto ctx = natives::Extensions::createContext(id, type);
    if (!ctx) throw NativeExtensionMissing(id);
    return ctx;
}

inline std::string answerText(const amf::Value& v) {
    if (v.isNil()) return "null";
    if (v.isString()) return std::string(v.asString());
    if (v.isBool()) return v.asBool() ? "true" : "false";
    return v.toString("null");
}

}  // namespace vt
