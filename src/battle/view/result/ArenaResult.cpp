/*
 * Turns two side records into the duel screen. The content stores both records, so setResultData
 * may come before or after buildView: the build draws what is stored, and a later call redraws the
 * existing view. ArenaResult starts from nothing on each setData and makes a row per hero, whose
 * bars are sized by sideShare. A confirm press goes from the button through confirm to onBack and
 * on to the registered callback.
 */
#include "battle/view/result/ArenaResult.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display//geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "platform/runtime/IntCut.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

double sideShare(double value, double total) {
    // The negated test also sends NaN to 0; the same form below gives a full bar for a NaN total.
    if (!(value > 0)) return 0;
    if (!(total > 0)) return 1;
    return std::min(1.0, value / total);
}

void ArenaResultHeroItem::initData(const ResultHeroUiDataPtr& d) {
    removeChildren();
    // The old bars have just been removed, so the pointers must go too. A null record then leaves
    // an empty row.
    damage_ = cure_ = nullptr;
    if (!d) return;
    const auto& texts = StringTableManager::instance();
    if (d->hero) {
        auto card = ShareSmallUICard::create();
        card->initSmallHeroUiData(d->hero, content_);
        addChild(card);
        addText({.text = d->hero->name, .fontSize = 20, .x = 110, .y = 0});
    }
    const std::pair<const char*, double> labels[] = {{"UI_AREAN_FIGHT_RESULT_DAMAGE", 35}, {"UI_AREAN_FIGHT_RESULT_TREATMENT", 70}};
    for (const auto& [key, y] : labels) addText({.text = texts.getValue(key), .fontSize = 18, .x = 110, .y = int32_t(y)});
    addText({.text = std::to_string(runtime::cutToInt64(d->damage)), .fontSize = 18, .x = 440, .y = 35, .align = 2});
    addText({.text = std::to_string(runtime::cutToInt64(d->treatment)), .fontSize = 18, .x = 440, .y = 70, .align = 2});
    for (double y : {58.0, 93.0}) addBottomChild(content_, {.texture = "short_line_grid9", .x = 185, .y = y, .width = BAR_WIDTH, .height = 8});
    const double df = sideShare(d->damage, d->sumDamage), cf = sideShare(d->treatment, d->sumTreatment);
    // 300 damage of a side's 1200 gives 0.25 and a bar 63.75 wide. A share of 0 makes no image, so
    // the pointer stays null.
    if (df > 0) damage_ = addTopChild(content_, {.texture = "damage_grid9", .x = 185, .y = 58, .width = BAR_WIDTH * df, .height = 8});
    if (cf > 0) cure_ = addTopChild(content_, {.texture = "cure_grid9", .x = 185, .y = 93, .width = BAR_WIDTH * cf, .height = 8});
}

void ArenaResult::setData(const ArenaResultUiDataPtr& r1, const ArenaResultUiDataPtr& r2) {
    removeChildren();
    // Without this the old rows would stay alive here and rows() would list them before the new
    // ones.
    rows_.clear();
    winner_ = nullptr;
    const std::pair<const ArenaResultUiDataPtr*, double> sides[] = {{&r1, 0}, {&r2, 450}};
    for (const auto& [side, x] : sides) {
        const bool left = x == 0;
        // The plates are whole pictures stretched to the column, not slices.
        addBottomChild(content_, {.texture = left ? "name_bg_blue_grid9" : "name_bg_red_grid9", .x = x, .y = 50,
                                  .width = 380, .height = 50});
        // A missing side still has its plate, but no name, mark or rows.
        if (!*side) continue;
        addText({.text = (*side)->userName, .fontSize = 24, .x = int32_t(x + 190), .y = 60, .align = 1});
        if ((*side)->isWinner) winner_ = addTopChild(content_, {.texture = "winner", .x = x + 140, .y = 10});
        if (!(*side)->heroAry) continue;
        for (size_t i = 0; i < (*side)->heroAry->size(); ++i) {
            auto row = std::make_shared<ArenaResultHeroItem>(content_);
            row->setX(x);
            // Rows start at 110, 217, 324 and so on.
            row->setY(110 + ROW_STEP * double(i));
            addChild(row);
            row->initData((*(*side)->heroAry)[i]);
            rows_.push_back(row);
        }
    }
    addTopChild(content_, {.texture = "vs", .x = 395, .y = 45});
    if (auto btn = std::dynamic_pointer_cast<UISimpleButton>(
            addButton(content_, {.text = StringTableManager::instance().getValue("UI_CONFIRM_BTN_TXT"),
                                 .x = (830 - BUTTON_WIDTH) / 2, .y = 480, .width = BUTTON_WIDTH})))
        btn->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
            if (confirm) confirm();
        }));
}

void ArenaFightResultContent::buildView() {
    view_ = std::make_shared<ArenaResult>(this);
    // The cast drops fractions: a width of 1280 gives x 225, and a height of 720 gives y 120.
    view_->setX(double(int32_t((w_ - 830) / 2)));
    view_->setY(50 + double(int32_t((h_ - 580) / 2)));
    addChild(view_);
    view_->confirm = [this] { onBack(); };
    view_->setData(r1_, r2_);
}

void ArenaFightResultContent::setResultData(const ArenaResultUiDataPtr& r1, const ArenaResultUiDataPtr& r2) {
    r1_ = r1;
    r2_ = r2;
    if (view_) {
        // Undoes the hiding done by forget, which keeps the view for reuse.
        view_->setVisible(true);
        view_->setData(r1, r2);
    }
}

void ArenaFightResultContent::registerConfirmCallback(std::function<void()> fn) { confirm_ = std::move(fn); }

void ArenaFightResultContent::onBack() {
    if (confirm_) {
        // Runs a copy, because the callback may clear or replace confirm_ while it is still
        // executing.
        auto f = confirm_;
        f();
    }
}

void ArenaFightResultContent::forget() {
    confirm_ = nullptr;
    r1_ = r2_ = nullptr;
    if (view_) view_->setVisible(false);
}

}  // namespace vt
