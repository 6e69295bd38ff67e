#pragma once
// The in-battle panel's content. It loads "ui_assets/panel/fight/battle" the first time it is staged and builds
// the top and the bottom bar once the textures are in. What the battle flow sets before then is kept (the last
// value of each setting, every boss in order, every hp ratio) and applied to the new bars in a fixed order, so
// the bars start in the state the flow has already asked for; the one-shot calls (buffs, deaths, timer pauses)
// are dropped until then. clearPanel forgets everything and releases the folder: the next battle starts fresh.
//
// The hero cards' portraits and leader-skill icons are not art of the panel: they are the heroes' own icons in
// the shared icon atlases. The content asks for those folders once its own is in and has the cards draw their
// icons again when they arrive (a card shows the default portrait until then).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/IPanelBattle.h"
#include "battle/rules/BattleBuffUiData.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

class BattleBottom;
class BattleHero;
class BattleTop;

class BattleContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/fight/battle";
    static constexpr const char* HERO_ICONS = "art_assets/heroicons";
    static constexpr const char* SKILL_ICONS = "art_assets/skill";

    BattleContent();

    void setSize(double w, double h) override;
    void hide() override;
    void clearPanel();

    // --- top bar
    void setAuto(bool v);
    void setAutoIsVisible(bool v);
    void refreshTimer(double seconds);
    void timerPause();
    void timerResume();
    void addBoss(const std::shared_ptr<HeroUiData>& boss, std::function<void()> onBarMade = {});
    void clearBoss();
    void showWinConditionTxt(const std::string& text, double pct);
    void refreshWinConditionCompletePCT(double pct);
    void showWinTxt(const std::string& text);
    void setIsShowCloseBtn(bool v);
    void refeshEnergy(const std::string& unitId, double pct);

    // --- bottom bar
    void setPowerPct(double p);
    void setSkillNum(double n);
    void initHeros(std::vector<std::shared_ptr<BattleHeroUiData>> heros);
    void battleFinished();
    void dead(const std::string& unitId);
    void changeMainHero(const std::string& unitId);
    void clearMove();
    void setSelectHero(const std::string& heroId);
    void setBChangingLeader(bool v);
    void setCanChangeHero(bool v);
    void setChatIsVisible(bool v);
    std::shared_ptr<BattleHero> getBattleHero(const std::string& heroId) const;
    int32_t getX(const std::string& heroId) const;
    void showBattleHero(const std::string& heroId);

    // --- routed by the boss flag
    void addBuff(const std::string& unitId, const BattleBuffUiData& data, bool isBoss = false);
    void removeBuff(const std::string& unitId, const std::string& buffId, bool isBoss = false);
    void refeshHp(const std::string& unitId, double pct, bool isBoss = false);
    // The battle's pauses hold the buff icons' remaining time.
    void battlePaused(bool paused);

    const std::shared_ptr<BattleTop>& top() const { return top_; }
    const std::shared_ptr<BattleBottom>& bottom() const { return bottom_; }
    bool loaded() const { return mapPanelToAtlas() != nullptr; }
    double uiWidth() const { return w_; }
    double uiHeight() const { return h_; }
    // The hp ratios kept for the replay, by (unit id, boss flag).
    const std::map<std::pair<std::string, bool>, double>& storedHp() const { return pending_.hp; }
    // The map of a shared icon folder (HERO_ICONS, SKILL_ICONS) once it has arrived for this battle, else null.
    TextureMapPtr iconMap(const std::string& folder) const;

    void dispose() override;

private:
    struct PendingBoss {
        std::shared_ptr<HeroUiData> boss;
        std::function<void()> onBarMade;
    };
    struct Pending {
        std::optional<bool> autoOn, autoIsVisible, closeBl, chatIsVisible, canChangeHero;
        std::optional<double> timer, powerPct, skillNum, winConditionPCT;
        std::optional<std::string> winConditionTxt, winTxt, selectHeroId;
        std::optional<std::vector<std::shared_ptr<BattleHeroUiData>>> heros;
        std::vector<PendingBoss> bosses;
        std::map<std::pair<std::string, bool>, double> hp;
    };

    void onLoaded();
    void replayHp();
    void dropBars();
    void askIcons();
    void onIcons(const std::string& folder, const TextureMapPtr& map, uint64_t generation);
    bool topBuilt() const { return loaded() && top_; }
    bool bottomBuilt() const { return loaded() && bottom_; }

    double w_ = 1280, h_ = 720;
    Pending pending_;
    std::shared_ptr<BattleTop> top_;
    std::shared_ptr<BattleBottom> bottom_;
    std::map<std::string, TextureMapPtr> icons_;
    uint64_t iconGeneration_ = 0;  // a folder arriving for an earlier battle is ignored
};

}  // namespace vt
