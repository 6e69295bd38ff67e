#include "features/activity/hub/PanelActivity.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "display/base/DisplayHost.h"
#include "display/classic/LoaderSwf.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/UICommonTextureManager.h"
#include "features/activity/OperatingActivityModule.h"
#include "features/activity/hub/ActivityListEntry.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/ScrollPanel2d.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

constexpr int32_t TOP_KIND_NO_COUNTERS = 3;
constexpr int32_t TAB_LIST_W = 278, TAB_LIST_H = 547, TAB_X = 10, TAB_Y = 110;
// The frame's top stands under the top bar's button row (it ends at 113), so the back button is not over it.
constexpr int32_t DETAIL_X = 295, DETAIL_Y = 113, DETAIL_W = 968, DETAIL_H = 575;
constexpr int32_t LIST_X = 30, LIST_Y = 190;
// The fund's list under its banner, centred on the pane's frame, and the buy area under the list.
constexpr int32_t FUND_LIST_X = 142, FUND_LIST_Y = 125, FUND_LIST_W = 600, FUND_LIST_H = 350;
constexpr int32_t FUND_BUY_Y = FUND_LIST_Y + FUND_LIST_H + 5, FUND_BUY_W = 260, FUND_BUY_X = 442 - FUND_BUY_W / 2;
constexpr int32_t CARD_STEP = 100;
// A grade, training, level or stage-clear row: the header line with the state area at its right end, and under
// them the reward strip with its cards, their amounts inside its foot and their frames inside the row. The 84
// high button cannot stand inside the 70 high strip, so it stands above it, its foot at the strip's top.
constexpr int32_t ROW_TEXT_X = 20, ROW_HEADER_Y = 12, ROW_STRIP_Y = 88, ROW_CARD_Y = 72;
constexpr int32_t ROW_BUTTON_W = 180, ROW_BUTTON_X = 395, ROW_BUTTON_Y = 0, ROW_LABEL_Y = 30;
// A fund level's row: the band right of the card, the state area at the row's right end.
constexpr int32_t FUND_ROW_BG_W = 506, FUND_ROW_BG_H = 106, FUND_CARD = 90;
constexpr double FUND_ROW_BG_ALPHA = 0.2;
constexpr int32_t FUND_BUTTON_W = 175, FUND_STATE_X = ActivityPaneRow::FUND_WIDTH - FUND_BUTTON_W - 8,
                  FUND_STATE_CENTRE = FUND_STATE_X + FUND_BUTTON_W / 2;
// The cash sign-in's gift: cards 165 apart from x 150 under a text column centred on x 270.
constexpr int32_t CASH_SIGN_CARD_X = 150, CASH_SIGN_CARD_STEP = 165, CASH_SIGN_CARD_Y = 160, CASH_SIGN_COLUMN_X = 270;
// The first top-up's long buttons are centred on x 700, so they end inside the pane's frame.
constexpr int32_t FIRST_TOPUP_BUTTON_CENTRE = 700;
constexpr int32_t FIRST_TOPUP_BUTTON_W = 385, FIRST_TOPUP_CARD_X = 70, FIRST_TOPUP_CARD_Y = 328, FIRST_TOPUP_CARD_STEP = 114;
constexpr int32_t FIRST_TOPUP_FRAGMENT = 401, FIRST_TOPUP_HERO = 400;
constexpr int32_t CASH_SIGN_ARROW_W = 425, CASH_SIGN_ARROW_H = 190, CASH_SIGN_BUTTON_W = 385;
// The dungeon bonus's and extra shop's texts end at one right edge; the introduction is cut at two lines.
constexpr int32_t SCHEDULE_RIGHT = 850, DATE_LINE_1 = 74, DATE_LINE_2 = 104, DATE_LABEL_X = 520;
constexpr int32_t INTRO_W = 460, INTRO_MAX_H = 60;
// The grade and training panes' description column.
constexpr int32_t HEADER_X = 30, HEADER_INTRO_W = 480;
constexpr double INTRO_LEADING = 7;
constexpr int32_t DATE_PANEL_X = 505, DATE_PANEL_Y = 63, DATE_PANEL_H = 77;
constexpr double DATE_PANEL_ALPHA = 0.07, DATE_PANEL_SKEW = 0.2618;
// The go button, centred on the 873 wide frame from x 6, near the pane's foot.
constexpr int32_t GO_BUTTON_W = 280, GO_BUTTON_X = 6 + 873 / 2 - GO_BUTTON_W / 2, GO_BUTTON_Y = 462;
// The notice page's window on the classic overlay, over the detail area below the backdrop's head: it starts
// where the pane's 873 wide frame does. At x 216 it lay over the tab column's right end, whose taps it took.
constexpr int32_t PAGE_X = DETAIL_X + 6, PAGE_Y = 166, PAGE_W = 873, PAGE_H = 445;

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

std::shared_ptr<UISimpleButton> asButton(const gpu::DisplayObjectPtr& o) {
    return std::dynamic_pointer_cast<UISimpleButton>(o);
}

using TabEntry = ActivityListEntry<ActivityTabUiData>;
using PaneEntry = ActivityListEntry<ActivityPaneRow::Record>;

// Reward cards in a row from x, step apart (a null record keeps its place empty); a stressed reward gets its
// highlight frame. Named cards show their names and frames on the top layer.
void drawCards(GpuLayerDisplayBase& on, GpuContentDisplayBase* c, const RewardCards& cards, int32_t x, int32_t y,
               std::vector<std::shared_ptr<ShareSmallUICard>>& out, int32_t step = CARD_STEP, bool named = false) {
    int32_t i = 0;
    for (const auto& r : cards) {
        if (!r) {
            ++i;
            continue;
        }
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, c, named, named);
        card->setX(x + step * i);
        card->setY(y);
        if (r->isSpecial) on.addUIGrid9(c, {.texture = "select_bg_grid9_0", .width = 108, .height = 108,
                                            .x = double(x + step * i - 8), .y = double(y - 8), .onTop = r->type == 502});
        on.addChild(card);
        out.push_back(card);
        ++i;
    }
}

}  // namespace

// --- a tab

void ActivityTabItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    texts_.clear();
    mark_.clear();
    record_ = TabEntry::recordOf(data);
    if (!record_) return;
    auto* c = content();
    const auto& r = *record_;
    // The tab has no click area of its own: the list view takes the touch from its look, on the row's bottom
    // layer (an area on any other layer would cover the row and take its touches).
    tab_ = UILeftTab::create(c, "", 111, 250, false);
    tab_->setX(20);
    tab_->setSelect(r.isSelected);
    tab_->setTipsVisible(r.isTipsVisible);
    addChild(tab_);
    name_ = addText({.text = r.name, .fontSize = 28, .color = r.isSelected ? ColorUtil::yellow() : ColorUtil::white(),
                     .x = 140, .y = 40, .align = 1});
    if (name_) {
        name_->setSkewX(NAME_SKEW);
        name_->setTouchable(false);
    }
    texts_.push_back(r.name);
    if (r.lastTime > 0) {
        const std::string left = OperatingActivityModule::lastTimeText(r.lastTime, 0);
        addText({.text = left, .fontSize = 18, .color = ColorUtil::green(), .x = 200, .y = 8, .align = 2});
        texts_.push_back(left);
    }
    if (r.state == ActivityTabUiData::ACTIVITY_NEW) mark_ = "activity_new";
    else if (r.state == ActivityTabUiData::ACTIVITY_RECOMME) mark_ = "activity_recommend";
    if (!mark_.empty()) addTopChild(c, {.texture = mark_, .x = -8, .y = -13});
}

void ActivityTabItem::setSelect(bool v) {
    if (tab_) tab_->setSelect(v);
    if (name_) name_->setColor(v ? ColorUtil::yellow() : ColorUtil::white());
}

void ActivityTabItem::tabTips(bool v) {
    if (!tab_ || !record_) return;
    tab_->setTipsVisible(v);
    record_->isTipsVisible = v;
}

// --- a pane row

int32_t ActivityPaneRow::heightOf(int32_t kind) {
    return kind == IPanelActivity::ACTIVITY_TYPE_LEVEL || kind == IPanelActivity::ACTIVITY_TYPE_INSTANCE ? COMMON_HEIGHT
                                                                                                        : HEIGHT;
}

int32_t ActivityPaneRow::listHeightOf(int32_t kind) {
    switch (kind) {
        case IPanelActivity::ACTIVITY_TYPE_TRAIN: return 342;
        case IPanelActivity::ACTIVITY_TYPE_LEVEL:
        case IPanelActivity::ACTIVITY_TYPE_INSTANCE: return 348;
        default: return 340;
    }
}

const std::string& ActivityPaneRow::Record::id() const {
    static const std::string none;
    if (cumulative) return cumulative->id;
    if (fund) return fund->id;
    if (train) return train->id;
    if (common) return common->id;
    return none;
}

void ActivityPaneRow::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    texts_.clear();
    fields_.clear();
    band_.reset();
    header_ = {};
    frame_.reset();
    strip_.reset();
    record_ = PaneEntry::recordOf(data);
    if (!record_) return;
    if (record_->fund) {
        drawFund();
        return;
    }
    auto* c = content();
    const auto& r = *record_;
    header_ = {};
    frame_ = addUIGrid3(c, {.texture = "activity_blue_grid9_0", .width = FRAME_W, .height = FRAME_H,
                            .broadwise = false});
    strip_ = addUIGrid9(c, {.texture = "gray_white_grid9_0", .width = STRIP_W, .height = STRIP_H, .x = 2,
                            .y = ROW_STRIP_Y});
    if (strip_) strip_->setAlpha(STRIP_ALPHA);
    // The label, the cash icon 10 after it for the cash grades, and the running total 40 after it with its
    // target directly behind.
    auto headerLine = [&](const std::string& label, bool cashIcon, int32_t cur, int32_t target) {
        header_.label = addText({.text = label, .fontSize = 20, .color = ColorUtil::yellow(), .x = ROW_TEXT_X,
                                 .y = ROW_HEADER_Y});
        texts_.push_back(label);
        const double end = ROW_TEXT_X + (header_.label ? header_.label->width() : 0);
        if (cashIcon) header_.cashIcon = addTopChild(c, {.texture = "cash_icon", .x = end + 10, .y = ROW_HEADER_Y - 4.0});
        const std::string now = std::to_string(cur), goal = "/" + std::to_string(target);
        header_.current = addNumber({.text = now, .fontSize = 24,
                                     .color = cur >= target ? ColorUtil::green() : ColorUtil::red(),
                                     .x = int32_t(end + 40), .y = ROW_HEADER_Y});
        const double after = header_.current ? header_.current->x() + header_.current->width() : end + 40;
        header_.target = addNumber({.text = goal, .fontSize = 24, .color = ColorUtil::green(), .x = int32_t(after),
                                    .y = ROW_HEADER_Y});
        texts_.push_back(now);
        texts_.push_back(goal);
    };
    RewardCards cards;
    if (r.cumulative) {
        const auto& g = *r.cumulative;
        headerLine(text(g.isConsume ? "UI_ACTIVITY_CUMULATIVE_CONSUM_TXT" : "UI_ACTIVITY_CUMULATIVE_TOPUP_TXT"), true,
                   g.curCumulative, g.targetCumulative);
        cards = g.bonusList;
    } else if (r.train) {
        headerLine(r.train->condition, true, r.train->curCash, r.train->targetCash);
        cards = r.train->bonusList;
    } else if (r.common) {
        headerLine(r.common->condition, false, r.common->curCondition, r.common->targetCondition);
        cards = r.common->bonusList;
    }
    drawCards(*this, c, cards, 35, ROW_CARD_Y, cards_);
    state_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(state_);
    drawState();
}

// A fund level: the cash card at the left, the faint band from its right edge to the row's end with the
// level's name and description on it, and the state area at the right end.
void ActivityPaneRow::drawFund() {
    auto* c = content();
    const auto& f = *record_->fund;
    band_ = addUIGrid3(c, {.texture = "gray_shadow_grid9_0", .width = FUND_ROW_BG_W, .height = FUND_ROW_BG_H,
                           .x = FUND_WIDTH - FUND_ROW_BG_W, .y = (FUND_HEIGHT - FUND_ROW_BG_H) / 2.0,
                           .broadwise = false});
    if (band_) band_->setAlpha(FUND_ROW_BG_ALPHA);
    if (f.receiveCash) {
        // The cash icon alone: the level's amounts are in its description.
        auto card = ShareSmallUICard::create();
        card->initSmallRewardUiData(f.receiveCash, true, c, false, false);
        card->setX(0);
        card->setY((FUND_HEIGHT - FUND_CARD) / 2.0);
        addChild(card);
        cards_.push_back(card);
    }
    const int32_t textX = FUND_WIDTH - FUND_ROW_BG_W + 16;
    if (auto t = addText({.text = f.name, .fontSize = 24, .color = ColorUtil::yellow(), .x = textX, .y = 18}))
        fields_.push_back(t);
    if (auto t = addText({.text = f.description, .fontSize = 20, .color = ColorUtil::tips(), .x = textX, .y = 60}))
        fields_.push_back(t);
    texts_ = {f.name, f.description};
    state_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(state_);
    drawState();
}

void ActivityPaneRow::refresh(const std::shared_ptr<Record>& r) {
    record_ = r;
    if (auto e = std::dynamic_pointer_cast<PaneEntry>(data())) e->record = r;
    drawState();
}

void ActivityPaneRow::drawState() {
    if (!state_ || !record_) return;
    state_->removeChildren();
    button_.reset();
    stateMark_.reset();
    stateText_.clear();
    auto* c = content();
    const auto& r = *record_;
    const bool fund = r.fund != nullptr;
    auto label = [&](const std::string& s, const ColorSet& color) {
        stateText_ = s;
        return state_->addText({.text = s, .fontSize = 24, .color = color, .x = fund ? FUND_STATE_CENTRE : ROW_BUTTON_X + ROW_BUTTON_W / 2,
                                .y = fund ? 42 : ROW_LABEL_Y, .align = 1});
    };
    auto button = [&](const std::string& s, bool enabled, bool cashStyle, const char* event) {
        stateText_ = s;
        ButtonArgs a{.text = s, .x = fund ? FUND_STATE_X : ROW_BUTTON_X,
                     .y = fund ? (FUND_HEIGHT - 84) / 2 : ROW_BUTTON_Y, .width = fund ? FUND_BUTTON_W : ROW_BUTTON_W};
        button_ = asButton(cashStyle ? state_->addCashButton(c, a) : state_->addButton(c, a));
        if (!button_) return;
        button_->setEnabled(enabled);
        if (event) button_->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) { raise(event); }));
    };
    using P = IPanelActivity;
    if (r.cumulative) {
        const auto& g = *r.cumulative;
        if (g.isReceive) label(text("UI_BONUS_RECEIVED"), ColorUtil::green());
        else if (g.reached())
            button(text("UI_LOGIN_BONUS_RECEIVE_BTN"), true, false,
                   g.isConsume ? P::EVENT_PANEL_ACTIVITY_CUMULATIVE_CONSUM_RECEIVE_BTN_CLICK
                               : P::EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_RECEIVE_BTN_CLICK);
        else if (g.isConsume) button(text("UI_LOGIN_BONUS_CAN_NOT_RECEIVE_BTN"), false, true, nullptr);
        else button(text("UI_ACTIVITY_CUMULATIVE_TOPUP_BTN"), true, true, P::EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_BTN_CLICK);
    } else if (r.fund) {
        switch (r.fund->state) {
            case FundUiData::STATE_RECEIVE:
                // The claimed mark stands just left of the label.
                if (auto t = label(text("UI_FUND_ALREADY_RECEIVE"), ColorUtil::green()))
                    stateMark_ = state_->addTopChild(c, {.texture = "select_hero", .x = t->x() - 40, .y = 38});
                break;
            case FundUiData::STATE_CAN_RECEIVE:
                button(text("UI_LOGIN_BONUS_RECEIVE_BTN"), true, false, P::EVENT_PANEL_ACTIVITY_FUND_RECEIVE_BTN_CLICK);
                break;
            case FundUiData::STATE_NOT_BUY_RECEIVE: label(text("UI_FUND_STATE_NOT_BUY_RECEIVE"), ColorUtil::red()); break;
            default: label(text("UI_FUND_STATE_NOT_CAN_RECEIVE"), ColorUtil::red()); break;
        }
    } else if (r.train || r.common) {
        const bool received = r.train ? r.train->isReceive : r.common->isReceive;
        const bool reached = r.train ? r.train->curCash >= r.train->targetCash
                                     : r.common->curCondition >= r.common->targetCondition;
        const char* event = r.train ? P::EVENT_PANEL_ACTIVITY_TRAIN_RECEIVE_BTN_CLICK
                            : r.common->panelType == P::ACTIVITY_TYPE_LEVEL ? P::EVENT_PANEL_ACTIVITY_LEVEL_RECEIVE_BTN_CLICK
                            : r.common->panelType == P::ACTIVITY_TYPE_INSTANCE
                                ? P::EVENT_PANEL_ACTIVITY_INSTANCE_RECEIVE_BTN_CLICK
                                : nullptr;
        if (received) label(text("UI_BONUS_RECEIVED"), ColorUtil::green());
        else if (reached) button(text("UI_LOGIN_BONUS_RECEIVE_BTN"), true, false, event);
        else button(text("UI_LOGIN_BONUS_CAN_NOT_RECEIVE_BTN"), false, true, nullptr);
    }
}

void ActivityPaneRow::raise(const char* type) {
    auto* c = content();
    if (!c || !c->panel() || !record_) return;
    MessagePtr e;
    if (record_->cumulative) e = std::make_shared<ActivityCumulativeEvent>(type, record_->cumulative);
    else if (record_->fund) e = std::make_shared<FundEvent>(type, record_->fund);
    else if (record_->train) e = std::make_shared<ActivityTrainEvent>(type, record_->train);
    else if (record_->common) e = std::make_shared<ActivityCommonEvent>(type, record_->common);
    if (e) c->panel()->invokeCallback(e);
}

void ActivityPaneRow::dispose() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    ListItem::dispose();
}

// --- a pane

ActivityPane::ActivityPane(GpuContentDisplayBase* content, int32_t kind)
    : content_(content), kind_(kind), top_(std::make_shared<GpuLayerDisplayBase>()),
      holder_(std::make_shared<GpuLayerDisplayBase>()), pageHolder_(std::make_shared<overlay::Sprite>()) {
    // Above the decoration, below the texts and the buttons.
    using P = IPanelActivity;
    const bool given = kind == P::ACTIVITY_TYPE_BATTLE || kind == P::ACTIVITY_TYPE_OPEN_SHOP;
    const auto& slot = pictureSlot_.holder();
    slot->setX(kind == P::ACTIVITY_TYPE_NOTICE || kind == P::ACTIVITY_TYPE_CASH_SIGN ? 12 : 6);
    slot->setY(given ? 140 : kind == P::ACTIVITY_TYPE_NOTICE ? -135 : kind == P::ACTIVITY_TYPE_CASH_SIGN ? -120 : 0);
    dynamicLayer()->addChild(slot);
    auto& host = DisplayHost::get();
    pageHolder_->setX(PAGE_X + std::trunc((host.uiWidth() - 1280) / 2));
    pageHolder_->setY(PAGE_Y + std::trunc((host.uiHeight() - 720) / 2));
}

ActivityPane::~ActivityPane() = default;

std::string ActivityPane::picturePath(const std::string& name) {
    return LoaderSwf::activityFolder(Constant::CLIENT_CURRENT_LANGUAGE) + name + LoaderSwf::PAGE_EXTENSION;
}

const char* ActivityPane::fixedPicture(int32_t kind) {
    using P = IPanelActivity;
    switch (kind) {
        case P::ACTIVITY_TYPE_CUMULATIVE_TOPUP: return "cumulative_topup";
        case P::ACTIVITY_TYPE_CUMULATIVE_CONSUM: return "cumulative_consum";
        case P::ACTIVITY_TYPE_TRAIN: return "train";
        case P::ACTIVITY_TYPE_LEVEL: return "level";
        case P::ACTIVITY_TYPE_INSTANCE: return "instance";
        case P::ACTIVITY_TYPE_FUND: return "fund";
        case P::ACTIVITY_TYPE_CASH_SIGN: return "cash_sign";
        case P::ACTIVITY_TYPE_NOTICE: return "notice";
        default: return "";
    }
}

void ActivityPane::loadFixedPicture() {
    if (const std::string name = fixedPicture(kind_); !name.empty()) loadPicture(name);
}

void ActivityPane::swf(const std::string& picture) {
    picture_ = picture;
    using P = IPanelActivity;
    if (kind_ == P::ACTIVITY_TYPE_BATTLE || kind_ == P::ACTIVITY_TYPE_OPEN_SHOP || kind_ == P::ACTIVITY_TYPE_FIRSTTOPUP)
        loadPicture(picture);
}

// A name that could leave the activity folder loads nothing.
void ActivityPane::loadPicture(const std::string& name) {
    if (LoaderSwf::isPageName(name)) pictureSlot_.load(picturePath(name), shared());
}

void ActivityPane::setActivityInfo(const std::string& description, const std::string& startText,
                                   const std::string& endText, const std::string& extra) {
    description_ = description;
    start_ = startText;
    end_ = endText;
    extra_ = extra;
    drawHeader();
}

void ActivityPane::lastTime(int32_t minutes) {
    last_ = OperatingActivityModule::lastTimeText(minutes, 2);
    drawHeader();
}

void ActivityPane::state(int32_t state) {
    state_ = state;
    drawHeader();
}

void ActivityPane::bonusList(const RewardCards& cards) {
    bonus_ = cards;
    drawHeader();
}

void ActivityPane::inpourCash(int32_t cash) {
    cash_ = cash;
    drawHeader();
}

// The announcement's name names the pane as a display object; nothing shows it.
void ActivityPane::name(const std::string& text) { setName(text); }

void ActivityPane::title(const std::string& text) {
    title_ = text;
    if (kind_ == IPanelActivity::ACTIVITY_TYPE_BATTLE || kind_ == IPanelActivity::ACTIVITY_TYPE_OPEN_SHOP) drawHeader();
}

// The announcement's page: the page holder goes back onto the emptied classic overlay, still holding the page
// shown before, and the named page replaces it once read. A missing page leaves what was there.
void ActivityPane::notice(const std::string& page) {
    picture_ = page;
    drawHeader();
    if (const auto& layer = GpuMain::layer2d()) {
        layer->removeChildren();
        layer->addChild(pageHolder_);
    }
    pageLoader_ = std::make_unique<LoaderSwf>();
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    pageLoader_->loadPage(LoaderSwf::activityFolder(Constant::CLIENT_CURRENT_LANGUAGE), page,
                          [weak](const overlay::DisplayObjectPtr& p) {
                              auto self = std::static_pointer_cast<ActivityPane>(weak.lock());
                              if (self && !self->isDisposed()) self->onPage(p);
                          });
}

void ActivityPane::onPage(const overlay::DisplayObjectPtr& page) {
    if (!page) return;
    pageHolder_->removeChildren();
    pageHolder_->addChild(ScrollPanel2d::ofPage(page, PAGE_W, PAGE_H));
}

void ActivityPane::setBuyState(int32_t state, int32_t vipLevel, int32_t cash) {
    state_ = state;
    vipLevel_ = vipLevel;
    cash_ = cash;
    drawHeader();
}

void ActivityPane::drawHeader() {
    top_->removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    header_.clear();
    headerButton_.reset();
    lastField_.reset();
    if (!top_->parent() && !top_->layerParent()) addChild(top_);
    using P = IPanelActivity;
    switch (kind_) {
        case P::ACTIVITY_TYPE_NOTICE:
            // The page is the whole pane: its title and name are kept by the caller's record only.
            break;
        case P::ACTIVITY_TYPE_FIRSTTOPUP: {
            // The picture shows the gift; its cards stay undrawn at their places, so that a press there still
            // shows a reward's tips. A hero fragment is shown as its hero.
            auto holder = std::make_shared<GpuLayerDisplayBase>();
            for (auto l : {Bottom, Dynamic, Equips, HeroIcons, Item, Skill, PetIcons, TopDynamic, Text})
                holder->layer(l)->setVisible(false);
            RewardCards shown;
            for (const auto& r : bonus_) {
                if (r && r->type == FIRST_TOPUP_FRAGMENT) {
                    auto hero = std::make_shared<RewardUiData>(*r);
                    hero->type = FIRST_TOPUP_HERO;
                    shown.push_back(hero);
                } else {
                    shown.push_back(r);
                }
            }
            drawCards(*holder, content_, shown, FIRST_TOPUP_CARD_X, FIRST_TOPUP_CARD_Y, cards_, FIRST_TOPUP_CARD_STEP);
            top_->addChild(holder);
            break;
        }
        case P::ACTIVITY_TYPE_CASH_SIGN: {
            // One text column centred on x 270 over the gift row, its arrow box behind the cards.
            top_->addUIGrid3(content_, {.texture = "arrow_grid9_0", .width = CASH_SIGN_ARROW_W,
                                        .height = CASH_SIGN_ARROW_H, .x = CASH_SIGN_CARD_X - 20.0,
                                        .y = CASH_SIGN_CARD_Y - 40});
            auto centred = [&](const std::string& s, int32_t y, int32_t size, const std::optional<ColorSet>& color) {
                top_->addText({.text = s, .fontSize = size, .color = color, .x = CASH_SIGN_COLUMN_X, .y = y, .align = 1});
                header_.push_back(s);
            };
            centred(StringTableManager::replaceString2(text("UI_ACTIVITY_CASH_SIGN_INPOUR01"), "$num", cash_), 30, 24,
                    std::nullopt);
            centred(text("UI_ACTIVITY_CASH_SIGN_INPOUR02"), 70, 24, ColorUtil::green());
            centred(text("UI_ACTIVITY_CASH_SIGN_TIPS"), 470, 20, std::nullopt);
            drawCards(*top_, content_, bonus_, CASH_SIGN_CARD_X, CASH_SIGN_CARD_Y, cards_, CASH_SIGN_CARD_STEP, true);
            break;
        }
        case P::ACTIVITY_TYPE_FUND:
            break;
        case P::ACTIVITY_TYPE_BATTLE:
        case P::ACTIVITY_TYPE_OPEN_SHOP:
            drawBattleFrame();
            drawSchedule();
            break;
        case P::ACTIVITY_TYPE_LEVEL:
        case P::ACTIVITY_TYPE_INSTANCE:
            // The level and stage-clear panes are their banner and their list alone.
            break;
        default: {
            // The grade and training panes: the description, each date label followed by its value figure, and
            // the time left right-aligned, growing to the left where the pane has room.
            schedule_ = {};
            auto field = [&](const TextArgs& a) {
                auto f = top_->addText(a);
                if (f && !a.text.empty()) header_.push_back(a.text);
                return f;
            };
            auto figure = [&](const std::string& s, const std::shared_ptr<UITextField>& after, int32_t y) {
                auto f = top_->addNumber({.text = s, .fontSize = 24, .color = ColorUtil::yellow(),
                                          .x = int32_t(after ? after->x() + after->width() : HEADER_X), .y = y});
                if (f && !s.empty()) header_.push_back(s);
                return f;
            };
            // Under the foot of the frame's top glow (it ends 35 under the pane's top): higher, the description
            // started left of the glow and lay across its foot.
            schedule_.intro = field({.text = description_, .fontSize = 20, .color = ColorUtil::tips(), .x = HEADER_X,
                                     .y = 30, .multilineW = HEADER_INTRO_W, .leading = INTRO_LEADING,
                                     .maxHeight = INTRO_MAX_H});
            schedule_.openLabel = field({.text = text("UI_ACTIVITY_OPEN_TIME_TXT"), .fontSize = 20, .x = HEADER_X,
                                         .y = 90});
            schedule_.open = figure(start_, schedule_.openLabel, 88);
            schedule_.endLabel = field({.text = text("UI_ACTIVITY_END_TIME_TXT"), .fontSize = 20, .x = HEADER_X,
                                        .y = 120});
            schedule_.end = figure(end_, schedule_.endLabel, 118);
            if (!last_.empty()) {
                lastField_ = top_->addText({.text = last_, .fontSize = 20, .x = 930, .y = 120, .align = 2});
                header_.push_back(last_);
            }
            schedule_.last = lastField_;
            break;
        }
    }
    drawHeaderButton();
}

// The dungeon bonus's and extra shop's frame, 873 wide from x 6 on the bottom layer: the rules under the
// title band and under the dates, the blue band at the top, the title's backdrop and the deep band under the
// first rule.
void ActivityPane::drawBattleFrame() {
    constexpr double X = 6, W = 873;
    top_->addBottomChild(content_, {.texture = "line_grid9_x", .x = X, .y = 60, .width = W, .height = 4});
    top_->addBottomChild(content_, {.texture = "line_grid9_x", .x = X, .y = 136, .width = W, .height = 4});
    top_->addBottomChild(content_, {.texture = "line_blue_shadow_grid9", .x = X, .y = 0, .width = W, .height = 60});
    top_->addBottomChild(content_, {.texture = "bonus_activity_txt_bg", .x = X, .y = 8});
    top_->addBottomChild(content_, {.texture = "line_deep_blue_shadow_grid9", .x = X, .y = 64, .width = W, .height = 72});
}

// The dungeon bonus's and extra shop's texts: the title and the time left in the title band, the introduction
// on the left of the date block, and on its right the two date labels with their values ending at one edge, on
// a faint slanted panel.
void ActivityPane::drawSchedule() {
    schedule_ = {};
    datePanel_ = top_->addUIGrid9(content_, {.texture = "white_center_grid9", .height = DATE_PANEL_H,
                                             .x = DATE_PANEL_X, .y = DATE_PANEL_Y});
    if (datePanel_) {
        datePanel_->setSize(datePanel_->ownWidth(), DATE_PANEL_H);
        datePanel_->setAlpha(DATE_PANEL_ALPHA);
        datePanel_->setSkewX(DATE_PANEL_SKEW);
    }
    auto field = [&](const TextArgs& a) {
        auto f = top_->addText(a);
        if (f && !a.text.empty()) header_.push_back(a.text);
        return f;
    };
    schedule_.title = field({.text = title_, .fontSize = 24, .color = ColorUtil::homeYellow(), .x = 20, .y = 16});
    // The time left stands in the title band's lower half, under the foot of the frame's top glow (668 wide,
    // ending 32 left of the texts' right edge): higher, its end ran past the glow's end.
    schedule_.last = field({.text = last_, .fontSize = 20, .color = ColorUtil::green(), .x = SCHEDULE_RIGHT, .y = 36,
                            .align = 2});
    lastField_ = schedule_.last;
    schedule_.intro = field({.text = description_, .fontSize = 20, .color = ColorUtil::tips(), .x = 20,
                             .y = DATE_LINE_1, .multilineW = INTRO_W, .leading = INTRO_LEADING,
                             .maxHeight = INTRO_MAX_H});
    schedule_.openLabel = field({.text = text("UI_ACTIVITY_OPEN_TIME_TXT"), .fontSize = 20, .x = DATE_LABEL_X,
                                 .y = DATE_LINE_1});
    schedule_.endLabel = field({.text = text("UI_ACTIVITY_END_TIME_TXT"), .fontSize = 20, .x = DATE_LABEL_X,
                                .y = DATE_LINE_2});
    schedule_.open = field({.text = start_, .fontSize = 20, .color = ColorUtil::yellow(), .x = SCHEDULE_RIGHT,
                            .y = DATE_LINE_1, .align = 2});
    schedule_.end = field({.text = end_, .fontSize = 20, .color = ColorUtil::yellow(), .x = SCHEDULE_RIGHT,
                           .y = DATE_LINE_2, .align = 2});
}

// The pane's own button: first top-up (top up, claim or claimed), cash sign-in (top up or earned), the fund's
// buy area, and the go button of the dungeon bonus and the extra shop.
void ActivityPane::drawHeaderButton() {
    using P = IPanelActivity;
    auto button = [&](const std::string& s, const char* event, bool cashStyle, int32_t x, int32_t y, int32_t w = 180,
                      std::optional<bool> onTop = std::nullopt) {
        ButtonArgs a{.text = s, .x = x, .y = y, .width = w, .onTop = onTop};
        headerButton_ = asButton(cashStyle ? top_->addCashButton(content_, a) : top_->addButton(content_, a));
        header_.push_back(s);
        if (headerButton_ && event)
            headerButton_->registerClickBtnCallback(ButtonFn([this, event](const amf::Value&) { raise(event); }));
    };
    auto label = [&](const std::string& s, int32_t x, int32_t y) {
        header_.push_back(s);
        return top_->addText({.text = s, .fontSize = 24, .color = ColorUtil::green(), .x = x, .y = y, .align = 1});
    };
    switch (kind_) {
        case P::ACTIVITY_TYPE_FIRSTTOPUP:
            if (state_ == 1)
                button(text("UI_LOGIN_BONUS_RECEIVE_BTN"), receiveEvent_, false, FIRST_TOPUP_BUTTON_CENTRE - FIRST_TOPUP_BUTTON_W / 2, 440,
                       FIRST_TOPUP_BUTTON_W);
            else if (state_ == 2)
                button(text("UI_ACTIVITY_FIRST_TOPUP_BTN"), inpourEvent_, true, FIRST_TOPUP_BUTTON_CENTRE - FIRST_TOPUP_BUTTON_W / 2, 440,
                       FIRST_TOPUP_BUTTON_W);
            else if (state_ == 0) label(text("UI_BONUS_RECEIVED"), 790, 470);
            break;
        case P::ACTIVITY_TYPE_CASH_SIGN:
            if (state_ == 2)
                // Over the gift's picture, which lies above the pane's bottom layer.
                button(text("UI_ACTIVITY_FIRST_TOPUP_BTN"), P::EVENT_PANEL_ACTIVITY_CASH_SIGN_TOPUP_BTN_CLICK, true,
                       CASH_SIGN_COLUMN_X - CASH_SIGN_BUTTON_W / 2, 370, CASH_SIGN_BUTTON_W, true);
            else if (state_ == 1)
                button(text("UI_LOGIN_BONUS_RECEIVE_BTN"), P::EVENT_PANEL_ACTIVITY_CASH_SIGN_RECEIVE_BTN_CLICK, false,
                       CASH_SIGN_COLUMN_X - CASH_SIGN_BUTTON_W / 2, 370, CASH_SIGN_BUTTON_W);
            else if (state_ == 0) label(text("UI_BONUS_RECEIVED"), CASH_SIGN_COLUMN_X, 390);
            break;
        case P::ACTIVITY_TYPE_FUND: {
            // Under the list: the button in the middle, the red line of why it is a top-up to its right.
            constexpr int32_t lineX = FUND_BUY_X + FUND_BUY_W + 18, lineY = FUND_BUY_Y + 28;
            if (state_ == P::FUND_BUY_STATE_VIP) {
                // "当前", the VIP mark, the level: one red line.
                auto word = top_->addText({.text = text("UI_FUND_CUR_VIP"), .fontSize = 22, .color = ColorUtil::red(),
                                           .x = lineX, .y = lineY});
                const double iconX = lineX + (word ? word->width() : 0) + 4;
                auto icon = top_->addTopChild(content_, {.texture = "vip_icon", .x = iconX, .y = lineY - 4.0});
                top_->addText({.text = std::to_string(vipLevel_), .fontSize = 22, .color = ColorUtil::red(),
                               .x = int32_t(iconX + (icon ? icon->width() : 40) + 4), .y = lineY});
                header_.push_back(text("UI_FUND_CUR_VIP") + std::to_string(vipLevel_));
                button(text("UI_ACTIVITY_FIRST_TOPUP_BTN"), P::EVENT_PANEL_ACTIVITY_FUND_INPOUR_BTN_CLICK, true,
                       FUND_BUY_X, FUND_BUY_Y, FUND_BUY_W);
            } else if (state_ == P::FUND_BUY_STATE_CASH) {
                const std::string need = StringTableManager::replaceString2(text("UI_FUND_NEED_CASH"), "$num", cash_);
                top_->addText({.text = need, .fontSize = 22, .color = ColorUtil::red(), .x = lineX, .y = lineY});
                header_.push_back(need);
                button(text("UI_ACTIVITY_FIRST_TOPUP_BTN"), P::EVENT_PANEL_ACTIVITY_FUND_INPOUR_BTN_CLICK, true,
                       FUND_BUY_X, FUND_BUY_Y, FUND_BUY_W);
            } else if (state_ == P::FUND_BUY_STATE_CAN) {
                button(text("UI_ACTIVITY_FUND_BUY_BTN"), P::EVENT_PANEL_ACTIVITY_FUND_BUY_BTN_CLICK, true, FUND_BUY_X,
                       FUND_BUY_Y, FUND_BUY_W);
            } else if (state_ == P::FUND_BUY_STATE_ALREADY) {
                if (auto t = label(text("UI_FUND_ALREADY_BUY"), FUND_BUY_X + FUND_BUY_W / 2, lineY))
                    top_->addTopChild(content_, {.texture = "select_hero", .x = t->x() - 42, .y = lineY - 6.0});
            }
            break;
        }
        case P::ACTIVITY_TYPE_BATTLE:
        case P::ACTIVITY_TYPE_OPEN_SHOP:
            button(text("UI_ACTIVITY_BATTLE_BTN"),
                   kind_ == P::ACTIVITY_TYPE_BATTLE ? P::EVENT_PANEL_ACTIVITY_BATTLE_BTN_CLICK
                                                    : P::EVENT_PANEL_ACTIVITY_OPEN_SHOP_BTN_CLICK,
                   false, GO_BUTTON_X, GO_BUTTON_Y, GO_BUTTON_W);
            break;
        default: break;
    }
}

void ActivityPane::raise(const char* type) {
    if (!content_ || !content_->panel()) return;
    if (kind_ == IPanelActivity::ACTIVITY_TYPE_BATTLE || kind_ == IPanelActivity::ACTIVITY_TYPE_OPEN_SHOP)
        content_->panel()->invokeCallback(
            std::make_shared<ActivityEvent>(type, kind_ == IPanelActivity::ACTIVITY_TYPE_OPEN_SHOP ? extra_ : ""));
    else content_->panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

void ActivityPane::showRows(std::vector<std::shared_ptr<ActivityPaneRow::Record>> records) {
    const bool fund = kind_ == IPanelActivity::ACTIVITY_TYPE_FUND;
    if (!holder_->parent() && !holder_->layerParent()) {
        holder_->setX(fund ? FUND_LIST_X : LIST_X);
        holder_->setY(fund ? FUND_LIST_Y : LIST_Y);
        addChild(holder_);
    }
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    if (records.empty()) return;
    const int32_t rowW = fund ? ActivityPaneRow::FUND_WIDTH : ActivityPaneRow::WIDTH,
                  rowH = fund ? ActivityPaneRow::FUND_HEIGHT : ActivityPaneRow::heightOf(kind_);
    const int32_t viewW = fund ? FUND_LIST_W : ActivityPaneRow::WIDTH,
                  viewH = fund ? FUND_LIST_H : ActivityPaneRow::listHeightOf(kind_);
    list_ = std::make_shared<ListPanel>(PaneEntry::listOf(records),
                                        ListItemClass::of<ActivityPaneRow>("activity.ActivityPaneRow"),
                                        content_->panel(), content_, rowW, rowH, 1, false);
    list_->loop = false;
    list_->isGlobalTimer = false;
    // The grade lists build the rows in view first and the others as they scroll in; the fund's builds every
    // row, since a purchase refreshes them all.
    list_->cachePageEnable = !fund;
    list_->setSize(viewW, viewH);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(content_), viewW, viewH,
                                static_cast<int32_t>(records.size()), false);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
}

template <class R>
static std::vector<std::shared_ptr<ActivityPaneRow::Record>> recordsOf(int32_t kind, const std::vector<R>& rows,
                                                                       R ActivityPaneRow::Record::*member) {
    std::vector<std::shared_ptr<ActivityPaneRow::Record>> out;
    for (const auto& r : rows) {
        if (!r) continue;
        auto rec = std::make_shared<ActivityPaneRow::Record>();
        rec->kind = kind;
        (*rec).*member = r;
        out.push_back(rec);
    }
    return out;
}

void ActivityPane::showCumulativeList(const std::vector<ActivityCumulativeUiDataPtr>& rows) {
    showRows(recordsOf(kind_, rows, &ActivityPaneRow::Record::cumulative));
}
void ActivityPane::showFundList(const std::vector<FundUiDataPtr>& rows) {
    auto records = recordsOf(kind_, rows, &ActivityPaneRow::Record::fund);
    std::vector<FundUiDataPtr> shown;
    for (const auto& r : records) shown.push_back(r->fund);
    showRows(std::move(records));
    // The player meets the first level still to claim or to reach, not the levels long claimed.
    if (list_ && view_) {
        list_->setY(fundScrollOffset(shown, ActivityPaneRow::FUND_HEIGHT, FUND_LIST_H));
        view_->calculateScrollBar();
    }
}

double ActivityPane::listOffset() const { return list_ ? list_->y() : 0; }

double ActivityPane::fundScrollOffset(const std::vector<FundUiDataPtr>& rows, int32_t rowHeight, int32_t viewHeight) {
    size_t k = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && (rows[i]->state == FundUiData::STATE_CAN_RECEIVE || rows[i]->state == FundUiData::STATE_NOT_CAN_RECEIVE)) {
            k = i;
            break;
        }
    const int64_t n = static_cast<int64_t>(rows.size());
    return -double(std::min<int64_t>(int64_t(rowHeight) * int64_t(k), std::max<int64_t>(0, rowHeight * n - viewHeight)));
}
void ActivityPane::showTrainList(const std::vector<TrainUiDataPtr>& rows) {
    showRows(recordsOf(kind_, rows, &ActivityPaneRow::Record::train));
}
void ActivityPane::showBonusList(const std::vector<ActivityCommonUiDataPtr>& rows) {
    // Each record carries the pane's type, which tells a level claim from a stage claim.
    for (const auto& r : rows)
        if (r) r->panelType = kind_;
    showRows(recordsOf(kind_, rows, &ActivityPaneRow::Record::common));
}
void ActivityPane::refreshCumulative(const ActivityCumulativeUiDataPtr& row) {
    refreshRow(recordsOf(kind_, std::vector{row}, &ActivityPaneRow::Record::cumulative).at(0));
}
void ActivityPane::refreshFund(const FundUiDataPtr& row) {
    refreshRow(recordsOf(kind_, std::vector{row}, &ActivityPaneRow::Record::fund).at(0));
}
void ActivityPane::refreshTrain(const TrainUiDataPtr& row) {
    refreshRow(recordsOf(kind_, std::vector{row}, &ActivityPaneRow::Record::train).at(0));
}
void ActivityPane::refreshCommon(const ActivityCommonUiDataPtr& row) {
    if (row) row->panelType = kind_;
    refreshRow(recordsOf(kind_, std::vector{row}, &ActivityPaneRow::Record::common).at(0));
}

// The first entry of the same id takes the record; its row, when built, redraws its state area.
void ActivityPane::refreshRow(const std::shared_ptr<ActivityPaneRow::Record>& r) {
    if (!list_ || !r) return;
    const auto& entries = *list_->itemData();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto e = std::dynamic_pointer_cast<PaneEntry>(entries[i]);
        if (!e || !e->record || e->record->id() != r->id()) continue;
        e->record = r;
        for (const auto& item : list_->itemList())
            if (auto* row = dynamic_cast<ActivityPaneRow*>(item.get()); row && row->data() == entries[i]) row->refresh(r);
        return;
    }
}

std::vector<ActivityPaneRow*> ActivityPane::rows() const {
    std::vector<ActivityPaneRow*> out;
    if (!list_) return out;
    for (const auto& i : list_->itemList())
        if (auto* r = dynamic_cast<ActivityPaneRow*>(i.get()); r && r->record()) out.push_back(r);
    return out;
}

void ActivityPane::hide() {
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    holder_->removeChildren();
    pictureSlot_.clear();
}

void ActivityPane::dispose() {
    hide();
    pageLoader_.reset();
    pageHolder_->removeChildren();
    pageHolder_->removeFromParent();
    GpuLayerDisplayBase::dispose();
}

// --- the content

ActivityContent::ActivityContent()
    : tabHolder_(std::make_shared<GpuLayerDisplayBase>()), detail_(std::make_shared<GpuLayerDisplayBase>()) {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    isChangeBackground = true;
    registerTextuerLoadedComplete(Fn<void()>(this, &ActivityContent::build));
    registerTopBackBtnCallback(Fn<void()>(this, &ActivityContent::onClickTopBack));
}

void ActivityContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    placeDetail();
}

void ActivityContent::placeDetail() {
    const double dx = std::trunc((w_ - 1280) / 2), dy = std::trunc((h_ - 720) / 2);
    tabHolder_->setX(TAB_X + dx);
    tabHolder_->setY(TAB_Y + dy);
    detail_->setX(DETAIL_X + dx);
    detail_->setY(DETAIL_Y + dy);
}

void ActivityContent::build() {
    built_ = true;
    addBottomChild(this, {.texture = "bonus_activity_txt_bg"});
    addBottomChild(this, {.texture = "activity_title_txt", .x = 30, .y = 22});
    placeDetail();
    addChild(tabHolder_);
    if (auto bg = addCommonBg(this, {.width = DETAIL_W, .height = DETAIL_H, .x = detail_->x(), .y = detail_->y(), .onTop = false}))
        (void)bg;
    addChild(detail_);
    if (tabs_) showTabs();
    // The pane shown before the build keeps what it put on the overlay: a notice's page asked for already.
    if (kind_ >= 0) placePane();
}

void ActivityContent::setActivityTab(const std::vector<ActivityTabUiDataPtr>& tabs) {
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    tabs_ = tabs;
    showTabs();
}

void ActivityContent::showTabs() {
    tabHolder_->removeChildren();
    if (tabView_) tabView_->dispose();
    if (tabList_) tabList_->dispose();
    tabView_.reset();
    tabList_.reset();
    if (!tabs_ || tabs_->empty()) return;
    tabList_ = std::make_shared<ListPanel>(TabEntry::listOf(*tabs_), ListItemClass::of<ActivityTabItem>("activity.ActivityTabItem"),
                                           panel(), this, ActivityTabItem::WIDTH, ActivityTabItem::HEIGHT, 1, false);
    tabList_->loop = false;
    tabList_->isGlobalTimer = false;
    // The rows that fill the column are built first, the others as they scroll in.
    tabList_->cachePageEnable = true;
    tabList_->setSize(TAB_LIST_W, TAB_LIST_H);
    tabList_->registerClickItemCallback(ListItemFn(this, &ActivityContent::onTabClick));
    tabView_ = ScrollPanel::create(tabList_, gpu::Sprite::create(), TAB_LIST_W, TAB_LIST_H,
                                   static_cast<int32_t>(tabs_->size()), false);
    tabHolder_->panelTopLayer()->addChild(tabView_);
    if (tabs_->size() > 5) {
        // Just above the column, by its own height: a fixed lift let a taller arrow reach into the first tab.
        // Both are centred on the column by their own widths.
        if (auto up = tabHolder_->addTopChild(this, {.texture = "scroll_arrow_top", .y = -28})) {
            up->setY(-up->height() - 2);
            up->setX(TAB_LIST_W / 2.0 - up->width() / 2);
        }
        if (auto down = tabHolder_->addTopChild(this, {.texture = "scroll_arrow_bottom", .y = TAB_LIST_H + 4}))
            down->setX(TAB_LIST_W / 2.0 - down->width() / 2);
    }
    tabList_->showList();
}

std::vector<ActivityTabItem*> ActivityContent::tabRows() const {
    std::vector<ActivityTabItem*> out;
    if (!tabList_) return out;
    for (const auto& i : tabList_->itemList())
        if (auto* r = dynamic_cast<ActivityTabItem*>(i.get()); r && r->record()) out.push_back(r);
    return out;
}

void ActivityContent::onTabClick(ListItem* row) {
    auto* tab = dynamic_cast<ActivityTabItem*>(row);
    if (!tab || !tab->record()) return;
    tab->setSelect(true);
    auto record = tab->record();
    if (panel()) panel()->invokeCallback(std::make_shared<ActivityTabEvent>(IPanelActivity::EVENT_PANEL_ACTIVITY_CHANGE_TAB_CLICK, record));
    for (auto* r : tabRows())
        if (r->record()->id != record->id) r->setSelect(false);
}

void ActivityContent::clearOverlay() {
    if (const auto& layer = GpuMain::layer2d()) layer->removeChildren();
}

void ActivityContent::showActivityPanel(int32_t kind) {
    paneShown_ = true;
    kind_ = kind;
    clearOverlay();
    placePane();
}

void ActivityContent::placePane() {
    detail_->removeChildren();
    if (pane(kind_)) detail_->addChild(panes_[static_cast<size_t>(kind_)]);
}

ActivityPane* ActivityContent::pane(int32_t kind) {
    if (kind < 0 || kind >= IPanelActivity::PANE_KINDS) return nullptr;
    if (!mapPanelToAtlas()) setMapPanelToAtlas(UICommonTextureManager::instance().mapPtr());
    auto& slot = panes_[static_cast<size_t>(kind)];
    if (!slot) {
        slot = std::make_shared<ActivityPane>(this, kind);
        slot->loadFixedPicture();
    }
    return slot.get();
}

void ActivityContent::raise(const char* type) {
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

void ActivityContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(TOP_KIND_NO_COUNTERS);
    if (panel()) panel()->panelFadeIn();
    if (!paneShown_ && kind_ == IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP)
        raise(IPanelActivity::EVENT_PANEL_ACTIVITY_BACK_FIRST_TOPUP_CLICK);
    else if (!paneShown_ && kind_ == IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP)
        raise(IPanelActivity::EVENT_PANEL_ACTIVITY_BACK_CUMULATIVE_TOPUP_CLICK);
}

void ActivityContent::hide() { paneShown_ = false; }

void ActivityContent::onClickTopBack() {
    clearOverlay();
    UIMain::instance()->returnPanel("PanelHome");
}

void ActivityContent::dispose() {
    clearOverlay();
    for (auto& p : panes_)
        if (p) p->dispose();
    if (tabView_) tabView_->dispose();
    if (tabList_) tabList_->dispose();
    tabView_.reset();
    tabList_.reset();
    GpuContentDisplayBase::dispose();
}

PanelActivity::PanelActivity() : content_(std::make_shared<ActivityContent>()) { setContent(content_); }

void PanelActivity::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

std::vector<std::string> PanelActivity::eventList() const {
    return {EVENT_PANEL_ACTIVITY_CHANGE_TAB_CLICK,
            EVENT_PANEL_ACTIVITY_FIRST_TOPUP_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_RECEIVE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_CUMULATIVE_CONSUM_RECEIVE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_CUMULATIVE_CONSUM_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_BATTLE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_OPEN_SHOP_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_BACK_FIRST_TOPUP_CLICK,
            EVENT_PANEL_ACTIVITY_BACK_CUMULATIVE_TOPUP_CLICK,
            EVENT_PANEL_ACTIVITY_FUND_RECEIVE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_FUND_INPOUR_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_FUND_BUY_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_TRAIN_RECEIVE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_CASH_SIGN_TOPUP_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_CASH_SIGN_RECEIVE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_LEVEL_RECEIVE_BTN_CLICK,
            EVENT_PANEL_ACTIVITY_INSTANCE_RECEIVE_BTN_CLICK};
}

}  // namespace vt
