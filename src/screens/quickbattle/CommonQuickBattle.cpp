/*
 * Lists stages and turns a button press into a callback with the chosen record. build makes the
 * fixed parts once; each initData drops the old choice and list, then shows either the empty-list
 * texts or new rows. A row tap, or the timer step after the rows are built, leads to choose, which
 * stores the choice and updates frames, badges and buttons. refreshButtons combines that choice
 * with the VIP flag, so it runs when either changes.
 */
#include "screens/quickbattle/CommonQuickBattle.h"

#include "app/text/StringTableManager.h"
#include "core/events/GlobalTimer.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/ColorUtil.h"
#include "display/text/UITextField.h"
#include "screens/quickbattle/CommonQuickBattleItem.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
constexpr int32_t kButtonW = 130;
constexpr int32_t kButtonY = 490;
}  // namespace

std::shared_ptr<CommonQuickBattle> CommonQuickBattle::create(GpuContentDisplayBase* host) {
    // The constructor is protected, so make_shared needs this local subclass to reach it.
    struct Made : CommonQuickBattle {
        explicit Made(GpuContentDisplayBase* h) : CommonQuickBattle(h) {}
    };
    auto b = std::make_shared<Made>(host);
    b->build();  // its parts join it only once it is owned
    return b;
}

CommonQuickBattle::~CommonQuickBattle() = default;

void CommonQuickBattle::build() {
    auto& t = StringTableManager::instance();
    rebuiltFn_ = TimerFn(this, &CommonQuickBattle::afterRowsBuilt);
    addCommonBg(host_, {.width = WIDTH, .height = HEIGHT});
    addText({.text = t.UI_QUICK_BATTLE_TXT, .fontSize = 26, .color = ColorUtil::yellow(),
             .x = static_cast<int32_t>(WIDTH / 2), .y = 30, .align = 1});
    for (double y : {70.0, 460.0})
        if (auto band = addUIGrid9(host_, {.texture = "top_black_bg_grid9_0", .width = 540, .height = 20, .x = 23, .y = y}))
            band->setAlpha(0.45);
    listHolder_ = gpu::Sprite::create();
    listHolder_->setX(38);
    listHolder_->setY(80);
    panelTopLayer()->addChild(listHolder_);  // a plain container: a widget draws only what stands on its layers
    // These texts start hidden with a filler string; initData sets the real text before showing
    // one.
    auto text = [&](int32_t y) {
        auto f = addText({.text = t.UI_BATTLE_LIST_QUICKBATTLE_NONE, .fontSize = 22, .x = static_cast<int32_t>(WIDTH / 2),
                          .y = y, .multilineW = 480, .align = 1});
        if (f) f->setVisible(false);
        return f;
    };
    none_ = text(240);
    heroName_ = text(300);
    tips_ = text(340);
    // A button starts disabled because no stage is chosen yet. The cast can give null, which is
    // why later uses test the pointer.
    auto button = [&](const std::string& label, int32_t x, bool cash) {
        auto b = std::dynamic_pointer_cast<UISimpleButton>(
            cash ? addCashButton(host_, {.text = label, .x = x, .y = kButtonY, .width = kButtonW})
                 : addButton(host_, {.text = label, .x = x, .y = kButtonY, .width = kButtonW}));
        if (b) b->setEnabled(false);
        return b;
    };
    // Fight and reset share the place at x 20; choose shows one and hides the other.
    fight_ = button(t.UI_BATTLE_LIST_START_FIGHT_BTN, 20, false);
    reset_ = button(t.UI_BATTLE_LIST_RESET_BTN, 20, true);
    sweep_ = button(t.UI_BATTLE_LIST_QUICKBATTLE_BTN, 160, false);
    multi_ = button(t.UI_BATTLE_LIST_QUICKBATTLE_HERO_TEN_BTN, 300, false);
    if (reset_) reset_->setVisible(false);
    const std::pair<std::shared_ptr<UISimpleButton>*, int32_t> presses[] = {
        {&fight_, QuickBattleEvent::TYPE_FIGHT}, {&sweep_, QuickBattleEvent::TYPE_QUICK_BATTLE},
        {&multi_, QuickBattleEvent::TYPE_TEN_QUICK_BATTLE}, {&reset_, QuickBattleEvent::TYPE_RESET}};
    for (const auto& [b, kind] : presses)
        if (*b) (*b)->registerClickBtnCallback(ButtonFn([this, k = kind](const amf::Value&) { onButton(k); }));
    resetCount_ = addText({.text = "", .fontSize = 18, .x = 20 + kButtonW - 16, .y = kButtonY - 10});
    // Badge order is fight, sweep once, multi-sweep; setCost, costShown and costBadge use the same
    // indexes 0 to 2.
    const int32_t costX[3] = {20, 160, 300};
    for (int i = 0; i < 3; ++i) {
        costs_[i] = gpu::Sprite::create();
        costs_[i]->setX(costX[i] + 20);
        costs_[i]->setY(kButtonY - 28);
        panelTopLayer()->addChild(costs_[i]);  // on its button
    }
}

std::string CommonQuickBattle::costShown(int32_t which) const {
    if (!costText_[which] || !costs_[which]->visible()) return "";
    return costText_[which]->text().value_or("");
}

bool CommonQuickBattle::multiCostShown() const { return costs_[2]->visible(); }

void CommonQuickBattle::clearCosts() {
    for (int i = 0; i < 3; ++i) {
        costs_[i]->removeChildren();
        costText_[i].reset();
    }
}

// Empties the badge first, so choosing another stage replaces the icon and number instead of
// stacking a second pair.
void CommonQuickBattle::setCost(int32_t which, int32_t amount) {
    costs_[which]->removeChildren();
    if (auto icon = UIUtil::getImage(host_, "energy_icon")) {
        icon->setScaleX(0.8);
        icon->setScaleY(0.75);
        costs_[which]->addChild(icon);
    }
    auto n = UITextField::create();
    n->setFontSize(18);
    n->setX(34);
    n->setText(std::to_string(amount));
    costs_[which]->addChild(n);
    costText_[which] = n;
}

// Cancels the pending re-choice first, since its delay was counted for the list being dropped.
// Does nothing harmful when no list exists, so initData can call it the first time too.
void CommonQuickBattle::dropList() {
    rebuiltStep_.reset();
    listHolder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
}

// Returns the block to its unchosen state, then fills it. isHero and tipsTxt matter only for an
// empty list, where the hero name and tips appear below the "none" text, which moves up from y 240
// to 170.
void CommonQuickBattle::initData(const std::vector<QuickBattleUiDataPtr>& list, bool isHero, const std::string& tipsTxt) {
    dropList();
    if (none_) {
        none_->setY(isHero ? 170 : 240);
        none_->setVisible(false);
    }
    if (heroName_) heroName_->setVisible(false);
    if (tips_) tips_->setVisible(false);
    clearCosts();
    if (fight_) fight_->setVisible(true);
    costs_[0]->setVisible(true);
    if (reset_) reset_->setVisible(false);
    if (resetCount_) resetCount_->setVisible(false);
    for (auto* b : {&fight_, &sweep_, &multi_})
        if (*b) (*b)->setEnabled(false);
    chosen_.reset();

    if (list.empty()) {
        // An empty list also forgets the last choice, so a later list starts with no row chosen.
        lastId_.clear();
        if (none_) {
            none_->setText(StringTableManager::instance().UI_BATTLE_LIST_QUICKBATTLE_NONE);
            none_->setVisible(true);
        }
        if (!isHero) return;
        std::vector<std::string> pieces;
        // Splits at blank lines: "A\n\nB\n\nC" gives the name "A" and the tips "B\n\nC". A text
        // without a blank line is one piece and goes to the tips whole, with no name shown.
        for (size_t from = 0;;) {
            const size_t at = tipsTxt.find("\n\n", from);
            pieces.push_back(tipsTxt.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 2;
        }
        std::string tips = pieces.size() >= 2 ? "" : tipsTxt;
        if (pieces.size() >= 2) {
            if (heroName_) {
                heroName_->setText(pieces[0]);
                heroName_->setVisible(true);
            }
            for (size_t i = 1; i < pieces.size(); ++i) tips += (i > 1 ? "\n\n" : "") + pieces[i];
        }
        if (tips_) {
            tips_->setText(tips);
            tips_->setVisible(true);
        }
        return;
    }
    auto entries = std::make_shared<ListItemDataList>(list.begin(), list.end());
    list_ = std::make_shared<ListPanel>(entries, ListItemClass::of<CommonQuickBattleItem>("screens.CommonQuickBattleItem"),
                                        host_ ? host_->panel() : nullptr, host_, CommonQuickBattleItem::WIDTH,
                                        CommonQuickBattleItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->cachePageEnable = false;
    list_->setSize(510, 390);
    list_->registerClickItemCallback(ListItemFn(this, &CommonQuickBattle::onRowClick));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), 510, 390, static_cast<int32_t>(list.size()), false);
    listHolder_->addChild(view_);
    list_->showList();
    // One row is built per frame: once they all are, the last choice is chosen again.
    rebuiltStep_ = GlobalTimer::instance().addOwnedDelayedCallback(rebuiltFn_, static_cast<int32_t>(list.size()));
}

// Gives just the rows that already hold a stage record, so callers can read record() without a
// null test.
std::vector<std::shared_ptr<CommonQuickBattleItem>> CommonQuickBattle::builtRows() const {
    std::vector<std::shared_ptr<CommonQuickBattleItem>> out;
    if (!list_) return out;
    for (const auto& row : list_->itemList())
        if (auto item = std::dynamic_pointer_cast<CommonQuickBattleItem>(row); item && item->record()) out.push_back(item);
    return out;
}

void CommonQuickBattle::afterRowsBuilt(const amf::Value&) {
    rebuiltStep_.release();  // this step has run
    if (lastId_.empty()) return;
    // A stage that is gone or closed in the new list leaves nothing chosen, but lastId_ stays, so
    // the next list can still restore it.
    for (const auto& row : builtRows())
        if (row->record()->instanceId == lastId_ && row->record()->isOpen) {
            choose(row->record());
            return;
        }
}

// Ignores a row of another type, one without a record, and a closed or disabled one; the current
// choice then stays as it was.
void CommonQuickBattle::onRowClick(ListItem* row) {
    auto* item = dynamic_cast<CommonQuickBattleItem*>(row);
    if (!item || !item->record() || !item->record()->isOpen || item->disable()) return;
    choose(item->record());
}

void CommonQuickBattle::choose(const QuickBattleUiDataPtr& r) {
    // Goes through the built rows, not just the new one, so the former choice loses its frame.
    // Stage and chapter must both match.
    for (const auto& row : builtRows())
        row->setSelected(row->record()->instanceId == r->instanceId && row->record()->chapterId == r->chapterId);
    chosen_ = r;
    lastId_ = r->instanceId;
    auto& t = StringTableManager::instance();
    // An elite stage marked for reset swaps fight and its cost for the reset button and count.
    // With resetTime 0 the button still shows, but disabled, beside a red "0".
    const bool showReset = r->isEelite && r->isReset;
    if (reset_) {
        reset_->setVisible(showReset);
        reset_->setEnabled(r->resetTime > 0);
    }
    if (resetCount_) {
        resetCount_->setText(std::to_string(r->resetTime));
        resetCount_->refreshColor(r->resetTime > 0 ? std::nullopt : std::optional<ColorSet>(ColorUtil::red()));
        resetCount_->setVisible(showReset);
    }
    if (fight_) fight_->setVisible(!showReset);
    setCost(0, r->energy);
    setCost(1, r->oneQuickNeedEnergy);
    setCost(2, r->tenQuickNeedEnergy);
    costs_[0]->setVisible(!showReset);
    costs_[2]->setVisible(vipOpen_);
    if (multi_) multi_->setText(r->isEelite ? t.UI_BATTLE_LIST_QUICKBATTLE_HERO_TEN_BTN : t.UI_BATTLE_LIST_QUICKBATTLE_TEN_BTN);
    // Must follow the assignment of chosen_, which it reads.
    refreshButtons();
}

void CommonQuickBattle::refreshButtons() {
    if (!chosen_) return;
    // Only elite stages run out of tries. A normal stage with 2 stars can be fought but not swept;
    // with 3 stars it can be swept too. An elite stage with 3 stars and lastTime 0 has fight and
    // both sweeps disabled.
    const bool triesLeft = !chosen_->isEelite || chosen_->lastTime > 0;
    const bool canSweep = chosen_->star >= 3 && triesLeft;
    if (sweep_) sweep_->setEnabled(canSweep);
    if (multi_) multi_->setEnabled(canSweep && vipOpen_);
    if (fight_) fight_->setEnabled(triesLeft);
}

// Works before or after a choice: the flag is kept for the next choose, and refreshButtons returns
// early while nothing is chosen.
void CommonQuickBattle::setVIPTenQuickBattleIsOpen(bool open, int32_t vipLevel) {
    vipOpen_ = open;
    if (multi_) multi_->setVipOpen(vipLevel, !open);
    refreshButtons();
    costs_[2]->setVisible(open);
}

// A press without a listener or a chosen stage is dropped.
void CommonQuickBattle::onButton(int32_t kind) {
    if (!cbStarFight || !chosen_) return;
    cbStarFight(chosen_, kind);
}

void CommonQuickBattle::dispose() {
    // The list goes before the base is disposed, and its pending timer step with it.
    dropList();
    cbStarFight = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
