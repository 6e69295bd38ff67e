#pragma once
// The pet tab's list: a bar with the summed bonus of every activated pet, and a paged grid of pet cards (four
// columns, two rows a page), one per designed pet, activated or not. A tap on an activated pet asks for its
// next level; a tap on any other asks for its activation.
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
    static constexpr int32_t WIDTH = 258, HEIGHT = 250;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    const RoziviPetUiDataPtr& record() const { return record_; }

private:
    RoziviPetUiDataPtr record_;
    std::shared_ptr<ShareSmallUICard> card_;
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
