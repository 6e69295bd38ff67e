#pragma once
// The bottom bar of the in-battle panel: the rage gauge, one card per team (at x 330 per position), the preview
// of the partner shown while a card is lifted, the selection marker and the team-fight chat behind its button.
// Lookups by unit id try the cards in position order, each by its hero first, then by its partner where the
// operation takes a partner, and act on the first match only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/IPanelBattle.h"
#include "battle/view/panel/BattleChangeHero.h"
#include "battle/view/panel/BattleHero.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/amf/Value.h"

namespace vt {

class BattleChat;
class BattlePower;
class MultiLayerMc;
class UIAlphaFadeAnimation;
class UISimpleButton;

class BattleBottom : public GpuLayerDisplayBase {
public:
    static constexpr double CARD_STEP = 330;
    static constexpr const char* SELECTED_MOVIE = "panel_battle_selected";

    // Built in two steps: the bar's pieces join its layers, which needs the bar to be owned already.
    static std::shared_ptr<BattleBottom> create(GpuContentDisplayBase* content, double w = 1280, double h = 720);
    BattleBottom(GpuContentDisplayBase* content, double w, double h) : content_(content), w_(w), h_(h) {}

    void initHeros(const std::vector<std::shared_ptr<BattleHeroUiData>>& heros);
    void clearPanel();
    void setAuto(bool v);
    void setPowerPct(double p);
    void setSkillNum(double n);
    void battleFinished();
    void dead(const std::string& id);
    void refeshHp(const std::string& id, double ratio);
    void addBuff(const std::string& id, const BattleBuffUiData& data);
    void removeBuff(const std::string& id, const std::string& buffId);
    void changeMainHero(const std::string& id);
    void clearMove();
    void setSelectHero(const std::string& id);
    void setBChangingLeader(bool v);
    void setCanChangeHero(bool v);
    void setChatIsVisible(bool v);
    BattleHeroPtr getBattleHero(const std::string& id) const;
    int32_t getX(const std::string& id) const;
    void showBattleHero(const std::string& id);
    void pauseBuffs(bool paused);
    // The shared icon atlases have arrived: every card and preview draws its icons again.
    void refreshIcons();

    // The chat button's toggle (also the chat's send callback).
    void toggleChat();

    Fn<void()> cbShowChat, cbHideChat;

    const std::vector<BattleHeroPtr>& cards() const { return cards_; }
    const std::vector<BattleHeroPtr>& previews() const { return previews_; }
    const std::shared_ptr<BattlePower>& power() const { return power_; }
    const std::shared_ptr<GpuLayerDisplayBase>& moveLayer() const { return moveLayer_; }
    const std::shared_ptr<GpuLayerDisplayBase>& cardRow() const { return cardRow_; }
    const std::shared_ptr<UISimpleButton>& chatButton() const { return chatBtn_; }
    const std::shared_ptr<BattleChat>& chat() const { return chat_; }
    bool chatOpen() const { return chatOpen_; }
    // The position the selection marks; -1 before any.
    int32_t selectedPosition() const { return selected_; }
    bool swapping(const std::string& partnerId) const { return swaps_.count(partnerId) != 0; }

    void dispose() override;

private:
    void build();
    void onCardMove(BattleHero* card, int32_t lift);
    void onCardUp(BattleHero* card);
    void onCardSelected(BattleHero* card, bool fromPlayer);
    void onSelectedPlayed(MultiLayerMc*, const amf::Value&);
    void onSwapFinished(BattleHero* card, BattleChangeHero* swap);
    void dropCards();
    void clearCards();
    // The card whose hero (then, with partners, whose partner) has the id, and whether it matched the partner.
    BattleHero* find(const std::string& id, bool partners, bool* partner = nullptr) const;

    GpuContentDisplayBase* content_;
    double w_, h_;
    std::shared_ptr<BattlePower> power_;
    std::shared_ptr<GpuLayerDisplayBase> cardRow_, moveLayer_;
    gpu::SpritePtr selHolder_;
    std::shared_ptr<MultiLayerMc> selMovie_;
    int32_t selected_ = -1;
    std::shared_ptr<UISimpleButton> chatBtn_;
    std::shared_ptr<GpuLayerDisplayBase> chatHolder_;
    std::shared_ptr<BattleChat> chat_;
    std::shared_ptr<UIAlphaFadeAnimation> chatFade_;
    bool chatOpen_ = false;
    std::vector<BattleHeroPtr> cards_, previews_;
    std::map<std::string, std::unique_ptr<BattleChangeHero>> swaps_;
    bool auto_ = false;
    bool buffsPaused_ = false;
};

}  // namespace vt
