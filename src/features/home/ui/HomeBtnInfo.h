#pragma once
// The icon of each top-bar key, and the factory that makes a top-bar button with it.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

class GpuContentDisplayBase;
class HomeTopBtn;

class HomeBtnInfo {
public:
    // The icon texture of a key; empty for a key without one.
    static std::string iconOf(int32_t key);
    static std::shared_ptr<HomeTopBtn> getBtn(GpuContentDisplayBase* content, int32_t key);
};

}  // namespace vt
