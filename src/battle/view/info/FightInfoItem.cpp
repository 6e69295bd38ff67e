/*
 * Draws one row of the statistics in two steps. build places the parts that do not change and
 * creates the values_ layer; initData then empties that layer and fills it with the card, the two
 * bars and the numbers, so a row can be given new data without rebuilding its frame. build must
 * therefore run before initData.
 */
#include "battle/view/info/FightInfoItem.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "battle/view/result/FightResultUiData.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

// The fraction is cut off, not rounded: 50 of 200 gives 185 * 0.25 = 46.25, so 46. A very small
// share can thus end as width 0, which bar still draws as its opening piece.
int32_t FightInfoItem::barWidth(int64_t value, int64_t largest) {
    const double f = std::clamp(shareOf(double(value), double(largest)), 0.0, 1.0);
    return int32_t(BAR_WIDTH * f);
}

void FightInfoItem::build() {
    addUIGrid3(content_, {.texture = "black_arrow_grid9_0", .width = 900, .height = 75, .y = 12});
    if (auto f = addUIGrid9(content_, {.texture = "white_grid9_0", .width = 80, .height = 80, .x = 28})) f->setAlpha(0.25);
    for (double x : {120.0, 505.0})
        if (auto p = addUIGrid3(content_, {.texture = "pure_black_bevel_grid9_0", .width = 370, .height = 40, .x = x, .y = 30}))
            p->setAlpha(0.4);
    const auto& texts = StringTableManager::instance();
    addText({.text = texts.getValue("UI_FIGHT_INFO_DAMAGE_TXT"), .fontSize = 20, .x = 140, .y = 41});
    addText({.text = texts.getValue("UI_FIGHT_INFO_HEALED_TXT"), .fontSize = 20, .x = 525, .y = 41});
    // The pale tracks behind the bars. Their x values 215 and 600, the y of 42 and the width of
    // 185 match what initData, bar and BAR_WIDTH use, so they have to change together.
    for (double x : {215.0, 600.0})
        if (auto t = addUIGrid3(content_, {.texture = "white_bevel_pure_grid9_0", .width = 185, .height = 20, .x = x, .y = 42}))
            t->setAlpha(0.2);
    values_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(values_);
}

std::vector<gpu::DisplayObjectPtr> FightInfoItem::bar(int32_t w, double x, uint32_t top, uint32_t bottom) {
    std::vector<gpu::DisplayObjectPtr> out;
    // Vertices 0 and 1 take the upper colour, 2 and 3 the lower one, which gives a gradient from
    // top to bottom.
    auto tint = [&](const gpu::ImagePtr& img) {
        img->setVertexColor(0, top);
        img->setVertexColor(1, top);
        img->setVertexColor(2, bottom);
        img->setVertexColor(3, bottom);
    };
    auto piece = [&](const std::string& name, double px, double width) {
        auto img = UIUtil::getImage(content_, name);
        if (!img) return;
        img->setX(px);
        img->setY(42);
        img->setWidth(width);
        img->setHeight(20);
        tint(img);
        values_->panelTopLayer()->addChild(img);
        out.push_back(img);
    };
    // Width 0 to 5 gives the 5 px opening piece alone; width 9 adds a middle piece of 4 px at x +
    // 5; from 12 on the three-part grid is used.
    if (w < 12) {
        // Too short for both ends: the opening piece, and the middle piece after it when there is room.
        piece("white_bevel_pure_grid9_01", x, OPENING_PIECE_WIDTH);
        if (w > OPENING_PIECE_WIDTH) piece("white_bevel_pure_grid9_02", x + OPENING_PIECE_WIDTH, w - OPENING_PIECE_WIDTH);
        return out;
    }
    if (auto g = UIUtil::getUIGrid3(content_, "white_bevel_pure_grid9_0", w, 20)) {
        g->setX(x);
        g->setY(42);
        // Each image of the grid is tinted by itself, so the gradient runs the same over all parts
        // of the bar.
        for (const auto& img : g->images())
            if (img) tint(img);
        values_->panelTopLayer()->addChild(g);
        out.push_back(g);
    }
    return out;
}

void FightInfoItem::initData(const FightInfoUiDataPtr& row) {
    // Clears only what belongs to the previous hero. The piece lists go too, as they would
    // otherwise hold on to removed images. A null row leaves the frame with no values.
    values_->removeChildren();
    damage_.clear();
    heal_.clear();
    if (!row) return;
    if (row->hero) {
        auto card = ShareSmallUICard::create();
        card->initSmallHeroUiData(row->hero, content_);
        card->setScaleX(0.53);
        card->setScaleY(0.53);
        card->setX(36);
        card->setY(8);
        values_->addChild(card);
    }
    damage_ = bar(barWidth(row->curDamage, row->maxDamage), 215, 0xFCFF00, 0xFFC71B);
    heal_ = bar(barWidth(row->curHealed, row->maxHealed), 600, 0x23BB00, 0x008A03);
    damageText_ = values_->addNumber({.text = std::to_string(row->curDamage), .fontSize = 24,
                                      .color = ColorUtil::yellow(), .x = 470, .y = 41,
                                      .align = UITextField::TEXT_ALIGN_RIGHT});
    healText_ = values_->addNumber({.text = std::to_string(row->curHealed), .fontSize = 24, .color = ColorUtil::green(),
                                    .x = 855, .y = 41, .align = UITextField::TEXT_ALIGN_RIGHT});
}

void FightInfoItem::dispose() {
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
