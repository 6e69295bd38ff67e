/*
 * Draws the fighting-power ranking screen as three blocks: the player's own place, the two-page
 * panel of leaders and place rewards, and the list of threshold rows with claim buttons.
 * FightingRankContent receives the data and creates a block at the first call that needs it, so
 * data may arrive before the textures; onLoaded then attaches the blocks and adds the time line. A
 * second texture folder is loaded after that, and its images are merged into the atlas for the
 * title and the emblem. A tap on an enabled claim button leaves as an event carrying the row, and
 * the answer comes back through refreshData, which finds the row again by its id. Asynchronous
 * loads hold weak references and check for disposal, because the screen may be gone when they
 * finish.
 */
#include "features/activity/rank/PanelFightingRank.h"

#include <cmath>

#include "app/base/Constant.h"
#include "app/base/UiConstant.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UICommonTextureManager.h"
#include "frame/MainModule.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UICountdownServerMin.h"
#include "widgets/scroll/ListPanel.h"
#include "widgets/scroll/ListPanelEvent.h"
#include "widgets/scroll/ScrollPanel.h"
#include "widgets/scroll/UIScrollBar.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
constexpr const char* BUST_FOLDER = "art_assets/bust/";
constexpr const char* BUST_EXT = ".png";
constexpr size_t REWARD_SLOTS = 6;
constexpr int32_t TRINKET = 502;

std::shared_ptr<UIAutoNumber> digits(GpuContentDisplayBase* c, int32_t n, double scale) {
    auto num = UIAutoNumber::create(c);
    num->initRes("yellow_texture_");
    num->dis = 35;
    num->setNumber(n);
    num->setScaleX(scale), num->setScaleY(scale);
    num->setTouchable(false);
    return num;
}

// A bust id is part of a file name: one that could leave the folder falls back to the default picture.
bool plainName(const std::string& s) {
    if (s.empty()) return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127. "hero_12" passes, while "../x" fails at its first dot, as neither dots nor
    // slashes are accepted.
    for (char ch : s)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) return false;
    return true;
}
}  // namespace

// --- own block

void MyselfRankInfo::build() {
    FightingRankContent* c = content_;
    addUIGrid9(c, {.texture = "dark_green_grid9_0", .width = 730, .height = 150});
    if (auto label = addText({.text = text("UI_FIGHTING_RANK_MY_RANK_TXT"), .fontSize = 22, .color = ColorUtil::green(), .x = 20, .y = 14}))
        label->setAlpha(0.5);
    // The place number and the "not placed" text share the same corner. Both start hidden, and
    // rankInfo shows exactly one of them once data is there.
    place_ = digits(c, 0, 0.5);
    place_->setX(30);
    place_->setY(60);
    place_->setVisible(false);
    panelTopLayer()->addChild(place_);
    noRank_ = addText({.text = text("UI_FIGHTING_RANK_NOENTRYRANK"), .fontSize = 28, .color = ColorUtil::red(), .x = 20, .y = 62});
    noRank_->setVisible(false);
    addTopChild(c, {.texture = "home_lv", .x = 330, .y = 96});
    level_ = addText({.text = "", .fontSize = 22, .x = 390, .y = 98});
    name_ = addText({.text = "", .fontSize = 26, .color = ColorUtil::yellow(), .x = 330, .y = 20});
    guild_ = addText({.text = "", .fontSize = 22, .x = 330, .y = 58});
    addText({.text = text("UI_FIGHTING_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = 500, .y = 98});
    fighting_ = addText({.text = "", .fontSize = 22, .color = ColorUtil::red(), .x = 560, .y = 98});
    bustHolder_ = gpu::Sprite::create();
    bustHolder_->setX(150);
    bustHolder_->setY(19);
    dynamicLayer()->addChild(bustHolder_);
}

// Adds the faint emblem once. It does nothing until an atlas containing the image is passed in,
// and emblem_ keeps a repeated call from stacking a second copy. The image is requested through
// content_, so the content's own atlas must already include it.
void MyselfRankInfo::initRes(const TextureMapPtr& atlas) {
    if (emblem_ || !atlas || !atlas->count("rank_blue_icon")) return;
    emblem_ = true;
    addTopChild(content_, {.texture = "rank_blue_icon", .x = 620, .y = 10, .alpha = 0.25});
}

// Fills the block from one record. The old bust is taken down before the null check, so a null
// record removes the picture but leaves the texts as they were.
void MyselfRankInfo::rankInfo(const FightingRankUiDataPtr& d) {
    if (bust_) {
        bustHolder_->removeChildren();
        bust_->dispose();
        bust_.reset();
    }
    if (!d) return;
    // The place as received: the activity counts it from 1.
    const bool placed = d->rank > 0;
    place_->setVisible(placed);
    // The number is set only for a real place. With rank 0 the digits keep their former value, but
    // they are hidden.
    if (placed) place_->setNumber(d->rank);
    noRank_->setVisible(!placed);
    name_->setText(d->userName);
    level_->setText(std::to_string(d->level));
    fighting_->setText(std::to_string(d->fighting));
    // A missing guild and an empty guild name are treated alike: both give the grey "no guild"
    // text. A guild named Foo is shown in white as "[Foo]".
    const std::string guild = d->guildName.value_or("");
    if (guild.empty()) {
        guild_->setText(text("UI_USER_INFO_SOCIETY_TXT"));
        guild_->setColor(ColorUtil::gray());
    } else {
        guild_->setText("[" + guild + "]");
        guild_->setColor(ColorUtil::white());
    }
    // With commonResID "hero_7" the path is "art_assets/bust/hero_7.png". The id must be present,
    // pass plainName and name an existing resource, tested in that order so that a missing id is
    // never dereferenced; otherwise the default bust is loaded.
    std::string path = std::string(BUST_FOLDER) + d->commonResID.value_or("") + BUST_EXT;
    if (!d->commonResID || !plainName(*d->commonResID) || !ResManager::instance().checkRes(path))
        path = std::string(BUST_FOLDER) + "herodefault" + BUST_EXT;
    loadBust(path);
}

void MyselfRankInfo::loadBust(const std::string& path) {
    bustPath_ = path;
    // Each request takes a new number and its callback keeps that number. If a second request or
    // hide() comes before the picture arrives, the numbers differ and the late picture is dropped,
    // so the newest request wins whatever order the loads finish in.
    const uint64_t gen = ++generation_;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    ResManager::instance().getDisplayRes(path, [weak, gen](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<MyselfRankInfo>(weak.lock());
        if (!self || self->isDisposed() || gen != self->generation_ || !v || !v->hasPixels()) return;
        if (self->bust_) self->bust_->dispose();
        // bustPath_ still belongs to this picture here, because the generation check above has
        // ruled out a later loadBust call.
        self->bust_ = ImageWrapper::create(*v, self->bustPath_);
        // The band from 12 % to 52 % of the picture's height, at three quarters of its width, 112 px high.
        const double w = self->bust_->width() * 0.75;
        // The corners run top left, top right, bottom left, bottom right. They choose which part
        // of the texture is sampled; the width and height set below decide how large that part is
        // drawn.
        self->bust_->setTexCoords(0, {0, 0.12});
        self->bust_->setTexCoords(1, {1, 0.12});
        self->bust_->setTexCoords(2, {0, 0.52});
        self->bust_->setTexCoords(3, {1, 0.52});
        self->bust_->setWidth(w);
        self->bust_->setHeight(112);
        // Centres the bust in a strip 170 px wide. A picture 160 px wide is drawn at 120 px and
        // starts at x = 25; one drawn wider than 170 px gets a negative x and overhangs equally on
        // both sides.
        self->bust_->setX((170 - w) / 2);
        self->bustHolder_->removeChildren();
        self->bustHolder_->addChild(self->bust_);
    });
}

// Raising the generation first makes a load still under way discard its result, so no bust can
// appear after the block has been cleared.
void MyselfRankInfo::hide() {
    ++generation_;
    if (bust_) {
        bustHolder_->removeChildren();
        bust_->dispose();
        bust_.reset();
    }
}

// --- leading players

void FightingRankTop3Item::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    names_.clear();
    cards_ = 0;
    auto page = std::dynamic_pointer_cast<FightingRankTop3Page>(data);
    auto* c = content();
    if (!page || !c) return;
    // The third place has no coloured band, hence the null entry, which is tested before the name
    // is put together.
    const char* bands[] = {"orange", "white", nullptr};
    const char* medals[] = {"yellow", "gray", "orange"};
    for (int32_t p = 1; p <= 3; ++p) {
        const size_t i = size_t(p - 1);
        // The three places are stacked 150 px apart, at y = 0, 150 and 300; each frame is 145 px
        // high, which leaves a gap of 5 px.
        const double y = 150.0 * i;
        if (auto bg = addUIGrid9(c, {.texture = "button_bg_grid9_0", .width = 250, .height = 145, .x = 5, .y = y})) bg->setAlpha(0.9);
        if (bands[i]) addUIGrid9(c, {.texture = std::string("item_") + bands[i] + "_grid9_0", .width = 250, .height = 30, .x = 5, .y = y});
        addTopChild(c, {.texture = std::string("rank_") + medals[i] + "_icon", .x = 10, .y = y + 5});
        if (auto label = addText({.text = text("UI_FIGHTING_RANK_TXT"), .fontSize = 20, .x = 70, .y = int32_t(y) + 6})) label->setAlpha(0.5);
        auto num = digits(c, p, 0.4);
        num->setX(130);
        num->setY(y + 4);
        panelTopLayer()->addChild(num);
        if (page->isRewards) {
            addText({.text = text("UI_FIGHTING_RANK_TOP3_BONUS_TXT"), .fontSize = 20, .x = 15, .y = int32_t(y) + 45});
            // The conditional yields a temporary shared_ptr, which the const reference keeps alive
            // to the end of the loop body. A place without a reward entry keeps its frame and
            // label but gets no cards.
            const auto& r = i < page->rewards.size() ? page->rewards[i] : nullptr;
            if (!r || !r->bonusList) continue;
            for (size_t k = 0; k < r->bonusList->size() && k < 3; ++k) {
                const auto& reward = (*r->bonusList)[k];
                // The position comes from k and not from the number of cards drawn, so a null
                // reward leaves its slot blank: the slots stay at x = 15, 95 and 175. Rewards
                // after the third are not shown.
                if (!reward) continue;
                auto card = ShareSmallUICard::create();
                card->initNumRewardUiData(reward, c);
                card->setScale(0.75);
                card->setX(15 + 80.0 * double(k));
                card->setY(y + 70);
                addChild(card);
                ++cards_;
            }
            continue;
        }
        // A place nobody holds is still drawn, with a placeholder name, question marks for the
        // numbers and the default head.
        const auto& who = i < page->players.size() ? page->players[i] : nullptr;
        const std::string name = who ? who->userName : text("UI_FIGHTING_RANK_TOP3_NAME_TXT");
        names_.push_back(name);
        addText({.text = text("UI_FIGHTING_TXT"), .fontSize = 20, .x = 110, .y = int32_t(y) + 110});
        addTopChild(c, {.texture = "home_lv", .x = 110, .y = y + 76});
        addText({.text = name, .fontSize = 22, .color = ColorUtil::yellow(), .x = 110, .y = int32_t(y) + 44});
        addText({.text = who ? std::to_string(who->fighting) : std::string("?????"), .fontSize = 20, .color = ColorUtil::red(),
                 .x = 170, .y = int32_t(y) + 110});
        addText({.text = who ? std::to_string(who->level) : std::string("??"), .fontSize = 20, .x = 170, .y = int32_t(y) + 78});
        // This record exists only to feed the head card: the quality is fixed and just the picture
        // id comes from the player. A missing or empty id gives the default head.
        auto hero = std::make_shared<HeroUiData>();
        hero->quality = 5;
        hero->smallResID = who && who->smallResID && !who->smallResID->empty() ? *who->smallResID : "herodefaults";
        auto head = ShareSmallUICard::create();
        head->initSmallHeroUiData(hero, c);
        head->setScale(0.75);
        head->setX(15);
        head->setY(y + 40);
        head->setTouchable(false);
        addChild(head);
    }
}

void FightingRankTop3::build() {
    addCommonBg(content_, {.width = 280, .height = 560});
    addText({.text = text("UI_FIGHTING_RANK_TITLE_TXT"), .fontSize = 24, .color = ColorUtil::yellow(), .x = 140, .y = 14, .align = 1});
    hint_ = addText({.text = text("UI_FIGHTING_RANK_TOP3_FLIP_TXT02"), .fontSize = 20, .color = ColorUtil::green(), .x = 140, .y = 525, .align = 1});
}

// Builds both pages anew on each call, after taking down the former view. Absent players leave the
// first page's list empty, which the cell draws as three placeholder places, so there are two
// pages in either case.
void FightingRankTop3::initTop3Info(const std::optional<std::vector<FightingRankUiDataPtr>>& players,
                                    const std::vector<FightingRankBonusUiDataPtr>& rewards) {
    if (view_) {
        removeChild(view_);
        view_->dispose();
    }
    auto people = std::make_shared<FightingRankTop3Page>();
    if (players) people->players = *players;
    auto prizes = std::make_shared<FightingRankTop3Page>();
    prizes->rewards = rewards;
    prizes->isRewards = true;
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(ListItemDataList{people, prizes}),
                                        ListItemClass::of<FightingRankTop3Item>("bonus.rank.FightingRankTop3Item"), content_->panel(),
                                        content_, FightingRankTop3Item::WIDTH, FightingRankTop3Item::HEIGHT, 1, false);
    list_->loop = false;
    // One cell makes up one page, so the page index reported by the list is also the index into
    // the two entries above: 0 for the players, 1 for the rewards.
    list_->amountPerPage = 1;
    list_->cachePageEnable = true;
    list_->setSize(FightingRankTop3Item::WIDTH, FightingRankTop3Item::HEIGHT);
    list_->addEventListener(ListPanelEvent::PAGE_INDEX_CHANGE, gpu::Listener([this](gpu::Event& e) {
        if (auto* pe = dynamic_cast<ListPanelEvent*>(&e)) onPage(pe->pageIndex);
    }));
    view_ = ScrollPanel::create(list_, UIScrollBar::create(content_), 260, 435, 1, true, true, false, 0, 0, 35, true, 0, true);
    view_->setX(10);
    view_->setY(60);
    panelTopLayer()->addChild(view_);
    list_->showList();
    // The two pages are told apart by their dots; the swipe turns them, so the arrows stay hidden.
    view_->setArrowVisible(false);
    // The hint text outlives the list it describes. If new data comes while the rewards page is
    // open, the hint has to be set back to match the new list's first page.
    onPage(0);
}

void FightingRankTop3::onPage(int32_t page) {
    if (hint_) hint_->setText(text(page == 0 ? "UI_FIGHTING_RANK_TOP3_FLIP_TXT02" : "UI_FIGHTING_RANK_TOP3_FLIP_TXT01"));
}

void FightingRankTop3::dispose() {
    if (view_) view_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

// --- thresholds

void FightingRankBonusItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    // removeChildren has already detached the old state layer. Letting go of it here keeps
    // refreshData from trying to remove it a second time.
    state_.reset();
    cards_ = empty_ = 0;
    row_ = std::dynamic_pointer_cast<FightingRankBonusUiData>(data);
    auto* c = content();
    if (!row_ || !c) return;
    if (auto bg = addUIGrid9(c, {.texture = "button_bg_grid9_0", .width = WIDTH - 10, .height = HEIGHT - 6})) bg->setAlpha(0.9);
    addText({.text = text("UI_FIGHTING_RANK_BONUS_TXT"), .fontSize = 22, .x = 20, .y = 12});
    addText({.text = std::to_string(row_->targetFighting), .fontSize = 22, .color = ColorUtil::green(), .x = 130, .y = 12});
    for (size_t i = 0; i < REWARD_SLOTS; ++i) {
        // Six slots are always laid out, at x = 20, 108 and so on up to 460. The last ends at 540,
        // clear of the claim button at 560. Missing or null rewards become faint empty frames, and
        // rewards after the sixth are not drawn.
        const double x = 20 + 88.0 * double(i), y = 48;
        const auto& r = row_->bonusList && i < row_->bonusList->size() ? (*row_->bonusList)[i] : nullptr;
        if (!r) {
            addUIGrid9(c, {.texture = "res_small_icon_grid9", .width = 80, .height = 80, .x = x, .y = y})->setAlpha(0.2);
            addUIGrid9(c, {.texture = "small_quality_shadow_grid9_0", .width = 80, .height = 80, .x = x, .y = y})->setAlpha(0.2);
            ++empty_;
            continue;
        }
        auto card = ShareSmallUICard::create();
        card->initNumRewardUiData(r, c);
        card->setScale(0.75);
        card->setX(x);
        card->setY(y);
        addChild(card);
        ++cards_;
        // The frame is 84 px square and starts 2 px up and left of the 80 px slot, so it shows as
        // an even rim. It takes no touches, which leaves them to the card beneath.
        if (r->isSpecial)
            if (auto frame = addUIGrid9(c, {.texture = "select_bg_grid9_0", .width = 84, .height = 84, .x = x - 2, .y = y - 2,
                                            .onTop = r->type == TRINKET}))
                frame->setTouchable(false);
    }
    refreshData(row_);
}

// Redraws only the part that changes, the claimed text or the button. That part lives in a layer
// of its own, so a claim can be shown without building the reward cards again.
void FightingRankBonusItem::refreshData(const FightingRankBonusUiDataPtr& d) {
    row_ = d;
    auto* c = content();
    if (state_) {
        removeChild(state_);
        state_->dispose();
    }
    state_ = std::make_shared<GpuLayerDisplayBase>();
    // Both pointers referred to children of the layer just disposed. After this, at most one of
    // them is set again, so a non-null button_ means that the row is not yet claimed.
    button_.reset();
    claimed_.reset();
    if (!d || !c) return;
    if (d->isReceive) {
        claimed_ = state_->addText({.text = text("UI_BONUS_RECEIVED"), .fontSize = 26, .color = ColorUtil::green(), .x = 640, .y = 60, .align = 1});
    } else {
        button_ = std::dynamic_pointer_cast<UISimpleButton>(
            state_->addButton(c, {.text = text("UI_LOGIN_BONUS_RECEIVE_BTN"), .x = 560, .y = 44, .width = 150}));
        if (button_) {
            // With a threshold of 5000, a fighting value of 5000 enables the button and 4999
            // leaves it visible but disabled.
            button_->setEnabled(d->fighting >= d->targetFighting);
            button_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onClaim(); }));
        }
    }
    addChild(state_);
}

// Sends the row to the panel's listener and changes nothing here. The row keeps its button until
// refreshData delivers a record marked as received.
void FightingRankBonusItem::onClaim() {
    if (!row_ || !content() || !panel() || !button_ || !button_->enabled()) return;
    panel()->invokeCallback(std::make_shared<FightingRankBonusEvent>(IPanelFightingRank::EVENT_PANEL_FIGHTING_RANK_BONUS_RECEIVE_CLICK, row_));
}

// The background is 20 px larger than the view in both directions. As the view sits at (10, 10),
// this leaves a border of 10 px all round.
void FightingRankBonus::build() { addCommonBg(content_, {.width = WIDTH + 20, .height = HEIGHT + 20}); }

// Gives the list's y so that the first unclaimed row is in view with one claimed row above it.
// With 10 rows and the first unclaimed at index 4, the offset is -3 row heights, so index 3 is on
// top. At index 9, or with all rows claimed, it is -7 and the last three rows show. Null rows are
// passed over like claimed ones.
double FightingRankBonus::scrollOffsetOf(const std::vector<FightingRankBonusUiDataPtr>& rows) {
    const int64_t n = int64_t(rows.size());
    int64_t k = n;
    for (int64_t i = 0; i < n; ++i)
        if (rows[size_t(i)] && !rows[size_t(i)]->isReceive) {
            k = i;
            break;
        }
    double off = 0;
    if (k == 0) off = 0;
    else if (k > n - 2) off = -double(n - 3) * FightingRankBonusItem::HEIGHT;
    else off = -double(k - 1) * FightingRankBonusItem::HEIGHT;
    // Fewer rows than the view holds, or every row claimed with fewer than three: rest at the top.
    return std::min(0.0, off);
}

void FightingRankBonus::showFightingRankBonusList(const std::vector<FightingRankBonusUiDataPtr>& rows) {
    rows_ = rows;
    if (view_) {
        removeChild(view_);
        view_->dispose();
    }
    // Copies the pointers, not the rows, in the same order as rows_. refreshData relies on this
    // when it uses one index for rows_, the list's data and the cells.
    std::vector<ListItemDataPtr> cells(rows.begin(), rows.end());
    list_ = std::make_shared<ListPanel>(std::make_shared<ListItemDataList>(cells),
                                        ListItemClass::of<FightingRankBonusItem>("bonus.rank.FightingRankBonusItem"), content_->panel(),
                                        content_, FightingRankBonusItem::WIDTH, FightingRankBonusItem::HEIGHT, 1, false);
    list_->loop = false;
    list_->cachePageEnable = true;
    // The whole list counts as a single page, so it scrolls freely instead of in steps. An empty
    // list still gets a page size of 1.
    list_->amountPerPage = std::max<int32_t>(1, int32_t(rows.size()));
    list_->setSize(WIDTH, HEIGHT);
    // No visible scroll bar: three rows fill the view and the rest are dragged in.
    view_ = ScrollPanel::create(list_, gpu::Sprite::create(), WIDTH, HEIGHT, list_->amountPerPage, false, true, false, 0, 0,
                                35, true, 0, true);
    view_->setX(10);
    view_->setY(10);
    list_->setY(scrollOffsetOf(rows));
    panelTopLayer()->addChild(view_);
    list_->showList();
}

// Gives null for an index past the cells that exist, or before a list has been shown, so callers
// must test the result.
FightingRankBonusItem* FightingRankBonus::row(size_t i) const {
    if (!list_ || i >= list_->itemList().size()) return nullptr;
    return dynamic_cast<FightingRankBonusItem*>(list_->itemList()[i].get());
}

// Replaces the first row with the same id in rows_, in the list's data and in the cell, so that
// the three stay in step. An unknown id changes nothing. The scroll position is left alone, so the
// list does not jump after a claim.
void FightingRankBonus::refreshData(const FightingRankBonusUiDataPtr& d) {
    if (!d || !list_) return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i] || rows_[i]->id != d->id) continue;
        rows_[i] = d;
        if (i < list_->itemData()->size()) (*list_->itemData())[i] = d;
        if (auto* r = row(i)) r->refreshData(d);
        return;
    }
}

void FightingRankBonus::dispose() {
    if (view_) view_->dispose();
    view_.reset();
    list_.reset();
    GpuLayerDisplayBase::dispose();
}

// --- content

FightingRankContent::FightingRankContent() {
    setTexturePath(UiConstant::UI_URL_BASE + "/commonRes");
    registerTextuerLoadedComplete(Fn<void()>(this, &FightingRankContent::onLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &FightingRankContent::onClickTopBack));
    isChangeBackground = true;
}

// Only stores the size. The blocks read it when they are created and are not moved afterwards, so
// the size must be set before the first data call.
void FightingRankContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Widgets built before the folder is in take their images from the shared common atlas.
void FightingRankContent::ensureAtlas() {
    if (!mapPanelToAtlas())
        if (auto common = UICommonTextureManager::instance().mapPtr()) setMapPanelToAtlas(common);
}

MyselfRankInfo& FightingRankContent::own() {
    if (!own_) {
        ensureAtlas();
        own_ = std::make_shared<MyselfRankInfo>(this);
        own_->build();
        // The layout is drawn for 1280 x 720 and centred in the real size, with the offset cut to
        // whole pixels. At a width of 1366 the offset is 43 and the block stands at x = 513.
        own_->setX(double(int32_t((w_ - 1280) / 2)) + 470);
        own_->setY(double(int32_t((h_ - 720) / 2)) + 90);
        // Before the screen is built the block is only kept, and onLoaded attaches it. The other
        // two blocks follow the same rule.
        if (built()) addChild(own_);
    }
    return *own_;
}

FightingRankTop3& FightingRankContent::top3() {
    if (!top3_) {
        ensureAtlas();
        top3_ = std::make_shared<FightingRankTop3>(this);
        top3_->build();
        top3_->setX(double(int32_t((w_ - 1280) / 2)) + 160);
        top3_->setY(double(int32_t((h_ - 720) / 2)) + 130);
        if (built()) addChild(top3_);
    }
    return *top3_;
}

FightingRankBonus& FightingRankContent::bonus() {
    if (!bonus_) {
        ensureAtlas();
        bonus_ = std::make_shared<FightingRankBonus>(this);
        bonus_->build();
        bonus_->setX(double(int32_t((w_ - 1280) / 2)) + 460);
        bonus_->setY(double(int32_t((h_ - 720) / 2)) + 250);
        if (built()) addChild(bonus_);
    }
    return *bonus_;
}

void FightingRankContent::raise(const std::shared_ptr<DisplayEvent>& e) {
    if (panel()) panel()->invokeCallback(e);
}

void FightingRankContent::onLoaded() {
    const double dx = double(int32_t((w_ - 1280) / 2)), dy = double(int32_t((h_ - 720) / 2));
    own();
    bonus();
    top3();
    // Blocks created early by a data call have no parent yet and are attached here. The parent
    // test keeps a block that is already on screen from being added twice.
    for (const auto& w : {std::static_pointer_cast<GpuLayerDisplayBase>(own_), std::static_pointer_cast<GpuLayerDisplayBase>(bonus_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(top3_)})
        if (!w->layerParent()) addChild(w);
    if (!timeText_) {
        timeLabel_ = addText({.text = text("UI_FIGHTING_RANK_LAST_TIME"), .fontSize = 22, .color = ColorUtil::green(),
                              .x = int32_t(dx) + 170, .y = int32_t(dy) + 95});
        // The time right after the label, whatever the label's width.
        const int32_t timeX = timeLabel_ ? int32_t(timeLabel_->x() + timeLabel_->width()) : int32_t(dx) + 310;
        timeText_ = addText({.text = "", .fontSize = 22, .color = ColorUtil::green(), .x = timeX, .y = int32_t(dy) + 95});
    }
    // The end time may have come in before the text field existed, in which case lastTime could
    // only store it. This call puts it on screen.
    runTimeLeft();
    if (activityLoading_) return;
    activityLoading_ = true;
    // The load may finish after the screen has been closed, so the callback holds no ownership and
    // drops the result if the content is gone or disposed.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    TextureManager::instance().loadTextures(ACTIVITY_FOLDER, TextureLoadedFn([weak](const TextureMapPtr& map) {
        auto self = std::static_pointer_cast<FightingRankContent>(weak.lock());
        if (self && !self->isDisposed()) self->onActivityLoaded(map);
    }), true);
}

void FightingRankContent::onActivityLoaded(const TextureMapPtr& map) {
    if (!map) return;
    // Merges into a new map because the current one may be the shared common atlas set by
    // ensureAtlas, which other screens use too. Where both hold the same name, the activity
    // folder's image wins.
    auto merged = std::make_shared<TextureMap>();
    if (mapPanelToAtlas()) *merged = *mapPanelToAtlas();
    for (const auto& [k, v] : *map) (*merged)[k] = v;
    setMapPanelToAtlas(merged);
    const double dx = double(int32_t((w_ - 1280) / 2)), dy = double(int32_t((h_ - 720) / 2));
    addBottomChild(this, {.texture = "bonus_activity_txt_bg", .x = dx, .y = dy});
    const std::string title = std::string("fighting_rank_txt_") + Constant::CLIENT_CURRENT_LANGUAGE;
    // The title picture depends on the client language and is left out when the folder has none
    // for it.
    if (map->count(title)) addTopChild(this, {.texture = title, .x = dx + 20, .y = dy + 15});
    // Must come after the merged atlas is set, since the emblem is drawn through this content.
    own().initRes(map);
}

std::string FightingRankContent::daysLeftText(int64_t seconds) {
    // Under a full day the result is empty, which tells runTimeLeft to use the running countdown.
    // From there on days are rounded up: 86,399 seconds give an empty text, 86,400 give 1 day and
    // 86,401 give 2. A negative time also gives the empty text.
    if (seconds / 3600 < 24) return "";
    const int64_t days = (seconds + 86'399) / 86'400;
    return "：" + std::to_string(days) + text("UI_LOGIN_BONUS_DAY_02");
}

// Chooses between a fixed day count and a ticking countdown. It does nothing until both the text
// field and an end time above zero are there, so lastTime and onLoaded may come in either order.
void FightingRankContent::runTimeLeft() {
    if (!timeText_ || endMs_ <= 0) return;
    const double now = Utility::getServerTime();
    const int64_t s = int64_t(std::ceil((endMs_ - now) / 1000));
    const std::string days = daysLeftText(s);
    if (!days.empty()) {
        // The countdown was given the same text field, so it has to be stopped before the day
        // count is written there.
        if (countdown_) countdown_->stop();
        timeText_->setText(days);
        return;
    }
    timeText_->setText("");
    // Created at the first need and reused afterwards. A countdown that may be running is stopped
    // before its end time changes, then started again from the current server time.
    if (!countdown_) countdown_ = std::make_unique<UICountdownServerMin>(endMs_, timeText_, "  ");
    else {
        countdown_->stop();
        countdown_->setEndTime(endMs_);
    }
    countdown_->setStartTime(now);
    countdown_->start();
}

void FightingRankContent::lastTime(double endMs) {
    endMs_ = endMs;
    runTimeLeft();
}

void FightingRankContent::mySelfRankInfo(const FightingRankUiDataPtr& d) { own().rankInfo(d); }
void FightingRankContent::showFightingRankBonusList(const std::vector<FightingRankBonusUiDataPtr>& rows) {
    bonus().showFightingRankBonusList(rows);
}
// Unlike the other data calls, this one does not create its block: without a list there is no row
// to refresh.
void FightingRankContent::refreshData(const FightingRankBonusUiDataPtr& row) {
    if (bonus_) bonus_->refreshData(row);
}
void FightingRankContent::initTop3Info(const std::optional<std::vector<FightingRankUiDataPtr>>& players,
                                       const std::vector<FightingRankBonusUiDataPtr>& rewards) {
    top3().initTop3Info(players, rewards);
}

void FightingRankContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(PanelTop::TYPE_NONE);
    MainModule::instance()->showHelp(HELP_FIGHTING_RANK);
    if (panel()) panel()->panelFadeIn();
}

// The own-rank card goes first: the return may dispose this screen.
void FightingRankContent::onClickTopBack() {
    if (own_) own_->hide();
    UIMain::instance()->returnPanel("PanelHome");
}

// Stops the clock but keeps the blocks and their data; dispose is what releases them.
void FightingRankContent::clearPanel() {
    if (countdown_) countdown_->stop();
}

void FightingRankContent::dispose() {
    // Stopped first because the countdown writes into a text field of this content. The blocks may
    // still be null here if the screen closes before its textures have loaded.
    if (countdown_) countdown_->stop();
    for (const auto& w : {std::static_pointer_cast<GpuLayerDisplayBase>(own_), std::static_pointer_cast<GpuLayerDisplayBase>(bonus_),
                          std::static_pointer_cast<GpuLayerDisplayBase>(top3_)})
        if (w) w->dispose();
    GpuContentDisplayBase::dispose();
}

// The content is held twice: by the base through setContent, and here under its own type so that
// the panel can reach the ranking calls.
PanelFightingRank::PanelFightingRank() : content_(std::make_shared<FightingRankContent>()) { setContent(content_); }

// Registers the screen's factory under its class name. The static flag makes repeated calls
// harmless, as only the first one registers.
void installFightingRankScreen() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.bonus.rank.PanelFightingRank", [] { return std::make_shared<PanelFightingRank>(); });
    });
}

}  // namespace vt
