#pragma once
// The world-map screen ("PanelForest") and its content: it loads the screen's textures and the first page's
// picture, then tells the module it is ready; it hosts the four sub-views (made on first use and kept), switches
// between them (the title follows, and the new view takes touches only 500 ms after the switch), runs the top
// bar's back button, shows the action-point counter with its buy button, and hosts the damage ranking popup,
// which slides in beside the row that asked for it. It holds no game state.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/worldmap/IPanelForest.h"

namespace vt {

class LayerSprite;
class ForestEntrance;
class ForestSearch;
class ForestUIBoss;
class ForestBossBonus;
class UITextField;
class UISimpleButton;
class UIPropNum;
namespace forestui {
class ForestBossDamage;
}

class ForestContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = IPanelForest::FOLDER;
    ForestContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    void initRes(const std::vector<std::string>& names) { names_ = names; }
    void showPanel(int32_t id);
    // The sub-view of that id, made on first use; null for another id.
    gpu::DisplayObjectPtr getPanel(int32_t id);
    // The sub-view of that id if it has been made (never makes one).
    gpu::DisplayObjectPtr madePanel(int32_t id) const {
        auto it = views_.find(id);
        return it == views_.end() ? nullptr : it->second;
    }
    ForestEntrance* entrance();
    ForestSearch* search();
    ForestUIBoss* bossList();
    ForestBossBonus* bossBonus();
    void setActionPoint(int32_t current, int32_t maximum);
    void setForestSearch(const ForestEntranceUiDataPtr& area);
    void showForestDamage(const ForestBossUiDataPtr& boss, const ForestBossBonusUiDataPtr& bonus,
                          const std::vector<ForestBossDamageUiDataPtr>& rows);
    void closeForestDamage();
    void onBack();

    // The popup's x after one slide frame towards the target: half the way, cut to whole units.
    static double slideStep(double x, double target);

    // --- state (tests)
    int32_t current() const { return current_; }
    const std::shared_ptr<UIPropNum>& actionPointCounter() const { return counter_; }
    const std::shared_ptr<forestui::ForestBossDamage>& damagePopup() const { return damage_; }
    bool damageOpen() const { return damageOpen_; }
    bool subViewTouchable() const;

private:
    void onTexturesLoaded();
    void loadFirstPicture();
    void onPictureLoaded();
    void releaseFirstArt();
    void slideFrame();
    void unlock(int32_t id);

    double w_ = 1280, h_ = 720;
    int32_t current_ = 0;
    std::vector<std::string> names_;
    std::string firstArt_;  // the first page's art folder, held from the loading until the clearing
    std::map<int32_t, gpu::DisplayObjectPtr> views_;
    std::shared_ptr<GpuLayerDisplayBase> title_, overlay_;
    std::shared_ptr<LayerSprite> overlayRoot_;  // the overlay's layer root on the animation layer
    std::shared_ptr<UIPropNum> counter_;
    std::shared_ptr<forestui::ForestBossDamage> damage_;
    bool damageOpen_ = false, loaded_ = false, readyRaised_ = false;
    double slideTarget_ = 0;
    int32_t slideFrames_ = 0;
    bool closing_ = false;
    TimerHandle slide_;
    std::map<int32_t, TimerHandle> unlocks_;  // by sub-view id
    FadeSlot fade_;  // the switched sub-view's fade-in
};

class PanelForest : public GpuDisplayBase, public IPanelForest {
public:
    PanelForest();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override { content_->setSize(w, h); }
    // The content fades the panel in when it holds a drawn view; a first showing fades in once the art is in.
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }
    const std::shared_ptr<ForestContent>& forestContent() const { return content_; }

    void initRes(const std::vector<std::string>& names) override { content_->initRes(names); }
    void loadForestTextures() override { loadTextuer(); }
    void showSubPanel(int32_t id) override { content_->showPanel(id); }
    void setActionPoint(int32_t current, int32_t maximum) override { content_->setActionPoint(current, maximum); }
    void showForestDamage(const ForestBossUiDataPtr& boss, const ForestBossBonusUiDataPtr& bonus,
                          const std::vector<ForestBossDamageUiDataPtr>& rows) override {
        content_->showForestDamage(boss, bonus, rows);
    }
    void showForestMap(const std::vector<ForestMapUiDataPtr>& pages) override;
    void bossBtnNum(int32_t count) override;
    void bossBonusBtnNum(int32_t count) override;
    void setMap(int32_t width, int32_t height) override;
    void setForestSearch(const ForestEntranceUiDataPtr& area) override { content_->setForestSearch(area); }
    void searchNeedActionPoint(int32_t cost) override;
    void setSearchItemState(int32_t x, int32_t y, int32_t state, bool animate) override;
    void setSearchItemEvent(int32_t x, int32_t y, int32_t type, const RewardUiDataPtr& prize) override;
    void showEventAmount(int32_t treasures, int32_t monsters, int32_t guards) override;
    void vipShowEnabled(bool enabled) override;
    void setBossData(const ForestBossUiDataPtr& boss, bool animate) override;
    void guildHelpBtnIsVisible(bool visible) override;
    void reduceActionPoint(int32_t cost, int32_t x, int32_t y) override;
    void showForestBossList(const std::vector<ForestBossUiDataPtr>& rows) override;
    void showForestBossBonus(const std::vector<ForestBossBonusUiDataPtr>& rows) override;
    void refreshForestBossBonusItem(const ForestBossBonusUiDataPtr& row) override;

private:
    std::shared_ptr<ForestContent> content_;
};

// The world-map screen's panel class, registered with the UI root once.
void installForestScreen();

}  // namespace vt
