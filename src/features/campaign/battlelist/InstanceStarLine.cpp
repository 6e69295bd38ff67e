/*
 * Draws the chapter's star-reward bar and the row of reward cards behind it. For the bar,
 * starBonus() turns the reward thresholds into segments and curStar() fills them up to the stars
 * earned; the two may come in either order, because the total is remembered and applied again
 * after a redraw. InstanceStarBonus puts the same kind of records into a ListPanel of
 * InstanceStarBonusItem cards. A card's receive button raises an event on the host with its
 * record, and refreshStarBonus() later redraws that card from an updated record.
 */
#include "features/campaign/battlelist/InstanceStarLine.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/campaign/battlelist/BattleListContent.h"
#include "features/campaign/storyline/IPanelBattleList.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
// Top edge of the bar; the star icon, glow, reward icons, tick and numbers are placed relative to
// it.
constexpr int32_t BAR_Y = 60;
const ColorSet FILL_GREEN{0x06FF00, 0x06FF00, 0x06FF00, 0x06FF00};
const ColorSet NUMBER_GREEN{0x2DFF28, 0x2DFF28, 0x2DFF28, 0x2DFF28};
}  // namespace

std::shared_ptr<InstanceStarLine> InstanceStarLine::create(BattleListContent* host) {
    auto v = std::make_shared<InstanceStarLine>(host);
    v->build();
    return v;
}

void InstanceStarLine::build() {
    addText({.text = StringTableManager::instance().getValue("UI_BATTLE_LIST_CHAPTER_REWARD"), .fontSize = 22,
             .color = ColorUtil::yellow(), .x = 0, .y = 0});
    addTopChild(host_, {.texture = "instance_star", .x = 0, .y = BAR_Y - 4});
    // Whatever depends on the rewards lives in this layer, so starBonus() can replace it without
    // touching the title, star icon or tap area.
    drawing_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(drawing_);
    // The callback is looked up at click time, so it may be set after build(); while it is unset a
    // tap does nothing.
    tap_ = addDummy(host_, {.width = 400, .height = 110, .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) {
                                 if (cbClickStarBonus) cbClickStarBonus();
                             })});
}

// Shares FULL_WIDTH among the thresholds in proportion to the largest one, and expects them in
// rising order. Were the full width 100, thresholds 1, 2, 3 would give widths 33, 33 and 34.
std::vector<InstanceStarLine::Segment> InstanceStarLine::layout(const std::vector<int32_t>& thresholds) {
    std::vector<Segment> out;
    if (thresholds.empty()) return out;
    const int32_t m = *std::max_element(thresholds.begin(), thresholds.end());
    // Keeps the division below from a zero divisor; with no positive threshold there are no
    // segments.
    if (m <= 0) return out;
    int32_t x = START_X, sum = 0;
    for (int32_t t : thresholds) {
        Segment s;
        s.x = x;
        // Subtracting the widths already given out, not the previous threshold, passes the
        // rounding loss on to the next segment, so the cuts do not add up.
        s.width = static_cast<int32_t>(double(FULL_WIDTH) / m * t - sum);
        // Neighbours overlap by 2 pixels, which joins their bevelled ends. The overlap is left out
        // of sum, so it does not change the widths.
        x += s.width - 2;
        sum += s.width;
        // The marker sits where the next segment starts, 2 pixels before this one's right edge.
        s.marker = x;
        out.push_back(s);
    }
    return out;
}

// Gives the filled width of each segment. For thresholds 10, 20, 30, segments 100 wide and a total
// of 15, the first is full (100), the second gets 100 * 5 / 10 = 50 and the third 0.
std::vector<int32_t> InstanceStarLine::fills(const std::vector<int32_t>& thresholds, const std::vector<Segment>& segments,
                                             int32_t total) {
    std::vector<int32_t> out;
    int32_t previous = 0;
    for (size_t i = 0; i < thresholds.size() && i < segments.size(); ++i) {
        const int32_t t = thresholds[i];
        if (total >= t) out.push_back(segments[i].width);
        else if (total > previous && t > previous)
            out.push_back(static_cast<int32_t>(double(segments[i].width) * (total - previous) / (t - previous)));
        else out.push_back(0);
        previous = t;
    }
    return out;
}

void InstanceStarLine::starBonus(const std::vector<InstanceStarBonusUiDataPtr>& bonus) {
    bonus_ = bonus;
    thresholds_.clear();
    // A null reward counts as threshold 0, which keeps thresholds_ and bonus_ the same length.
    for (const auto& b : bonus_) thresholds_.push_back(b ? b->star : 0);
    removeChild(drawing_);
    drawing_->dispose();
    drawing_ = std::make_shared<GpuLayerDisplayBase>();
    // These point into the layer just disposed, so they are emptied before the new one is filled.
    fill_.clear();
    numbers_.clear();
    glows_.clear();
    drawing_->addUIGrid3(host_, {.texture = "blue_bottom_grid9_0", .width = 405, .height = 30, .x = 20, .y = BAR_Y - 2});
    segments_ = layout(thresholds_);
    // layout() returns either nothing or one segment for each threshold, so i is a valid index
    // into bonus_ and thresholds_ too.
    for (size_t i = 0; i < segments_.size(); ++i) {
        const auto& s = segments_[i];
        const auto& b = bonus_[i];
        drawing_->addUIGrid3(host_, {.texture = "white_bevel_pure_grid9_0", .width = s.width, .height = 25, .x = double(s.x),
                                     .y = BAR_Y});
        // A second piece of the same size lies over the track as its green fill, hidden until
        // curStar() gives it a width.
        auto f = drawing_->addUIGrid3(host_, {.texture = "white_bevel_pure_grid9_0", .width = s.width, .height = 25,
                                              .x = double(s.x), .y = BAR_Y});
        if (f) {
            f->setColor(FILL_GREEN);
            f->setVisible(false);
        }
        // Stored even when null, so fill_ keeps the segment's index; curStar() skips the empty
        // entries.
        fill_.push_back(f);
        if (b && b->state == InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_RECEIVE) {
            // A claimable reward glows behind its marker, looping while the line is shown.
            auto glow = MultiLayerMc::createFromXmlInfo(UIXmlInfoManager::instance().readCommonInfoMulti(GLOW),
                                                        host_->mapPanelToAtlas());
            glow->loop = true;
            glow->setTouchable(false);
            glow->setName(GLOW);
            // The marker x is where a reward's glow, icon, tick and number gather.
            glow->setX(s.marker);
            glow->setY(BAR_Y - 30);
            drawing_->panelBottomLayer()->addChild(glow);
            glows_.push_back(glow);
        }
        // Just the first item of a reward is drawn here, at half size; the cards of
        // InstanceStarBonus show the full set.
        if (b && b->bonus && !b->bonus->empty()) {
            auto c = ShareSmallUICard::create();
            c->initNumRewardUiData(b->bonus->front(), host_);
            c->setScale(0.5);
            c->setX(s.marker - 25);
            c->setY(BAR_Y - 56);
            drawing_->addChild(c);
        }
        if (b && b->state == InstanceStarBonusUiData::INSTANCE_STAR_BONUS_ALREADY_RECEIVE)
            drawing_->addTopChild(host_, {.texture = "select_hero", .x = s.marker - 20.0, .y = BAR_Y - 50.0, .width = 40,
                                          .height = 40});
        // The green colour marks a reward not yet reachable; curStar() removes it once the total
        // meets the threshold.
        auto n = drawing_->addNumber({.text = std::to_string(thresholds_[i]), .fontSize = 22,
                                      .color = b && b->state == InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_NOT_RECEIVE
                                                   ? std::optional<ColorSet>(NUMBER_GREEN)
                                                   : std::nullopt,
                                      .x = s.marker, .y = BAR_Y + 28, .align = 1});
        numbers_.push_back(n);
    }
    addChild(drawing_);
    // A total of -1 means none has been given yet, so the fills stay hidden.
    if (total_ != -1) curStar(total_);
}

// Stores the total first, so the next starBonus() can apply it again. It changes the existing
// pieces in place and redraws nothing.
void InstanceStarLine::curStar(int32_t total) {
    total_ = total;
    const auto widths = fills(thresholds_, segments_, total);
    for (size_t i = 0; i < widths.size() && i < fill_.size(); ++i) {
        if (!fill_[i]) continue;
        // An empty segment is hidden rather than sized to 0, so setSize() gets positive widths
        // here.
        fill_[i]->setVisible(widths[i] > 0);
        if (widths[i] > 0) fill_[i]->setSize(widths[i], 25);
        if (total >= thresholds_[i] && i < numbers_.size() && numbers_[i]) numbers_[i]->setColor(std::nullopt);
    }
}

std::vector<int32_t> InstanceStarLine::shownFills() const {
    std::vector<int32_t> out;
    // A hidden fill still has the full width it was created with, so visibility is tested before
    // the width is read.
    for (const auto& f : fill_) out.push_back(f && f->visible() ? static_cast<int32_t>(f->width()) : 0);
    return out;
}

void InstanceStarLine::mouseDummyIsVisible(bool v) {
    if (tap_) tap_->setVisible(v);
}

bool InstanceStarLine::tapAreaOn() const { return tap_ && tap_->visible(); }

// --- the star-reward list

void InstanceStarBonusItem::initData(const ListItemDataPtr& data) {
    // Also called by refreshStarBonus() on a card already drawn, so the earlier reward cards,
    // button and claimed flag are cleared first.
    ListItem::initData(data);
    removeChildren();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    receive_.reset();
    received_ = false;
    bonus_ = std::dynamic_pointer_cast<InstanceStarBonusUiData>(data);
    auto* c = content();
    if (!bonus_ || !c) return;
    addBottomChild(c, {.texture = "star_bonus_card_bg", .width = WIDTH - 10, .height = HEIGHT});
    addTopChild(c, {.texture = "large_instance_star", .x = 30, .y = 16});
    // The number is built from one picture per digit: 12 gives cur_star_num_1 at x 120 and
    // cur_star_num_2 at x 148.
    const std::string digits = std::to_string(bonus_->star);
    for (size_t i = 0; i < digits.size(); ++i)
        addTopChild(c, {.texture = std::string("cur_star_num_") + digits[i], .x = 120 + 28.0 * i, .y = 36});
    if (bonus_->bonus)
        for (size_t i = 0; i < bonus_->bonus->size(); ++i) {
            auto card = ShareSmallUICard::create();
            card->initNumRewardUiData((*bonus_->bonus)[i], c);
            // Two columns, filled row by row: the fourth reward (i = 3) lands at x 170, y 220.
            card->setX(40 + 130.0 * (i % 2));
            card->setY(110 + 110.0 * (i / 2));
            addChild(card);
            cards_.push_back(card);
        }
    if (bonus_->state == InstanceStarBonusUiData::INSTANCE_STAR_BONUS_ALREADY_RECEIVE) {
        addText({.text = StringTableManager::instance().getValue("UI_BATTLE_LIST_SART_BONUS_ALREADY_RECEIVE"),
                 .fontSize = 26, .color = ColorUtil::green(), .x = WIDTH / 2 - 5, .y = HEIGHT - 70, .align = 1});
        received_ = true;
        // A claimed card gets the text instead of a button, so receive_ stays null.
        return;
    }
    receive_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c, {.text = StringTableManager::instance().getValue("UI_BATTLE_LIST_CAN_RECEIVE_BTN"), .x = 70,
                      .y = HEIGHT - 100, .width = 180}));
    if (!receive_) return;
    // The button is drawn for an unreached reward too, but is enabled just for a claimable one.
    receive_->setEnabled(bonus_->state == InstanceStarBonusUiData::INSTANCE_STAR_BONUS_CAN_RECEIVE);
    // The handler holds its own pointer to the record, so the event carries the reward this button
    // was drawn for, whatever bonus_ is set to later.
    InstanceStarBonusUiDataPtr record = bonus_;
    receive_->registerClickBtnCallback(ButtonFn([c, record](const amf::Value&) {
        // content() gives a general type, so the host is found by a cast; under another host the
        // click raises nothing.
        if (auto* host = dynamic_cast<BattleListContent*>(c))
            host->raise(std::make_shared<InstanceStarBonusEvent>(IPanelBattleList::EVENT_RECEIVE_STAR_BONUS_CLICK, record));
    }));
}

std::shared_ptr<InstanceStarBonus> InstanceStarBonus::create(BattleListContent* host) {
    auto v = std::make_shared<InstanceStarBonus>(host);
    v->panelTopLayer()->addChild(v->holder_);
    return v;
}

// Rebuilds the whole list, detaching the old view before disposing it. Cards stand side by side,
// five columns wide, and the view shows a width of w_ of them.
void InstanceStarBonus::starBonus(const std::vector<InstanceStarBonusUiDataPtr>& bonus) {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    std::vector<ListItemDataPtr> cells(bonus.begin(), bonus.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<InstanceStarBonusItem>("battle.InstanceStarBonusItem"),
                                        host_->panel(), host_, InstanceStarBonusItem::WIDTH, InstanceStarBonusItem::HEIGHT, 5,
                                        false);
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(5 * InstanceStarBonusItem::WIDTH, InstanceStarBonusItem::HEIGHT);
    view_ = ScrollPanel::create(list_, UIScrollBar::create(host_), int32_t(w_), InstanceStarBonusItem::HEIGHT, 1, false);
    view_->setPageIsVisible(false);
    holder_->addChild(view_);
    list_->showList();
}

InstanceStarBonusItem* InstanceStarBonus::card(size_t i) const {
    if (!list_ || i >= list_->itemList().size()) return nullptr;
    return dynamic_cast<InstanceStarBonusItem*>(list_->itemList()[i].get());
}

// Rewards are identified by their star threshold. The first matching card is redrawn in place, so
// the list is not rebuilt; with no match nothing changes.
void InstanceStarBonus::refreshStarBonus(const InstanceStarBonusUiDataPtr& bonus) {
    if (!list_ || !bonus) return;
    for (const auto& item : list_->itemList())
        if (auto* c = dynamic_cast<InstanceStarBonusItem*>(item.get()); c && c->bonus() && c->bonus()->star == bonus->star) {
            c->initData(bonus);
            return;
        }
}

// Clearing both pointers after disposal makes card() return null and refreshStarBonus() do nothing
// from then on.
void InstanceStarBonus::dispose() {
    holder_->removeChildren();
    if (view_) view_->dispose();
    if (list_) list_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
