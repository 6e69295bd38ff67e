/*
 * Shows a win: the clip with its stars and cards, the money and experience panels, and the reward
 * cells. showWinAni writes the starting values, hands the two panels to the clip and delays the
 * fade-in of the reward container. When the clip ends, onClipFinished fills that container and
 * starts the counters and the experience bar. Rewards then appear one after another through reveal
 * and showCell. hide and clearPanel drop the clip and the pending timers, so the next showWinAni
 * begins with a new clip.
 */
#include "battle/view/result/ResultContent.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/FightResultMultiLayerMc.h"
#include "battle/view/result/PanelFightResult.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/tween/UIFadeInAnimation.h"
#include "display/tween/UINumberAnimation.h"
#include "display/tween/UIProgressAnimation.h"
#include "widgets/cards/RewardItem.h"
#include "widgets/counters/ShareProgress.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

namespace {
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

// The money, experience and reward layers are made once and reused; only the clip that carries the
// first two is replaced. The number fields start without text, which showWinAni writes.
ResultContent::ResultContent(FightResultContent* c) : content_(c) {
    const auto& texts = StringTableManager::instance();
    money_ = std::make_shared<GpuLayerDisplayBase>();
    money_->addText({.text = texts.getValue("UI_FIGHT_RESULT_GET_MONEY"), .fontSize = 20, .color = ColorUtil::yellow(),
                     .x = 20, .y = 8});
    money_->addUIGrid3(c, {.texture = "blue_bevel_grid9_0", .width = 240, .height = 42, .x = 20, .y = 40});
    money_->addTopChild(c, {.texture = "money_icon", .x = 24, .y = 42});
    curMoney_ = money_->addNumber({.fontSize = 24, .x = 70, .y = 48});
    addMoney_ = money_->addNumber({.fontSize = 24, .color = ColorUtil::green(), .x = 20, .y = 84});

    exp_ = std::make_shared<GpuLayerDisplayBase>();
    if (auto back = exp_->addUIGrid9(c, {.texture = "black_grid9", .width = 300, .height = 112})) back->setSkewX(0.16);
    exp_->addBottomChild(c, {.texture = "user_exp_bg", .x = 20, .y = 44});
    bar_ = ShareProgress::create(c, "white_line_bevel_grid9_0", 220, 20, true);
    // The bar's fill (31 high, 6 below the bar's top) sits inside its 36 high backing.
    bar_->setX(30);
    bar_->setY(41);
    exp_->panelTopLayer()->addChild(bar_);
    exp_->addText({.text = texts.getValue("UI_FIGHT_RESULT_GET_EXP"), .fontSize = 20, .color = ColorUtil::yellow(),
                   .x = 20, .y = 8});
    addExp_ = exp_->addNumber({.fontSize = 24, .color = ColorUtil::green(), .x = 20, .y = 84});
    // Beside the gain, under the bar's right end: over the white fill it would not be read.
    curExp_ = exp_->addNumber({.fontSize = 20, .x = 258, .y = 86, .align = UITextField::TEXT_ALIGN_RIGHT});

    items_ = std::make_shared<GpuLayerDisplayBase>();
}

void ResultContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // Centres the reward row. Vertically it follows half the height beyond 720: a height of 800
    // moves it down by 40.
    items_->setX((w - ITEMS_WIDTH) / 2);
    items_->setY(double(int32_t((h - 720) / 2)) + ITEMS_Y);
}

// Like the three setters below, it keeps the flag for a clip made later and passes it on to one
// already there.
void ResultContent::setIsShowStar(bool v) {
    showStar_ = v;
    if (clip_) clip_->setIsShowStar(v);
}

void ResultContent::setIsShowBtn(bool v) {
    showBtn_ = v;
    if (clip_) clip_->setIsShowBtn(v);
}

void ResultContent::setIsShowChallengeAgain(bool v) {
    showAgain_ = v;
    if (clip_) clip_->setIsShowChallengeAgain(v);
}

void ResultContent::setIsShowNext(bool v) {
    showNext_ = v;
    if (clip_) clip_->setIsShowNext(v);
}

// Serves both the clip's next button and outside callers, so both raise the same event. Without a
// panel nothing happens.
void ResultContent::guideNextInstance() {
    if (content_ && content_->panel())
        content_->panel()->invokeCallback(
            std::make_shared<DisplayEvent>(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_NEXT_CLICK));
}

void ResultContent::showWinAni() {
    removeChildren();
    // Without the atlas the view stays empty, since the old children are already gone.
    if (!content_ || !content_->mapPanelToAtlas()) return;
    if (!clip_) {
        clip_ = FightResultMultiLayerMc::create();
        clip_->cbFinished(MultiLayerMc::FinishFn(this, &ResultContent::onClipFinished));
        clip_->cbClickNextInst = Fn<void()>(this, &ResultContent::guideNextInstance);
        // The clip takes the size known now; a later setSize moves the reward row but not this
        // clip.
        clip_->createPath(content_, int32_t(w_), int32_t(h_));
    }
    // Stands in when no data was set, so the screen shows default values and no null is read.
    const FightResultUiData empty;
    const FightResultUiData& d = data_ ? *data_ : empty;
    clip_->setHeroData(d.slotHeros() ? *d.slotHeros() : std::vector<FightResultHeroUiDataPtr>{});
    addMoney_->setText("+0");
    addExp_->setText("+0");
    curExp_->setText(num(d.curExp) + "/" + num(d.maxExp));
    curMoney_->setText(num(d.curMoney));
    bar_->setPct(shareOf(double(d.targetCurExp), double(d.targetMaxExp)));
    clip_->setMoneyLayer(money_);
    clip_->setExpLayer(exp_);
    clip_->setStar(d.star, showStar_);
    clip_->setIsShowBtn(showBtn_);
    clip_->setIsShowStar(showStar_);
    clip_->setIsShowChallengeAgain(showAgain_);
    clip_->setIsShowNext(showNext_);
    panelTopLayer()->addChild(clip_);
    // Runs beside the clip. Either may come first: showItems adds only the container, and
    // buildItems fills it whether it is on display or not.
    itemsDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &ResultContent::showItems),
                                                                  ITEMS_DELAY_FRAMES);
}

void ResultContent::showItems() {
    addChild(items_);
    itemsFade_ = std::make_shared<UIFadeInAnimation>(7);
    itemsFade_->showObj(items_);
    itemsFade_->start();
}

// Rounds up to full rows: COLUMNS + 1 rewards give 2 * COLUMNS cells, and an empty list gives
// none. No list at all gives one row of empty frames.
size_t ResultContent::cellCount(const std::optional<std::vector<std::shared_ptr<RewardUiData>>>& list) {
    if (!list) return COLUMNS;
    return (list->size() + COLUMNS - 1) / COLUMNS * COLUMNS;
}

// Drops the old list and its pending reveals before building, since those timers address cells by
// index and would act on the new ones.
void ResultContent::buildItems() {
    items_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    cells_.clear();
    reveals_.clear();
    // The conditional yields a temporary copy, which the reference keeps alive to the end of the
    // method.
    const auto& list = data_ ? data_->getBonusList : std::nullopt;
    const size_t n = cellCount(list);
    auto entries = std::make_shared<ListItemDataList>();
    for (size_t k = 0; k < n; ++k) {
        // A null reward, or a place past the end of the list, becomes a blank entry, so the list
        // panel gets no null.
        std::shared_ptr<ListItemData> e = list && k < list->size() ? std::static_pointer_cast<ListItemData>((*list)[k]) : nullptr;
        entries->push_back(e ? e : std::make_shared<ListItemData>());  // an empty cell shows the frame
    }
    list_ = std::make_shared<ListPanel>(entries, ListItemClass::of<RewardItem>("RewardItem"),
                                        content_ ? content_->panel() : nullptr, content_, 105, 100, COLUMNS, false);
    list_->cachePageEnable = true;
    list_->isGlobalTimer = false;
    list_->loop = false;
    list_->setSize(650, 100);
    // One row a page, page arrows but no dots, no scroll bar of its own.
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), 650, 93, 1, true, true, false, 0, 0, 35, false);
    items_->panelTopLayer()->addChild(view_);
    list_->showList();
    // Only cells of the first row are collected, so only these are hidden and revealed.
    for (size_t k = 0; k < std::min<size_t>(n, COLUMNS) && k < list_->itemList().size(); ++k)
        if (auto cell = std::dynamic_pointer_cast<RewardItem>(list_->itemList()[k])) cells_.push_back(cell);
    // With no list the empty frames stay visible and nothing is revealed.
    if (!list) return;
    const size_t m = std::min<size_t>(COLUMNS, list->size());
    for (auto& c : cells_) c->setVisible(false);
    // Staggers the rewards: the first starts with no delay, the third after 2 *
    // REVEAL_STEP_FRAMES. The index travels as the timer's argument.
    for (size_t k = 0; k < m; ++k)
        reveals_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn(this, &ResultContent::reveal), int32_t(k) * REVEAL_STEP_FRAMES, false, amf::Value(int32_t(k))));
}

void ResultContent::reveal(const amf::Value& cell) {
    const int32_t k = cell.isInt() ? cell.asInt() : 0;
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti("panel_result_item")) {
        auto fx = MultiLayerMc::createFromXmlInfo(info, content_ ? content_->mapPanelToAtlas() : nullptr);
        // The effect removes and disposes itself at its end, so no pointer to it is kept.
        fx->autoRemove = true;
        fx->disposeOnAutoRemove = true;
        // Follows the 105 px column step given to the list: cell 2 has its effect at 59 + 210 =
        // 269.
        fx->setX(59 + 105.0 * k);
        fx->setY(64);
        items_->panelTopLayer()->addChild(fx);
    }
    // The cell appears REVEAL_SHOW_FRAMES after its effect starts. The handle joins reveals_, so
    // hiding the view drops this step too.
    reveals_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &ResultContent::showCell),
                                                                       REVEAL_SHOW_FRAMES, false, cell));
}

void ResultContent::showCell(const amf::Value& cell) {
    const size_t k = size_t(cell.isInt() ? cell.asInt() : 0);
    if (k < cells_.size()) cells_[k]->setVisible(true);
    const size_t m = data_ && data_->getBonusList ? std::min<size_t>(COLUMNS, data_->getBonusList->size()) : 0;
    // The last reward also brings up the blank cells that fill the row, which have no reveal of
    // their own. With four rewards that is k = 3.
    if (m > 0 && k == m - 1)
        for (auto& c : cells_) c->setVisible(true);
}

void ResultContent::onClipFinished(MultiLayerMc*, const amf::Value&) {
    // Keeps this object alive to the end of the method, even if the panel's callback lets go of
    // it.
    auto keep = shared();
    const FightResultUiData empty;
    const FightResultUiData& d = data_ ? *data_ : empty;
    buildItems();
    stopCounters();
    // Counts up from start by add: 500 money and a gain of 120 end at 620.
    auto counter = [&](const std::shared_ptr<UITextField>& f, double start, double add, const std::string& prefix,
                       const std::string& suffix) {
        auto a = std::make_shared<UINumberAnimation>(f, add, prefix, suffix);
        a->starNum = start;
        a->play();
        counters_.push_back(a);
    };
    counter(addMoney_, 0, double(d.addMoney), "+", "");
    counter(curMoney_, double(d.curMoney), double(d.addMoney), "", "");
    // Must stay the third counter, because onExpWrap replaces index 2.
    counter(curExp_, double(d.curExp), double(d.addExp), "", "/" + num(d.maxExp));
    counter(addExp_, 0, double(d.addExp), "+", "");
    // The last argument announces a level-up, where the bar has to pass its full mark before
    // reaching the target share.
    fill_ = std::make_shared<UIProgressAnimation>(bar_, shareOf(double(d.curExp), double(d.maxExp)),
                                                  shareOf(double(d.targetCurExp), double(d.targetMaxExp)),
                                                  d.targetLevel > d.level);
    fill_->cbIsMax = Fn<void(const amf::Value&)>(this, &ResultContent::onExpWrap);
    fill_->play();
    if (content_ && content_->panel()) {
        auto* p = content_->panel();
        if (p->fadeInCb()) p->fadeInCb()(p);
    }
}

// At the level-up the count changes to the new level's numbers. With 80/100, a gain of 50 and a
// target of 30/200, the text heads for 130/100 until the bar is full, then a new counter runs to
// 30/200. leveledUp_ lets this happen once, and the size check covers counters already cleared.
void ResultContent::onExpWrap(const amf::Value&) {
    if (leveledUp_ || counters_.size() < 3) return;
    leveledUp_ = true;
    counters_[2]->stop();
    const FightResultUiData empty;
    const FightResultUiData& d = data_ ? *data_ : empty;
    auto a = std::make_shared<UINumberAnimation>(curExp_, double(d.targetCurExp), "", "/" + num(d.targetMaxExp));
    a->play();
    counters_[2] = a;
}

// Also called before new counters start, so two animations never write to the same field.
void ResultContent::stopCounters() {
    for (auto& c : counters_) c->stop();
    counters_.clear();
    if (fill_) fill_->stop();
}

void ResultContent::show() {
    if (clip_) clip_->blockAddRemove = true;
}

// Pending timers go before the clip, so no reveal or fade-in starts on a hidden view.
void ResultContent::hide() {
    reveals_.clear();
    itemsDelay_.reset();
    removeChildren();
    if (clip_) clip_->dispose();
    clip_.reset();
}

void ResultContent::clearPanel() {
    stopCounters();
    reveals_.clear();
    itemsDelay_.reset();
    removeChildren();
    if (clip_) clip_->dispose();
    clip_.reset();
}

// clearPanel comes first, so counters and timers have ended before the cells and the list are
// given up. The base class is disposed last.
void ResultContent::dispose() {
    clearPanel();
    cells_.clear();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
