/*
 * Builds and redraws the arena's milestone grid and its battle report list, both as ListPanel rows
 * inside a ScrollPanel. Each page needs build() before anything is shown; showBonus and
 * showReportList then throw away the previous list and view and make new ones. A row receives its
 * record through initData, which clears whatever the row drew before and draws it again. Taps
 * leave through the shared ArenaContent: a claim as an event on its panel, a tapped report as a
 * call that shows the opponent's details.
 */
#include "features/arena/ui/ArenaPages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "features/arena/ui/PanelArena.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
const ColorSet RED{0xFF5050, 0xFF5050, 0xFF2020, 0xFF2020};
}  // namespace

// --- milestones

ArenaBonusItem::State ArenaBonusItem::stateOf(const ArenaBonusUiData& d) {
    // The claimed flag wins over the amounts. After it, a lower current amount is better, as with
    // a place in a ranking: 40 or 50 against a limit of 50 is Claimable, 51 is Locked.
    if (d.isReceive) return State::Claimed;
    return d.ruleCurAmount <= d.ruleMaxAmount ? State::Claimable : State::Locked;
}

// Brings a reused card back to blank. The handles are dropped together with the views, so button()
// and stateText() cannot return something drawn for the previous record.
void ArenaBonusItem::clearCard() {
    // Outdates any picture load still running: a load begun at generation 3 finds 4 when it ends
    // and gives up. Without this a slow load could put the old picture on the new milestone.
    ++generation_;
    picture_.reset();
    for (int l = 0; l < LayerCount; ++l) layer(static_cast<Layer>(l))->removeChildren(0, -1, true);
    button_.reset();
    state_.reset();
    cards_.clear();
}

void ArenaBonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // Clearing comes before the cast and the null check, so an entry that is not a milestone
    // record leaves an empty card instead of the old content.
    clearCard();
    data_ = std::dynamic_pointer_cast<ArenaBonusUiData>(data);
    const auto& d = data_;
    auto* c = content();
    if (!d) return;
    const State s = stateOf(*d);
    // The frame: the slanted box behind the button, the window, the divider under the name, the amount strip and
    // the reward cards' dark strip with its faint box.
    if (auto box = addUIGrid9(c, {.texture = "black_white_border_grid9_0", .width = 275, .height = 100, .x = 5, .y = 400})) {
        box->setAlpha(0.45);
        box->setSkewX(0.15);
    }
    addCommonBg(c, {.width = 285, .height = 395, .onTop = false, .showTopBg = false});
    addUIGrid3(c, {.texture = "line_grid9_x_0", .width = 250, .height = 4, .x = 18, .y = 250});
    // Only a claimed card gets the green ground; claimable and locked cards share the yellow one.
    addBottomChild(c, {.texture = s == State::Claimed ? "arena_bonus_green_bg" : "arena_bonus_yellow_bg", .x = 20, .y = 20});
    addTopChild(c, {.texture = "arena_bonus_bg", .x = 55, .y = 50});
    addUIGrid3(c, {.texture = "white_bevel_grid9_0", .width = 250, .height = 36, .x = 18, .y = 256});
    if (auto strip = addUIGrid9(c, {.texture = "top_black_bg_grid9_0", .width = 250, .height = 66, .x = 18, .y = 296}))
        strip->setAlpha(0.45);
    if (auto faint = addUIGrid9(c, {.texture = "white_grid9_0", .width = CARDS_W, .height = 60, .x = CARDS_X, .y = 299}))
        faint->setAlpha(0.25);
    addText({.text = d->name, .fontSize = 24, .color = ColorUtil::yellow(), .x = 142, .y = 220, .align = 1});
    const auto has = [&](int32_t type) {
        return std::any_of(d->bonusAry.begin(), d->bonusAry.end(), [&](const RewardUiDataPtr& r) { return r && r->type == type; });
    };
    // Money and cash together share the strip, each on its half: drawn at one place their figures run together.
    const bool both = has(Constant::ITEM_TYPE_CURRENCY_MONEY) && has(Constant::ITEM_TYPE_CURRENCY_CASH);
    // The cards' row (at most four) is centred in its box.
    size_t items = 0;
    // Counts the rewards that will get a card, leaving out money and cash, because the start of
    // the row must be known before the first card is placed.
    for (const auto& r : d->bonusAry)
        items += r && r->type != Constant::ITEM_TYPE_CURRENCY_MONEY && r->type != Constant::ITEM_TYPE_CURRENCY_CASH;
    // Capped like the drawing loop below. Six rewards counted as six would start the row at 33 +
    // (220 - 315) / 2 = -14.5, while the four cards drawn belong at 38.
    items = std::min<size_t>(items, 4);
    // One card starts at 33 + (220 - 52.5) / 2 = 116.75, two at 90.5 and four at 38.
    double x = CARDS_X + (CARDS_W - CARD_STEP * double(items)) / 2;
    for (const auto& r : d->bonusAry) {
        if (!r) continue;
        if (r->type == Constant::ITEM_TYPE_CURRENCY_MONEY || r->type == Constant::ITEM_TYPE_CURRENCY_CASH) {
            const bool money = r->type == Constant::ITEM_TYPE_CURRENCY_MONEY;
            // A currency alone has its icon at 60 and its figure ending at 240. With both present,
            // money takes 35 to 140 and cash 150 to 250.
            const double icon = !both ? 60 : money ? 35 : 150;
            const int32_t right = !both ? 240 : money ? 140 : 250;
            addTopChild(c, {.texture = money ? "money_icon" : "cash_icon", .x = icon, .y = 260});
            addText({.text = std::to_string(static_cast<int64_t>(r->designAmount)), .fontSize = 22, .x = right, .y = 262, .align = 2});
            continue;
        }
        // Skips instead of leaving the loop: money or cash listed after the fourth card must still
        // reach the strip.
        if (cards_.size() >= 4) continue;
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, c);
        card->setScale(0.5);
        card->setX(x);
        card->setY(303);
        addChild(card);
        x += CARD_STEP;
        cards_.push_back(card);
    }
    // The three states share the foot of the card. button_ is set only for a claimable card and
    // state_ only for the other two, so at most one of them is non-null.
    if (s == State::Claimable) {
        button_ = std::dynamic_pointer_cast<UISimpleButton>(
            addButton(c, {.text = text("UI_BONUS_RECEIVE_BTN"), .x = 22, .y = 410, .width = 240}));
        if (button_)
            button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClaim(); }));
    } else if (s == State::Locked) {
        state_ = addText({.text = text("UI_BONUS_NOT_COMPLETE") + "(" + std::to_string(d->ruleCurAmount) + "/" +
                                      std::to_string(d->ruleMaxAmount) + ")",
                          .fontSize = 22, .color = RED, .x = 142, .y = 430, .align = 1});
    } else {
        // A green sheet over the whole card, at a tenth of full opacity so that the rewards
        // beneath it stay readable.
        if (auto glow = addUIGrid9(c, {.texture = "white_grid9_0", .width = 285, .height = 395, .onTop = true})) {
            glow->setColor(ColorSet{0x45FF41, 0x45FF41, 0x45FF41, 0x45FF41});
            glow->setAlpha(0.1);
        }
        state_ = addText({.text = text("UI_BONUS_RECEIVED"), .fontSize = 24, .color = ColorUtil::green(), .x = 142, .y = 430, .align = 1});
    }
    loadPicture();
}

void ArenaBonusItem::loadPicture() {
    if (!data_ || data_->resID.empty()) return;
    // The callback takes copies of the generation and the name and only a weak pointer to the
    // card, because the card may be destroyed or given another record before the textures arrive.
    const uint64_t gen = generation_;
    const std::string name = data_->resID;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(
        PICTURE_FOLDER, TextureLoadedFn([weak, gen, name](const TextureMapPtr& map) {
            auto self = std::static_pointer_cast<ArenaBonusItem>(weak.lock());
            // The result is dropped when the card is gone, is disposed but still referenced, now
            // shows another record, or when no texture map came. The order matters: the card's
            // fields are read only after the null check.
            if (!self || self->isDisposed() || self->generation_ != gen || !map) return;
            auto img = UIUtil::getAtlasImage(map, name);
            if (!img) return;  // a missing picture leaves the area empty
            // Centred in the picture area of 170 x 149.
            img->setX(57 + std::trunc((170 - img->width()) / 2));
            // Truncated to a whole number: a height of 100 gives (149 - 100) / 2 = 24.5, so y is
            // 74. A picture taller than 149 gets a negative offset and sticks out on both sides.
            img->setY(50 + std::trunc((149 - img->height()) / 2));
            img->setTouchable(false);
            self->panelTopLayer()->addChild(img);
            self->picture_ = img;
        }),
        true);
}

// Only reports the tap, with the record in the event. The card does not mark itself as claimed; it
// keeps its button until it is given a record again.
void ArenaBonusItem::onClaim() {
    auto* c = content();
    if (c && c->panel() && data_)
        c->panel()->invokeCallback(std::make_shared<ArenaBonusEvent>(IPanelArena::EVENT_RECEIVE_BONUS_CLICK, data_));
}

ArenaBonus::ArenaBonus(ArenaContent* c) : content_(c) {}

void ArenaBonus::build() {
    ArenaContent* c = content_;
    // The holder stays for the life of the page and carries the offset of 50; showBonus replaces
    // only the view inside it.
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    holder_->setY(50);
    addChild(holder_);
    // The best place stands above the cards and left of the top bar's back button (1140 on), and as a picture
    // takes no taps.
    if (auto box = addTopChild(c, {.texture = "user_rank_bg", .x = 820, .y = -5})) box->setTouchable(false);
    // Stays blank until myHighestRank fills it, so build() has to come before that call.
    best_ = addNumber({.text = "", .fontSize = 32, .x = 1100, .y = 5, .slanted = true, .align = 2});
    if (best_) best_->setTouchable(false);
}

size_t ArenaBonus::firstPage(const std::vector<ArenaBonusUiDataPtr>& list) {
    size_t k = 0;
    // Null entries are passed over but still count as positions. With the first five milestones
    // claimed, k becomes 5 and 5 / 4 gives page 1.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && !list[i]->isReceive) {
            k = i;
            break;
        }
    return k / PER_PAGE;
}

// Does nothing when no grid exists, so showBonus and dispose can both call it freely. The view is
// taken down before the list it displays, and the reset pointers make page() answer 0 and cards()
// come back empty.
void ArenaBonus::clearGrid() {
    if (view_) {
        view_->removeFromParent();
        view_->dispose();
        view_.reset();
    }
    if (list_) {
        list_->dispose();
        list_.reset();
    }
}

void ArenaBonus::showBonus(const std::vector<ArenaBonusUiDataPtr>& list) {
    clearGrid();
    // ListPanel takes base-class record pointers, so the pointers are copied into a vector of that
    // type; the records themselves stay shared with the caller.
    std::vector<ListItemDataPtr> entries(list.begin(), list.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(entries),
                                        ListItemClass::of<ArenaBonusItem>("ui.arena.ArenaBonusItem"), content_ ? content_->panel() : nullptr,
                                        content_, CARD_W, CARD_H, int32_t(PER_PAGE), false);
    // A page is built in one go; pages turn by swipe or by the arrows, dots below.
    list_->isGlobalTimer = false;
    list_->loop = false;
    list_->amountPerPage = 1;
    list_->setSize(1280, CARD_H);
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), 1280, CARD_H, 1, true, true, false, 30, 30, 35, true, 0, false);
    // Set before showList, so the grid is first drawn at the page with an unclaimed milestone; the
    // page number is refreshed once the list is up.
    list_->setPageIndex(int32_t(firstPage(list)));
    list_->showList();
    view_->refreshPageNumber();
    holder_->panelTopLayer()->addChild(view_);
}

// A negative page index from the list counts as page 0, as does having no list.
size_t ArenaBonus::page() const { return list_ ? size_t(std::max(list_->pageIndex(), 0)) : 0; }

std::vector<ArenaBonusItem*> ArenaBonus::cards() const {
    std::vector<ArenaBonusItem*> out;
    if (!list_) return out;
    // itemList can hold rows that are detached or belong to another page, so both are checked: on
    // page 1 only attached rows with indexes 4 to 7 pass.
    for (const auto& row : list_->itemList())
        if (row && list_->isAttached(*row) && row->index() / int32_t(PER_PAGE) == list_->pageIndex())
            out.push_back(static_cast<ArenaBonusItem*>(row.get()));
    // The order of itemList is not relied on; sorting by index gives the cards in milestone order.
    std::sort(out.begin(), out.end(), [](const ArenaBonusItem* a, const ArenaBonusItem* b) { return a->index() < b->index(); });
    return out;
}

void ArenaBonus::myHighestRank(int32_t rank) { best_->setText(std::to_string(rank)); }

void ArenaBonus::dispose() {
    // The grid is released first, while the layers holding it still exist.
    clearGrid();
    GpuLayerDisplayBase::dispose();
}

// --- reports

std::string ArenaReportItem::timeText(double challengeTime, double nowMs) {
    // Both times are in milliseconds, and 3,600,000 of them make an hour.
    const double h = (nowMs - challengeTime) / 3'600'000;
    // Also catches a report stamped later than nowMs, whose age is negative.
    if (h < 1) return text("UI_ARENA_REPORT_FIGHT_JUST_TIME_TXT");
    if (h >= 24) return text("UI_ARENA_REPORT_FIGHT_DAY_TIME_TXT");
    // Reached only for ages from 1 up to 24 hours; the fraction is cut off, so 5.9 hours reads as
    // 5.
    return StringTableManager::replaceString2(text("UI_ARENA_REPORT_FIGHT_HOUR_TIME_TXT"), "$time", static_cast<int64_t>(h));
}

void ArenaReportItem::initData(const ListItemDataPtr& entry) {
    ListItem::initData(entry);
    removeChildren();
    change_.reset();
    data_ = std::dynamic_pointer_cast<ArenaReportUiData>(entry);
    auto* c = content();
    if (!c) return;
    // Drawn before the return for a missing record, so even such a row keeps its transparent
    // backing.
    addBottomChild(c, {.texture = "Dummy", .width = 940, .height = 105, .alpha = 0});
    // removeChildren has already taken the old line off the row. The handle must be cleared too,
    // or setIndex would believe the line is still there and not draw it.
    topLine_.reset();
    setIndex(index());
    const auto& d = data_;
    if (!d || !d->userData) return;
    addTopChild(c, {.texture = d->isWin ? "mini_win" : "mini_lose", .x = 10, .y = 20});
    // The row's frame: the arrow strip under the place and the age, the plate under the opponent, a divider
    // under the opponent's name.
    if (auto strip = addUIGrid9(c, {.texture = "arena_report_arrow_grid9_0", .width = 520, .height = 86, .x = 110, .y = 10}))
        strip->setAlpha(0.6);
    addBottomChild(c, {.texture = "arena_report_gray", .x = 120, .y = 10});
    addUIGrid3(c, {.texture = "line_grid9_x_0", .width = 200, .height = 4, .x = 755, .y = 50});
    addText({.text = text("UI_ARENA_REPORT_ENEMY_TXT"), .fontSize = 20, .color = ColorUtil::gray(), .x = 560, .y = 12});
    // An unchanged place shows neither figure nor arrow, and changeText() stays null.
    if (d->rankChange != 0) {
        const bool up = d->rankChange > 0;
        // The sign is shown by colour and icon, so the figure is absolute; widening to 64 bits
        // first keeps the lowest 32-bit value from overflowing.
        change_ = addText({.text = std::to_string(std::abs(int64_t{d->rankChange})), .fontSize = 24,
                           .color = up ? ColorUtil::green() : RED, .x = 260, .y = 38, .align = 2});
        addTopChild(c, {.texture = up ? "promote_icon" : "reduce_icon", .x = 270, .y = 36});
    }
    auto rank = UIAutoNumber::create(c);
    rank->initRes("yellow_texture_");
    rank->dis = 35;
    rank->setNumber(d->userData->rank);
    rank->setScaleX(0.4), rank->setScaleY(0.4);
    // Centres the scaled number in the 175 units from x 300: a width of 100 draws 40 wide and
    // starts at 367.5. The width is read after setNumber because it depends on the digits.
    rank->setX(300 + (175 - rank->width() * 0.4) / 2);
    rank->setY(35);
    rank->setTouchable(false);
    panelTopLayer()->addChild(rank);
    // The age is measured against the server's clock and fixed here; it moves on only when the row
    // is given a record again.
    addText({.text = timeText(d->challengeTime, Utility::getServerTime()), .fontSize = 22, .color = ColorUtil::green(),
             .x = 560, .y = 40, .align = 1});
    if (auto icon = addTopChild(c, {.texture = "fighting_icon", .x = 760, .y = 60})) icon->setScaleX(0.75), icon->setScaleY(0.75);
    addText({.text = std::to_string(d->userData->fighting), .fontSize = 22, .x = 800, .y = 62});
    auto hero = std::make_shared<HeroUiData>();
    // The card widget draws heroes, so the opponent is wrapped in a hero record with just a
    // quality and a portrait.
    hero->quality = 2;
    const auto& s = d->userData->smallResID;
    hero->smallResID = s && !s->empty() ? *s : "herodefaults";
    auto head = ShareSmallUICard::create();
    head->initSmallHeroUiData(hero, c);
    head->setScale(0.75);
    head->setX(660);
    head->setY(15);
    head->setTouchable(false);
    addChild(head);
    addText({.text = d->userData->userName, .fontSize = 24, .color = ColorUtil::yellow(), .x = 760, .y = 20});
}

// The list gives a reused row its index after its record, so the top line follows the index.
void ArenaReportItem::setIndex(int32_t i) {
    ListItem::setIndex(i);
    auto* c = content();
    // An existing line is kept, so moving from index 2 to 5 adds no second one; a row that returns
    // to index 0 loses its line below.
    if (i > 0 && !topLine_ && c) topLine_ = addBottomChild(c, {.texture = "line_grid9_x", .x = 0, .y = 0, .width = 988});
    if (i == 0 && topLine_) {
        topLine_->removeFromParent();
        topLine_.reset();
    }
}

void ArenaReportItem::onTap() {
    // Quietly ignores a row without an opponent, and a content object that is not an ArenaContent.
    if (auto* arena = dynamic_cast<ArenaContent*>(content()); arena && data_ && data_->userData)
        arena->showUserDetail(data_->userData);
}

AreanReport::AreanReport(ArenaContent* c) : content_(c) {}

void AreanReport::build() {
    ArenaContent* c = content_;
    addCommonBg(c, {.width = 995, .height = 578});
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    none_ = addText({.text = text("UI_ARENA_REPORT_NO_TXT"), .fontSize = 24, .color = ColorUtil::yellow(), .x = 497, .y = 270, .align = 1});
    none_->setVisible(false);
}

// False before build() and before the first showReportList, since the text starts hidden.
bool AreanReport::noReportShown() const { return none_ && none_->visible(); }

void AreanReport::clearList() {
    if (view_) {
        view_->removeFromParent();
        view_->dispose();
        view_.reset();
    }
    if (list_) list_->dispose();
    list_.reset();
}

// Rows 968 x 106 in one column, pooled, with page caching and no looping; the scroll bar takes every row as
// one page and shows no page numbers.
void AreanReport::showReportList(const std::vector<ArenaReportUiDataPtr>& reports) {
    // The old rows go even when the new list is empty, so they never stand behind the no-report
    // text.
    clearList();
    none_->setVisible(reports.empty());
    if (reports.empty()) return;
    auto entries = std::make_shared<ListItemDataList>(reports.begin(), reports.end());
    list_ = std::make_shared<ListPanel>(std::move(entries), ListItemClass::of<ArenaReportItem>("ui.arena.ArenaReportItem"),
                                        content_ ? content_->panel() : nullptr, content_, ArenaReportItem::WIDTH,
                                        int32_t(ArenaReportItem::HEIGHT), 1, false);
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->setSize(LIST_W, LIST_BODY_H);
    // One callback serves every row: the list passes in the tapped row, which acts on the record
    // it holds at that moment.
    list_->registerClickItemCallback(ListItemFn([](ListItem* row) {
        if (auto* report = dynamic_cast<ArenaReportItem*>(row)) report->onTap();
    }));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(content_), LIST_W, LIST_H, int32_t(reports.size()), false);
    view_->setX(14);
    view_->setY(20);
    holder_->panelTopLayer()->addChild(view_);
    list_->showList();
}

std::vector<ArenaReportItem*> AreanReport::rows() const {
    std::vector<ArenaReportItem*> out;
    if (!list_) return out;
    // The cast passes over null rows and rows of another type.
    for (const auto& row : list_->itemList())
        if (auto* report = dynamic_cast<ArenaReportItem*>(row.get())) out.push_back(report);
    return out;
}

double AreanReport::rowY(size_t i) const {
    // Computed from the index and the list's layer, so the row need not be built yet: row 2 lies
    // 212 below the layer's origin. Without a list the answer is 0.
    return list_ ? list_->panelBottomLayer()->localToGlobal({0, ArenaReportItem::HEIGHT * double(i)}).y : 0;
}

void AreanReport::dispose() {
    clearList();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
