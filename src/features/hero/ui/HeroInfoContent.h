#pragma once
// The left half of the hero screen while a hero is chosen: the hero's card (HeroCardInfo), a plate with level, name,
// strengthen step, star row and experience bar, the fighting number, and five left tabs (detail, skills, level
// up, strengthen, star up). A tab touch calls the frame back to switch the right half and raises the tab's hero
// event through the frame's panel. Tabs 2 to 4 are enabled only for an owned hero whose unlock flag is set.
// A level-up, strengthen or star-up that raised the hero plays its celebration movie over the card (the star-up
// also moves the card's stars) and stacks its attribute gain lines, one a frame, each taken away when its rise
// motion ends. A new celebration ends the running one at once.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/hero/HeroEvents.h"

namespace vt {

class HeroCardInfo;
class HeroContent;
class HeroProp;
class LevelUpMultiLayerMc;
class StarUpMultiLayerMc;
class StrengthenMultiLayerMc;
class UIGpuAnimationNew;
class UILeftTab;
class UITextField;

class HeroInfoContent : public GpuLayerDisplayBase {
public:
    using ClickFn = std::function<void(const HeroUiDataPtr&, int32_t)>;
    static constexpr int32_t TABS = 5;

    static std::shared_ptr<HeroInfoContent> create(HeroContent* frame);
    explicit HeroInfoContent(HeroContent* frame) : frame_(frame) {}
    ~HeroInfoContent() override;

    void registerClickDetailCallback(ClickFn f) { detailCb_ = std::move(f); }
    void registerClickSkillCallback(ClickFn f) { skillCb_ = std::move(f); }
    void registerClickLvupCallback(ClickFn f) { lvupCb_ = std::move(f); }
    void registerClickStrengthenCallback(ClickFn f) { strengthenCb_ = std::move(f); }
    void setTabEnabled(int32_t index, bool enabled);
    bool getTabEnabled(int32_t index) const;
    void initHeroAry(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments);
    void refreshHeroAry(const std::vector<HeroUiDataPtr>& heroes, const std::vector<HeroUiDataPtr>& fragments);
    void initData(const HeroUiDataPtr& hero);
    void refreshHero(const HeroUiDataPtr& hero, int32_t type);
    void refreshHeroFragment(const HeroUiDataPtr& hero);
    const HeroUiDataPtr& getUiData() const { return hero_; }
    void setSelectIndex(int32_t index);
    int32_t selectIndex() const { return selectIndex_; }
    void setSelect(bool on);
    // Acts as a touch on that tab whatever its state.
    void guideHeroInfoTabSelect(int32_t index) { onTab(index); }
    // Running movies and gain lines vanish; queued lines still come.
    void show() override;
    // The card lets its figure and art go, and builds the figure again on showHeroRes.
    void hide() override;
    void clearPanel();
    void showHeroRes();
    void onTab(int32_t index);
    void dispose() override;

    // --- what is drawn
    bool tabEnabled(int32_t index) const;
    const std::shared_ptr<UILeftTab>& tab(int32_t index) const { return tabs_.at(size_t(index)); }
    std::string fightingText() const;
    std::string levelText() const;
    // The experience bar's fill width.
    double expFill() const { return expFill_; }
    // Swipes to the next (+1) or previous (-1) hero of the card list, as the card's swipe does.
    void swipe(int32_t step);
    const std::shared_ptr<HeroCardInfo>& card() const { return card_; }
    // The gain lines from one record to the next: each attribute that rose (compared to the thousandth), in
    // the table's order, then the fighting number as type -1 when it rose.
    static std::vector<std::pair<int32_t, double>> gainLines(const HeroUiData& before, const HeroUiData& after);
    size_t gainLinesQueued() const { return queue_.size(); }
    size_t gainLinesShown() const { return shownLines_.size(); }
    const std::shared_ptr<LevelUpMultiLayerMc>& levelUpMovie() const { return levelUpMc_; }
    const std::shared_ptr<StrengthenMultiLayerMc>& strengthenMovie() const { return strengthenMc_; }
    const std::shared_ptr<StarUpMultiLayerMc>& starUpMovie() const { return starUpMc_; }
    // Whether a movie is on the card now, and how many star motions run.
    bool moviePlaying() const;
    size_t starMotions() const { return starMotions_.size(); }

private:
    void build();
    void redraw();
    void setMarks(const HeroUiData& h);
    void raise(const char* type);
    int32_t position() const;
    void queueGains(const HeroUiData& before, const HeroUiData& after);
    void clearGains();
    // Ends the running celebration: its movie, lines and star motions.
    void clearEffects();
    void playMovie(const gpu::DisplayObjectPtr& movie);
    void moveStars();
    void onGainTick(const amf::Value&);

    HeroContent* frame_;
    HeroUiDataPtr hero_;
    std::vector<HeroUiDataPtr> cards_;
    ClickFn detailCb_, skillCb_, lvupCb_, strengthenCb_;
    std::array<std::shared_ptr<UILeftTab>, TABS> tabs_{};
    std::map<int32_t, bool> flags_;
    int32_t selectIndex_ = 0;
    std::shared_ptr<UITextField> fighting_;
    std::shared_ptr<GpuLayerDisplayBase> plate_;
    std::shared_ptr<HeroCardInfo> card_;
    double expFill_ = 0;
    std::vector<std::shared_ptr<HeroProp>> queue_;
    struct ShownLine {
        std::shared_ptr<HeroProp> line;
        gpu::DisplayObjectPtr wrapper;
        std::shared_ptr<UIGpuAnimationNew> rise;
    };
    std::vector<ShownLine> shownLines_;
    int32_t linesStarted_ = 0;
    // The animation layer's top-most part: the running movie and the gain lines.
    gpu::SpritePtr gainLayer_ = gpu::Sprite::create();
    TimerHandle gainTimer_;
    std::shared_ptr<LevelUpMultiLayerMc> levelUpMc_;
    std::shared_ptr<StrengthenMultiLayerMc> strengthenMc_;
    std::shared_ptr<StarUpMultiLayerMc> starUpMc_;
    std::vector<std::shared_ptr<UIGpuAnimationNew>> starMotions_;
    TimerHandle plateLater_;
};

}  // namespace vt
