/*
 * Builds the stage list view: the formation strip and the fighting box on top, a scrolling row of
 * stage cards below. create() is the way to get a usable object, since the setters rely on the
 * strip and holder that build() makes. A new stage list replaces the old list and scroll panel
 * whole, while the holder they sit in stays. The formation button and the cards report to the
 * module through panel callbacks.
 */
#include "features/teamfight/TeamFightInst.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/teamfight/IPanelTeamFight.h"
#include "features/teamfight/TeamFightInstItem.h"
#include "features/teamfight/TeamFightStrip.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr double STRIP_X = 200;
constexpr double BOX_X = 700, BOX_W = 280, BOX_Y = 30;
}  // namespace

std::shared_ptr<TeamFightInst> TeamFightInst::create(GpuContentDisplayBase* c) {
    auto v = std::make_shared<TeamFightInst>(c);
    v->build();
    return v;
}

void TeamFightInst::build() {
    strip_ = TeamFightStrip::create(c_);
    strip_->setX(STRIP_X);
    strip_->setY(10);
    addChild(strip_);
    addUIGrid9(c_, {.texture = "button_bg_grid9_0", .width = int32_t(BOX_W), .height = 200, .x = BOX_X, .y = BOX_Y - 10});
    fightingIcon_ = addTopChild(c_, {.texture = "fighting_icon", .x = BOX_X, .y = BOX_Y});
    // Places a first number beside the icon, so the box is laid out even if no value ever arrives.
    fighting(0);
    auto btn = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = StringTableManager::instance().getValue("UI_TEAM_FIGHT_TACTICAL_BTN"),
                       .x = int32_t(BOX_X) + 40, .y = int32_t(BOX_Y) + 80, .width = 200}));
    if (btn) btn->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { clickFormation(); }));
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    holder_->setY(LIST_Y);
    addChild(holder_);
}

void TeamFightInst::fighting(int32_t n) {
    // The text is made anew for each value rather than edited, so the old one must go first or the
    // two numbers would overlap.
    if (fighting_) fighting_->removeFromParent(true);
    fighting_ = addText({.text = std::to_string(n), .fontSize = 30, .color = ColorUtil::yellow(), .x = 0, .y = int32_t(BOX_Y) + 4});
    // The icon and the number stand together, 15 px apart, centred in the box.
    const double iconW = fightingIcon_ ? fightingIcon_->width() : 40;
    // With a 40 px icon and a 60 px number the total is 115, so the icon goes to 700 + (280 - 115)
    // / 2 = 782.5 and the number to 782.5 + 55 = 837.5. A longer number moves both to the left.
    const double total = iconW + 15 + (fighting_ ? fighting_->width() : 0);
    const double left = BOX_X + (BOX_W - total) / 2;
    if (fightingIcon_) fightingIcon_->setX(left);
    if (fighting_) fighting_->setX(left + iconW + 15);
}

void TeamFightInst::setHeroData(const TeamFightUiDataPtr& team) { strip_->setTeam(team); }

void TeamFightInst::dropList() {
    // The scroll panel leaves the holder before it and the list are disposed, so nothing disposed
    // stays on display. Both pointers are then cleared, which makes a second call harmless and
    // lets card() answer null.
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

void TeamFightInst::setTeamFightInst(const std::vector<TeamFightInstUiDataPtr>& stages) {
    dropList();
    // The list takes base-class pointers; the records are shared, not copied, so a card's click
    // hands back the very record the module made.
    std::vector<ListItemDataPtr> cells(stages.begin(), stages.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<TeamFightInstItem>("teamfight.TeamFightInstItem"),
                                        c_->panel(), c_, TeamFightInstItem::WIDTH, TeamFightInstItem::HEIGHT, COLUMNS,
                                        false);
    list_->loop = false;
    list_->cachePageEnable = true;
    list_->amountPerPage = 1;
    list_->setSize(TeamFightInstItem::WIDTH * COLUMNS, TeamFightInstItem::HEIGHT);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(c_), VIEW_W, VIEW_H, 1, true, true, false, 0, 0, 35, true,
                                0, true);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
}

TeamFightInstItem* TeamFightInst::card(size_t i) const {
    // Returns null before the first stage list, for an index past the end and for an item of
    // another type.
    if (!list_ || i >= list_->itemList().size()) return nullptr;
    return dynamic_cast<TeamFightInstItem*>(list_->itemList()[i].get());
}

void TeamFightInst::clickFormation() {
    if (auto* p = c_ ? c_->panel() : nullptr)
        p->invokeCallback(std::make_shared<DisplayEvent>(IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_TACTICAL));
}

void TeamFightInst::dispose() {
    // The list and its scroll panel go first, while the holder is still intact, then the strip,
    // and the base class last.
    dropList();
    if (strip_) strip_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
