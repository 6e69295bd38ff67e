/*
 * Acts as the outer face of the battle screen and hands nearly all work to its BattleContent. The
 * content gets a raw pointer back to this panel, through which parts such as BattleTop raise their
 * events.
 */
#include "battle/view/panel/PanelBattle.h"

#include "battle/view/panel/BattleHero.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

PanelBattle::PanelBattle() : content_(std::make_shared<BattleContent>()) {
    content_->setPanel(this);
    setContent(content_);
}

void PanelBattle::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    content_->setSize(w, h);
}

void PanelBattle::show() {
    if (fadeInCb()) fadeInCb()(this);
}

void PanelBattle::hide() { content_->hide(); }

void PanelBattle::clearPanel() { content_->clearPanel(); }

std::vector<std::string> PanelBattle::eventList() const {
    return {EVENT_AUTO_BTN_CLICK,    EVENT_RELEASE_SKILL_CLICK, EVENT_CHANGE_HERO_CLICK,    EVENT_SELECT_HERO_CLICK,
            EVENT_CLOSE_BTN_CLICK,   EVENT_SEND_MSG_TXT_CLICK,  EVENT_SEND_MSG_EMOJI_CLICK};
}

void PanelBattle::initHeros(const std::vector<BattleHeroUiData>& cards) {
    std::vector<std::shared_ptr<BattleHeroUiData>> records;
    records.reserve(cards.size());
    // Each card is copied into a shared record of its own, so the caller's vector may change or go
    // away afterwards.
    for (const auto& c : cards) records.push_back(std::make_shared<BattleHeroUiData>(c));
    content_->initHeros(std::move(records));
}

void PanelBattle::refeshEnergy(const std::string& unitId, double ratio, bool boss) {
    // Only bosses show energy.
    if (boss) content_->refeshEnergy(unitId, ratio);
}

std::shared_ptr<IBattleGuideCard> PanelBattle::getBattleHero(const std::string& heroId) {
    return content_->getBattleHero(heroId);
}

// Back into the card row, where its position puts it; a card this panel does not show is left alone.
void PanelBattle::showBattleHero(const std::shared_ptr<IBattleGuideCard>& card) {
    auto* hero = dynamic_cast<BattleHero*>(card.get());
    if (!hero || !hero->uiData() || !hero->uiData()->hero) return;
    // Matching ids are not enough: a card from another panel could carry the same hero id. The
    // card found under the id must be this very object before the row is changed. A null card has
    // already failed the cast above.
    if (content_->getBattleHero(hero->uiData()->hero->id).get() == hero) content_->showBattleHero(hero->uiData()->hero->id);
}

}  // namespace vt
