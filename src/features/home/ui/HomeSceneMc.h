#pragma once
// What the three home scenes share. Each is a multi-layer movie read from the common UI motions, played once
// and held on its last frame. Before it first plays, the scene checks the symbol of each layer position it
// needs and puts holders of its own there: the top bar and the five summary widgets (moved between scenes by
// the content), the hero slot, the buttons or buildings with their red dots and locked overlays, and the
// bubble holder. A position whose symbol does not match stays plain art and is not wired (logged), so a
// changed description loses a control, never the screen.
//
// Locked controls answer a tap with a speech bubble: made once per key and placed once, it fades in, stays
// 2000 ms of real time, fades out and leaves its holder; a tap while it is in the holder does nothing.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuEventDispatcher.h"
#include "features/home/ui/HomeKeys.h"
#include "platform/gpu/Point.h"

namespace vt {

class GpuContentDisplayBase;
class UIPlotDialog;

class HomeSceneMc : public MultiLayerMc {
public:
    // (key, stage x, stage y)
    using ClickBtnFn = Fn<void(int32_t, int32_t, int32_t)>;

    ClickBtnFn cbClickBtn;

    void setTopBtn(const gpu::DisplayObjectPtr& w) { put(topHolder_, w); }
    void setUserLv(const gpu::DisplayObjectPtr& w);
    void setUserFighting(const gpu::DisplayObjectPtr& w) { put(fightingHolder_, w); }
    void setUserInfo(const gpu::DisplayObjectPtr& w) { put(nameHolder_, w); }
    void setCash(const gpu::DisplayObjectPtr& w) { put(cashHolder_, w); }
    void setMoney(const gpu::DisplayObjectPtr& w) { put(moneyHolder_, w); }

    virtual void refreshBtn(const HomeBtnTablePtr& open) = 0;
    virtual void setTipsVisible(const HomeBtnTablePtr& tips) = 0;

    // --- what tests and the content read
    const gpu::SpritePtr& heroSlot() const { return heroSp_; }
    const gpu::SpritePtr& bubbleHolder() const { return tipsHolder_; }
    gpu::SpritePtr holderOf(int32_t key) const;
    gpu::DisplayObjectPtr overlayOf(int32_t key) const;
    // The red dot of a key, null until first needed.
    MultiLayerMcPtr dotOf(int32_t key) const;
    std::shared_ptr<UIPlotDialog> bubbleOf(int32_t key) const;
    // Whether the key's bubble is in the bubble holder now (fading in, waiting or fading out).
    bool bubbleShown(int32_t key) const;
    const HomeBtnTablePtr& btnDict() const { return btnDict_; }

    void dispose() override;

protected:
    HomeSceneMc() = default;
    // Reads the description into this movie, keeping its last frame.
    void build(GpuContentDisplayBase* content, const std::string& movie, double height);
    // The layer at a position when its symbol is the given one, else null (logged).
    GpuAnimationPtr layerAt(size_t pos, const std::string& symbol) const;
    // Replaces the layer's art with a new holder and returns it; null when the position does not match.
    gpu::SpritePtr wireHolder(size_t pos, const std::string& symbol, bool touchable);
    // The widget holders of positions 18 to 23.
    void wireWidgetHolders(double height, size_t first = 18);
    // A control holder: the layer's art becomes its first child, over it the red dot when shown and the
    // locked overlay; its releases go to onRelease(key, stage x, stage y).
    gpu::SpritePtr wireControl(size_t pos, const std::string& symbol, int32_t key, bool listen);
    // The overlay of a locked control: given picture names bottom to top, the darkened copy of the symbol's
    // picture at the given place among them.
    void addOverlay(int32_t key, const std::string& symbol, std::vector<std::string> below, std::vector<std::string> above,
                    bool tagAtCorner = true);
    // A hidden "Dummy" placeholder where a control has no locked look.
    void addPlaceholder(int32_t key);
    virtual void onRelease(int32_t key, double stageX, double stageY) { (void)key, (void)stageX, (void)stageY; }

    // The locked or open look of a control from its entry.
    void applyLook(int32_t key, const std::optional<bool>& entry);
    // Puts the red dot right above the control's picture (below the overlay) or takes it out.
    void showDot(int32_t key, bool on);
    // Shows the control's bubble at its place (40 px below the top centre of its picture, moved by dx, dy).
    void showBubble(int32_t key, double dx = 0, double dy = 0);

    GpuContentDisplayBase* content_ = nullptr;
    gpu::SpritePtr heroHolder_, heroSp_, topHolder_, borderHolder_, fightingHolder_, nameHolder_, cashHolder_,
        moneyHolder_, tipsHolder_;
    std::map<int32_t, gpu::SpritePtr> showObjDict_;
    std::map<int32_t, gpu::DisplayObjectPtr> disabledObjDict_;
    std::map<int32_t, MultiLayerMcPtr> btnTipsDict_;
    std::map<int32_t, std::shared_ptr<UIPlotDialog>> btnTipsSpDict_;
    std::map<int32_t, TimerHandle> bubbleTimers_;
    std::vector<GpuEventDispatcherPtr> dispatchers_;
    HomeBtnTablePtr btnDict_;

private:
    static void put(const gpu::SpritePtr& holder, const gpu::DisplayObjectPtr& w);
    void onBubbleIn(UIPlotDialog* d, const std::any& key);
    void onBubbleOut(UIPlotDialog* d, const std::any& key);
};

}  // namespace vt
