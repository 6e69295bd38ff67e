/*
 * Runs the main hero view: a column of tabs, the hero card, a plate with level, name, stars and
 * experience, and the effects played after an upgrade. hero_ is the shown record and cards_ the
 * list it is looked up in by id. initData() shows a record; refreshHero() swaps in a newer one
 * and, depending on the type, starts a movie and gain lines and redraws at once or later. The
 * effects share gainLayer_, which clearEffects() empties, so it has to run before new ones start.
 * Tabs pass hero_ on through callbacks and panel events.
 */
#include "features/hero/ui/HeroInfoContent.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIMotion.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "features/hero/HeroModule.h"
#include "features/hero/ui/HeroCardInfo.h"
#include "features/hero/ui/HeroProp.h"
#include "features/hero/ui/LevelUpMultiLayerMc.h"
#include "features/hero/ui/PanelHero.h"
#include "features/hero/ui/StarUpMultiLayerMc.h"
#include "features/hero/ui/StrengthenMultiLayerMc.h"
#include "widgets/buttons/UILeftTab.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

namespace {
// The tutorial's highlights of the level-up and strengthen tabs stand at fixed points 105 apart; the column
// follows them so each highlight lies on the tab it names.
constexpr double TAB_X = 0, TAB_Y = 91, TAB_STEP = 105;
constexpr double PLATE_X = 110, EXP_W = 400, EXP_H = 18, EXP_GAP = 10;
// The movies stand over the card; the gain lines rise from its lower part.
constexpr double MOVIE_X = PLATE_X + 56, MOVIE_Y = 0;
// Authored sizes of the gain line's rise and of the stars' motion.
constexpr int32_t PROP_ANI_W = 253, PROP_ANI_H = 24, STAR_W = 69, STAR_H = 66;
constexpr int32_t PLATE_REDRAW_FRAMES = 10;
// The position in this array is the tab index that onTab() switches on, so the order has to match
// its cases.
const char* const TAB_PICTURES[HeroInfoContent::TABS] = {"hero_info_txt", "hero_skill_txt", "hero_lvup_txt",
                                                         "hero_strengthen_txt", "hero_starup_txt"};
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

std::shared_ptr<HeroInfoContent> HeroInfoContent::create(HeroContent* frame) {
    auto c = std::make_shared<HeroInfoContent>(frame);
    c->build();
    return c;
}

HeroInfoContent::~HeroInfoContent() = default;

void HeroInfoContent::build() {
    for (int32_t i = 0; i < TABS; ++i) {
        auto tab = UILeftTab::create(frame_, std::to_string(i), 92, 100);
        tab->setInfo(TAB_PICTURES[i], "");
        tab->setX(TAB_X);
        tab->setY(TAB_Y + TAB_STEP * i);
        tab->cbClickTab = Fn<void(const std::string&)>([this, i](const std::string&) { onTab(i); });
        tab->setEnabled(i < 2);
        addChild(tab);
        tabs_[size_t(i)] = tab;
    }
    tabs_[0]->setSelect(true);
    addUIGrid3(frame_, {.texture = "white_bevel_grid9_0", .width = 400, .height = 36, .x = PLATE_X, .y = 420});
    addTopChild(frame_, {.texture = "fighting_icon", .x = PLATE_X + 6, .y = 422});
    addText({.text = text("UI_FIGHTING_TXT"), .fontSize = 22, .color = ColorUtil::yellow(), .x = int32_t(PLATE_X) + 44, .y = 426});
    fighting_ = addText({.text = "", .fontSize = 22, .color = ColorUtil::tips(), .x = int32_t(PLATE_X) + 390, .y = 426, .align = 2});
    card_ = HeroCardInfo::create(frame_);
    card_->setX(PLATE_X + 56);
    card_->setY(0);
    addChild(card_);
    plate_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(plate_);
    gainLayer_->setTouchable(false);
    aniLayer()->addChild(gainLayer_);
    // Built once and replayed: each starts when it is added and takes itself away at its end.
    levelUpMc_ = LevelUpMultiLayerMc::createPath(frame_);
    strengthenMc_ = StrengthenMultiLayerMc::createPath(frame_);
    starUpMc_ = StarUpMultiLayerMc::createPath(frame_);
    for (MultiLayerMc* mc : {static_cast<MultiLayerMc*>(levelUpMc_.get()), static_cast<MultiLayerMc*>(strengthenMc_.get()),
                             static_cast<MultiLayerMc*>(starUpMc_.get())}) {
        mc->autoRemove = true;
        mc->setTouchable(false);
        mc->setX(MOVIE_X);
        mc->setY(MOVIE_Y);
    }
}

void HeroInfoContent::setTabEnabled(int32_t index, bool enabled) {
    // The flag is kept even when the tab has to stay shut. For a fragment, setTabEnabled(3, true)
    // makes getTabEnabled(3) true but tabEnabled(3) false; a later redraw() with an owned hero
    // opens the tab from the flag.
    flags_[index] = enabled;
    // At once, as the plate's rule has it: a hero not owned keeps its development tabs shut.
    if (index >= 0 && index < TABS)
        tabs_[size_t(index)]->setEnabled(enabled && (index < 2 || !(hero_ && hero_->isFragment)));
}

bool HeroInfoContent::getTabEnabled(int32_t index) const {
    auto it = flags_.find(index);
    return it != flags_.end() && it->second;
}

bool HeroInfoContent::tabEnabled(int32_t index) const {
    return index >= 0 && index < TABS && tabs_[size_t(index)]->enabled();
}

// Heroes come before fragments, and null records are dropped. swipe() reads the ids without a null
// check and relies on this.
void HeroInfoContent::initHeroAry(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments) {
    cards_.clear();
    for (const auto* list : {&heroes, &fragments})
        for (const auto& h : *list)
            if (h) cards_.push_back(h);
}

void HeroInfoContent::refreshHeroAry(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments) {
    initHeroAry(heroes, fragments);
    card_->refreshHeroUiData(cards_, position());
}

int32_t HeroInfoContent::position() const {
    if (!hero_) return 0;
    // Matching by id finds the hero even after its record has been replaced by a newer object.
    // With no hero or no match the result is 0, the first card.
    auto it = std::find_if(cards_.begin(), cards_.end(), [&](const HeroUiDataPtr& h) { return h && h->id == hero_->id; });
    return it == cards_.end() ? 0 : int32_t(it - cards_.begin());
}

void HeroInfoContent::initData(const HeroUiDataPtr& hero) {
    // The marks go off on enabled and disabled tabs alike, because setMarks() skips disabled ones
    // and would leave the last hero's marks on them.
    for (int32_t i = 2; i < TABS; ++i) {
        tabs_[size_t(i)]->setTipsVisible(false);
        tabs_[size_t(i)]->setIsMax(false);
    }
    hero_ = hero;
    if (!hero_) return;
    // This has to come before setMarks(): it decides from the new record which tabs are enabled,
    // and only those get marks.
    redraw();
    setMarks(*hero_);
}

// The red dots and "max" marks of the enabled development tabs, from a record.
void HeroInfoContent::setMarks(const HeroUiData& h) {
    if (tabEnabled(2)) tabs_[2]->setTipsVisible(h.isHeroLv);
    if (tabEnabled(3)) {
        tabs_[3]->setTipsVisible(h.isHeroStrengthen && !h.isStrengthenMax);
        tabs_[3]->setIsMax(h.isStrengthenMax);
    }
    if (tabEnabled(4)) {
        tabs_[4]->setTipsVisible(h.isHeroStarUp && !h.isStarUpMax);
        tabs_[4]->setIsMax(h.isStarUpMax);
    }
}

void HeroInfoContent::refreshHero(const HeroUiDataPtr& hero, int32_t type) {
    if (!hero) return;
    // The marks speak of the shown hero: another hero's record leaves them as they are.
    if (hero_ && hero->id == hero_->id) setMarks(*hero);
    // The list takes the new record whichever hero it belongs to, so later swipes and card draws
    // use it.
    for (auto& c : cards_)
        if (c && c->id == hero->id) c = hero;
    if (!hero_ || hero->id != hero_->id) {
        // Another hero changed, so hero_ and the running effects stay; the redraw passes the
        // updated list on to the card.
        if (hero_) redraw();
        return;
    }
    // The old record is held because hero_ is about to be replaced and the gains are the
    // difference between the two. If the caller passes the same object, changed in place, nothing
    // counts as risen and no gain line appears.
    const HeroUiDataPtr before = hero_;
    if (type == IPanelHero::ANI_TYPE_LEVEL_UP) {
        clearEffects();
        const bool rose = hero->level > before->level;
        // The movie plays even when the level did not rise, and the flag tells it which case it
        // is; gain lines need a real rise.
        levelUpMc_->levelUp(rose);
        playMovie(levelUpMc_);
        if (rose) queueGains(*before, *hero);
        hero_ = hero;
        return redraw();
    }
    if (type == IPanelHero::ANI_TYPE_STRENGTHEN_UP) {
        hero_ = hero;
        // Either a higher strengthen step or a higher quality counts, so going from +5 at quality
        // 1 to +0 at quality 2 still plays the movie.
        if (hero->strengthenLv <= before->strengthenLv && hero->quality <= before->quality) return redraw();
        clearEffects();
        strengthenMc_->setStrengthenData(*hero, *before);
        playMovie(strengthenMc_);
        queueGains(*before, *hero);
        // The plate changes once the light has come.
        plateLater_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this] {
            plateLater_.reset();
            if (hero_) redraw();
        }), PLATE_REDRAW_FRAMES);
        return;
    }
    if (type == IPanelHero::ANI_TYPE_STAR_UP) {
        hero_ = hero;
        if (hero->star <= before->star) return redraw();
        clearEffects();
        // This also arranges the redraw: the plate keeps the old star count until the last star's
        // motion ends.
        moveStars();
        starUpMc_->starIndex(hero->star);
        playMovie(starUpMc_);
        queueGains(*before, *hero);
        return;
    }
    hero_ = hero;
    redraw();
}

// Has to follow clearEffects(), which empties gainLayer_ and would take the new movie away with
// the old ones.
void HeroInfoContent::playMovie(const gpu::DisplayObjectPtr& movie) { gainLayer_->addChild(movie); }

bool HeroInfoContent::moviePlaying() const {
    for (MultiLayerMc* mc : {static_cast<MultiLayerMc*>(levelUpMc_.get()), static_cast<MultiLayerMc*>(strengthenMc_.get()),
                             static_cast<MultiLayerMc*>(starUpMc_.get())})
        if (mc && mc->parent() == gainLayer_.get()) return true;
    return false;
}

// Each star of the card's row plays its motion and comes back to its place; the last one's end redraws the plate.
void HeroInfoContent::moveStars() {
    const auto& row = card_->starSp();
    if (!row) return;
    std::vector<gpu::DisplayObjectPtr> stars;
    for (int i = 0; i < row->numChildren(); ++i)
        if (auto star = row->getChildAt(i)) stars.push_back(star);
    for (size_t i = 0; i < stars.size(); ++i) {
        const bool last = i + 1 == stars.size();
        starMotions_.push_back(UIMotion::play(frame_, "stars_move", stars[i], STAR_W, STAR_H, [this, last] {
            if (!last) return;
            starMotions_.clear();
            if (hero_) redraw();
        }, true));
    }
}

// Drops the lines and movies still on the gain layer. Queued lines and their timer stay;
// clearGains() calls this and resets those too.
void HeroInfoContent::show() {
    for (auto& s : shownLines_) {
        UIMotion::quiet(s.rise);
        s.line->dispose();
    }
    shownLines_.clear();
    gainLayer_->removeChildren();
}

void HeroInfoContent::hide() { clearPanel(); }

void HeroInfoContent::clearPanel() {
    if (card_) card_->clearPanel();
}

void HeroInfoContent::showHeroRes() {
    if (card_) card_->showHeroRes();
}

// Also drops a plate redraw that is still waiting, so an upgrade that calls this has to redraw or
// arrange a new redraw itself.
void HeroInfoContent::clearEffects() {
    clearGains();
    plateLater_.reset();
    for (auto& m : starMotions_) UIMotion::quiet(m);
    starMotions_.clear();
}

std::vector<std::pair<int32_t, double>> HeroInfoContent::gainLines(const HeroUiData& before, const HeroUiData& after) {
    std::vector<std::pair<int32_t, double>> out;
    // Taken to the thousandth, ties upward, so float noise raises no line.
    auto thousandth = [](double v) { return std::floor(v * 1000 + 0.5) / 1000; };
    for (const auto& [id, v] : after.attributes) {
        auto old = before.attributes.find(id);
        if (old == before.attributes.end() || !std::isfinite(v) || !std::isfinite(old->second)) continue;
        // Only increases give a line, and the gain passed on is the raw difference. From 0.12, a
        // new value of 0.1204 rounds to 0.120 and is skipped, while 0.1206 rounds to 0.121 and
        // gives about 0.0006.
        if (thousandth(v) > thousandth(old->second)) out.emplace_back(id, v - old->second);
    }
    // The id -1 marks the fighting line, for which queueGains() supplies the caption. Converting
    // before subtracting keeps the difference out of integer arithmetic, where it could overflow.
    if (after.fighting > before.fighting) out.emplace_back(-1, double(after.fighting) - double(before.fighting));
    return out;
}

void HeroInfoContent::clearGains() {
    gainTimer_.reset();
    queue_.clear();
    show();
    linesStarted_ = 0;
}

void HeroInfoContent::queueGains(const HeroUiData& before, const HeroUiData& after) {
    // An empty attribute table means no lines at all, not even the fighting one.
    if (after.attributes.empty()) return;
    for (const auto& [id, gain] : gainLines(before, after)) {
        auto line = std::make_shared<HeroProp>(frame_);
        line->initData(id, gain, id == -1 ? text("UI_FIGHTING_TXT") : "");
        queue_.push_back(line);
    }
    if (!queue_.empty()) gainTimer_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &HeroInfoContent::onGainTick), 1);
}

// One frame: the next line starts (31 above the one before) and rises on its own wrapper, which its end takes away.
void HeroInfoContent::onGainTick(const amf::Value&) {
    if (queue_.empty()) return gainTimer_.reset();
    auto line = queue_.front();
    queue_.erase(queue_.begin());
    auto wrapper = LayerSprite::create();
    wrapper->addChild(line);
    wrapper->setX(PLATE_X + 40);
    // The counter runs from the last clearGains(), so the lines start at y = 300, 269, 238 and so
    // on.
    wrapper->setY(300 - 31.0 * linesStarted_++);
    gainLayer_->addChild(wrapper);
    std::weak_ptr<HeroProp> weak = line;
    auto rise = UIMotion::play(frame_, "prop_ani", wrapper, PROP_ANI_W, PROP_ANI_H, [this, weak] {
        // The callback holds the line weakly and looks it up in shownLines_; if show() has already
        // cleared the entry, there is nothing left to do.
        auto it = std::find_if(shownLines_.begin(), shownLines_.end(), [&](const ShownLine& s) { return s.line == weak.lock(); });
        if (it == shownLines_.end()) return;
        // Moved out before erase(), which would otherwise drop the references needed to remove the
        // wrapper and dispose the line.
        auto done = std::move(*it);
        shownLines_.erase(it);
        gainLayer_->removeChild(done.wrapper);
        done.line->dispose();
    });
    shownLines_.push_back({line, wrapper, rise});
    gainTimer_ = queue_.empty() ? TimerHandle()
                                : GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &HeroInfoContent::onGainTick), 1);
}

void HeroInfoContent::refreshHeroFragment(const HeroUiDataPtr& hero) {
    if (!hero_ || !hero) return;
    // Writes into the shown record itself and draws nothing. Ids are not compared, so the caller
    // has to pass the shown hero's record.
    hero_->curFragment = hero->curFragment;
    hero_->maxFragment = hero->maxFragment;
}

// Needs hero_ to be set; the callers check it first. Tabs from 2 up open only when the hero is not
// a fragment and the tab's flag is on.
void HeroInfoContent::redraw() {
    for (int32_t i = 2; i < TABS; ++i) tabs_[size_t(i)]->setEnabled(!hero_->isFragment && getTabEnabled(i));
    if (fighting_) fighting_->setText(std::to_string(hero_->fighting));
    plate_->removeChildren();
    card_->initHeroUiData(cards_, position());
    // Quality 0 to 5 picks picture 1 to 6. Values outside are held to the ends, so 9 gives picture
    // 6.
    const std::string q = std::to_string(std::clamp(hero_->quality, 0, 5) + 1);
    // The plate: level at the left, the quality strip between its two end pieces with the name, the strengthen
    // step at the right; under the star row a dark strip.
    plate_->addUIGrid3(frame_, {.texture = "hero_lv_bg_grid9_0", .width = 100, .height = 36, .x = PLATE_X, .y = 20});
    plate_->addUIGrid3(frame_, {.texture = "hero_strengthen_bg_grid9_0", .width = 70, .height = 36, .x = PLATE_X + 330, .y = 20});
    plate_->addUIGrid3(frame_, {.texture = "hero_quality_bg_" + q + "_grid9_0", .width = 222, .height = 36, .x = PLATE_X + 104, .y = 20});
    plate_->addTopChild(frame_, {.texture = "hero_quality_left_texture", .x = PLATE_X + 100, .y = 18});
    plate_->addTopChild(frame_, {.texture = "hero_quality_right_texture", .x = PLATE_X + 322, .y = 18});
    plate_->addUIGrid3(frame_, {.texture = "black_bevel_grid9_0", .width = 209, .height = 15, .x = PLATE_X + 191, .y = 76});
    plate_->addTopChild(frame_, {.texture = "lv_icon", .x = PLATE_X + 8, .y = 22});
    plate_->addNumber({.text = std::to_string(hero_->level), .fontSize = 24, .x = int32_t(PLATE_X) + 62, .y = 26, .slanted = true, .align = 1});
    plate_->addText({.text = hero_->name, .fontSize = 24, .x = int32_t(PLATE_X) + 215, .y = 26, .align = 1});
    plate_->addNumber({.text = "+" + std::to_string(hero_->strengthenLv), .fontSize = 24, .color = ColorUtil::green(),
                       .x = int32_t(PLATE_X) + 365, .y = 26, .slanted = true, .align = 1});
    for (int32_t s = 0; s < hero_->maxStar; ++s) {
        // Stars run from right to left, the first at x = 480 and the second at 451, so the filled
        // ones sit at the right end. A star count above maxStar draws no extra places.
        const double x = PLATE_X + 370 - 29 * s;
        plate_->addTopChild(frame_, {.texture = "star", .x = x, .y = 62});
        if (s < hero_->star) plate_->addTopChild(frame_, {.texture = "small_star", .x = x + 4, .y = 66});
    }
    // The bar's track, fill and shadow are plain pictures stretched to their sizes.
    plate_->addBottomChild(frame_, {.texture = "white_grid9", .x = PLATE_X, .y = 380, .width = EXP_W, .height = EXP_H, .alpha = 0.5});
    // A maxExp of 0 gives an empty bar and avoids the division. With 250 of 1000 the fill is
    // floor(400 * 0.25) = 100 wide; above the maximum it stays at 400.
    expFill_ = hero_->maxExp > 0 ? std::floor(EXP_W * std::clamp(hero_->curExp / hero_->maxExp, 0.0, 1.0)) : 0;
    if (expFill_ > 0)
        plate_->addBottomChild(frame_, {.texture = "hero_exp_line_grid9", .x = PLATE_X, .y = 380, .width = expFill_, .height = EXP_H});
    plate_->addBottomChild(frame_, {.texture = "hero_exp_line_grid9_large_shadow", .x = PLATE_X, .y = 380, .width = EXP_W, .height = EXP_H});
    // The label and the figures centred over the bar as one, 10 apart.
    auto label = plate_->addTopChild(frame_, {.texture = "exp_txt", .y = 354});
    auto figures = plate_->addNumber({.text = std::to_string(int64_t(hero_->curExp)) + "/" + std::to_string(int64_t(hero_->maxExp)),
                                      .fontSize = 20, .color = ColorUtil::tips(), .y = 356});
    const double lw = label ? label->width() : 0, fw = figures ? figures->width() : 0;
    // With a label 60 wide and figures 120 wide, (400 - 60 - 10 - 120) / 2 = 105, so the label
    // starts at x = 215 and the figures at 285.
    const double lx = PLATE_X + std::floor((EXP_W - lw - EXP_GAP - fw) / 2);
    if (label) label->setX(lx);
    if (figures) {
        figures->setStarX(lx + lw + EXP_GAP);
        figures->setX(lx + lw + EXP_GAP);
    }
}

void HeroInfoContent::setSelectIndex(int32_t index) {
    selectIndex_ = index;
    for (int32_t i = 0; i < TABS; ++i) tabs_[size_t(i)]->setSelect(i == index);
}

void HeroInfoContent::setSelect(bool on) {
    // selectIndex_ is left alone, so turning the highlight off and on again brings the same tab
    // back.
    for (int32_t i = 0; i < TABS; ++i) tabs_[size_t(i)]->setSelect(on && i == selectIndex_);
}

void HeroInfoContent::raise(const char* type) {
    if (frame_ && frame_->panel()) frame_->panel()->invokeCallback(std::make_shared<HeroEvent>(type, hero_));
}

void HeroInfoContent::onTab(int32_t index) {
    if (index < 0 || index >= TABS) return;
    setSelectIndex(index);
    switch (index) {
        case 0:
            if (detailCb_) detailCb_(hero_, HeroContent::HERO_DETAIL_CONTENT);
            break;
        case 1:
            if (skillCb_) skillCb_(hero_, HeroContent::HERO_SKILL_CONTENT);
            break;
        case 2:
            if (lvupCb_) lvupCb_(hero_, HeroContent::HERO_LEVEL_UP_CONTENT);
            raise(HeroModule::EVENT_PANEL_HERO_LVUP_BTN_CLICK);
            break;
        case 3:
            if (strengthenCb_) strengthenCb_(hero_, HeroContent::HERO_STRENGTHEN_CONTENT);
            raise(HeroModule::EVENT_PANEL_HERO_STRENGTHEN_BTN_CLICK);
            break;
        case 4:
            // Star-up shares the strengthen callback; the content id passed along tells the two
            // apart.
            if (strengthenCb_) strengthenCb_(hero_, HeroContent::HERO_STAR_UP_CONTENT);
            raise(hero_ && hero_->isFragment ? HeroModule::EVENT_PANEL_HERO_CONFRIM_STAR_UP_FRAGMENT_CLICK
                                             : HeroModule::EVENT_PANEL_HERO_STAR_UP_BTN_CLICK);
            break;
    }
}

void HeroInfoContent::swipe(int32_t step) {
    if (!hero_ || cards_.empty() || !frame_) return;
    const auto it = std::find_if(cards_.begin(), cards_.end(), [&](const HeroUiDataPtr& h) { return h->id == hero_->id; });
    const int32_t n = int32_t(cards_.size());
    const int32_t at = it == cards_.end() ? 0 : int32_t(it - cards_.begin());
    // Adding n before the second remainder brings negative steps into range: from card 0 of 5,
    // step -1 gives (-1 + 5) % 5 = 4. An empty list is refused above, as it would divide by zero.
    // hero_ is not changed here; the frame is told instead.
    frame_->onMoveChangeHero(cards_[size_t(((at + step) % n + n) % n)]);
}

// Reads the text on the screen, while levelText() reads the record. During the delayed redraw
// after a strengthen the two can come from different records.
std::string HeroInfoContent::fightingText() const { return fighting_ ? fighting_->text().value_or("") : ""; }
std::string HeroInfoContent::levelText() const { return hero_ ? std::to_string(hero_->level) : ""; }

void HeroInfoContent::dispose() {
    clearEffects();
    // A movie that is not playing is off the display tree, so the three are disposed by hand,
    // after clearEffects() has emptied their layer.
    for (MultiLayerMc* mc : {static_cast<MultiLayerMc*>(levelUpMc_.get()), static_cast<MultiLayerMc*>(strengthenMc_.get()),
                             static_cast<MultiLayerMc*>(starUpMc_.get())})
        if (mc) mc->dispose();
    if (card_) card_->dispose();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
