#pragma once
// The fighting-power box of the home screen: a three-slice frame, the fighting icon and caption, and the
// number drawn as digit pictures, centred in the box both ways.
#include <cstdint>
#include <memory>

#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class UIAutoNumber;

class HomeUserFighting : public gpu::Sprite {
public:
    static constexpr int32_t W = 322, H = 42;
    static std::shared_ptr<HomeUserFighting> create(GpuContentDisplayBase* content);

    void fighting(int32_t power);
    const std::shared_ptr<UIAutoNumber>& number() const { return num_; }
    // Where a number of this width starts in the box.
    static int32_t numberX(double width) { return static_cast<int32_t>(156 - width / 2); }

protected:
    HomeUserFighting() = default;

private:
    std::shared_ptr<UIAutoNumber> num_;
};

}  // namespace vt
