/*
 * Draws a ranking as widgets. A row is rebuilt from its record: first the part shared by all
 * kinds, then the kind's own figures through drawKind. The own entry works the same way on a
 * single layer that it throws away and builds anew, and the detail window copies its record into
 * the form the base card takes. Rows and own entry drop their old drawing and cached pointers
 * before they look at new data, so a missing record leaves them blank instead of stale.
 */
#include "features/arena/ui/RankItems.h"

#include <algorithm>
#include <cstdlib>

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "features/arena/ui/PanelRank.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr uint32_t GOLD = 0xFFF000, ORANGE = 0xFF834C;

// Pads 7 to "07" and leaves 125 as "125". A negative value would come out as "0-5", which is why
// timeText clamps first.
std::string twoDigits(int32_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); }

std::shared_ptr<UIAutoNumber> digits(GpuContentDisplayBase* c, int32_t n, double scale) {
    auto num = UIAutoNumber::create(c);
    num->initRes("yellow_texture_");
    num->dis = 35;
    num->setNumber(n);
    num->setScaleX(scale), num->setScaleY(scale);
    num->setTouchable(false);
    return num;
}

// The guild line shared by the rows and the own entry.
std::shared_ptr<UITextField> guildLine(GpuLayerDisplayBase& w, const std::string& guild, int32_t x, int32_t y) {
    if (guild.empty()) return w.addText({.text = text("UI_RANK_NOT_GUILD_TXT"), .fontSize = 22, .color = ColorUtil::gray(), .x = x, .y = y});
    return w.addText({.text = "[" + guild + "]", .fontSize = 22, .color = ColorUtil::gray(), .x = x, .y = y});
}
}  // namespace

// Negative input counts as zero. 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, so "02:05"; 6000
// seconds give "100:00".
std::string RankItem::timeText(int32_t seconds) {
    const int32_t t = std::max(0, seconds);
    return twoDigits(t / 60) + ":" + twoDigits(t % 60);
}

// The name is recorded before the draw call and whatever that returns, so images_ tells what was
// asked for, in order.
gpu::ImagePtr RankItem::image(GpuContentDisplayBase* c, const ImageArgs& a, bool top) {
    images_.push_back(a.texture);
    return top ? addTopChild(c, a) : addBottomChild(c, a);
}

// Can run again on the same row with another record, so all that the last run left behind is
// dropped before anything is drawn. The parts layer is disposed only after removeChildren has
// taken it out of the row.
void RankItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (parts_) parts_->dispose();
    parts_.reset();
    images_.clear();
    guild_.reset();
    figure_.reset();
    place_.reset();
    // A record of another type casts to null, and the row then stays blank, as it does without
    // content.
    data_ = std::dynamic_pointer_cast<RankUiData>(data);
    auto* c = content();
    if (!data_ || !c) return;
    const RankUiData& d = *data_;
    const int32_t p = d.rank;
    const bool podium = p >= 1 && p <= 3;
    // Places 1 to 3 have pictures of their own and all others share number 4: place 2 draws
    // "rank_arrow_2", place 57 draws "rank_arrow_4".
    const std::string mark = std::to_string(podium ? p : 4);
    if (auto bg = addUIGrid3(c, {.texture = "rank_bg_grid9_0", .width = 890, .height = 130})) bg->setAlpha(0.6);
    // The background does not go through image(), so its name is added by hand to keep the list
    // complete.
    images_.push_back("rank_bg_grid9_0");
    image(c, {.texture = "rank_arrow_" + mark, .x = 0, .y = 10});
    image(c, {.texture = "rank_texture_" + mark, .x = 20, .y = 20});
    image(c, {.texture = "user_item_rank_txt", .x = 30, .y = 10, .alpha = 0.3});
    // First place turns gold and third orange; second keeps the colour of the picture itself.
    auto tint = [p](const gpu::ImagePtr& img) {
        if (!img) return;
        if (p == 1) img->setColor(GOLD);
        if (p == 3) img->setColor(ORANGE);
    };
    auto plate = image(c, {.texture = "rank_head_texture", .x = 160, .y = 0, .alpha = podium ? 1.0 : 0.3}, false);
    tint(plate);
    if (podium) {
        tint(image(c, {.texture = "rank_head_bg", .x = 170, .y = 4}, false));
        image(c, {.texture = "rank_head_border_" + mark, .x = 170, .y = 4, .width = 121, .height = 121});
    } else {
        image(c, {.texture = "rank_other_texture", .x = 170, .y = 4}, false);
        image(c, {.texture = "rank_head_border_4", .x = 170, .y = 4});
    }
    parts_ = std::make_shared<GpuLayerDisplayBase>();
    place_ = digits(c, p, 0.8);
    // Centres the number in the 120 px that start at x 20. The width is counted at the 0.8 scale:
    // 100 becomes 80, so x is 20 + (120 - 80) / 2 = 40.
    place_->setX(20 + (120 - place_->width() * 0.8) / 2);
    place_->setY(45);
    parts_->panelTopLayer()->addChild(place_);
    auto head = ShareSmallUICard::create();
    head->setX(180);
    head->setY(12);
    if (d.head) {
        // The full card's level plate hangs 22 px below its picture: at 0.8 it ends inside the row's frame
        // instead of under the next row, which covered it.
        head->setScale(0.8);
        head->setX(182);
        head->setY(8);
        head->initHeroUiData(d.head, c);
    } else {
        // Without the hero itself there is no level to show: the picture alone, not a card that reads "Lv 0".
        auto hero = std::make_shared<HeroUiData>();
        hero->smallResID = d.smallResID.value_or("");
        head->initSmallHeroUiData(hero, c);
    }
    head->setTouchable(false);
    parts_->addChild(head);
    addChild(parts_);
    image(c, {.texture = "lv_icon", .x = 320, .y = 78});
    addText({.text = std::to_string(d.level), .fontSize = 22, .x = 380, .y = 80});
    addText({.text = d.userName, .fontSize = 24, .color = ColorUtil::yellow(), .x = 320, .y = 20});
    guild_ = guildLine(*this, d.guildName, 320, 50);
    drawKind(c, d);
}

void RankItem::drawTrial(GpuContentDisplayBase*, const RankUiData& d, int32_t x, int32_t y) {
    addText({.text = text("UI_RANK_ARTIFACTINST_LAYER_TXT"), .fontSize = 22, .x = x, .y = y});
    addText({.text = std::to_string(d.artifactInstLayer), .fontSize = 22, .color = ColorUtil::red(), .x = x + 70, .y = y});
    addText({.text = text("UI_RANK_ARTIFACTINST_TIME_TXT"), .fontSize = 22, .x = x, .y = y + 34});
    figure_ = addText({.text = timeText(d.artifactInstTime), .fontSize = 22, .color = ColorUtil::green(), .x = x + 70, .y = y + 34});
}

// A pointType of 0 or less draws no badge at all. Star pictures stop at 7 while emblems go on:
// type 9 asks for "res_rank_09" with "res_rank_star_07".
void RankItem::drawBadge(GpuContentDisplayBase* c, const RankUiData& d, double x, double y) {
    if (d.pointType <= 0) return;
    image(c, {.texture = "res_rank_shadow", .x = x, .y = y});
    image(c, {.texture = "res_rank_0" + std::to_string(d.pointType), .x = x, .y = y});
    const std::string star = d.pointType <= 7 ? "res_rank_star_0" + std::to_string(d.pointType) : std::string("res_rank_star_07");
    // Five shadows are drawn whatever the level, and lit stars go over the first pointTypeLevel of
    // them: level 2 lights those at x and x + 22.
    for (int32_t i = 0; i < 5; ++i) {
        const double sx = x + 22.0 * i, sy = y + 70;
        image(c, {.texture = "res_rank_star_shadow", .x = sx, .y = sy});
        if (i < d.pointTypeLevel) image(c, {.texture = star, .x = sx, .y = sy});
    }
}

void RankFightingItem::drawKind(GpuContentDisplayBase*, const RankUiData& d) {
    addText({.text = text("UI_RANK_FIGHTING_TXT01"), .fontSize = 22, .x = 620, .y = 30});
    figure_ = addText({.text = std::to_string(d.fighting), .fontSize = 26, .color = ColorUtil::red(), .x = 620, .y = 66});
}

void RankArtifactInstItem::drawKind(GpuContentDisplayBase* c, const RankUiData& d) { drawTrial(c, d, 620, 30); }

void RankResRobItem::drawKind(GpuContentDisplayBase* c, const RankUiData& d) {
    addText({.text = text("UI_RANK_ROBSCORE_TXT01"), .fontSize = 22, .x = 560, .y = 30});
    figure_ = addText({.text = std::to_string(d.robScore), .fontSize = 26, .color = ColorUtil::red(), .x = 560, .y = 66});
    drawBadge(c, d, 740, 10);
}

// Kind 0 and any unknown kind get the fighting row, so the list is never without a row class.
ListItemClass rankItemClassOf(int32_t kind) {
    switch (kind) {
        case 1: return ListItemClass::of<RankArenaItem>("rank.RankArenaItem");
        case 2: return ListItemClass::of<RankArtifactInstItem>("rank.RankArtifactInstItem");
        case 3: return ListItemClass::of<RankResRobItem>("rank.RankResRobItem");
        default: return ListItemClass::of<RankFightingItem>("rank.RankFightingItem");
    }
}

// --- own entry

void RankMySelfItem::clear() {
    // The layer leaves the tree before it is disposed. entry_ is not touched here: hide() drops it
    // and initData() overwrites it.
    if (part_) {
        removeChild(part_);
        part_->dispose();
    }
    part_.reset();
    images_.clear();
    noRank_.reset();
    change_.reset();
    figure_.reset();
    place_.reset();
}

// Hiding frees the drawing and forgets the record, so showing the entry again takes a new
// initData().
void RankMySelfItem::hide() {
    clear();
    entry_.reset();
}

void RankMySelfItem::initData(const RankUiDataPtr& entry, int32_t kind) {
    clear();
    // Stored ahead of the check, so entry() returns the record even when there is no content to
    // draw with.
    entry_ = entry;
    if (!entry || !content_) return;
    RankContent* c = content_;
    const RankUiData& d = *entry;
    part_ = std::make_shared<GpuLayerDisplayBase>();
    auto& w = *part_;
    const char* bg = kind == 1 ? "arena_my_self_grid9_0" : kind == 3 ? "resrob_my_self_grid9_0" : "my_self_grid9_0";
    w.addUIGrid3(c, {.texture = bg, .width = 652, .height = 118});
    images_.push_back(bg);
    w.addTopChild(c, {.texture = "my_rank_txt", .x = 20, .y = 10, .alpha = 0.3});
    w.addUIGrid9(c, {.texture = "gray_grid9_0", .width = 400, .height = 90, .x = 230, .y = 14});
    // A rank of 0 or less means not placed. Just one of place_ and noRank_ is set after a draw,
    // and the other stays null.
    if (d.rank > 0) {
        place_ = digits(c, d.rank, 0.44);
        place_->setX(40);
        place_->setY(50);
        w.panelTopLayer()->addChild(place_);
    } else {
        noRank_ = w.addText({.text = text("UI_FIGHTING_RANK_NOENTRYRANK"), .fontSize = 28, .color = ColorUtil::red(), .x = 30, .y = 50});
    }
    if (d.rankChange != 0) {
        const bool up = d.rankChange > 0;
        // Widened to 64 bits because the absolute value of -2147483648 does not fit an int32_t.
        // The sign is told by colour and icon: -3 reads "3" in red beside "reduce_icon".
        change_ = w.addText({.text = std::to_string(std::abs(int64_t{d.rankChange})), .fontSize = 22,
                             .color = up ? ColorUtil::green() : ColorUtil::red(), .x = 140, .y = 84});
        const char* icon = up ? "promote_icon" : "reduce_icon";
        w.addTopChild(c, {.texture = icon, .x = 190, .y = 82});
        images_.push_back(icon);
    }
    w.addText({.text = d.userName, .fontSize = 24, .color = ColorUtil::yellow(), .x = 240, .y = 20});
    w.addTopChild(c, {.texture = "lv_icon", .x = 240, .y = 76});
    w.addText({.text = std::to_string(d.level), .fontSize = 22, .x = 300, .y = 78});
    guildLine(w, d.guildName, 240, 48);
    // Kind 1 and unknown kinds add no figure, and figure_ stays null. This differs from
    // rankItemClassOf, where an unknown kind falls back to fighting.
    switch (kind) {
        case 0:
            w.addText({.text = text("UI_RANK_FIGHTING_TXT01"), .fontSize = 22, .x = 440, .y = 30});
            figure_ = w.addText({.text = std::to_string(d.fighting), .fontSize = 24, .color = ColorUtil::red(), .x = 440, .y = 64});
            break;
        case 2:
            w.addText({.text = text("UI_RANK_ARTIFACTINST_LAYER_TXT"), .fontSize = 22, .x = 440, .y = 30});
            w.addText({.text = std::to_string(d.artifactInstLayer), .fontSize = 22, .color = ColorUtil::red(), .x = 510, .y = 30});
            w.addText({.text = text("UI_RANK_ARTIFACTINST_TIME_TXT"), .fontSize = 22, .x = 440, .y = 64});
            figure_ = w.addText({.text = RankItem::timeText(d.artifactInstTime), .fontSize = 22, .color = ColorUtil::green(), .x = 510, .y = 64});
            break;
        case 3:
            w.addText({.text = text("UI_RANK_ROBSCORE_TXT01"), .fontSize = 22, .x = 440, .y = 30});
            figure_ = w.addText({.text = std::to_string(d.robScore), .fontSize = 24, .color = ColorUtil::red(), .x = 440, .y = 64});
            break;
        default: break;
    }
    addChild(part_);
}

// --- detail

RankUserDetail::RankUserDetail(RankContent* c)
    : PlayerDetailCard(c, {.placeW = CARD_W, .placeH = CARD_H, .rankY = 175, .gridW = CARD_W}), content_(c) {}

// The window does not hide itself: the tap is passed on to content_, and without content it does
// nothing.
void RankUserDetail::close() {
    if (content_) content_->hideUserDetail();
}

void RankUserDetail::showUserDetail(const RankUserUiDataPtr& d) {
    if (!d) {
        showPlayer(nullptr);
        return;
    }
    // p lasts only for this call and heroSlots points into the record's own list, not a copy, so
    // showPlayer must not hold on to p. nameColor is not set and keeps its default yellow.
    const Player p{.rank = d->rank,
                   .userName = d->userName,
                   .societyName = d->societyName,
                   .userLevel = d->userLevel,
                   .fighting = d->fighting,
                   .smallResID = d->smallResID,
                   .heroSlots = d->heroSlots ? &*d->heroSlots : nullptr};
    showPlayer(&p);
}

}  // namespace vt
