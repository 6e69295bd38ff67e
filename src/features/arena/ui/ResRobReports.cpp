/*
 * Builds the battle report view and the rows of its two lists. A tab tap only marks the tab and
 * raises an event; the rows arrive later through showAttackList or showDefenseList, which both end
 * in showList. That method redraws the background, drops the old list, then shows either a notice
 * for an empty answer or a new scrolling list. Each row draws itself in initData through one
 * shared build, whose flag shifts positions and swaps captions for the defence kind. The defence
 * row then adds its own button, which sends the row's report back out with the event.
 */
#include "features/arena/ui/ResRobReports.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelResRob.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/buttons/UITabGroup.h"
#include "widgets/counters/UIPropNum.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
// These values are handed to addTab and compared again in tapTab. The header starts tab_ at 0,
// which is TAB_ATTACK, so the view opens on the attack reports.
constexpr int32_t TAB_ATTACK = 0, TAB_DEFENSE = 1;
// Four rows of 120 fit in the window at once; longer lists scroll.
constexpr int32_t VIEW_HEIGHT = 480;
}  // namespace

// --- rows

void ResRobAttackReportsItem::build(bool defence) {
    // The row is rebuilt from nothing on each call, so a row given new data keeps no drawing of
    // the earlier report. If the data is no report, or the content is not a ResRobContent, it
    // stays empty with no band images and a resource count of 0.
    removeChildren();
    bandImages_.clear();
    resources_ = 0;
    auto d = std::dynamic_pointer_cast<ResRobReportsUiData>(data());
    auto* c = dynamic_cast<ResRobContent*>(content());
    if (!d || !c) return;
    const int32_t width = defence ? 995 : 985;
    addUIGrid3(c, {.texture = "top_black_bevel_grid9_0", .width = width, .height = 75, .x = 0, .y = 20});
    addUIGrid3(c, {.texture = "black_arrow_grid9_0", .width = 260, .height = 36, .x = 110, .y = 0});
    addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = 240, .height = 36, .x = 120, .y = 60});
    // The band needs the resource-war atlas; without it no badge and no stars.
    if (c->panelResAtlas()) {
        const std::string badge = "res_rank_0" + std::to_string(d->pointType);
        bandImages_.push_back(badge);
        addTopChild(c, {.texture = badge, .x = 20, .y = 20});
        // Star pictures stop at 7 while the badge follows the type itself: type 8 takes badge
        // res_rank_08 but stars res_rank_star_07.
        const std::string lit = "res_rank_star_0" + std::to_string(std::min(d->pointType, 7));
        for (int32_t i = 0; i < 5; ++i) {
            // Five places are drawn whatever the level. Level 3 gives three lit stars at x 8, 26
            // and 44, then two shadows at 62 and 80.
            const std::string img = i < d->pointTypeLevel ? lit : "res_rank_star_shadow";
            bandImages_.push_back(img);
            addTopChild(c, {.texture = img, .x = 8.0 + 18 * i, .y = 88});
        }
    }
    const int32_t captionX = defence ? 580 : 595;
    // A score of exactly 0 counts as not gained, so it gets the losing caption in red.
    const bool gained = d->score > 0;
    caption_ = addText({.text = text(gained ? "UI_RES_ROB_REPORT_GET_SCORE_TXT" : "UI_RES_ROB_REPORT_LOSE_SCORE_TXT"),
                        .fontSize = 22, .color = gained ? ColorUtil::green() : ColorUtil::red(), .x = captionX, .y = 30});
    // The caption tells gain from loss, so the number has no sign: -35 is drawn as 35. Widening to
    // 64 bits first keeps abs defined for the lowest int32 value. The x follows the caption's
    // measured width, since its length depends on the text table.
    score_ = addNumber({.text = std::to_string(std::abs(int64_t{d->score})), .fontSize = 22,
                        .x = captionX + int32_t(caption_->width()) + 7, .y = 30});
    addText({.text = text(defence ? "UI_RES_ROB_REPORT_DEFENSE_GET_TXT" : "UI_RES_ROB_REPORT_ATTACK_GET_TXT"), .fontSize = 22,
             .color = ColorUtil::yellow(), .x = 400, .y = 62});
    // pct is a fraction and is cut, not rounded: 0.256 becomes 25%.
    pct_ = addNumber({.text = std::to_string(static_cast<int64_t>(std::trunc(d->pct * 100))) + "%", .fontSize = 22, .x = 540,
                      .y = 62, .align = 2});
    addText({.text = text("UI_RES_ROB_REPORT_RES_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 550, .y = 62});
    if (d->userInfo) {
        addTopChild(c, {.texture = "lv_icon", .x = 125, .y = 2});
        addNumber({.text = std::to_string(d->userInfo->userLevel), .fontSize = 22, .x = 160, .y = 5, .slanted = true});
        addText({.text = d->userInfo->nickName, .fontSize = 24, .color = ColorUtil::yellow(), .x = 210, .y = 5});
        guild_.reset();
        if (!d->userInfo->societyName.empty())
            guild_ = addText({.text = d->userInfo->societyName, .fontSize = 22, .color = ColorUtil::green(), .x = 240, .y = 65, .align = 1});
    }
    // A null entry is skipped but its place stays open, because x comes from the index: with the
    // second of three missing, the others stand at 620 and 920 and resources_ is 2.
    for (size_t i = 0; i < d->accumulateDataAry.size(); ++i) {
        if (!d->accumulateDataAry[i]) continue;
        auto amount = UIPropNum::create(d->accumulateDataAry[i], false, true, true, 24);
        amount->setX(620 + 150.0 * double(i));
        amount->setY(55);
        addChild(amount);
        ++resources_;
    }
}

// build reads the report through data(), not from the argument, so the base call has to come
// first.
void ResRobAttackReportsItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    build(false);
}

// The button is added after build, which begins by removing all children and would take it away
// again. back_ is cleared before the content check, so a row without content doesn't hold on to an
// earlier button.
void ResRobDefenseReportsItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    build(true);
    back_.reset();
    auto* c = content();
    if (!c) return;
    back_ = std::dynamic_pointer_cast<UISimpleButton>(
        addRedButton(c, {.text = text("UI_RES_ROB_REPORTS_DEFENSE_BACK_FIGHT_BTN"), .x = 1000, .y = 20, .width = 160, .height = 70}));
    if (back_) back_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onBack(); }));
}

// The report is looked up at the click, so the event carries what the row holds at that moment.
// Without a report or a ResRobContent nothing is raised.
void ResRobDefenseReportsItem::onBack() {
    auto* c = dynamic_cast<ResRobContent*>(content());
    auto d = std::dynamic_pointer_cast<ResRobReportsUiData>(data());
    if (c && d)
        c->raise(std::make_shared<ResRobReportsEvent>(IPanelResRob::EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_BACK_FIGHT_CLICK, d));
}

// --- the view

ResRobReports::ResRobReports(ResRobContent* c) : content_(c) {}

// Use this instead of the constructor: until build has run, tabs_, holder_ and none_ are null, and
// showList and hide use them unchecked.
std::shared_ptr<ResRobReports> ResRobReports::create(ResRobContent* c) {
    auto v = std::make_shared<ResRobReports>(c);
    v->build();
    return v;
}

// bg_, holder_ and none_ are made once and kept; showList changes only what they contain or show.
void ResRobReports::build() {
    bg_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(bg_);
    tabs_ = UITabGroup::create(content_, false, true);
    tabs_->tabWidth = 170;
    tabs_->addTab("res_rbo_attack_txt", TAB_ATTACK);
    tabs_->addTab("res_rbo_defense_txt", TAB_DEFENSE);
    // The buttons are made here: without it the group stays empty and the defence reports cannot be asked for.
    tabs_->refresh();
    // Chosen before cbClickTab is assigned, so this first selection can't raise a tab event while
    // the view is being built.
    tabs_->setCurTab(TAB_ATTACK);
    tabs_->cbClickTab = Fn<void(int32_t)>([this](int32_t p) { tapTab(p); });
    tabs_->setX(20);
    tabs_->setY(-50);
    addChild(tabs_);
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    none_ = addText({.text = "", .fontSize = 24, .color = ColorUtil::yellow(), .x = 540, .y = 260, .align = 1});
    none_->setVisible(false);
}

// Rows already on screen stay until the answer reaches showList.
void ResRobReports::tapTab(int32_t tab) {
    tab_ = tab;
    tabs_->setCurTab(tab);
    content_->raise(tab == TAB_ATTACK ? IPanelResRob::EVENT_PANEL_RES_ROB_REPORTS_ATTACK_TAB_CLICK
                                      : IPanelResRob::EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_TAB_CLICK);
}

bool ResRobReports::noReportShown() const { return none_ && none_->visible(); }

// Removes the list but leaves tabs, background and notice alone. The pointers are cleared after
// disposal, so a second call, or showList after hide, doesn't dispose the same objects twice.
void ResRobReports::hide() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

// Both backgrounds share the centre x = 540, where the notice is also placed: -60 + 1200 / 2 for
// defence, 0 + 1080 / 2 for attack. The holder starts 17 to the right of the background's left
// edge, so at -43 or 17.
void ResRobReports::showList(const std::vector<ResRobReportsUiDataPtr>& rows, bool defence) {
    bg_->removeChildren(0, -1, true);
    bg_->addCommonBg(content_, {.width = defence ? 1200.0 : 1080.0, .height = 550, .x = defence ? -60.0 : 0.0});
    holder_->setX(defence ? -60 + 17 : 17);
    holder_->setY(35);
    tab_ = defence ? TAB_DEFENSE : TAB_ATTACK;
    tabs_->setCurTab(tab_);
    // Done before the empty check, so an empty answer also clears the rows of the previous list
    // and leaves list_ null.
    hide();
    none_->setVisible(false);
    if (rows.empty()) {
        none_->setText(text(defence ? "UI_RES_ROB_DEFENSE_REPORT_NO_TXT" : "UI_RES_ROB_ATTACK_REPORT_NO_TXT"));
        none_->setVisible(true);
        return;
    }
    const int32_t w = defence ? ResRobDefenseReportsItem::WIDTH : ResRobAttackReportsItem::WIDTH;
    // Only the pointers are copied, converted to the list's base type; the cells and the caller
    // share the same reports.
    std::vector<ListItemDataPtr> cells(rows.begin(), rows.end());
    auto cls = defence ? ListItemClass::of<ResRobDefenseReportsItem>("resrob.ResRobDefenseReportsItem")
                       : ListItemClass::of<ResRobAttackReportsItem>("resrob.ResRobAttackReportsItem");
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells), cls, content_->panel(), content_, w,
                                        ResRobAttackReportsItem::HEIGHT, 1, false);
    list_->loop = false;
    // All rows go on one page, and the scroll panel moves over it: 6 rows make a list 720 high
    // behind the 480 window.
    list_->amountPerPage = std::max<int32_t>(1, static_cast<int32_t>(rows.size()));
    list_->setSize(w, ResRobAttackReportsItem::HEIGHT * list_->amountPerPage);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(content_), w, VIEW_HEIGHT, list_->amountPerPage, false, true,
                                false, 0, 0, 35, true, 0, true);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
}

void ResRobReports::showAttackList(const std::vector<ResRobReportsUiDataPtr>& rows) { showList(rows, false); }

void ResRobReports::showDefenseList(const std::vector<ResRobReportsUiDataPtr>& rows) { showList(rows, true); }

}  // namespace vt
