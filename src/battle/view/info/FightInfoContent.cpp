/*
 * Lays out the statistics screen: setSize draws the dark bands, the title and the empty holder,
 * then initFightInfoData fills the holder with a background and one FightInfoItem per entry.
 * setSize has to come first, as without a holder the data is ignored.
 */
#include "battle/view/info/FightInfoContent.h"

#include "display/panel/UIUtil.h"

namespace vt {

void FightInfoContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    for (double y : {0.0, h - 85})
        if (auto band = UIUtil::getImage(content_, "black_grid9")) {
            band->setWidth(w);
            band->setHeight(85);
            band->setAlpha(0.9);
            band->setY(y);
            panelBottomLayer()->addChild(band);
        }
    addBottomChild(content_, {.texture = "bonus_activity_txt_bg"});
    addTopChild(content_, {.texture = "fight_info_title", .x = 20, .y = 15});
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    holder_->setX(double(int32_t((w - PANEL_WIDTH) / 2)));
    addChild(holder_);
}

void FightInfoContent::initFightInfoData(const std::optional<std::vector<FightInfoUiDataPtr>>& rows) {
    if (!holder_) return;
    holder_->removeChildren();
    for (auto& r : rows_) r->dispose();
    rows_.clear();
    const size_t n = rows ? rows->size() : 0;
    // Null entries count too: they leave an empty step, since both height and row position use the
    // index. Three entries give 70 + 240 = 310.
    panelH_ = 70.0 + ROW_STEP * double(n);
    holder_->addCommonBg(content_, {.width = PANEL_WIDTH, .height = panelH_});
    for (size_t i = 0; i < n; ++i) {
        if (!(*rows)[i]) continue;
        auto row = std::make_shared<FightInfoItem>(content_);
        row->build();
        row->initData((*rows)[i]);
        row->setX(40);
        row->setY(30 + ROW_STEP * double(i));
        holder_->addChild(row);
        rows_.push_back(row);
    }
    // With a height of 720 and a panel of 310 this is 35 + 205 = 240.
    holder_->setY(35 + double(int32_t((h_ - panelH_) / 2)));
}

void FightInfoContent::dispose() {
    for (auto& r : rows_) r->dispose();
    rows_.clear();
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
