#pragma once
// The resource-war screen ("PanelResRob"). Its content shows one of three sub-views at a time, the own point,
// the enemy point of the current target and the battle reports, and lays the rob result over them; each comes
// in through the common fade-in, and while the result fades in the content takes no touch. It keeps
// the bread counter in the top bar and answers the top bar's back button: from the enemy point (raising the
// enemy-back event, so the war reopens) or the reports back to the own point, from the own point to the home
// screen. The resource-war module fills it through IPanelResRob; it never talks to the server.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/arena/IPanelResRob.h"

namespace vt {

class MySelfResPoint;
class EnemyResPoint;
class ResRobReports;
class ResRobResult;
class UIPropNum;
class LayerSprite;

class ResRobContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/resrob";
    static constexpr int32_t PANEL_TYPE_MYSELF_POINT = 1;
    static constexpr int32_t PANEL_TYPE_ENMEY_POINT = 2;
    static constexpr int32_t PANEL_TYPE_REPORTS = 3;
    static constexpr int32_t HELP_RES_ROB = 210;

    ResRobContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    MySelfResPoint& mySelfPoint();
    EnemyResPoint& enemyPoint();
    ResRobReports& robReports();
    ResRobResult& resRobResult();
    void showMySelfResPoint();
    void showEnemyResPoint();
    void showResRobReports();
    void showResRobResult();
    void hideResult();
    void topProp(const RewardUiDataPtr& bread);
    // The resource-war atlas map (the folder "ui_assets/panel/resrob"); null until it is known.
    void mapAtlas(const TextureMapPtr& map);
    const TextureMapPtr& panelResAtlas() const { return resAtlas_; }
    void raise(const char* event);
    void raise(const MessagePtr& event);
    // The top bar's back button.
    void onBack();
    // The one attack countdown of the screen: each point view stops the other's when it starts its own.
    void stopEnemyCountdown();
    void stopOwnCountdown();

    // --- state (tests)
    int32_t currentType() const { return current_; }
    bool resultShown() const;
    bool viewFading() const { return viewFade_.running(); }
    bool resultFading() const { return resultFade_.running(); }
    bool takesTouches() const { return gpu::Sprite::touchable(); }
    const std::shared_ptr<UIPropNum>& breadCounter() const { return bread_; }
    // The own point's view once made (null before; mySelfPoint makes it).
    const std::shared_ptr<MySelfResPoint>& ownPoint() const { return my_; }
    double uiWidth() const { return w_; }
    double uiHeight() const { return h_; }

private:
    void onLoaded();
    void ensureAtlas();
    void setupTop();
    // Takes the three sub-views off and fades the one of the type in; the type is current once it has landed.
    void switchTo(int32_t type);
    void putOn(int32_t type);
    std::shared_ptr<GpuLayerDisplayBase> viewOf(int32_t type) const;
    void drawTitle();

    double w_ = 1280, h_ = 720;
    int32_t current_ = PANEL_TYPE_MYSELF_POINT;
    TextureMapPtr resAtlas_;
    std::shared_ptr<MySelfResPoint> my_;
    std::shared_ptr<EnemyResPoint> enemy_;
    std::shared_ptr<ResRobReports> reports_;
    std::shared_ptr<ResRobResult> result_;
    std::shared_ptr<LayerSprite> resultHolder_;
    std::shared_ptr<GpuLayerDisplayBase> title_;
    std::shared_ptr<UIPropNum> bread_;
    RewardUiDataPtr breadData_;
    // Separate slots: the module puts the own point on beneath the rob result, and neither fade may give the
    // other up.
    FadeSlot viewFade_;
    FadeSlot resultFade_;
};

class PanelResRob : public GpuDisplayBase, public IPanelResRob {
public:
    PanelResRob();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override { content_->setSize(w, h); }
    // The content plays the panel's fade-in.
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }

    void topProp(const RewardUiDataPtr& bread) override { content_->topProp(bread); }
    void showMySelfResPoint() override { content_->showMySelfResPoint(); }
    void showEnemyResPoint() override { content_->showEnemyResPoint(); }
    void showResRobReports() override { content_->showResRobReports(); }
    void showResRobResult() override { content_->showResRobResult(); }
    void hideResult() override { content_->hideResult(); }
    IMySelfResPoint& mySelfPoint() override;
    IEnemyResPoint& enemyPoint() override;
    IResRobReports& robReports() override;
    IResRobResult& resRobResult() override;
    void mapAtlas(const TextureMapPtr& map) { content_->mapAtlas(map); }
    const std::shared_ptr<ResRobContent>& resRobContent() const { return content_; }

private:
    std::shared_ptr<ResRobContent> content_;
};

// The resource war's panel class, registered with the UI root once.
void installResRobScreen();

}  // namespace vt
