#pragma once
// One tall tab of the left-side tab columns: icon and label, normal, selected and disabled looks, a red tips
// dot, a max mark and a level-lock badge. Its touch area clicks it (with its id) while it is neither selected
// nor disabled; built without the area it is only a picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class UIDummy;
class UILevelOpen;

class UILeftTab : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<UILeftTab> create(GpuContentDisplayBase* c, std::string id, int32_t h = 113, int32_t w = 161, bool isAddDummy = true);
    UILeftTab(GpuContentDisplayBase* c, std::string id, int32_t h = 113, int32_t w = 161, bool isAddDummy = true);

    void setInfo(const std::string& icon, const std::string& txt, int32_t txtAddX = 0);
    void setInfoObj(const gpu::DisplayObjectPtr& sp, const std::string& txt, int32_t txtAddX = 0,
                    const std::optional<ColorSet>& txtColor = std::nullopt, int32_t resWidth = 0,
                    int32_t resHeight = 0);
    void setSelect(bool v);
    bool select() const { return selected_; }
    void setEnabled(bool v);
    bool enabled() const { return enabled_; }
    void setOpneLevel(int32_t level, bool visible);
    void setTipsVisible(bool v);
    void setIsMax(bool v);

    Fn<void(const std::string&)> cbClickTab;

    const gpu::SpritePtr& normalLook() const { return normal_; }
    const gpu::SpritePtr& disabledLook() const { return disabled_; }
    const gpu::SpritePtr& highlightLook() const { return highlight_; }
    const std::shared_ptr<UIDummy>& clickArea() const { return dummy_; }
    const std::shared_ptr<UILevelOpen>& levelBadge() const { return level_; }
    const std::shared_ptr<UITextField>& label() const { return label_; }
    const gpu::DisplayObjectPtr& currentIcon() const { return icon_; }
    // The decorations' share of their 250 px textures.
    double decorationShare() const { return w_ / 250.0; }

private:
    void addDecorations(const gpu::SpritePtr& look);
    void onClick(UIDummy*, int32_t, int32_t);
    void tintIcon();

    GpuContentDisplayBase* c_;
    std::string id_;
    int32_t h_, w_;
    bool enabled_ = true, selected_ = false;
    gpu::SpritePtr normal_, disabled_, highlight_, iconHolder_, dotHolder_;
    std::shared_ptr<UIDummy> dummy_;
    std::shared_ptr<UILevelOpen> level_;
    gpu::ImagePtr max_;
    gpu::DisplayObjectPtr icon_;
    std::shared_ptr<UITextField> label_;
};

}  // namespace vt
