#pragma once
// A log event: every debug line (development mode) and every error report.
#include <optional>
#include <string>

namespace vt {

struct UtilityEvent {
    static constexpr const char* DEBUG = "UtilityEvent_DEBUG";
    static constexpr const char* ERROR = "UtilityEvent_ERROR";

    std::string type;
    std::string msg;
    std::optional<std::string> stackTrace;
};

}  // namespace vt
