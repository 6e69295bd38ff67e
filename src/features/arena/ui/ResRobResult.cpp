/*
 * Draws the result card of a resource-war fight, centred over a dimmed area that takes the
 * touches. build lays out the frame, captions and starting zeros and remembers the card's corner,
 * from which later drawing is placed. After that each setter changes its own texts or empties and
 * refills its own layer, so they can be called repeatedly and in any order. The confirm button
 * only raises an event; taking the card away is left to whoever handles it.
 */
#include "features/arena/ui/ResRobResult.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelResRob.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// CARD_H is used only for centring. The background is 460 high, so it sits 30 above the exact
// middle.
constexpr double CARD_W = 690, CARD_H = 520;
}  // namespace

ResRobResult::ResRobResult(ResRobContent* c) : content_(c) {}

// The setters use the texts and layers unchecked, and those exist only once build has run, so a
// card must come from here.
std::shared_ptr<ResRobResult> ResRobResult::create(ResRobContent* c, double w, double h) {
    auto v = std::make_shared<ResRobResult>(c);
    v->build(w, h);
    return v;
}

void ResRobResult::build(double w, double h) {
    ResRobContent* c = content_;
    // Every touch on the card's area and around it stays here.
    addDummy(c, {.x = 0, .y = 0, .width = w, .height = h, .onClick = Fn<void(UIDummy*, int32_t, int32_t)>([](UIDummy*, int32_t, int32_t) {})});
    addBottomChild(c, {.texture = "black_grid9", .x = 0, .y = 0, .width = w, .height = h, .alpha = 0.7});
    // The cast drops a half pixel: a width of 1135 gives 222, not 222.5. The corner is kept in
    // members because getResAry, setScore and resAtlas place their parts from it long after build.
    cardX_ = double(int32_t((w - CARD_W) / 2));
    cardY_ = double(int32_t((h - CARD_H) / 2));
    const double x = cardX_, y = cardY_;
    addCommonBg(c, {.width = CARD_W, .height = 460, .x = x, .y = y});
    // A white texture tinted black makes the dark band; resAtlas later puts the title picture at
    // this same y + 20.
    if (auto dark = addUIGrid9(c, {.texture = "white_grid9_0", .width = 566, .height = 52, .x = x + 62, .y = y + 20})) {
        dark->setColor(ColorUtil::pureBlack());
        dark->setAlpha(0.45);
    }
    addUIGrid3(c, {.texture = "gray_bevel_grid9_0", .width = 280, .height = 44, .x = x + 62, .y = y + 95});
    addUIGrid3(c, {.texture = "gray_bevel_grid9_0", .width = 280, .height = 44, .x = x + 348, .y = y + 95});
    addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = 566, .height = 44, .x = x + 62, .y = y + 160});
    // Only the left half of the score row is fixed. The right half, at x + 348, is drawn by
    // setScore because its colour depends on the change.
    addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = 280, .height = 44, .x = x + 62, .y = y + 290});
    const auto yellow = ColorUtil::yellow();
    addText({.text = text("UI_RES_ROB_RESULT_FIGHT_TEAM_TXT"), .fontSize = 22, .color = yellow, .x = int32_t(x + 75), .y = int32_t(y + 105)});
    addText({.text = text("UI_RES_ROB_RESULT_GET_RES_TXT"), .fontSize = 22, .color = yellow, .x = int32_t(x + 360), .y = int32_t(y + 105)});
    addText({.text = text("UI_RES_ROB_RESULT_GET_RES_TXT01"), .fontSize = 22, .color = yellow, .x = int32_t(x + 75), .y = int32_t(y + 170)});
    addText({.text = text("UI_RES_ROB_RESULT_MYSELF_SCORE_TXT"), .fontSize = 22, .color = yellow, .x = int32_t(x + 75), .y = int32_t(y + 300)});
    teams_ = addText({.text = "0", .fontSize = 24, .x = int32_t(x + 330), .y = int32_t(y + 104), .align = 2});
    pct_ = addText({.text = "0%", .fontSize = 24, .x = int32_t(x + 616), .y = int32_t(y + 104), .align = 2});
    score_ = addText({.text = "0", .fontSize = 24, .color = ColorUtil::tips(), .x = int32_t(x + 330), .y = int32_t(y + 299), .align = 2});
    change_ = addText({.text = "0", .fontSize = 24, .color = ColorUtil::green(), .x = int32_t(x + 616), .y = int32_t(y + 299), .align = 2});
    // A layer of its own lets getResAry clear the old amounts without touching the rest of the
    // card; strips_ and titleLayer_ serve setScore and resAtlas the same way.
    resources_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(resources_);
    confirm_ = std::dynamic_pointer_cast<UISimpleButton>(addButton(
        c, {.text = text("UI_RES_ROB_RESULT_CONFIRM_BTN"), .x = int32_t(x + (CARD_W - 260) / 2), .y = int32_t(y + 360), .width = 260}));
    if (confirm_)
        confirm_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            if (content_) content_->raise(IPanelResRob::EVENT_PANEL_RES_ROB_RESULT_CONFIRM_CLICK);
        }));
    strips_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(strips_);
    titleLayer_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(titleLayer_);
}

void ResRobResult::beatTeam(int32_t teams) { teams_->setText(std::to_string(teams)); }

// Takes a fraction and cuts it, so 0.999 shows 99% and 100% needs the full share.
void ResRobResult::getResPct(double fraction) {
    pct_->setText(std::to_string(static_cast<int64_t>(std::trunc(fraction * 100))) + "%");
}

// Null rewards are skipped and leave no gap, since x follows the count of those drawn: with the
// second of three missing, the others stand at 75 and 220 from the card's left edge. An empty list
// just clears the row.
void ResRobResult::getResAry(const std::vector<RewardUiDataPtr>& rewards) {
    resources_->removeChildren(0, -1, true);
    resourceCount_ = 0;
    for (const auto& r : rewards) {
        if (!r) continue;
        auto amount = UIPropNum::create(r, false, true, true, 24);
        amount->setX(cardX_ + 75 + 145.0 * double(resourceCount_));
        amount->setY(cardY_ + 215);
        resources_->addChild(amount);
        ++resourceCount_;
    }
}

// addScore is the change and curScore the total shown beside it; nothing is added up here. Only a
// gain needs its sign written: 12 becomes "+12" in green, while -12 brings its own minus. A change
// of 0 shows a plain "0" in red on the red strip.
void ResRobResult::setScore(int32_t curScore, int32_t addScore) {
    strips_->removeChildren(0, -1, true);
    const bool gained = addScore > 0;
    strip_ = gained ? "green_bevel_grid9_0" : "red_bevel_grid9_0";
    if (auto s = strips_->addUIGrid3(content_, {.texture = strip_, .width = 280, .height = 44, .x = cardX_ + 348, .y = cardY_ + 290}))
        s->setAlpha(0.2);
    change_->setColor(gained ? ColorUtil::green() : ColorUtil::red());
    change_->setText(gained ? "+" + std::to_string(addScore) : std::to_string(addScore));
    score_->setText(std::to_string(curScore));
}

// The title is a picture chosen by the client language. The old one is removed first, so with no
// map, or a map lacking that language's picture, the card has no title and title_ is empty. The
// lookup keeps a missing texture name from being requested. The x centres a picture 220 wide: (690
// - 220) / 2 = 235 from the card's edge.
void ResRobResult::resAtlas(const TextureMapPtr& map) {
    titleLayer_->removeChildren(0, -1, true);
    title_.clear();
    if (!map) return;
    const std::string name = std::string("res_rob_result_txt_") + Constant::CLIENT_CURRENT_LANGUAGE;
    if (map->find(name) == map->end()) return;
    title_ = name;
    titleLayer_->addTopChild(content_, {.texture = name, .x = cardX_ + (CARD_W - 220) / 2, .y = cardY_ + 20});
}

}  // namespace vt
