/*
 * Builds an attribute row from a background layer, a content layer above it and a touch area. The
 * layers are repainted separately: state() clears and redraws the background, initData() clears
 * and redraws the attribute. Both the look and the touch handling follow from state_, so a change
 * of state goes through state() and the two stay in step.
 */
#include "features/equip/ui/TrinketPolishProp.h"

#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIDummy.h"
#include "features/equip/ui/TrinketCard.h"

namespace vt {

std::shared_ptr<TrinketPolishProp> TrinketPolishProp::create(GpuContentDisplayBase* root) {
    auto p = std::make_shared<TrinketPolishProp>(root);
    p->build();
    return p;
}

void TrinketPolishProp::build() {
    bg_ = std::make_shared<GpuLayerDisplayBase>();
    content_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(bg_);
    addChild(content_);
    area_ = addDummy(root_, {.width = WIDTH, .height = HEIGHT,
                             .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([this](UIDummy*, int32_t, int32_t) { onClick(); }),
                             .name = "prop"});
    // Comes last because state() draws into bg_ and sets the touch area, so both must exist by
    // now.
    state(TYPE_COMMON);
}

void TrinketPolishProp::initData(const std::optional<AttributeValue>& a, int32_t slot) {
    data_ = a;
    slot_ = slot;
    content_->removeChildren(0, -1, true);
    // The attribute starts at x 10 and is 420 wide (440 - 20), which leaves 10 free on either side
    // of a common background. An empty slot leaves the layer cleared.
    if (data_) TrinketCard::drawRolled(*content_, root_, *data_, 10, 0, WIDTH - 20);
}

void TrinketPolishProp::state(int32_t s) {
    state_ = s;
    bg_->removeChildren(0, -1, true);
    struct Look {
        const char* texture;
        int32_t width;
        double alpha;
    };
    static constexpr Look LOOKS[] = {{"white_bevel_grid9_0", WIDTH, 1},
                                     {"blue_highlight_bevel_grid9_0", WIDE, 1},
                                     {"white_bg_bevel_grid9_0", WIDE, 0.25},
                                     {"blue_highlight_bevel_grid9_0", WIDE, 1}};
    // A value outside 0 to 3 takes the common look instead of reading past the table.
    const Look& look = LOOKS[s >= 0 && s <= TYPE_NEW ? s : TYPE_COMMON];
    if (auto g = bg_->addUIGrid9(root_, {.texture = look.texture, .width = look.width, .height = HEIGHT})) g->setAlpha(look.alpha);
    if (s == TYPE_NEW) bg_->addTopChild(root_, {.texture = "new_prop", .x = -8, .y = -8});
    if (area_) area_->setTouchable(clickable());
}

void TrinketPolishProp::onClick() {
    // Checked again here because onClick() is public and can be called without a touch on the
    // area.
    if (clickable() && click_) click_(slot_);
}

void TrinketPolishProp::dispose() {
    click_ = nullptr;
    bg_->dispose();
    content_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
