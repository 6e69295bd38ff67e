/*
 * Keeps a fixed background of frames and labels from build() and puts the changing cards into one
 * layer, cards_, above the frames. setTeam() first drops the old cards and then creates new ones,
 * so nothing carries over from one team to the next. build() has to run before a team is set,
 * which create() takes care of.
 */
#include "features/teamfight/TeamFightStrip.h"

#include "app/base/Constant.h"
#include "display/geom/UIGrid9Manager.h"
#include "widgets/cards/HeroSlotSmallItem.h"
#include "widgets/cards/TacticalRoziviPetItem.h"

namespace vt {

std::shared_ptr<TeamFightStrip> TeamFightStrip::create(GpuContentDisplayBase* c) {
    auto s = std::make_shared<TeamFightStrip>(c);
    s->build();
    return s;
}

void TeamFightStrip::build() {
    const std::string lang = Constant::CLIENT_CURRENT_LANGUAGE;
    const char* labels[] = {"tactical_rozivi_txt_", "tactical_chero_txt_", "tactical_hero_txt_"};
    // frameX() gives 0, 160 and 320, so the three frames span 470. The label texture's name ends
    // in the client language.
    for (int i = 0; i < 3; ++i) {
        if (auto f = addUIGrid9(c_, {.texture = "bg_not_shadow_grid9_0", .width = int32_t(FRAME_W),
                                     .height = int32_t(FRAME_H), .x = frameX(i)}))
            f->setAlpha(0.6);
        addTopChild(c_, {.texture = labels[i] + lang, .x = frameX(i) + (FRAME_W - 100) / 2, .y = FRAME_H - 4});
    }
    cards_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(cards_);
}

// Each card is taken out of cards_ before it is disposed, and the lists are emptied, so a second
// call finds nothing to do.
void TeamFightStrip::clearCards() {
    for (auto& [frame, card] : heroes_) {
        cards_->removeChild(card);
        card->dispose();
    }
    heroes_.clear();
    if (pet_) {
        cards_->removeChild(pet_);
        pet_->dispose();
    }
    pet_.reset();
}

void TeamFightStrip::setTeam(const TeamFightUiDataPtr& team) {
    clearCards();
    if (!team) return;
    // Counts down from the right frame to frame 1; frame 0 is left for the pet. An empty slot uses
    // up no frame: with slots null, A, B, hero A lands in frame 2 and B in frame 1. Heroes beyond
    // the second are not shown.
    int frame = 2;
    for (const auto& h : team->heroSlotAry) {
        if (frame < 1) break;
        if (!h) continue;
        auto card = HeroSlotSmallItem::create(c_);
        card->initData(h);
        card->setSelect(false);
        card->setX(frameX(frame) + (FRAME_W - HeroSlotSmallItem::WIDTH) / 2);
        card->setY((FRAME_H - HeroSlotSmallItem::HEIGHT) / 2);
        card->setTouchable(false);
        cards_->addChild(card);
        heroes_.emplace_back(frame, card);
        --frame;
    }
    if (team->roziviPet) {
        pet_ = std::make_shared<TacticalRoziviPetItem>();
        pet_->setContent(c_);
        pet_->initData(team->roziviPet);
        pet_->hideInSlot();
        pet_->setX(frameX(0) + (FRAME_W - TacticalRoziviPetItem::WIDTH) / 2);
        pet_->setY((FRAME_H - TacticalRoziviPetItem::HEIGHT) / 2);
        pet_->setTouchable(false);
        cards_->addChild(pet_);
    }
}

// Returns null for a frame without a hero, which includes frame 0, as the pet is not kept in
// heroes_.
std::shared_ptr<HeroUiData> TeamFightStrip::heroIn(int frame) const {
    for (const auto& [f, card] : heroes_)
        if (f == frame) return card->data();
    return nullptr;
}

void TeamFightStrip::dispose() {
    clearCards();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
