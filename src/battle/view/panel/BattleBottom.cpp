/*
 * Runs the battle's bottom bar: a row of hero cards, the power display, the mark on the selected
 * card and the chat. For each hero pair initHeros makes a card and a preview with the two heroes
 * exchanged, stored at the same index in cards_ and previews_, so a card's position also finds its
 * preview. Battle updates arrive by hero id and go through find, while drags, selections and
 * finished swaps return through callbacks. Auto mode and the buff pause are remembered, so cards
 * made later start in the same state.
 */
#include "battle/view/panel/BattleBottom.h"

#include "battle/view/panel/BattleChat.h"
#include "battle/view/panel/BattleHeroEvent.h"
#include "battle/view/panel/BattlePower.h"
#include "battle/view/panel/PanelBattle.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/tween/UIFadeInAnimation.h"
#include "display/tween/UIFadeOutAnimation.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

// Use this instead of the constructor alone: the other methods rely on the parts that build
// creates.
std::shared_ptr<BattleBottom> BattleBottom::create(GpuContentDisplayBase* content, double w, double h) {
    auto bar = std::make_shared<BattleBottom>(content, w, h);
    bar->build();
    return bar;
}

void BattleBottom::build() {
    auto* content = content_;
    const double w = w_;
    selHolder_ = gpu::Sprite::create();
    selHolder_->setX(265);
    // In the bottom layer, so the selection mark lies beneath the cards.
    panelBottomLayer()->addChild(selHolder_);
    selMovie_ = MultiLayerMc::create();
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(SELECTED_MOVIE))
        MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, selMovie_);
    selMovie_->cbFinished(MultiLayerMc::FinishFn(this, &BattleBottom::onSelectedPlayed));

    power_ = std::make_shared<BattlePower>(content);
    power_->setX(20);
    power_->setY(46);
    addChild(power_);
    cardRow_ = std::make_shared<GpuLayerDisplayBase>();
    cardRow_->setX(433);
    cardRow_->setY(75);
    addChild(cardRow_);
    moveLayer_ = std::make_shared<GpuLayerDisplayBase>();
    moveLayer_->setX(265);
    addChild(moveLayer_);
    chatBtn_ = std::dynamic_pointer_cast<UISimpleButton>(
        addGraphicalButton(content, {.icon = "btn_chat_graphic_icon", .x = int32_t(w - 130), .y = 20}));
    if (chatBtn_) {
        chatBtn_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { toggleChat(); }));
        chatBtn_->setVisible(false);
    }
    chatHolder_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(chatHolder_);
    // Built here but not attached; toggleChat puts it into chatHolder_ when the chat opens. Its y
    // of -510 places it above the bar.
    chat_ = std::make_shared<BattleChat>(content);
    chat_->setX(w - 340);
    chat_->setY(-510);
    chat_->cbClickSendMsg = Fn<void()>(this, &BattleBottom::toggleChat);
}

// --- cards

void BattleBottom::clearCards() {
    for (auto* list : {&cards_, &previews_})
        for (auto& c : *list) {
            c->setVisible(false);
            c->removeFromParent();
            c->dispose();
        }
    cards_.clear();
    previews_.clear();
    swaps_.clear();
    moveLayer_->removeChildren();
}

void BattleBottom::initHeros(const std::vector<std::shared_ptr<BattleHeroUiData>>& heros) {
    clearCards();
    for (size_t i = 0; i < heros.size(); ++i) {
        if (!heros[i]) continue;
        auto card = std::make_shared<BattleHero>(content_);
        card->cbMouseMove = Fn<void(BattleHero*, int32_t)>(this, &BattleBottom::onCardMove);
        card->cbMouseUp = Fn<void(BattleHero*)>(this, &BattleBottom::onCardUp);
        card->cbSelected = Fn<void(BattleHero*, bool)>(this, &BattleBottom::onCardSelected);
        // Counts the cards made, not the input index, so a null entry leaves no gap: of hero,
        // null, hero the last one gets position 1.
        const size_t pos = cards_.size();
        card->setName(std::to_string(pos));
        card->setX(CARD_STEP * double(pos));
        card->initHero(heros[i]);
        card->refeshHp(heros[i]->curHeroPCT, true);
        card->refeshHp(heros[i]->changeHeroPCT, false);
        if (auto_) card->setAuto(true);
        if (buffsPaused_) card->buffs()->pause();
        cardRow_->addChild(card);
        cards_.push_back(card);

        // The exchange is made on a copy of the record, so the card's own record keeps its order.
        // Hero, health and skill cost have to be swapped together, or the preview would show one
        // hero with the other's values.
        auto rec = std::make_shared<BattleHeroUiData>(*heros[i]);
        std::swap(rec->hero, rec->changeHero);
        std::swap(rec->curHeroPCT, rec->changeHeroPCT);
        std::swap(rec->heroSkillPower, rec->changeHeroSkillPower);
        auto preview = std::make_shared<BattleHero>(content_);
        preview->setName(std::to_string(pos));
        preview->isMoveBl = false;
        preview->initHero(rec);
        preview->refeshHp(rec->curHeroPCT, true);
        preview->refeshHp(rec->changeHeroPCT, false);
        previews_.push_back(preview);
    }
}

void BattleBottom::clearPanel() {
    clearCards();
    // The chat goes at once here, without the fade of toggleChat, and chatOpen_ is reset so that
    // the next toggle opens it.
    chatHolder_->removeChildren();
    chatOpen_ = false;
    if (chatBtn_) chatBtn_->setVisible(false);
}

void BattleBottom::setAuto(bool v) {
    auto_ = v;
    for (auto& c : cards_) c->setAuto(v);
}

void BattleBottom::setPowerPct(double p) { power_->setPowerPct(p); }

void BattleBottom::setSkillNum(double n) {
    power_->setSkillNum(n);
    for (auto& c : cards_) {
        const int32_t cost = c->skillPower();
        // A negative cost never lights the card. With a cost of 3, 2.5 points leave it off and 3
        // turn it on.
        c->setSkillAniIsVisible(cost >= 0 && n >= cost);
    }
}

void BattleBottom::battleFinished() {
    // The flag is cleared before the cards are lowered, so that dragging ends with the battle.
    for (auto& c : cards_) c->isMoveBl = false;
    dropCards();
}

// Looks for the card whose main hero has this id and, if partners is set, also for one whose
// exchange hero has it. partner is written only on a match, so callers set it to false beforehand.
// Null means no card holds the id.
BattleHero* BattleBottom::find(const std::string& id, bool partners, bool* partner) const {
    for (auto& c : cards_) {
        const auto& r = c->uiData();
        if (r && r->hero && r->hero->id == id) {
            if (partner) *partner = false;
            return c.get();
        }
        if (partners && r && r->changeHero && r->changeHero->id == id) {
            if (partner) *partner = true;
            return c.get();
        }
    }
    return nullptr;
}

void BattleBottom::dead(const std::string& id) {
    bool partner = false;
    if (auto* c = find(id, true, &partner)) partner ? c->changeHeroDead() : c->dead();
}

void BattleBottom::refeshHp(const std::string& id, double ratio) {
    bool partner = false;
    // The second argument is true for the main hero and false for the partner, as in initHeros.
    if (auto* c = find(id, true, &partner)) c->refeshHp(ratio, !partner);
}

void BattleBottom::addBuff(const std::string& id, const BattleBuffUiData& data) {
    // Partners are left out of the search, so a buff for a hero waiting behind a card is dropped.
    if (auto* c = find(id, false)) c->addBuff(data);
}

void BattleBottom::removeBuff(const std::string& id, const std::string& buffId) {
    if (auto* c = find(id, false)) c->removeBuff(buffId);
}

void BattleBottom::pauseBuffs(bool paused) {
    buffsPaused_ = paused;
    for (auto& c : cards_) paused ? c->buffs()->pause() : c->buffs()->resume();
}

void BattleBottom::refreshIcons() {
    for (const auto* list : {&cards_, &previews_})
        for (const auto& c : *list)
            if (c) c->refreshIcons();
}

void BattleBottom::changeMainHero(const std::string& id) {
    bool partner = false;
    auto* c = find(id, true, &partner);
    // Only a waiting partner can be brought forward. A request for the hero already in front, or
    // for a swap still running, is ignored.
    if (!c || !partner || swaps_.count(id)) return;
    auto swap = std::make_unique<BattleChangeHero>(id);
    swap->cbFinished = Fn<void(BattleHero*, BattleChangeHero*)>(this, &BattleBottom::onSwapFinished);
    auto* s = swap.get();
    // Stored before it plays, because onSwapFinished erases it by id and must find it even if the
    // swap ends at once. The raw pointer stays valid, as moving the unique_ptr does not move the
    // object.
    swaps_[id] = std::move(swap);
    s->onPlayChangeHero(c);
}

void BattleBottom::onSwapFinished(BattleHero* card, BattleChangeHero* swap) {
    // Holds the card while the layers are cleared and it is put into the row.
    auto keep = card->shared();
    card->setScaleX(1);
    card->setScaleY(1);
    card->setAlpha(1);
    card->setY(0);
    // Erasing destroys the swap object, so swap must not be used after this line.
    swaps_.erase(swap->partnerId());  // that id only: another card may be swapping too
    card->changeMainHero();
    const int32_t pos = card->position();
    // The preview turns round along with its card, so it goes on showing the hero that is now
    // waiting.
    if (pos >= 0 && size_t(pos) < previews_.size()) previews_[size_t(pos)]->changeMainHero();
    moveLayer_->removeChildren();
    cardRow_->addChild(keep);
}

void BattleBottom::clearMove() { dropCards(); }

void BattleBottom::dropCards() {
    moveLayer_->removeChildren();
    for (auto& c : cards_) c->setY(0);
}

// The preview rises from below and fades in as the card is lifted. At a lift of 46 its y is 205 -
// 46 = 159 and its alpha 1 - 69/115 = 0.4; at 115 it is fully opaque.
void BattleBottom::onCardMove(BattleHero* card, int32_t lift) {
    moveLayer_->removeChildren();
    const int32_t pos = card->position();
    if (pos >= 0 && size_t(pos) < previews_.size()) {
        auto& p = previews_[size_t(pos)];
        p->setX(CARD_STEP * pos + 155);
        p->setY(205 - lift);
        p->setAlpha(1 - (115.0 - lift) / 115.0);
        p->setVisible(true);
        moveLayer_->addChild(p);
    }
    card->setY(-lift);
}

void BattleBottom::onCardUp(BattleHero* card) {
    moveLayer_->removeChildren();
    card->setY(0);
}

void BattleBottom::onCardSelected(BattleHero* card, bool fromPlayer) {
    // The movie bears the name of the card it marks, so selecting the same card again neither
    // restarts it nor sends a second event.
    if (selMovie_->name() == card->name()) return;
    const int32_t pos = card->position();
    selHolder_->removeChildren();
    selMovie_->setName(card->name());
    selMovie_->setX(CARD_STEP * pos + 20);
    selected_ = pos;
    selHolder_->addChild(selMovie_);
    // Only a choice by the player is reported to the panel. setSelectHero passes false, so a
    // selection made by the battle does not come back to it as a click.
    if (fromPlayer && content_ && content_->panel() && card->uiData())
        content_->panel()->invokeCallback(
            std::make_shared<BattleHeroEvent>(PanelBattle::EVENT_SELECT_HERO_CLICK, card->uiData()->hero));
}

void BattleBottom::onSelectedPlayed(MultiLayerMc*, const amf::Value&) {
    selHolder_->removeChildren();
    // Once the movie has played, a still image takes its place at the same card; selected_ holds
    // the position for this moment.
    if (auto img = UIUtil::getImage(content_, "selected")) {
        img->setX(CARD_STEP * selected_);
        selHolder_->addChild(img);
    }
}

void BattleBottom::setSelectHero(const std::string& id) {
    if (auto* c = find(id, false)) onCardSelected(c, false);
}

void BattleBottom::setBChangingLeader(bool v) {
    for (auto& c : cards_) c->setBChangingLeader(v);
}

void BattleBottom::setCanChangeHero(bool v) {
    for (auto& c : cards_) c->setCanChange(v);
}

// Team fights ask for the chat: its button shows then, so the chat can be opened.
void BattleBottom::setChatIsVisible(bool v) {
    if (chatBtn_) chatBtn_->setVisible(v);
    // Hiding the button would leave an open chat without it, so the chat is closed too.
    if (!v && chatOpen_) toggleChat();
}

BattleHeroPtr BattleBottom::getBattleHero(const std::string& id) const {
    auto* c = find(id, false);
    return c ? std::static_pointer_cast<BattleHero>(c->shared()) : nullptr;
}

int32_t BattleBottom::getX(const std::string& id) const {
    auto* c = find(id, false);
    // Measured within the card row. An unknown id gives 0, the same as the first card, so the
    // result does not tell the two apart.
    return c ? int32_t(CARD_STEP) * c->position() : 0;
}

void BattleBottom::showBattleHero(const std::string& id) {
    auto* c = find(id, false);
    if (!c) return;
    // Keeps the card alive while it changes parent.
    auto keep = c->shared();
    c->setX(CARD_STEP * c->position());
    cardRow_->addChild(keep);
}

// --- chat

void BattleBottom::toggleChat() {
    // True for heights below 792: 791 - 720 = 71 counts as short, 792 does not. Only then are the
    // owner's show and hide callbacks told about the chat.
    const bool shortScreen = h_ - 720 < 72;
    if (chatOpen_) {
        chatOpen_ = false;
        auto fade = std::make_shared<UIFadeOutAnimation>();
        fade->showObj(chat_);
        // The fade may outlast the bar, so its end holds the chat layer only weakly and does
        // nothing once that is gone.
        std::weak_ptr<GpuLayerDisplayBase> holder = chatHolder_;
        fade->cbFinished = Fn<void(const amf::Value&)>([holder](const amf::Value&) {
            if (auto h = holder.lock()) h->removeChildren();
        });
        chatFade_ = fade;
        fade->start();
        if (shortScreen && cbHideChat) cbHideChat();
        return;
    }
    chatOpen_ = true;
    chatHolder_->removeChildren();
    // Attached before the fade starts, so the chat is on screen while it appears.
    chatHolder_->addChild(chat_);
    auto fade = std::make_shared<UIFadeInAnimation>();
    fade->showObj(chat_);
    chatFade_ = fade;
    fade->start();
    if (shortScreen && cbShowChat) cbShowChat();
}

void BattleBottom::dispose() {
    // Comes first, as it still needs moveLayer_ and the cards, which have to be disposed before
    // the base class takes down the layers.
    clearCards();
    chatFade_.reset();
    if (chat_) chat_->dispose();
    if (selMovie_) selMovie_->dispose();
    cbShowChat = nullptr;
    cbHideChat = nullptr;
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
