#pragma once
// The pet tab's list: a bar with the summed bonus of every activated pet, and a paged grid of pet cards (four
// columns, two rows a page), one per designed pet, activated or not. An activated pet's card shows its level
// and one hint per gem slot; a pet that cannot be activated yet shows its fragments or its condition, and
// pressing its icon shows its description. A tap first runs the open receiver (the pet content opens the
// detail of a pet that is or can be activated), then asks for the next level or for the activation.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UITextField;

class RoziviPetItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 258, HEIGHT = 250, GEM_HINTS = 6;
    static constexpr double HINT_STEP = 35, BAR_W = 120;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const RoziviPetUiDataPtr& record() const { return record_; }

    // The press tip of a pet that cannot be activated: shown while its icon is held.
    void onIconPress();
    void onIconRelease();

    // --- what the card drew
    // The state of each drawn gem hint, in slot order.
    const std::vector<int32_t>& gemHints() const { return hints_; }
    bool dotShown() const { return dot_; }
    double nameX() const { return nameX_; }
    // The fragment bar's fill width; -1 when the card has no bar.
    double fragmentFill() const { return fill_; }
    // The fragment bar's track; none when the card has no bar.
    const gpu::DisplayObjectPtr& fragmentTrack() const { return track_; }
    const std::vector<std::string>& texts() const { return texts_; }

private:
    void text(const TextArgs& a);

    RoziviPetUiDataPtr record_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::vector<int32_t> hints_;
    std::vector<std::string> texts_;
    bool dot_ = false;
    double nameX_ = 0, fill_ = -1;
    gpu::DisplayObjectPtr track_;
};

class RoziviPetListContent : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<RoziviPetListContent> create(GpuContentDisplayBase* host);
    explicit RoziviPetListContent(GpuContentDisplayBase* host) : host_(host) {}
    ~RoziviPetListContent() override;

    void initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets);
    void refreshAttributes();
    // Acts on the first built card of that pet index as if it were tapped.
    void guideActivate(int32_t index);
    void onTap(ListItem* row);
    void dispose() override;

    // Called with an activated pet before its next level is asked for: the pet content opens its detail.
    std::function<void(const RoziviPetUiDataPtr&)> cbOpenDetail;

    const std::vector<RoziviPetUiDataPtr>& pets() const { return pets_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    // The totals shown: attack, armor, hit points.
    std::array<std::string, 3> totals() const;

private:
    void build();

    GpuContentDisplayBase* host_;
    std::vector<RoziviPetUiDataPtr> pets_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::array<std::shared_ptr<UITextField>, 3> totals_{};
};

}  // namespace vt
