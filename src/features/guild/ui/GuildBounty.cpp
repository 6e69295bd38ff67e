#include "features/guild/ui/GuildBounty.h"

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "core/base/Utility.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/text/UITextField.h"
#include "features/guild/SocietyModule.h"
#include "features/guild/ui/GuildBountyHeroItem.h"
#include "features/guild/ui/PanelGuild.h"
#include "widgets/cards/ShareLargeUICard.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ScrollPanel.h"

namespace vt {

namespace {
std::string text(std::string_view key) { return StringTableManager::instance().getValue(key); }
}  // namespace

GuildBounty::GuildBounty(GuildContent* content) : GuildSubScreen(content, IPanelGuild::GUILD_PANEL_BOUNTY) {}

GuildBounty::~GuildBounty() = default;

int32_t GuildBounty::barWidth(int32_t received, int32_t needed) {
    // Nothing asked yet (the empty record after a post) fills nothing.
    if (needed <= 0) return received > 0 ? BAR_W : 0;
    if (received >= needed) return BAR_W;
    if (received <= 0) return 0;
    return int32_t(double(received) / needed * BAR_W);
}

std::string GuildBounty::fragmentText(const HeroUiData& hero) {
    return hero.isStarUpMax ? std::to_string(hero.curFragment)
                            : std::to_string(hero.curFragment) + "/" + std::to_string(hero.maxFragment);
}

bool GuildBounty::isBountySelected(const GuildBountyUiDataPtr& row) const {
    return row && row->hero && selected_ && selected_->hero && row->hero->id == selected_->hero->id;
}

void GuildBounty::showHeroList(const std::optional<std::vector<GuildBountyUiDataPtr>>& rows) {
    // Absent rows empty the list area and leave the selection and the right window as they were.
    rows_.clear();
    listStale_ = true;
    if (rows) {
        rows_ = *rows;
        std::erase(rows_, nullptr);
        selected_ = rows_.empty() ? nullptr : rows_.front();
    }
    redraw();
}

void GuildBounty::lastTime(int32_t count) {
    postsLeft_ = count;
    redraw();
}

void GuildBounty::inBounty(bool on) {
    running_ = on;
    redraw();
}

void GuildBounty::setHeroData(const GuildBountyUiDataPtr& row) {
    hero_ = row;
    redraw();
}

void GuildBounty::setTaskPropNum(int32_t received, int32_t needed) {
    received_ = received;
    needed_ = needed;
    redraw();
}

void GuildBounty::endTime(double ms) {
    end_ = ms;
    redraw();
}

void GuildBounty::selectBountyRow(const GuildBountyUiDataPtr& row) {
    if (!row) return;
    selected_ = row;
    // Only the marks and the right window change: the grid keeps its page (and a touch may still be running
    // through it).
    if (list_)
        for (const auto& built : list_->itemList())
            if (auto* item = dynamic_cast<GuildBountyHeroItem*>(built.get())) item->select(isBountySelected(item->row()));
    drawSelected();
}

void GuildBounty::onRowClick(ListItem* row) {
    if (auto* item = dynamic_cast<GuildBountyHeroItem*>(row)) selectBountyRow(item->row());
}

void GuildBounty::pressBountyRequest() {
    // Nothing is asked while no row is selected.
    if (!selected_) return;
    raise(std::make_shared<GuildBountyEvent>(SocietyModule::EVENT_BOUNTY_REQUEST, selected_));
}

std::string GuildBounty::timeText() const {
    return end_ ? countdown(*end_, Utility::getServerTime()) : "";
}

void GuildBounty::tick(const amf::Value&) {
    if (!running_) {
        tick_ = TimerHandle();
        return;
    }
    // Only the time moves: the cards stay as they are (a redraw would load the hero picture anew each second).
    if (timeLine_) timeLine_->setText(timeText());
}

// One card with its amount per reward, BOUNTY_CARD_GAP apart, centred in a column BOUNTY_COLUMN wide from x.
void GuildBounty::addRewardCards(GpuLayerDisplayBase& v, const std::vector<RewardUiDataPtr>& rewards, double x, double y) {
    const double span = rewards.empty() ? 0 : double(rewards.size() - 1) * BOUNTY_CARD_GAP + BOUNTY_CARD_W;
    double at = x + (BOUNTY_COLUMN - span) / 2;
    for (const auto& r : rewards) {
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, content_);
        card->setX(at);
        card->setY(y);
        v.addChild(card);
        at += BOUNTY_CARD_GAP;
    }
}

// What the selected row or the running bounty brings: the hero's large picture, the poster's rewards and the
// item asked for; a part the row lacks leaves its place empty. The picture is drawn at nine tenths, so that the
// tip's widest line (about 212 wide) stands beside it within the 515 wide window, below the window's header
// strip.
void GuildBounty::drawRow(GpuLayerDisplayBase& v, const GuildBountyUiDataPtr& row, int32_t x, int32_t y) {
    constexpr double PICTURE_SCALE = 0.9;
    if (row && row->hero) {
        auto big = ShareLargeUICard::create();
        big->initHeroUiData(row->hero);
        // Scaled by a holder: the card sets its picture layer's own scale when the picture arrives.
        auto holder = std::make_shared<GpuLayerDisplayBase>();
        holder->setScaleX(PICTURE_SCALE);
        holder->setScaleY(PICTURE_SCALE);
        holder->setX(x);
        holder->setY(y);
        holder->addChild(big);
        v.addChild(holder);
    }
    const int32_t cx = x + 268;
    v.addText({.text = text("UI_GUILD_BOUNTY_TIPS_TXT"), .fontSize = 20, .color = ColorUtil::green(), .x = cx,
               .y = y + 16, .multilineW = 200, .leading = 5});
    std::vector<RewardUiDataPtr> rewards;
    if (row && row->bonusAry)
        for (const auto& r : *row->bonusAry)
            if (r) rewards.push_back(r);
    addRewardCards(v, rewards, cx, y + 100);
    v.addText({.text = text("UI_GUILD_BOUNTY_NEED_PROP_TXT"), .fontSize = 20, .x = cx, .y = y + 205});
    if (row && row->needPropData) addRewardCards(v, {row->needPropData}, cx, y + 235);
}

void GuildBounty::disposeList() {
    if (scroll_) scroll_->dispose();
    if (list_) list_->dispose();
    scroll_.reset();
    list_.reset();
    if (holder_) holder_->removeChildren();
}

// The hero grid over the rows: pages of two lines of four, turned by a sideways swipe with no wrap, under page
// dots and arrows and without a scroll bar; the first row is built at once, the others one per frame.
void GuildBounty::makeList() {
    listStale_ = false;
    disposeList();
    if (!holder_) holder_ = gpu::Sprite::create();
    if (rows_.empty()) return;
    auto entries = std::make_shared<ListItemDataList>(rows_.begin(), rows_.end());
    list_ = std::make_shared<ListPanel>(entries, ListItemClass::of<GuildBountyHeroItem>("guild.GuildBountyHeroItem"),
                                        content_->panel(), content_, BOUNTY_CELL_W, BOUNTY_CELL_H, BOUNTY_COLUMNS, false);
    list_->cachePageEnable = true;
    list_->loop = false;
    list_->registerClickItemCallback(ListItemFn(this, &GuildBounty::onRowClick));
    scroll_ = ScrollPanel::create(list_, gpu::Sprite::create(), BOUNTY_VIEW_W, BOUNTY_VIEW_H, BOUNTY_LINES, true, true,
                                  false);
    holder_->addChild(scroll_);
    list_->showList();
}

void GuildBounty::drawSelected() {
    if (running_ || !body_) return;
    if (selectedView_) selectedView_->removeFromParent(true);
    selectedView_ = std::make_shared<GpuLayerDisplayBase>();
    drawRow(*selectedView_, selected_, 700, WINDOW_Y + 25);
    body_->addChild(selectedView_);
}

void GuildBounty::clear() {
    // The grid is kept: it leaves the old body before that is disposed.
    if (holder_) holder_->removeFromParent();
    postsLine_.reset();
    timeLine_.reset();
    selectedView_.reset();
}

void GuildBounty::draw(GpuLayerDisplayBase& v) {
    if (!running_) {
        // The request view: two windows, the hero grid in the left one, the selected row in the right one.
        v.addCommonBg(content_, {.width = LEFT_WINDOW_W, .height = WINDOW_H, .x = LEFT_WINDOW_X, .y = WINDOW_Y});
        v.addCommonBg(content_, {.width = RIGHT_WINDOW_W, .height = WINDOW_H, .x = RIGHT_WINDOW_X, .y = WINDOW_Y});
        if (listStale_ || !holder_) makeList();
        holder_->setX(BOUNTY_LIST_X);
        holder_->setY(BOUNTY_LIST_Y);
        v.panelTopLayer()->addChild(holder_);
        drawSelected();
        // The button and the requests-left line under it stand within the right window's rim (its inner area
        // ends 12 above the window's foot).
        const int32_t foot = WINDOW_Y + WINDOW_H;
        button(v, text("UI_GUILD_BOUNTY_REQUEST_BTN"), 800, foot - 135, 215, [this] { pressBountyRequest(); });
        if (postsLeft_)
            postsLine_ = v.addText({.text = StringTableManager::replaceString2(text("UI_GUILD_BOUNTY_LAST_TIME_TXT"),
                                                                               "$time", std::to_string(*postsLeft_)),
                                    .fontSize = 18, .color = ColorUtil::green(), .x = 1015, .y = foot - 43,
                                    .align = UITextField::TEXT_ALIGN_RIGHT});
        return;
    }
    // The in-bounty view: what the bounty brings, the received bar and the time left by the server clock.
    if (!tick_) tick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &GuildBounty::tick), 1000);
    drawRow(v, hero_, 140, 120);
    v.addText({.text = text("UI_GUILD_BOUNTY_IN_TASK_RECEIVE_TXT"), .fontSize = 20, .x = BOUNTY_BAR_X - 80,
               .y = BOUNTY_BAR_Y - 4});
    v.addBottomChild(content_, {.texture = "line_grid9", .x = BOUNTY_BAR_X, .y = BOUNTY_BAR_Y, .width = BAR_W, .height = 16});
    if (const int32_t w = barWidth(received_, needed_); w > 0)
        v.addBottomChild(content_, {.texture = "green_grid9", .x = BOUNTY_BAR_X, .y = BOUNTY_BAR_Y, .width = double(w),
                                    .height = 16});
    v.addText({.text = std::to_string(received_) + "/" + std::to_string(needed_), .fontSize = 20,
               .x = BOUNTY_BAR_X + BAR_W + 80, .y = BOUNTY_BAR_Y - 4, .align = UITextField::TEXT_ALIGN_RIGHT});
    // The time left, right-aligned under the figures, beside its label; a rule above and below the block.
    v.addText({.text = text("UI_GUILD_BOUNTY_IN_TASK_LAST_TIME_TXT"), .fontSize = 20, .x = BOUNTY_BAR_X - 80,
               .y = BOUNTY_BAR_Y + 50});
    timeLine_ = v.addText({.text = timeText(), .fontSize = 20, .color = ColorUtil::green(), .x = BOUNTY_BAR_X + BAR_W + 80,
                           .y = BOUNTY_BAR_Y + 50, .align = UITextField::TEXT_ALIGN_RIGHT});
    for (const int32_t y : {BOUNTY_BAR_Y - 30, BOUNTY_BAR_Y + 90})
        v.addUIGrid3(content_, {.texture = "line_x_grid9_0", .width = BAR_W + 160, .height = 6, .x = BOUNTY_BAR_X - 80,
                                .y = double(y)});
    v.addText({.text = text(received_ >= needed_ && needed_ > 0 ? "UI_GUILD_BOUNTY_COMPLETED_TXT"
                                                                : "UI_GUILD_BOUNTY_IN_TASK_TXT"),
               .fontSize = 24, .color = ColorUtil::green(), .x = 640, .y = 580, .align = 1});
}

void GuildBounty::dispose() {
    tick_ = TimerHandle();
    disposeList();
    GuildSubScreen::dispose();
    holder_.reset();
}

}  // namespace vt
