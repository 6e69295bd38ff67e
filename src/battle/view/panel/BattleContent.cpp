/*
 * Owns the top and bottom bars of the battle panel and stands between them and their callers. Most
 * lasting settings are written to pending_ and also forwarded if the bar exists, so what arrives
 * before the textures is replayed when onLoaded builds the bars. Momentary calls, such as buffs,
 * deaths and timer pauses, are only forwarded and have no effect without a bar. The shared icon
 * folders load separately and may arrive after the bars, which then redraw. clearPanel returns
 * everything to the unloaded state for another battle.
 */
#include "battle/view/panel/BattleContent.h"

#include "battle/view/panel/BattleBottom.h"
#include "battle/view/panel/BattleTop.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/TextureManager.h"

namespace vt {

BattleContent::BattleContent() {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &BattleContent::onLoaded));
}

void BattleContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Only asks the panel to fade out through its own callback; the bars and the recorded state stay
// as they are.
void BattleContent::hide() {
    if (auto* p = panel(); p && p->fadeOutCb()) p->fadeOutCb()(p);
}

// Either bar may be null, so this also works before the first load. The list holds its own
// references, which keep the bars alive through removal and disposal while top_ and bottom_ are
// still set.
void BattleContent::dropBars() {
    for (auto bar : {std::static_pointer_cast<GpuLayerDisplayBase>(top_), std::static_pointer_cast<GpuLayerDisplayBase>(bottom_)})
        if (bar) {
            bar->removeFromParent();
            bar->dispose();
        }
    top_.reset();
    bottom_.reset();
}

void BattleContent::onLoaded() {
    auto keep = shared();  // a boss's callback may reach back into the panel
    // A load that completes again would otherwise put a second pair of bars over the first.
    dropBars();
    top_ = BattleTop::create(this, w_, h_);
    // bottom_ is looked up at the click, since the bottom bar does not exist yet when this is set.
    top_->cbAutoClick = Fn<void(bool)>([this](bool on) {
        if (bottom_) bottom_->setAuto(on);
    });
    addChild(top_);
    const auto& p = pending_;
    if (p.autoOn) top_->setAuto(*p.autoOn);
    if (p.autoIsVisible) top_->setAutoIsVisible(*p.autoIsVisible);
    if (p.timer) top_->refreshTimer(*p.timer);
    // Walks a copy, because a boss's callback may change pending_. It may even call clearPanel,
    // which drops top_, so the bar is tested again before each boss and once more after the last.
    for (const auto& b : std::vector<PendingBoss>(p.bosses)) {
        if (!top_) return;
        top_->addBoss(b.boss, b.onBarMade ? Fn<void(const amf::Value&)>([f = b.onBarMade](const amf::Value&) { f(); })
                                          : Fn<void(const amf::Value&)>());
    }
    if (!top_) return;
    if (p.winConditionTxt) top_->showWinConditionTxt(*p.winConditionTxt, p.winConditionPCT.value_or(0));
    if (p.winTxt) top_->showWinTxt(*p.winTxt);
    if (p.closeBl) top_->setIsShowCloseBtn(*p.closeBl);

    // p refers to pending_ itself, so the values replayed from here on include changes made by the
    // boss callbacks.
    bottom_ = BattleBottom::create(this, w_, h_);
    bottom_->cbShowChat = Fn<void()>([this] {
        if (top_) top_->setTimerIsVisible(false);
    });
    bottom_->cbHideChat = Fn<void()>([this] {
        if (top_) top_->setTimerIsVisible(true);
    });
    // The bar's origin sits 125 above the bottom edge: y 595 for a height of 720.
    bottom_->setY(h_ - 125);
    addChild(bottom_);
    if (p.powerPct) bottom_->setPowerPct(*p.powerPct);
    // The cards come before the selection, which is looked up among them by hero id.
    if (p.heros) bottom_->initHeros(*p.heros);
    if (p.skillNum) bottom_->setSkillNum(*p.skillNum);
    if (p.autoOn) bottom_->setAuto(*p.autoOn);
    if (p.selectHeroId) bottom_->setSelectHero(*p.selectHeroId);
    if (p.chatIsVisible) bottom_->setChatIsVisible(*p.chatIsVisible);
    if (p.canChangeHero) bottom_->setCanChangeHero(*p.canChangeHero);
    // Health comes last, when the boss bars and hero cards it is addressed to have been made.
    replayHp();
    askIcons();
}

void BattleContent::askIcons() {
    // A load can finish after this object is gone. The callback therefore tests the weak reference
    // before isDisposed(), which already needs a living object.
    std::weak_ptr<gpu::DisplayObject> self = shared();
    const uint64_t generation = iconGeneration_;
    for (const char* folder : {HERO_ICONS, SKILL_ICONS}) {
        // Tests for the key, not the map: a folder that was answered with a null map is not asked
        // for again in this battle.
        if (icons_.count(folder)) continue;
        const std::string name = folder;
        TextureManager::instance().loadTextures(
            name, TextureLoadedFn([this, self, name, generation](const TextureMapPtr& map) {
                if (self.expired() || isDisposed()) return;
                onIcons(name, map, generation);
            }),
            true);
    }
}

void BattleContent::onIcons(const std::string& folder, const TextureMapPtr& map, uint64_t generation) {
    // Drops answers to requests from before a clearPanel or dispose. A request made at generation
    // 0 and answered after one clearPanel meets generation 1 and is ignored, so it cannot refill
    // icons_ for a battle that has ended.
    if (generation != iconGeneration_) return;
    icons_[folder] = map;
    if (bottomBuilt()) bottom_->refreshIcons();
}

// Null until the folder has arrived, so a caller has to manage without icons until refreshIcons
// runs.
TextureMapPtr BattleContent::iconMap(const std::string& folder) const {
    auto it = icons_.find(folder);
    return it == icons_.end() ? nullptr : it->second;
}

void BattleContent::replayHp() {
    // The key pairs the unit id with the boss flag, so a boss and a hero with the same id keep
    // separate ratios. A copy is walked, so a change to pending_.hp during the calls cannot
    // invalidate the loop.
    for (const auto& [key, pct] : std::map<std::pair<std::string, bool>, double>(pending_.hp)) {
        if (key.second) {
            if (top_) top_->refeshHp(key.first, pct);
        } else if (bottom_) {
            bottom_->refeshHp(key.first, pct);
        }
    }
}

void BattleContent::clearPanel() {
    // Emptied first, so nothing recorded for this battle is replayed into the bars of the next.
    pending_ = Pending{};
    // The shared icon folders belong to no panel: they stay loaded, only this battle's hold on them ends.
    icons_.clear();
    ++iconGeneration_;
    if (top_) top_->clearPanel();
    if (bottom_) bottom_->clearPanel();
    // The bars go before their textures are cleared below, so no displayed image still draws from
    // them.
    dropBars();
    TextureManager::instance().clearPath(TEXTURE_PATH);
    setTextureComplete(false);
    setMapPanelToAtlas(nullptr);
}

// --- top bar

void BattleContent::setAuto(bool v) {
    pending_.autoOn = v;
    if (topBuilt()) top_->setAuto(v);
    if (bottomBuilt()) bottom_->setAuto(v);
}

void BattleContent::setAutoIsVisible(bool v) {
    pending_.autoIsVisible = v;
    if (topBuilt()) top_->setAutoIsVisible(v);
}

void BattleContent::refreshTimer(double seconds) {
    pending_.timer = seconds;
    if (topBuilt()) top_->refreshTimer(seconds);
}

void BattleContent::timerPause() {
    if (topBuilt()) top_->timerPause();
}

void BattleContent::timerResume() {
    if (topBuilt()) top_->timerResume();
}

// Bosses are queued only while there is no top bar; with one, they go straight to it and are not
// recorded. onBarMade then runs when the bar reports back.
void BattleContent::addBoss(const std::shared_ptr<HeroUiData>& boss, std::function<void()> onBarMade) {
    if (!topBuilt()) {
        pending_.bosses.push_back({boss, std::move(onBarMade)});
        return;
    }
    // The wrapper discards the bar's argument. An empty onBarMade becomes an empty Fn instead of a
    // wrapper that would call nothing.
    top_->addBoss(boss, onBarMade ? Fn<void(const amf::Value&)>([f = std::move(onBarMade)](const amf::Value&) { f(); })
                                  : Fn<void(const amf::Value&)>());
}

void BattleContent::clearBoss() {
    // The stored ratios stay: a gone bar's ratio is replayed to boss bars that no longer hold it, which only log.
    if (topBuilt()) top_->clearBoss();
}

void BattleContent::showWinConditionTxt(const std::string& text, double pct) {
    pending_.winConditionTxt = text;
    // Kept with the text because the replay passes both in one call;
    // refreshWinConditionCompletePCT leaves this stored value alone.
    pending_.winConditionPCT = pct;
    if (topBuilt()) top_->showWinConditionTxt(text, pct);
}

void BattleContent::refreshWinConditionCompletePCT(double pct) {
    if (topBuilt()) top_->refreshWinConditionCompletePCT(pct);
}

void BattleContent::showWinTxt(const std::string& text) {
    pending_.winTxt = text;
    if (topBuilt()) top_->showWinTxt(text);
}

void BattleContent::setIsShowCloseBtn(bool v) {
    pending_.closeBl = v;
    if (topBuilt()) top_->setIsShowCloseBtn(v);
}

void BattleContent::refeshEnergy(const std::string& unitId, double pct) {
    if (topBuilt()) top_->refeshEnergy(unitId, pct);
}

// --- bottom bar

void BattleContent::setPowerPct(double p) {
    pending_.powerPct = p;
    if (bottomBuilt()) bottom_->setPowerPct(p);
}

void BattleContent::setSkillNum(double n) {
    pending_.skillNum = n;
    if (bottomBuilt()) bottom_->setSkillNum(n);
}

void BattleContent::initHeros(std::vector<std::shared_ptr<BattleHeroUiData>> heros) {
    pending_.heros = std::move(heros);
    // The parameter has been moved from, so the bar is given the stored list.
    if (bottomBuilt()) bottom_->initHeros(*pending_.heros);
}

void BattleContent::battleFinished() {
    if (bottomBuilt()) bottom_->battleFinished();
}

void BattleContent::dead(const std::string& unitId) {
    if (bottomBuilt()) bottom_->dead(unitId);
}

void BattleContent::changeMainHero(const std::string& unitId) {
    if (bottomBuilt()) bottom_->changeMainHero(unitId);
}

void BattleContent::clearMove() {
    if (bottomBuilt()) bottom_->clearMove();
}

void BattleContent::setSelectHero(const std::string& heroId) {
    pending_.selectHeroId = heroId;
    if (bottomBuilt()) bottom_->setSelectHero(heroId);
}

void BattleContent::setBChangingLeader(bool v) {
    if (bottomBuilt()) bottom_->setBChangingLeader(v);
}

void BattleContent::setCanChangeHero(bool v) {
    pending_.canChangeHero = v;
    if (bottomBuilt()) bottom_->setCanChangeHero(v);
}

void BattleContent::setChatIsVisible(bool v) {
    pending_.chatIsVisible = v;
    if (bottomBuilt()) bottom_->setChatIsVisible(v);
}

std::shared_ptr<BattleHero> BattleContent::getBattleHero(const std::string& heroId) const {
    // Callers get null before the bar is built. getX gives 0 then, which cannot be told from a
    // real position of 0.
    return bottomBuilt() ? bottom_->getBattleHero(heroId) : nullptr;
}

int32_t BattleContent::getX(const std::string& heroId) const { return bottomBuilt() ? bottom_->getX(heroId) : 0; }

void BattleContent::showBattleHero(const std::string& heroId) {
    if (bottomBuilt()) bottom_->showBattleHero(heroId);
}

// --- routed by the boss flag

void BattleContent::addBuff(const std::string& unitId, const BattleBuffUiData& data, bool isBoss) {
    // The flag alone picks the bar; a boss's id is not looked up among the hero cards, nor a
    // hero's among the boss bars.
    if (isBoss) {
        if (topBuilt()) top_->addBuff(unitId, data);
    } else if (bottomBuilt()) {
        bottom_->addBuff(unitId, data);
    }
}

void BattleContent::removeBuff(const std::string& unitId, const std::string& buffId, bool isBoss) {
    if (isBoss) {
        if (topBuilt()) top_->removeBuff(unitId, buffId);
    } else if (bottomBuilt()) {
        bottom_->removeBuff(unitId, buffId);
    }
}

void BattleContent::refeshHp(const std::string& unitId, double pct, bool isBoss) {
    // A later ratio replaces the earlier one for the same key: 0.8 followed by 0.5 leaves only
    // 0.5. The replay then sends every stored ratio again, not just this one.
    pending_.hp[{unitId, isBoss}] = pct;
    if (loaded() && (top_ || bottom_)) replayHp();
}

void BattleContent::battlePaused(bool paused) {
    if (topBuilt()) top_->pauseBuffs(paused);
    if (bottomBuilt()) bottom_->pauseBuffs(paused);
}

void BattleContent::dispose() {
    icons_.clear();
    // Makes icon loads still under way count as outdated.
    ++iconGeneration_;
    // The bars were created with a raw pointer to this content, so they are disposed before the
    // base class is.
    dropBars();
    pending_ = Pending{};
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
