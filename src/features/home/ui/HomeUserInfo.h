#pragma once
// The name plate of the home screen: a three-slice frame with the VIP badge, the VIP level (VIP colours from
// level 1, grey at 0) and the nickname. Each new summary replaces the plate's inner part whole.
#include <memory>

#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class UITextField;
class UserInfoUiData;

class HomeUserInfo : public gpu::Sprite {
public:
    static constexpr int32_t W = 302, H = 42;
    static std::shared_ptr<HomeUserInfo> create(GpuContentDisplayBase* content);

    void userInfo(const UserInfoUiData& info);
    // The rebuilt part: badge, VIP level text, nickname text.
    const gpu::SpritePtr& inner() const { return inner_; }
    const std::shared_ptr<UITextField>& vipText() const { return vip_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }

protected:
    HomeUserInfo() = default;

private:
    GpuContentDisplayBase* content_ = nullptr;
    gpu::SpritePtr inner_;
    std::shared_ptr<UITextField> vip_, name_;
};

}  // namespace vt
