/*
 * Draws the boss list, the boss reward list and the damage ranking from view records, and turns
 * taps on rows into events. Showing a list wraps the records in entries for a scrolling list
 * panel, which builds row widgets through initData as they are needed. A tap runs from the row
 * through raise to the host's panel, carrying the row's record, and the views themselves change no
 * game state. Set the size before showing rows, since frame, list height and centring are worked
 * out from the stored width and height. The boss list and the reward list drop their old content
 * before showing new, and their accessors answer empty, false or 0 while no list exists.
 */
#include "features/worldmap/ui/ForestBossViews.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/worldmap/IPanelForest.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UICountdownServerMin.h"
#include "widgets/counters/UIPctLine.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {

// A tap area takes touches only when it is made with a click handler; the real one is registered after.
DummyFn touchOn() { return DummyFn([](UIDummy*, int32_t, int32_t) {}); }

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// The one way out for row taps. A row whose host is gone or has no panel drops the event silently,
// so callers need no check of their own.
void raise(GpuContentDisplayBase* host, const MessagePtr& e) {
    if (host && host->panel()) host->panel()->invokeCallback(e);
}

constexpr double CARD_SCALE = 0.8;
constexpr double EMPTY_LEADING = 10;

// A reward card (frame, icon, amount). A dim one is greyed and has no border: the player has not earned it.
std::shared_ptr<ShareSmallUICard> addRewardCard(GpuLayerDisplayBase& row, GpuContentDisplayBase* host, const RewardUiDataPtr& r,
                                                double x, double y, bool lit) {
    // A missing reward draws nothing and gives null back, so a caller that keeps the result may
    // hold a null card.
    if (!r) return nullptr;
    auto card = ShareSmallUICard::create();
    card->isEnabled = lit;
    card->setScale(CARD_SCALE);
    card->initNumRewardUiData(r, host);
    card->setX(x);
    card->setY(y);
    row.addChild(card);
    // The border belongs to the row, not the card, so the card's 0.8 scale does not shrink it. It
    // starts 7 left of and above the card: a card at x 600 gets a border from 593 to 679.
    if (lit) row.addUIGrid9(host, {.texture = "blue_border_grid9_0", .width = 86, .height = 86, .x = x - 7, .y = y - 7, .onTop = true});
    return card;
}

// The portrait's tap area: a press that slides off it does nothing; a tap on it calls tap.
void addPortraitTap(GpuLayerDisplayBase& row, GpuContentDisplayBase* host, double width, std::function<void()> tap) {
    auto portrait = row.addDummy(host, {.x = int32_t(ForestUIBoss::HEAD_X), .y = 5, .width = width, .height = 130, .onClick = touchOn()});
    if (!portrait) return;
    portrait->isOutCallback = false;
    portrait->registerOutClickCallback(DummyFn([](UIDummy*, int32_t, int32_t) {}));
    portrait->registerClickCallback(DummyFn([tap = std::move(tap)](UIDummy*, int32_t, int32_t) { tap(); }));
}

// The row's place for the player: the caption picture of the client's language over the place in digit
// pictures, tinted yellow, both centred on x 70.
void addRankHead(GpuLayerDisplayBase& row, GpuContentDisplayBase* host, int32_t rank) {
    // Width is known only once the picture exists, so the caption is added at x 0 and moved
    // afterwards. Truncating the half width keeps it on whole pixels: 91 wide gives 70 - 45 = 25.
    if (auto caption = row.addTopChild(host, {.texture = std::string("rank_txt_") + Constant::CLIENT_CURRENT_LANGUAGE, .x = 0, .y = 30}))
        caption->setX(70 - std::trunc(caption->width() / 2));
    auto digits = UIAutoNumber::create(host);
    digits->initRes("rank_num_");
    digits->dis = 5;
    digits->setColor(ColorUtil::yellow());
    digits->setNumber(rank);
    // The number has to be set before this line, because the width depends on its digits. A place
    // of 7 and one of 12 start at different x but share the same centre.
    digits->setX(70 - std::trunc(digits->width() / 2));
    digits->setY(66);
    digits->setTouchable(false);
    row.panelTopLayer()->addChild(digits);
}

// The boss's picture, name and level, and who found it. The picture is the small hero card of the boss's
// quality and portrait only (no level or stars on it), three quarters size, centred in the portrait area.
std::shared_ptr<ShareSmallUICard> addBossHead(GpuLayerDisplayBase& row, GpuContentDisplayBase* host, const std::shared_ptr<HeroUiData>& boss,
                                              const std::string& finder, double areaW, int32_t nameY) {
    std::shared_ptr<ShareSmallUICard> card;
    if (boss) {
        // A fresh record carries the two wanted fields, so the boss's own record, which other
        // views may share, keeps its level and the rest.
        auto face = std::make_shared<HeroUiData>();
        face->quality = boss->quality;
        face->smallResID = boss->smallResID;
        card = ShareSmallUICard::create();
        card->initSmallHeroUiData(face, host);
        card->setScale(ForestUIBoss::HEAD_SCALE);
        // The picture is centred by its scaled size, not its full size. The boss list passes an
        // area 130 wide and the reward list 140, which moves the picture about 5 to the right
        // there.
        card->setX(ForestUIBoss::HEAD_X + std::trunc((areaW - ForestUIBoss::HEAD_CARD * ForestUIBoss::HEAD_SCALE) / 2));
        card->setY(5 + std::trunc((130 - ForestUIBoss::HEAD_CARD * ForestUIBoss::HEAD_SCALE) / 2));
        card->setTouchable(false);
        row.addChild(card);
    }
    const int32_t tx = int32_t(ForestUIBoss::TEXT_X);
    auto name = row.addText({.text = boss ? boss->name : std::string(), .fontSize = 24, .x = tx, .y = nameY});
    // Level icon and number follow the measured name, rounded up so they never start inside it. A
    // name 100.4 wide counts as 101: the icon goes to tx + 113 and the number to tx + 151. Without
    // a text field the width counts as 0.
    const double nameW = name ? std::ceil(name->width()) : 0;
    row.addTopChild(host, {.texture = "lv_icon", .x = double(tx) + nameW + 12, .y = double(nameY) + 4});
    row.addNumber({.text = boss ? std::to_string(boss->level) : std::string(), .fontSize = 22, .x = tx + int32_t(nameW) + 50, .y = nameY + 1});
    auto label = row.addText({.text = text("UI_FOREST_BOSS_BONUS_FINDER"), .fontSize = 20, .x = tx, .y = nameY + 33});
    // The finder's name follows its label in the same way, because the label's length changes with
    // the language.
    const double labelW = label ? std::ceil(label->width()) : 0;
    row.addText({.text = finder, .fontSize = 20, .color = ColorUtil::yellow(), .x = tx + int32_t(labelW) + 8, .y = nameY + 33});
    return card;
}

// Rows past the window scroll. The view moves a plain holder around a layer root: a layered widget alone shows
// nothing outside a root, and moving one moves each of its layers.
std::shared_ptr<ScrollPanel> scrollOf(GpuContentDisplayBase* host, const gpu::DisplayObjectPtr& body, double width, double height) {
    // The order of nesting is body in root, root in holder, holder in the scroll panel. Handing
    // over the body directly would lose the layer root it needs to be drawn.
    auto root = LayerSprite::create();
    root->addChild(body);
    auto holder = gpu::Sprite::create();
    holder->addChild(root);
    return ScrollPanel::create(holder, UIScrollBar::create(host), int32_t(width), int32_t(height), 1, false);
}

// A boss list: one column of rows 1135 x 150, one page that the window scrolls through, page caching on (the
// rows in the window are built first, one a frame, the others as they scroll in), no wrap-around.
std::shared_ptr<ListPanel> makeBossList(GpuContentDisplayBase* host, std::vector<ListItemDataPtr> entries, const ListItemClass& cls) {
    // The list takes over the entries by move. Without a host it gets a null panel instead of
    // reading through a null pointer.
    auto list = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(std::move(entries)), cls, host ? host->panel() : nullptr,
                                            host, int32_t(ForestUIBoss::ROW_W), int32_t(ForestUIBoss::ROW_H), 1);
    list->cachePageEnable = true;
    list->loop = false;
    return list;
}

// Three rows at the 720 design height, more on a taller screen.
std::shared_ptr<ScrollPanel> scrollOfList(GpuContentDisplayBase* host, const std::shared_ptr<ListPanel>& list, double viewH) {
    // The window grows one for one with the view: 720 gives 450, which is three rows of 150, and
    // 800 gives 530.
    const int32_t height = int32_t(450 + viewH - 720);
    list->setSize(ForestUIBoss::ROW_W, height);
    // The count handed on is held at 1 or more, so a list with no items does not pass 0. The list
    // has to be sized first, to the same width and height as the window around it.
    return ScrollPanel::create(list, UIScrollBar::create(host), int32_t(ForestUIBoss::ROW_W), height,
                               std::max(1, list->totalItemLength()), false);
}

}  // namespace

std::string forestPercentText(double fraction) {
    // Takes a fraction, not a percentage, and does not clamp it: 0.256 reads "25.6%" and 1.2 reads
    // "120.0%". Callers that want a ceiling apply it themselves.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f%%", fraction * 100);
    return buf;
}

// ------------------------------------------------------------------------------------------------ boss list

// The panel under a list: its background, 1200 wide and as high as the view allows, from y 130, and the header
// band at its top for the column titles.
std::shared_ptr<GpuLayerDisplayBase> listFrame(GpuContentDisplayBase* host, double w, double h) {
    auto frame = std::make_shared<GpuLayerDisplayBase>();
    // On a 1280 x 720 view the background is 570 high and starts at x (1280 - 1200) / 2 = 40. From
    // y 130 it ends at 700, leaving 20 below it, and that margin stays the same on taller views.
    frame->addCommonBg(host, {.width = ForestUIBoss::BG_W, .height = 570 + h - 720, .x = double(int32_t((w - ForestUIBoss::BG_W) / 2)),
                              .y = ForestUIBoss::BG_Y, .onTop = false});
    return frame;
}

std::shared_ptr<GpuLayerDisplayBase> headerBand(GpuContentDisplayBase* host, double w) {
    auto band = std::make_shared<GpuLayerDisplayBase>();
    // Centred by the row width and not the background's, so the band lines up with the rows under
    // it: (1280 - 1135) / 2 = 72.5, cut to 72.
    band->addUIGrid9(host, {.texture = "black_bevel_grid9_0", .width = int32_t(ForestUIBoss::ROW_W), .height = int32_t(ForestUIBoss::BAND_H),
                            .x = double(int32_t((w - ForestUIBoss::ROW_W) / 2)), .y = ForestUIBoss::BAND_Y});
    return band;
}

// ------------------------------------------------------------------------------------------------ boss row

ForestBossItem::ForestBossItem() = default;
ForestBossItem::~ForestBossItem() = default;

// Stops the countdown before letting go of it, and may be called when none is running. Both reuse
// and disposal of a row go through here.
void ForestBossItem::stopCountdown() {
    if (countdown_) countdown_->stop();
    countdown_.reset();
}

void ForestBossItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // A reused row starts over: its earlier boss's countdown ends here.
    stopCountdown();
    // The old widgets go first, then the members that pointed at them. Keeping one would leave the
    // accessors answering with a widget of the row's earlier boss.
    removeChildren(0, -1, true);
    cards_.clear();
    head_.reset();
    bar_.reset();
    countdownTxt_.reset();
    auto entry = std::dynamic_pointer_cast<ForestBossEntry>(data);
    // An entry of another type counts as no record. The row is then left blank, with its members
    // already cleared, and the tap methods do nothing.
    record_ = entry ? entry->record : nullptr;
    GpuContentDisplayBase* host = content();
    const auto& r = record_;
    if (!r) return;
    using B = ForestUIBoss;
    // The band is 10 lower than the row, 140 of 150, which gives the gap between neighbouring
    // rows.
    if (auto band = addBottomChild(host, {.texture = "forest_boss_row_bg", .x = 0, .y = 0, .width = B::ROW_W, .height = B::ROW_H - 10}))
        if (r->isFinder) band->setColor(0x2BA33C);  // the player's own find
    addRankHead(*this, host, r->rank);
    head_ = addBossHead(*this, host, r->boss, r->finder, 130, 12);
    addPortraitTap(*this, host, 130, [this] { tapPortrait(); });
    // Health as a fraction for both bar and text. 50 of 200 gives 0.25 and "25.0%"; health above
    // the maximum is cut to 1, and a maximum of 0 gives 0 instead of a division by zero.
    const double p = r->maxHp > 0 ? std::min(r->curHp / r->maxHp, 1.0) : 0;
    if ((bar_ = UIPctLine::create(host, 244, 15, 20))) {
        bar_->setX(B::TEXT_X);
        bar_->setY(B::HP_Y);
        bar_->setPct(p);
        panelTopLayer()->addChild(bar_);
    }
    // Half of the bar's 244 is 122, so the percentage sits at the middle of the bar.
    addText({.text = forestPercentText(p), .fontSize = 16, .x = int32_t(B::TEXT_X) + 122, .y = int32_t(B::HP_Y) - 1, .align = 1});
    auto label = addText({.text = text("UI_FOREST_BOSS_CLOSE_TXT"), .fontSize = 20, .x = int32_t(B::TEXT_X), .y = 102});
    // The remaining time starts right where the translated label ends, so the label has to be made
    // and measured first.
    const int32_t labelW = label ? int32_t(std::ceil(label->width())) : 0;
    countdownTxt_ = addText({.text = "", .fontSize = 20, .x = int32_t(B::TEXT_X) + labelW, .y = 102});
    // The countdown writes into the text field, so it is made only when the field exists. It lives
    // until stopCountdown, which must run before the row shows another boss or is disposed.
    if (countdownTxt_) {
        countdown_ = std::make_unique<UICountdownServerMin>(r->lastTime, countdownTxt_);
        countdown_->start();
    }
    // The record's isSpecial flag decides whether a reward is drawn lit or greyed. A missing
    // reward is skipped, so cards_ gets no entry for it and an index there is not a fixed column.
    const auto card = [&](const RewardUiDataPtr& b, double x) {
        if (b) cards_.push_back(addRewardCard(*this, host, b, x, B::CARD_Y, b->isSpecial));
    };
    // There is room for two finder rewards, 100 apart; further ones in the record are not drawn.
    for (size_t k = 0; k < r->findeBonseAry.size() && k < 2; ++k) card(r->findeBonseAry[k], B::FINDER_X + 100 * double(k));
    card(r->takePartInBonuse, B::PART_X);
    card(r->helpBonuse, B::HELP_X);
    // The fight's action-point cost is part of the button's caption. The button is found by a
    // cast, so if addButton gives something else no handler is attached.
    if (auto b = std::dynamic_pointer_cast<UISimpleButton>(addButton(
            host, {.icon = "forest_action_point_icon", .text = text("UI_FOREST_BOSS_FIGHT_BTN") + " " + std::to_string(r->needActionPoint),
                   .x = int32_t(B::ROW_W) - 210, .y = 28, .width = 190})))
        b->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { tapFight(); }));
}

bool ForestBossItem::counting() const { return countdown_ && countdown_->running(); }

// Button and tapFight(row) of the list both end here. The event carries the whole record, so the
// receiver needs no row index.
void ForestBossItem::tapFight() {
    if (!record_) return;
    auto e = std::make_shared<ForestBossEvent>(IPanelForest::EVENT_BOSS_FIGHT_BTN);
    e->bossData = record_;
    raise(content(), e);
}

void ForestBossItem::tapPortrait() {
    if (!record_) return;
    auto e = std::make_shared<ForestBossEvent>(IPanelForest::EVENT_BOSS_VIEW_DAMAGE);
    e->bossData = record_;
    raise(content(), e);
}

// The countdown has to end before the base class takes the row apart, since it still refers to the
// row's text field.
void ForestBossItem::dispose() {
    stopCountdown();
    ListItem::dispose();
}

// ------------------------------------------------------------------------------------------------ reward row

void ForestBossBonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    // A reused row is emptied before the new record is read, and the claim button and claimed mark
    // are forgotten with it, so refreshState cannot touch the earlier ones.
    removeChildren(0, -1, true);
    claim_.reset();
    mark_.reset();
    auto entry = std::dynamic_pointer_cast<ForestBossBonusEntry>(data);
    record_ = entry ? entry->record : nullptr;
    GpuContentDisplayBase* host = content();
    const auto& r = record_;
    if (!r) return;
    using B = ForestUIBoss;
    addBottomChild(host, {.texture = "forest_boss_row_bg", .x = 0, .y = 0, .width = B::ROW_W, .height = ForestBossBonus::ROW_H - 10});
    addRankHead(*this, host, r->rank);
    addBossHead(*this, host, r->boss, r->finder, 140, 15);
    addPortraitTap(*this, host, 140, [this] { tapPortrait(); });
    // At most three rewards, the group centred in its band.
    for (size_t k = 0; k < r->bonuseAry.size() && k < 3; ++k)
        addRewardCard(*this, host, r->bonuseAry[k], ForestBossBonus::cardX(r->bonuseAry.size(), k), ForestBossBonus::CARD_Y, true);
    // Mark and button are both built at about the same place, whatever the state, and refreshState
    // at the end shows one of them. That lets a later claim switch them without building the row
    // again.
    mark_ = addText({.text = text("UI_FOREST_RECEIVED_BONUS_TIMES"), .fontSize = 26, .color = ColorUtil::green(),
                     .x = int32_t(B::ROW_W) - 115, .y = 50, .align = 1});
    claim_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(host, {.text = text("UI_FOREST_CAN_RECEIVE_BONUS_BTN"), .x = int32_t(B::ROW_W) - 210, .y = 28, .width = 190}));
    if (claim_) claim_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { tapClaim(); }));
    refreshState(r);
}

// Takes the new record and swaps button and mark by isRecive; a null record counts as not claimed.
// It serves both the first build and a later update, so the two cannot drift apart.
void ForestBossBonusItem::refreshState(const ForestBossBonusUiDataPtr& record) {
    record_ = record;
    const bool done = record_ && record_->isRecive;
    if (claim_) claim_->setVisible(!done);
    if (mark_) mark_->setVisible(done);
}

// Read from the mark's visibility, so it tells what the row shows now and not what the record
// says.
bool ForestBossBonusItem::claimed() const { return mark_ && mark_->visible(); }

void ForestBossBonusItem::tapClaim() {
    // A hidden button means the reward is already claimed, so a call from code, which does not
    // pass through the button, raises no second claim.
    if (!record_ || !claim_ || !claim_->visible()) return;
    auto e = std::make_shared<ForestBossBonuseEvent>(IPanelForest::EVENT_BOSS_RECEIVE_BONUS_BTN);
    e->bonusData = record_;
    raise(content(), e);
}

void ForestBossBonusItem::tapPortrait() {
    if (!record_) return;
    auto e = std::make_shared<ForestBossBonuseEvent>(IPanelForest::EVENT_VIEW_DAMAGE);
    e->bonusData = record_;
    raise(content(), e);
}

// ------------------------------------------------------------------------------------------------ boss list

void ForestUIBoss::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // Called again, it replaces the frame instead of stacking a second one. The band is a child of
    // the frame and goes with it.
    if (frame_) {
        removeChild(frame_);
        frame_->dispose();
    }
    frame_ = listFrame(host_, w_, h_);
    addChild(frame_);
    auto band = headerBand(host_, w_);
    frame_->addChild(band);
    // The column titles use the same left edge as the scroll window and the same offsets as the
    // row's cards. Two finder cards 100 apart have their middle near 90, a single card near 40.
    const double left = double(int32_t((w_ - ROW_W) / 2));
    const int32_t ty = int32_t(BAND_Y) + 8;
    band->addText({.text = text("UI_FOREST_BOSS_CLIKC_SHOW_DAMAGE"), .fontSize = 20, .x = int32_t(left + HEAD_X) - 60, .y = ty});
    band->addText({.text = text("UI_FOREST_BOSS_FINDER_BONUSE"), .fontSize = 20, .x = int32_t(left + FINDER_X + 90), .y = ty, .align = 1});
    band->addText({.text = text("UI_FOREST_BOSS_TAKE_PART_IN_BONUSE"), .fontSize = 20, .x = int32_t(left + PART_X + 40), .y = ty, .align = 1});
    band->addText({.text = text("UI_FOREST_BOSS_HELPED_FIRST_BONUSE"), .fontSize = 20, .x = int32_t(left + HELP_X + 40), .y = ty, .align = 1});
}

void ForestUIBoss::showForestBossList(const std::vector<ForestBossUiDataPtr>& rows) {
    // Clearing first makes a repeated show replace the old list and end its countdowns.
    hide();
    rows_ = rows;
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    if (rows_.empty()) {
        // Its two lines with room between them: at the bare font pitch they run into each other.
        empty_ = holder_->addText({.text = text("UI_FOREST_BOSS_NONE"), .fontSize = 24, .x = int32_t(w_ / 2), .y = 300,
                                   .multilineW = 800, .leading = EMPTY_LEADING, .align = 1});
        // With no rows, list_ and scroll_ stay null, which the accessors and tap methods test for.
        return;
    }
    std::vector<ListItemDataPtr> entries;
    for (const auto& r : rows_) {
        auto e = std::make_shared<ForestBossEntry>();
        e->record = r;
        entries.push_back(e);
    }
    list_ = makeBossList(host_, std::move(entries), ListItemClass::of<ForestBossItem>("forest.ForestBossItem"));
    scroll_ = scrollOfList(host_, list_, h_);
    // The same whole-pixel centring as the header band, so titles and rows keep the same left
    // edge.
    scroll_->setX(double(int32_t((w_ - ROW_W) / 2)));
    scroll_->setY(ROW_TOP);
    holder_->panelTopLayer()->addChild(scroll_);
    list_->showList();
}

// The list builds rows as they scroll in, so this can give fewer rows than there are records. The
// pointers belong to the list and must not be kept past hide or a new show.
std::vector<ForestBossItem*> ForestUIBoss::builtRows() const {
    std::vector<ForestBossItem*> out;
    if (list_)
        for (const auto& row : list_->itemList())
            if (auto* b = dynamic_cast<ForestBossItem*>(row.get())) out.push_back(b);
    return out;
}

std::vector<std::shared_ptr<UITextField>> ForestUIBoss::countdowns() const {
    // A row without a running countdown is left out, so an index here need not match a row's
    // index.
    std::vector<std::shared_ptr<UITextField>> out;
    for (auto* r : builtRows())
        if (r->counting()) out.push_back(r->countdownText());
    return out;
}

std::vector<std::shared_ptr<ShareSmallUICard>> ForestUIBoss::cards() const {
    std::vector<std::shared_ptr<ShareSmallUICard>> out;
    for (auto* r : builtRows()) out.insert(out.end(), r->cards().begin(), r->cards().end());
    return out;
}

std::vector<std::shared_ptr<ShareSmallUICard>> ForestUIBoss::heads() const {
    std::vector<std::shared_ptr<ShareSmallUICard>> out;
    for (auto* r : builtRows()) out.push_back(r->head());
    return out;
}

std::vector<std::shared_ptr<UIPctLine>> ForestUIBoss::bars() const {
    std::vector<std::shared_ptr<UIPctLine>> out;
    for (auto* r : builtRows())
        if (r->bar()) out.push_back(r->bar());
    return out;
}

// Works from the record's index, so the row itself need not be built: row 2 lies at 300 in the
// list's layer. Converting through that layer adds the current scroll offset and the stage scale.
// An unknown id, a null boss or no list gives 0.
double ForestUIBoss::getBossBonuseItemY(const ForestBossUiDataPtr& boss) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (boss && rows_[i] && list_ && rows_[i]->id == boss->id) return list_->panelBottomLayer()->localToGlobal({0, ROW_H * double(i)}).y;
    return 0;
}

void ForestUIBoss::tapFight(size_t row) {
    if (!list_ || row >= list_->itemList().size()) return;
    if (auto* r = dynamic_cast<ForestBossItem*>(list_->itemList()[row].get())) r->tapFight();
}

void ForestUIBoss::tapPortrait(size_t row) {
    if (!list_ || row >= list_->itemList().size()) return;
    if (auto* r = dynamic_cast<ForestBossItem*>(list_->itemList()[row].get())) r->tapPortrait();
}

void ForestUIBoss::hide() {
    // Disposing the list stops every row's countdown: a closed screen refreshes nothing.
    empty_.reset();
    // The scroll panel goes before the list it holds, and the holder last, as it contains both.
    // Each step tests its member, so hiding twice is harmless.
    if (scroll_) scroll_->dispose();
    scroll_.reset();
    if (list_) list_->dispose();
    list_.reset();
    if (holder_) {
        removeChild(holder_);
        holder_->dispose();
        holder_.reset();
    }
}

void ForestUIBoss::dispose() {
    // The content goes while the row widgets are still whole, so the countdowns are stopped before
    // the base class disposes the children.
    hide();
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

// ------------------------------------------------------------------------------------------------ rewards

void ForestBossBonus::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    if (frame_) {
        removeChild(frame_);
        frame_->dispose();
    }
    frame_ = listFrame(host_, w_, h_);
    addChild(frame_);
    // The band is kept in a member, unlike in the boss list, because showing an empty list has to
    // hide it.
    header_ = headerBand(host_, w_);
    frame_->addChild(header_);
    const double left = double(int32_t((w_ - ForestUIBoss::ROW_W) / 2));
    header_->addText({.text = text("UI_FOREST_BOSS_CLIKC_SHOW_DAMAGE"), .fontSize = 20, .x = int32_t(left + ForestUIBoss::HEAD_X) - 60,
                      .y = int32_t(ForestUIBoss::BAND_Y) + 8});
}

void ForestBossBonus::clearList() {
    if (scroll_) scroll_->dispose();
    scroll_.reset();
    if (list_) list_->dispose();
    list_.reset();
    if (holder_) {
        removeChild(holder_);
        holder_->dispose();
        holder_.reset();
    }
    empty_.reset();
}

void ForestBossBonus::showForestBossBonus(const std::vector<ForestBossBonusUiDataPtr>& rows) {
    // The old list is dropped before its records are replaced, so no row is left over from the
    // earlier call.
    clearList();
    rows_ = rows;
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(holder_);
    // With nothing to claim the column title goes with the list.
    if (header_) header_->setVisible(!rows_.empty());
    if (rows_.empty()) {
        empty_ = holder_->addText({.text = text("UI_FOREST_BOSS_NONE_BONUS"), .fontSize = 24, .x = int32_t(w_ / 2), .y = 300,
                                   .multilineW = 800, .align = 1});
        return;
    }
    std::vector<ListItemDataPtr> entries;
    for (const auto& r : rows_) {
        auto e = std::make_shared<ForestBossBonusEntry>();
        e->record = r;
        entries.push_back(e);
    }
    list_ = makeBossList(host_, std::move(entries), ListItemClass::of<ForestBossBonusItem>("forest.ForestBossBonusItem"));
    // Window height and position come from the size stored now; a later setSize rebuilds the frame
    // but not the list.
    scroll_ = scrollOfList(host_, list_, h_);
    scroll_->setX(double(int32_t((w_ - ForestUIBoss::ROW_W) / 2)));
    scroll_->setY(ROW_TOP);
    holder_->panelTopLayer()->addChild(scroll_);
    list_->showList();
}

double ForestBossBonus::cardX(size_t count, size_t k) {
    // The group is centred in a band of 330 from x 570, with 110 for each card. One card stands at
    // 680, two at 625 and 735, three at 570, 680 and 790. A count above 3 is laid out as 3,
    // matching the limit in initData.
    const double n = double(std::min<size_t>(count, 3));
    return 570 + double(int32_t((330 - 110 * n) / 2)) + 110 * double(k);
}

// Answers null for an index past the rows, for no list and for a row not built, so the callers
// need one test.
ForestBossBonusItem* ForestBossBonus::builtRow(size_t row) const {
    if (!list_ || row >= list_->itemList().size()) return nullptr;
    return dynamic_cast<ForestBossBonusItem*>(list_->itemList()[row].get());
}

void ForestBossBonus::refreshForestBossBonusItem(const ForestBossBonusUiDataPtr& r) {
    if (!r) return;
    // Rows are matched by id, not by pointer, so a newly made record for the same boss finds its
    // row. The search ends at the first match.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] && rows_[i]->id == r->id) {
            if (auto* row = builtRow(i)) row->refreshState(r);
            return;
        }
}

bool ForestBossBonus::claimedShown(size_t row) const {
    auto* r = builtRow(row);
    return r && r->claimed();
}

// The counterpart of the boss list's method, with this list's own row height.
double ForestBossBonus::getBossBonuseItemY(const ForestBossBonusUiDataPtr& r) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (r && rows_[i] && list_ && rows_[i]->id == r->id) return list_->panelBottomLayer()->localToGlobal({0, ROW_H * double(i)}).y;
    return 0;
}

void ForestBossBonus::tapClaim(size_t row) {
    if (auto* r = builtRow(row)) r->tapClaim();
}

void ForestBossBonus::tapPortrait(size_t row) {
    if (auto* r = builtRow(row)) r->tapPortrait();
}

void ForestBossBonus::dispose() {
    clearList();
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

// ------------------------------------------------------------------------------------------------ damage popup

namespace forestui {

void ForestBossDamage::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    // Builds the popup's fixed parts from nothing, with a new and empty holder_. Entries shown
    // before are gone from view, so showForestDamage has to run again after a change of size.
    removeChildren();
    addBottomChild(host_, {.texture = "blue_arrow_grid9_0", .x = 0, .y = 0, .width = PANEL_W, .height = h_});
    addText({.text = text("UI_FOREST_BOSS_DAMAGE_TXT"), .fontSize = 26, .color = ColorUtil::yellow(), .x = int32_t(PANEL_W / 2),
             .y = 30, .align = 1});
    addBottomChild(host_, {.texture = "forest_damage_header", .x = 40, .y = 70, .width = 520, .height = 30});
    arrow_ = addTopChild(host_, {.texture = "bule_arrow", .x = PANEL_W - 10, .y = 0});
    holder_ = std::make_shared<GpuLayerDisplayBase>();
    holder_->setX(80);
    holder_->setY(110);
    addChild(holder_);
}

void ForestBossDamage::clearEntries() {
    // The entries may sit inside the scroll panel, so that goes first; they are then detached from
    // whatever parent is left and disposed.
    if (scroll_) scroll_->dispose();
    scroll_.reset();
    if (entries_) {
        entries_->removeFromParent();
        entries_->dispose();
    }
    entries_.reset();
}

void ForestBossDamage::showForestDamage(const std::vector<ForestBossDamageUiDataPtr>& rows) {
    // Without an earlier setSize the popup is built here with the stored size, so there is a
    // holder to put the entries in.
    if (!holder_) setSize(w_, h_);
    clearEntries();
    percents_.clear();
    fills_.clear();
    entries_ = std::make_shared<GpuLayerDisplayBase>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        // A null record draws nothing but keeps its index, so its place in the ranking stays blank
        // and the rows below do not move up.
        if (!r) continue;
        const double y = ROW_STEP * double(i);
        entries_->addBottomChild(host_, {.texture = "forest_damage_band", .x = 5, .y = y, .width = 510, .height = 30});
        entries_->addText({.text = r->nickName, .fontSize = 20, .x = 30, .y = int32_t(12 + y) - 10});
        entries_->addBottomChild(host_, {.texture = "forest_damage_bar_bg", .x = 295, .y = 11 + y, .width = BAR_W, .height = 15, .alpha = 0.5});
        // The bar is clamped while the text is not: a share of 1.2 fills the bar exactly and reads
        // "120.0%".
        const double fill = BAR_W * std::clamp(r->damagePct, 0.0, 1.0);
        fills_.push_back(fill);
        // A share of 0 gets no fill picture, yet its 0 stays in fills_, so fills_ and percents_
        // keep the same indexes.
        if (fill > 0) entries_->addTopChild(host_, {.texture = "damage_line", .x = 295, .y = 11 + y, .width = fill, .height = 15});
        percents_.push_back(entries_->addText({.text = forestPercentText(r->damagePct), .fontSize = 18, .x = 390, .y = int32_t(15 + y) - 5}));
    }
    // Entries higher than the panel's room below the header scroll.
    scrolls_ = ROW_STEP * double(rows.size()) > h_ - 110;
    if (scrolls_) {
        scroll_ = scrollOf(host_, entries_, 520, h_ - 110);
        holder_->panelTopLayer()->addChild(scroll_);
    } else {
        holder_->addChild(entries_);
    }
}

void ForestBossDamage::arrowY(double stageY) {
    // The stage position is in scaled pixels and the arrow's y is not, so it is divided by the
    // vertical scale: 300 at scale 1.5 gives 330 / 1.5 = 220. Without a UIMain, or with a scale of
    // 0, the scale counts as 1 and nothing divides by zero.
    const double sy = UIMain::exists() && UIMain::instance()->scaleY() > 0 ? UIMain::instance()->scaleY() : 1;
    if (arrow_) arrow_->setY((stageY + 30) / sy);
}

void ForestBossDamage::dispose() {
    clearEntries();
    host_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

double ForestBossDamage::arrow() const { return arrow_ ? arrow_->y() : 0; }

}  // namespace forestui

}  // namespace vt
