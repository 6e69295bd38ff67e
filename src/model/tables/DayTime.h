#pragma once
// A daily reset time of the design tables, "H:M:S": hours, minutes and seconds as whole numbers, a missing part
// counting 0. False for an empty text (no daily reset).
#include <cstdlib>
#include <string>

namespace vt {

inline bool splitDayTime(const std::string& t, int& h, int& m, int& s) {
    if (t.empty()) return false;
    int parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = t.find(':', start);
        parts[i] = std::atoi(t.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    h = parts[0], m = parts[1], s = parts[2];
    return true;
}

}  // namespace vt
