/*
 * Draws the outcome of a boss fight from data that its content holds.
 * ForestFightResultContent::setResultData stores the data and hands it to ForestResult::setData
 * through apply, or buildView does so later if the view does not exist yet. setData rebuilds the
 * screen on each call and keeps only the bust, which loadBust fetches asynchronously. Clicks
 * travel the other way, from the view's two callbacks to onBack and onAgain. forget drops the data
 * and callbacks and hides the view until the next result.
 */
#include "battle/view/result/ForestResult.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/text/StringTableManager.h"
#include "battle/view/result/ArenaResult.h"
#include "core/res/ResManager.h"
#include "display//geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "platform/runtime/IntCut.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

// A null entry leaves the row empty. The same row can be filled again, because its old children
// and bar pointers go first.
void FroestResultHeroItem::initData(const ResultHeroUiDataPtr& d) {
    removeChildren();
    damage_ = cure_ = nullptr;
    if (!d) return;
    if (d->hero) {
        auto card = ShareSmallUICard::create();
        card->initSmallHeroUiData(d->hero, content_);
        card->setScaleX(0.4);
        card->setScaleY(0.4);
        addChild(card);
        addText({.text = d->hero->name, .fontSize = 18, .x = 42, .y = 10});
    }
    // Each value stands right before its bar; the row ends within the view's right edge.
    addText({.text = std::to_string(runtime::cutToInt64(d->damage)), .fontSize = 18, .x = int32_t(DAMAGE_BAR_X) - 7, .y = 10, .align = 2});
    addText({.text = std::to_string(runtime::cutToInt64(d->treatment)), .fontSize = 18, .x = int32_t(HEAL_BAR_X) - 7, .y = 10, .align = 2});
    for (double x : {DAMAGE_BAR_X, HEAL_BAR_X}) addBottomChild(content_, {.texture = "line_grid9", .x = x, .y = 10, .width = BAR_WIDTH, .height = 20});
    // Bars scale with the hero's share of the total: a share of 0.25 gives 120 * 0.25 = 30 px.
    // Without a positive share no bar is made and its pointer stays null.
    const double df = sideShare(d->damage, d_), cf = sideShare(d->treatment, t_);
    if (df > 0) damage_ = addTopChild(content_, {.texture = "damage_grid9", .x = DAMAGE_BAR_X, .y = 10, .width = BAR_WIDTH * df, .height = 20});
    if (cf > 0) cure_ = addTopChild(content_, {.texture = "cure_grid9", .x = HEAL_BAR_X, .y = 10, .width = BAR_WIDTH * cf, .height = 20});
}

// Takes its share from sideShare, as the width of the hp bar does, so text and bar agree. A share
// of 0.5 gives "50.00%".
std::string ForestResult::hpPercent(double cur, double max) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f%%", sideShare(cur, max) * 100);
    return buf;
}

void ForestResult::setData(const ForestBossUiDataPtr& boss, double dAmount, double tAmount,
                           const std::vector<ResultHeroUiDataPtr>& heros) {
    removeChildren();
    rows_.clear();
    const auto& texts = StringTableManager::instance();
    addTopChild(content_, {.texture = "times_up", .x = 300, .y = -40});
    addUIGrid9(content_, {.texture = "boss_border_grid9_0", .width = 300, .height = 400, .y = 20});
    addTopChild(content_, {.texture = "boss_txt", .x = 10, .y = 30});
    // The holder outlives the rebuild: removeChildren only detached it, so it is added again with
    // the bust it already carries.
    if (!bustHolder_) bustHolder_ = gpu::Sprite::create();
    dynamicLayer()->addChild(bustHolder_);
    const std::string res = boss && boss->boss && !boss->boss->commonResID.empty() ? boss->boss->commonResID : "herodefault";
    std::string path = "art_assets/bust/" + res + ".png";
    if (!ResManager::instance().checkRes(path)) path = "art_assets/bust/herodefault.png";
    // The same boss needs no second load. While the first load is still pending bust_ is null, so
    // the path is asked for again and the earlier answer is dropped by its generation.
    if (path != bustPath_ || !bust_) loadBust(path);
    if (boss && boss->boss) addText({.text = boss->boss->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 150, .y = 430, .align = 1});
    addText({.text = texts.getValue("UI_FOREST_FIGHT_RESULT_DAMAGE"), .fontSize = 20, .x = COLUMN_X, .y = 40});
    addText({.text = std::to_string(runtime::cutToInt64(dAmount)), .fontSize = 24, .color = ColorUtil::red(), .x = COLUMN_X + 170, .y = 40});
    addText({.text = texts.getValue("UI_FOREST_FIGHT_RESULT_TREATMENT"), .fontSize = 20, .x = COLUMN_X, .y = 75});
    addText({.text = std::to_string(runtime::cutToInt64(tAmount)), .fontSize = 24, .color = ColorUtil::green(), .x = COLUMN_X + 170, .y = 75});
    addText({.text = texts.getValue("UI_FOREST_FIGHT_RESULT_AMOUNT"), .fontSize = 20, .x = COLUMN_X, .y = 110});
    addText({.text = texts.getValue("UI_FOREST_FIGHT_RESULT_BOSS_HP"), .fontSize = 20, .x = 20, .y = 470});
    const double cur = boss ? boss->curHp : 0, max = boss ? boss->maxHp : 0;
    addBottomChild(content_, {.texture = "boss_line", .x = 20, .y = 500, .width = 210 * sideShare(cur, max), .height = 16});
    hpText_ = addText({.text = std::to_string(runtime::cutToInt64(cur)) + " " + hpPercent(cur, max), .fontSize = 18,
                       .x = 240, .y = 498});
    for (size_t i = 0; i < heros.size(); ++i) {
        auto row = std::make_shared<FroestResultHeroItem>(content_, dAmount, tAmount);
        row->setX(COLUMN_X);
        // Rows start at 150 and step by 45, so the third row stands at 150 + 45 * 2 = 240.
        row->setY(150 + ROW_STEP * double(i));
        addChild(row);
        row->initData(heros[i]);
        rows_.push_back(row);
    }
    // The two buttons side by side in the middle of the view's bottom.
    const std::pair<const char*, int32_t> buttons[] = {{"UI_FIGHT_RESULT_CHALLENGE_AGAIN_BTN", 870 / 2 - BUTTON_WIDTH - 20},
                                                       {"UI_FOREST_FIGHT_RESULT_LEAVE_BTN", 870 / 2 + 20}};
    for (const auto& [key, x] : buttons)
        if (auto btn = std::dynamic_pointer_cast<UISimpleButton>(
                addButton(content_, {.text = texts.getValue(key), .x = x, .y = 530, .width = BUTTON_WIDTH}))) {
            // The side of the middle tells the buttons apart: challenge again stands at 435 - 255
            // - 20 = 160, leave at 435 + 20 = 455. Moving a button across 435 would swap its
            // action.
            const bool leave = x > 870 / 2;
            btn->registerClickBtnCallback(ButtonFn([this, leave](const amf::Value&) {
                // Looked up at the click, so a callback set after setData still counts, and an
                // empty one does nothing.
                auto& f = leave ? back : again;
                if (f) f();
            }));
        }
}

// The generation marks this request as the latest. The callback holds only a weak pointer, so a
// pending load does not keep the view alive.
void ForestResult::loadBust(const std::string& path) {
    bustPath_ = path;
    const uint64_t gen = ++generation_;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    ResManager::instance().getDisplayRes(path, [weak, gen](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<ForestResult>(weak.lock());
        // Past this check bustPath_ still names the picture that arrived, since loadBust changes
        // path and generation together.
        if (!self || self->isDisposed() || gen != self->generation_ || !v || !v->hasPixels()) return;
        if (self->bust_) self->bust_->dispose();
        self->bust_ = ImageWrapper::create(*v, self->bustPath_);
        // Only the middle 285 px of the bust show.
        const double w = self->bust_->width();
        if (w > 285) {
            // Cuts the same strip off both sides. For a 400 px bust u0 is 115 / 2 / 400 = 0.14375,
            // which shows pixels 57.5 to 342.5; the width of 285 then keeps the picture
            // unstretched.
            const double u0 = (w - 285) / 2 / w;
            self->bust_->setTexCoords(0, {u0, 0});
            self->bust_->setTexCoords(1, {1 - u0, 0});
            self->bust_->setTexCoords(2, {u0, 1});
            self->bust_->setTexCoords(3, {1 - u0, 1});
            self->bust_->setWidth(285);
        }
        self->bust_->setX(8);
        self->bust_->setY(30);
        self->bustHolder_->removeChildren();
        self->bustHolder_->addChild(self->bust_);
    });
}

void ForestResult::dispose() {
    // Makes a load still under way miss its generation check.
    ++generation_;
    if (bust_) bust_->dispose();
    bust_.reset();
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

void ForestFightResultContent::buildView() {
    view_ = std::make_shared<ForestResult>(this);
    // Centres the 870 px wide view on whole pixels: a width of 1280 gives x = 205.
    view_->setX(double(int32_t((w_ - 870) / 2)));
    view_->setY(50 + double(int32_t((h_ - 670) / 2)));
    addChild(view_);
    view_->back = [this] { onBack(); };
    view_->again = [this] { onAgain(); };
    // Data that came before the view was built is drawn now.
    if (given_) apply();
}

// Does nothing before buildView has run; the stored data waits for it. Showing the view here
// undoes the hiding done by forget.
void ForestFightResultContent::apply() {
    if (view_) {
        view_->setVisible(true);
        view_->setData(boss_, d_, t_, heros_);
    }
}

void ForestFightResultContent::setResultData(const ForestBossUiDataPtr& boss, double dAmount, double tAmount,
                                             std::vector<ResultHeroUiDataPtr> heros) {
    boss_ = boss;
    d_ = dAmount;
    t_ = tAmount;
    heros_ = std::move(heros);
    given_ = true;
    apply();
}

void ForestFightResultContent::onBack() {
    if (back_) {
        // Runs a copy, because the callback may lead to forget, which would destroy the stored
        // function while it is still running.
        auto f = back_;
        f();
    }
}

void ForestFightResultContent::onAgain() {
    if (again_) {
        auto f = again_;
        f();
    }
}

// The view itself stays for reuse. With given_ false, a later buildView would not draw the dropped
// result.
void ForestFightResultContent::forget() {
    back_ = again_ = nullptr;
    boss_ = nullptr;
    heros_.clear();
    given_ = false;
    if (view_) view_->setVisible(false);
}

}  // namespace vt
