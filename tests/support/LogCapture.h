#pragma once
// Captures the debug console's lines for one test and turns development mode on (restoring both afterwards).
#include <algorithm>
#include <string>
#include <vector>

#include "core/base/CoreConstant.h"
#include "platform/runtime/Console.h"

namespace vt::test {

class LogCapture {
public:
    explicit LogCapture(bool developmentMode = true) : oldMode_(CoreConstant::DEVELOPMENT_MODE) {
        CoreConstant::DEVELOPMENT_MODE = developmentMode;
        old_ = runtime::Console::setSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() {
        runtime::Console::setSink(old_);
        CoreConstant::DEVELOPMENT_MODE = oldMode_;
    }
    // Whether some line contains the text.
    bool has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    size_t count(const std::string& text) const {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    void clear() { lines.clear(); }
    std::vector<std::string> lines;

private:
    bool oldMode_;
    runtime::Console::Sink old_;
};

}  // namespace vt::test
