/*
 * Draws one card and turns touches on it into callbacks or panel events. The record passed to
 * initHero() is the source for all drawing; hp updates are written back into it, so a swap can
 * exchange the two halves and redraw from the result. Presses go through onPress(), onMove() and
 * onRelease(), which sort them into tap, slide or change request; the card never swaps by itself,
 * it waits for changeMainHero(). Whether a hero counts as dead is read from the visibility of its
 * death mark, so methods that change life or death must set the mark before others test it.
 */
#include "battle/view/panel/BattleHero.h"

#include "app/base/Constant.h"
#include "battle/view/panel/BattleContent.h"
#include "battle/view/panel/BattleHeroEvent.h"
#include "battle/view/panel/PanelBattle.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "platform/gpu/TouchEvent.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

namespace {
// The plate's origin, from the card's origin; every part is placed from it.
constexpr double PX = -135, PY = -75;
// Worked out from the plate's origin, the hero's portrait starts at (-125, -67), the partner's at
// (-7, -57) and the skill icon at (80, -63).
constexpr double HERO_X = PX + 10, HERO_Y = PY + 8;
constexpr double PARTNER_X = PX + 128, PARTNER_Y = PY + 18;
constexpr double SKILL_X = PX + 215, SKILL_Y = PY + 12;
constexpr double RAGE_MARK_X = 75;  // inside the rage group

// Null is accepted because an image whose texture is not found stays null, and callers tint
// pictures without checking.
void tint(const gpu::ImagePtr& img, uint32_t c) {
    if (img) img->setColor(c);
}
}  // namespace

// Builds every fixed piece once and leaves the pieces that depend on a hero hidden or empty.
// initHero() fills them later and may do so repeatedly on the same card.
BattleHero::BattleHero(GpuContentDisplayBase* content) : content_(content) {
    plate_ = addUIGrid9(content, {.texture = "black_grid9_0", .width = 313, .height = 112, .x = PX, .y = PY});
    if (plate_) {
        plate_->setAlpha(0.6);
        plate_->setSkewX(0.18);
    }
    hpTrack_ = addUIGrid3(content, {.texture = "white_line_bevel_grid9_0", .width = HP_WIDTH, .height = 14, .x = PX + 10, .y = PY + 95});
    if (hpTrack_) {
        hpTrack_->setAlpha(0.2);
        hpTrack_->setSkewX(-0.1);
    }
    // Same rectangle as the faint track, so the part that refeshHp() cuts off the bar shows the
    // track behind it.
    hpBar_ = addUIGrid3(content, {.texture = "yellow_line_bevel_grid9_0", .width = HP_WIDTH, .height = 14, .x = PX + 10, .y = PY + 95});
    if (hpBar_) hpBar_->setSkewX(-0.1);
    partnerFrame_ = addUIGrid3(content, {.texture = "white_line_bevel_grid9_0", .width = 83, .height = 78, .x = PX + 120, .y = PY + 12});
    if (partnerFrame_) {
        partnerFrame_->setAlpha(0.2);
        partnerFrame_->setSkewX(0.12);
        partnerFrame_->setVisible(false);
    }
    // The partner's hp sits under its portrait, inside the frame.
    partnerHp_ = addTopChild(content, {.texture = "yellow_line_grid9", .x = PX + 142, .y = PY + 82,
                                       .width = PARTNER_HP_WIDTH, .height = 4});
    if (partnerHp_) partnerHp_->setVisible(false);
    noPartner_ = addTopChild(content, {.texture = "no_change_hero_" + Constant::CLIENT_CURRENT_LANGUAGE,
                                       .x = PX + 125, .y = PY + 25});
    // A holder of its own lets drawPortraits() throw away and rebuild both portraits without
    // touching anything else on the layer. It takes no touches; the two touch areas made at the
    // end of the constructor do.
    portraits_ = gpu::Sprite::create();
    portraits_->setTouchable(false);
    dynamicDict().at("heroicons")->addChild(portraits_);

    // The glow and the skill icon have separate holders at the same point: drawSkillIcon() empties
    // the icon's holder with disposal, and a glow kept in there would be destroyed with it.
    glowHolder_ = gpu::Sprite::create();
    glowHolder_->setX(SKILL_X);
    glowHolder_->setY(SKILL_Y);
    glowHolder_->setTouchable(false);
    dynamicLayer()->addChild(glowHolder_);
    skillHolder_ = gpu::Sprite::create();
    skillHolder_->setX(SKILL_X);
    skillHolder_->setY(SKILL_Y);
    skillHolder_->setTouchable(false);
    dynamicDict().at("skill")->addChild(skillHolder_);

    rageGroup_ = gpu::Sprite::create();
    rageGroup_->setX(SKILL_X + 5);
    rageGroup_->setY(SKILL_Y + 62);
    rageGroup_->setTouchable(false);
    rageBg_ = UIUtil::getImage(content, "skill_num_bg");
    if (rageBg_) rageGroup_->addChild(rageBg_);
    rageCount_ = UIAutoNumber::create(content);
    rageCount_->initRes("power_num");
    rageCount_->dis = 10;
    rageGroup_->addChild(rageCount_);
    if (auto mark = UIUtil::getImage(content, "power_numx")) {
        mark->setX(RAGE_MARK_X);
        rageGroup_->addChild(mark);
    }
    // Hidden until initHero() finds a leader skill with a cost above zero.
    rageGroup_->setVisible(false);
    panelTopLayer()->addChild(rageGroup_);

    buffs_ = BattleBuffInfo::create(content, 4);
    buffs_->setX(PX + 10);
    buffs_->setY(PY - 22);
    buffs_->setTouchable(false);
    panelTopLayer()->addChild(buffs_);

    // Covers x from -155 to 65, and the skill area begins at 66, so a touch belongs to one of the
    // two and never to both.
    mainArea_ = addDummy(content, {.x = int32_t(PX - 20), .y = int32_t(PY + 15), .width = 220, .height = 110,
                                   .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onRelease(); })});
    if (mainArea_) {
        mainArea_->isOutCallback = false;
        mainArea_->isCallBackX = true;
        mainArea_->registerDownClickCallback(
            DummyFn([this](UIDummy*, int32_t x, int32_t y) { onPress(x, y); }));
        mainArea_->registerMoveClickCallback(
            DummyFn([this](UIDummy*, int32_t x, int32_t y) { onMove(x, y); }));
    }
    skillArea_ = addDummy(content, {.x = int32_t(PX + 201), .y = int32_t(PY + 15), .width = 102, .height = 110,
                                    .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onSkillTap(); })});
    if (skillArea_) skillArea_->setVisible(false);
}

// An empty name goes straight to the fallback. The result is null when neither texture is found,
// so callers test it before placing it.
gpu::ImagePtr BattleHero::image(const std::string& name, const std::string& fallback) {
    auto img = name.empty() ? nullptr : UIUtil::getImage(content_, name);
    if (!img && !fallback.empty()) img = UIUtil::getImage(content_, fallback);
    return img;
}

// The slot number is carried in the display object's name. A name that does not start with a
// number, or one too large for an int, makes stoi throw and gives 0.
int32_t BattleHero::position() const {
    try {
        return std::stoi(name());
    } catch (...) {
        return 0;
    }
}

int32_t BattleHero::skillPower() const {
    if (!rec_ || !rec_->hero || !rec_->hero->leaderSkill) return -1;
    // A cost of zero or more in the record overrides the skill's own power; a negative one means
    // there is no override. With a recorded 0 the answer is 0, even if the skill itself says 3.
    return rec_->heroSkillPower >= 0 ? rec_->heroSkillPower : rec_->hero->leaderSkill->power;
}

bool BattleHero::heroDeadShown() const { return heroDeath_ && heroDeath_->visible(); }
bool BattleHero::partnerDeadShown() const { return partnerDeath_ && partnerDeath_->visible(); }
bool BattleHero::mainAreaOn() const { return mainArea_ && mainArea_->visible(); }
bool BattleHero::skillAreaOn() const { return skillArea_ && skillArea_->visible(); }
bool BattleHero::glowShown() const { return glow_ && glow_->visible() && glow_->parent(); }

// Looks in the shared folder's atlas first, then lets image() try the panel's atlas and the
// fallback. Before the folder has arrived the first lookup finds nothing, which is why
// refreshIcons() exists.
gpu::ImagePtr BattleHero::icon(const char* folder, const std::string& name, const std::string& fallback) {
    if (auto* c = dynamic_cast<BattleContent*>(content_); c && !name.empty())
        if (auto img = UIUtil::getAtlasImage(c->iconMap(folder), name)) return img;
    return image(name, fallback);
}

void BattleHero::drawPortraits() {
    // The old pictures are disposed here, so the two pointers are cleared at once; otherwise a
    // later tint would reach a disposed image.
    portraits_->removeChildren(0, -1, true);
    heroPortrait_.reset();
    partnerPortrait_.reset();
    if (rec_ && rec_->changeHero) {
        partnerPortrait_ = icon(BattleContent::HERO_ICONS, rec_->changeHero->smallResID, "herodefaults");
        if (partnerPortrait_) {
            partnerPortrait_->setX(PARTNER_X);
            partnerPortrait_->setY(PARTNER_Y);
            partnerPortrait_->setScaleX(0.6);
            partnerPortrait_->setScaleY(0.6);
            partnerPortrait_->setTouchable(false);
            tint(partnerPortrait_, PARTNER_TINT);
            portraits_->addChild(partnerPortrait_);
        }
    }
    if (rec_ && rec_->hero) {
        heroPortrait_ = icon(BattleContent::HERO_ICONS, rec_->hero->smallResID, "herodefaults");
        if (heroPortrait_) {
            heroPortrait_->setX(HERO_X);
            heroPortrait_->setY(HERO_Y);
            heroPortrait_->setTouchable(false);
            tint(heroPortrait_, NORMAL);
            // Index 0 puts the hero beneath the partner, although the partner was added first.
            portraits_->addChildAt(heroPortrait_, 0);
        }
    }
}

// No fallback name is given, so the icon can stay null even for a hero with a leader skill.
void BattleHero::drawSkillIcon() {
    skillHolder_->removeChildren(0, -1, true);
    skillIcon_.reset();
    if (rec_ && rec_->hero && rec_->hero->leaderSkill) {
        skillIcon_ = icon(BattleContent::SKILL_ICONS, rec_->hero->leaderSkill->smallResID);
        if (skillIcon_) skillHolder_->addChild(skillIcon_);
    }
}

// Used for the first fill and again after each swap. It opens the main touch area without regard
// to auto mode or death, so changeMainHero() has to close it again afterwards where needed. A null
// record leaves an empty card.
void BattleHero::initHero(const std::shared_ptr<BattleHeroUiData>& record) {
    rec_ = record;
    if (mainArea_) mainArea_->setVisible(true);
    if (partnerFrame_) partnerFrame_->setVisible(false);
    const bool partner = rec_ && rec_->changeHero;
    if (noPartner_) noPartner_->setVisible(!partner);
    drawPortraits();
    if (partner) {
        if (partnerFrame_) partnerFrame_->setVisible(true);
        // The flag keeps repeated calls from adding the listener again. It is added to the
        // content, not the card, so that a drag that ends outside the card is still noticed.
        if (!listening_ && content_) {
            listening_ = true;
            content_->addEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(this, &BattleHero::onPanelTouch));
        }
    }
    drawSkillIcon();
    if (rec_ && rec_->hero && rec_->hero->leaderSkill) {
        tintSkill(ready_ ? NORMAL : DARK);
        const int32_t power = skillPower();
        rageGroup_->setVisible(power > 0);
        if (power > 0) {
            rageCount_->setNumber(power);
            // Keeps the number's right edge at 79 whatever its digits: a width of 20 gives x = 59,
            // a width of 30 gives x = 49.
            rageCount_->setX(RAGE_MARK_X - rageCount_->width() + 4);
        }
    } else {
        // No leader skill: no cost to show either.
        rageGroup_->setVisible(false);
    }
}

// Newly made images carry the living hero's tints, so the dark tint of a dead hero or partner has
// to be put back after drawing.
void BattleHero::refreshIcons() {
    if (!rec_) return;
    drawPortraits();
    drawSkillIcon();
    // A death walk under way goes on tinting the new pictures from its next frame.
    const bool heroDead = heroDeadShown();
    if (heroDead) tint(heroPortrait_, DARK);
    if (partnerDeadShown()) tint(partnerPortrait_, DARK);
    tint(skillIcon_, !heroDead && ready_ ? NORMAL : DARK);
}

void BattleHero::tintSkill(uint32_t color) {
    tint(skillIcon_, color);
    tint(rageBg_, color);
}

// The clip is built on first use and then kept, since glowOut() only hides and detaches it.
// Building it late also means the panel's atlas is asked for when the glow is first needed.
void BattleHero::glowIn() {
    if (!glow_) {
        glow_ = MultiLayerMc::create();
        if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(SKILL_GLOW))
            MultiLayerMc::createFromXmlInfo(info, content_ ? content_->mapPanelToAtlas() : nullptr, glow_);
        glow_->loop = true;
    }
    glow_->setVisible(true);
    if (!glow_->parent()) glowHolder_->addChild(glow_);
}

void BattleHero::glowOut() {
    if (!glow_) return;
    glow_->setVisible(false);
    if (glow_->parent()) glow_->removeFromParent();
}

void BattleHero::setSkillAniIsVisible(bool ready) {
    // Stored before the check for death, so a hero that comes back to life gets the tint for the
    // latest readiness.
    ready_ = ready;
    if (heroDeadShown()) return;
    // Acts only on a change, so repeated calls with the same value do not restart anything. In
    // auto mode no glow is started.
    if (!auto_ && glowShown() != ready) {
        if (ready) {
            glowIn();
            tintSkill(NORMAL);
        } else {
            glowOut();
            tintSkill(DARK);
        }
    }
    if (skillArea_) skillArea_->setVisible(ready && canChange_);
    if (auto_ && glowShown()) glowOut();
}

// Turning auto on closes both touch areas and removes the glow. Turning it off rebuilds them from
// the stored readiness, permission and death state, so none of those needs to be sent again.
void BattleHero::setAuto(bool v) {
    auto_ = v;
    if (v) {
        if (mainArea_) mainArea_->setVisible(false);
        if (skillArea_) skillArea_->setVisible(false);
        glowOut();
        return;
    }
    // A dead hero's card stays closed to presses until a living hero is on it.
    if (mainArea_) mainArea_->setVisible(!heroDeadShown());
    if (skillIcon_ && skillArea_) skillArea_->setVisible(canChange_ && ready_ && !heroDeadShown());
    if (!heroDeadShown() && ready_ && !glowShown()) {
        glowIn();
        tintSkill(NORMAL);
    }
}

// Blocks the card as a whole; the skill area returns only if the skill is ready and the hero is
// alive.
void BattleHero::setCanChange(bool v) {
    canChange_ = v;
    setTouchable(v);
    if (!v && skillArea_) skillArea_->setVisible(false);
    if (v && skillArea_) skillArea_->setVisible(ready_ && !heroDeadShown());
}

// Lifted into the tutorial's overlay the card is no longer inside the panel, whose touch ends it listens to:
// the ends of its own touches come to its touch area wherever the finger is lifted.
void BattleHero::setGuide(bool v) {
    // Acts only when the mode really changes, so the listener is added once and removed once.
    if (mainArea_ && v != isGuide) {
        if (v) mainArea_->addEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(this, &BattleHero::onPanelTouch));
        else mainArea_->removeEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(this, &BattleHero::onPanelTouch));
    }
    isGuide = v;
}

void BattleHero::setCbGuideChangeHero(const Fn<void(const std::string&)>& fn) {
    // An empty function must clear the callback: wrapped in the lambda below it would look set,
    // and release() would call it.
    if (!fn) {
        cbGuideChangeHero = nullptr;
        return;
    }
    // The id is read when the drag completes, not when the callback is set, so a swap in between
    // is reflected. Without a hero the id is an empty string.
    cbGuideChangeHero = Fn<void()>([this, fn] { fn(rec_ && rec_->hero ? rec_->hero->id : std::string()); });
}

// --- touch

void BattleHero::onPress(double x, double y) {
    // The tutorial hears of the press even if the checks below then refuse it.
    if (isGuide && cbGuideMouseDown) cbGuideMouseDown();
    if (!canChange_ || !isMoveBl || changingLeader_) return;
    pressX_ = x;
    pressY_ = y;
    pressed_ = true;
    released_ = false;
}

void BattleHero::onMove(double, double y) {
    if (!canChange_ || !isMoveBl || !pressed_ || changingLeader_) return;
    // Stage y grows downward, so an upward drag gives a positive lift. Pressed at y = 600, the
    // finger at 560 gives 40 and raises the card by 40; at 482 the lift is 118 and is cut to 115;
    // at 479 it is 121 and asks for the change.
    const double lift = pressY_ - y;
    if (hasPartner() && !partnerDeadShown()) {
        if (lift > CHANGE_LIFT) {
            if (cbMouseMove) cbMouseMove(this, MAX_LIFT);
            tapCandidate_ = false;
            changeCandidate_ = true;
            // The change is asked for as soon as the limit is passed, without waiting for the
            // finger to leave the screen.
            onRelease();
        } else if (lift > TAP_SLOP) {
            tapCandidate_ = false;
            changeCandidate_ = false;
            if (cbMouseMove) cbMouseMove(this, std::min(int32_t(lift), MAX_LIFT));
        }
    } else if (lift > TAP_SLOP) {
        // Without a living partner the card does not follow the finger, but a drag beyond the slop
        // still stops counting as a tap. Moving back does not make it a tap again.
        tapCandidate_ = false;
    }
}

void BattleHero::onRelease() {
    // One lift of the finger can arrive both from the touch area and from the panel's listener.
    // The released_ flag lets the first through, and it is set before the handlers run so that a
    // nested call is ignored too.
    if (!pressed_ || released_ || changingLeader_) return;
    released_ = true;
    release();
}

void BattleHero::release() {
    auto keep = shared();  // the handlers may rebuild the bar
    // In the tutorial a tap does not select the hero: everything but a completed change goes to
    // cbMouseUp.
    if (isGuide) {
        if (changeCandidate_) {
            if (cbGuideChangeHero) cbGuideChangeHero();
        } else if (cbMouseUp) {
            cbMouseUp(this);
        }
    } else if (tapCandidate_) {
        if (cbSelected) cbSelected(this, true);
    } else if (changeCandidate_) {
        if (content_ && content_->panel())
            content_->panel()->invokeCallback(std::make_shared<BattleChangeHeroEvent>(
                PanelBattle::EVENT_CHANGE_HERO_CLICK, position(), rec_));
    } else if (cbMouseUp) {
        // Reached by a drag that went beyond the slop but did not become a change.
        cbMouseUp(this);
    }
    pressed_ = false;
    changeCandidate_ = false;
    // A press counts as a tap until a move disproves it, so the flag is restored for the next one.
    tapCandidate_ = true;
}

// Every listening card gets the end of any touch on the panel; cards that were not pressed drop it
// in onRelease().
void BattleHero::onPanelTouch(gpu::Event& e) {
    auto* te = dynamic_cast<gpu::TouchEvent*>(&e);
    if (!te) return;
    for (const auto& t : te->touches())
        if (t.phase == gpu::TouchPhase::ENDED) {
            onRelease();
            return;
        }
}

void BattleHero::onSkillTap() {
    // Readiness is not tested here. The methods that show the skill area test it first, so a
    // direct caller has to check for itself.
    if (!canChange_ || !rec_ || !content_ || !content_->panel()) return;
    content_->panel()->invokeCallback(
        std::make_shared<BattleHeroEvent>(PanelBattle::EVENT_RELEASE_SKILL_CLICK, rec_->hero));
}

// --- hp, death, swap

void BattleHero::refeshHp(double ratio, bool current) {
    // The ratio is also kept in the record, because changeMainHero() swaps the two stored values
    // and passes them through here again.
    if (!rec_) return;
    if (current) {
        // The mark exists only once a death has been shown on this card, so before that there is
        // nothing to undo. A positive ratio revives the hero: mark off, normal tints, and the
        // touch area open unless auto mode holds it closed.
        if (ratio > 0 && heroDeath_) {
            heroDeath_->setVisible(false);
            tint(heroPortrait_, NORMAL);
            if (mainArea_ && !auto_) mainArea_->setVisible(true);
            tintSkill(ready_ ? NORMAL : DARK);
        }
        rec_->curHeroPCT = ratio;
        if (hpBar_) {
            hpBar_->setVisible(ratio > 0);
            // A ratio of 0.5 gives 105 of 210 pixels. 0.03 would give 6 and is raised to 12, so a
            // living hero keeps a visible bar; 1.2 is cut to the full 210. At zero the bar is
            // hidden and keeps its old size.
            if (ratio > 0) hpBar_->setSize(std::max(int32_t(HP_WIDTH * std::min(ratio, 1.0)), HP_MIN_WIDTH), 14);
        }
        return;
    }
    rec_->changeHeroPCT = ratio;
    if (partnerHp_) {
        partnerHp_->setVisible(ratio > 0 && hasPartner());
        if (ratio > 0) partnerHp_->setWidth(double(int32_t(PARTNER_HP_WIDTH * std::min(ratio, 1.0))));
    }
}

gpu::ImagePtr BattleHero::makeDeathMark(bool partner) {
    // A reference to the member, so the image made below is stored there and reused for later
    // deaths. It is created hidden; the caller decides when to show it.
    auto& mark = partner ? partnerDeath_ : heroDeath_;
    if (!mark) {
        mark = UIUtil::getImage(content_, "death_" + Constant::CLIENT_CURRENT_LANGUAGE);
        if (mark) {
            mark->setX(partner ? PARTNER_X : HERO_X);
            mark->setY((partner ? PARTNER_Y : HERO_Y) + 30);
            if (partner) {
                mark->setScaleX(0.5);
                mark->setScaleY(0.5);
            }
            mark->setTouchable(false);
            mark->setVisible(false);
            panelTopLayer()->addChild(mark);
        }
    }
    return mark;
}

void BattleHero::playDeathMotion(const gpu::ImagePtr& mark, bool partner) {
    // Without the motion's data the mark simply stays where it is, already visible.
    if (!UIXmlInfoManager::instance().readCommonXmlInfo(std::string(DEATH_MOTION) + ".xml")) return;
    auto motion = std::make_shared<UIGpuAnimationNew>(content_, DEATH_MOTION, mark, 105, 38, true);
    motion->autoRemove(true);
    std::weak_ptr<gpu::Image> weak = mark;
    // If the mark has no parent when the motion ends, it is put back so that the death stays
    // shown. The weak pointer keeps the callback from prolonging the mark's life.
    motion->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>([this, weak](const gpu::DisplayObjectPtr&) {
        if (auto m = weak.lock(); m && !isDisposed() && !m->parent()) panelTopLayer()->addChild(m);
    });
    (partner ? partnerDeathMotion_ : heroDeathMotion_) = motion;
    motion->start();
}

// Starts the darkening at its first colour. The timer loops, so the walk ends only when its handle
// is dropped, by its own last step, a swap or dispose().
void BattleHero::startWalk(bool partner) {
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->frameInterval = 1;
    e->bLoop = true;
    if (partner) {
        partnerWalkAt_ = 0;
        partnerWalk_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &BattleHero::onPartnerWalk), e);
    } else {
        heroWalkAt_ = 0;
        heroWalk_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &BattleHero::onHeroWalk), e);
    }
}

void BattleHero::onHeroWalk() {
    const uint32_t c = DEATH_WALK[heroWalkAt_];
    tint(heroPortrait_, c);
    tintSkill(c);
    // Eleven steps, one colour each, and the last colour equals DARK, so the card ends in the same
    // tint that refreshIcons() gives a dead hero.
    if (++heroWalkAt_ >= DEATH_WALK.size()) {
        heroWalkAt_ = 0;
        heroWalk_.reset();
    }
}

void BattleHero::onPartnerWalk() {
    tint(partnerPortrait_, DEATH_WALK[partnerWalkAt_]);
    if (++partnerWalkAt_ >= DEATH_WALK.size()) {
        partnerWalkAt_ = 0;
        partnerWalk_.reset();
    }
}

void BattleHero::dead() {
    // A second report of the same death changes nothing while the mark is shown.
    if (heroDeadShown()) return;
    if (auto mark = makeDeathMark(false)) {
        mark->setVisible(true);
        playDeathMotion(mark, false);
    }
    startWalk(false);
    if (mainArea_) mainArea_->setVisible(false);
    glowOut();
    if (skillArea_) skillArea_->setVisible(false);
}

void BattleHero::changeHeroDead() {
    if (partnerDeadShown()) return;
    if (auto mark = makeDeathMark(true)) {
        mark->setVisible(true);
        playDeathMotion(mark, true);
    }
    startWalk(true);
    // The hero on the card still fights: its card keeps taking taps.
}

void BattleHero::changeMainHero() {
    if (!rec_) return;
    // Hero, hp and skill cost must be exchanged together, or the new hero would be drawn with the
    // old one's values. The record is shared, so its other holders see the exchange as well.
    std::swap(rec_->hero, rec_->changeHero);
    std::swap(rec_->curHeroPCT, rec_->changeHeroPCT);
    std::swap(rec_->heroSkillPower, rec_->changeHeroSkillPower);
    buffs_->clearMainHeroBuff();
    // Stopped before the redraw, otherwise a walk begun for the old hero would go on darkening the
    // new one's portrait.
    heroWalk_.reset();
    partnerWalk_.reset();
    initHero(rec_);
    refeshHp(rec_->curHeroPCT, true);
    refeshHp(rec_->changeHeroPCT, false);
    // With 0.4 for the hero and 0 for the partner before the swap, the card now shows a dead hero
    // that takes no presses, and the partner's bar is 15 pixels wide. The mark appears without its
    // motion, since the death is not new.
    if (rec_->curHeroPCT <= 0) {
        tint(heroPortrait_, DARK);
        tintSkill(DARK);
        if (auto m = makeDeathMark(false)) m->setVisible(true);
        if (mainArea_) mainArea_->setVisible(false);
    } else if (heroDeath_) {
        heroDeath_->setVisible(false);
    }
    if (rec_->changeHeroPCT <= 0 && hasPartner()) {
        tint(partnerPortrait_, DARK);
        if (auto m = makeDeathMark(true)) m->setVisible(true);
    } else if (partnerDeath_) {
        partnerDeath_->setVisible(false);
    }
    // Closes the touch area that initHero() has just opened. The readiness call comes last because
    // it depends on the death mark set above.
    if (auto_) setAuto(true);
    setSkillAniIsVisible(ready_);
}

void BattleHero::dispose() {
    // Must come before content_ is cleared, since the content holds the listener that points to
    // this card.
    if (listening_ && content_)
        content_->removeEventListener(gpu::TouchEvent::TOUCH, gpu::Listener(this, &BattleHero::onPanelTouch));
    listening_ = false;
    setGuide(false);
    heroWalk_.reset();
    partnerWalk_.reset();
    // The finish callbacks hold a plain pointer to the card, so they are removed in case a motion
    // outlives it.
    if (heroDeathMotion_) heroDeathMotion_->cbFinished = nullptr;
    if (partnerDeathMotion_) partnerDeathMotion_->cbFinished = nullptr;
    if (glow_) glow_->dispose();
    glow_.reset();
    if (buffs_) buffs_->dispose();
    cbMouseMove = nullptr;
    cbMouseUp = nullptr;
    cbSelected = nullptr;
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
