#pragma once
// The artifact screen ("PanelArtifact"). Its content shows one of three sub-screens: the unseal view (0), a
// hero's artifact (1: the tab column and one of the detail, strengthen, advance, rune inlay and rune holes
// layers, with the top strip) or the hero list (2). It never talks to the server: every control raises a UI
// event the artifact module answers, and the module fills the screen through IPanelArtifact. Each show records
// its sub-screen at once, so calls made before the screen's atlas has loaded are shown when it is built. Back
// leaves a hero's artifact for the list, and the list or the unseal view for home. Opening a hero from the list,
// an activation and the way back to the list fade their views in over the screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/anim/FadeSlot.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/artifact/IPanelArtifact.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class ArtifactAdvanced;
class ArtifactDetail;
class ArtifactHeroSelect;
class ArtifactLeft;
class ArtifactOpen;
class ArtifactRuneDetail;
class ArtifactRuneDevelop;
class ArtifactStrengthen;
class ArtifactTop;
class GpuLayerDisplayBase;

class ArtifactContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/artifact";
    static constexpr int32_t ARTIFACT_OPEN_CONTENT = 0, ARTIFACT_OPEN_DETAIL = 1, ARTIFACT_HERO_SELECT = 2;
    static constexpr int32_t HELP_TYPE = 6;
    static constexpr double LEFT_X = 30, LAYER_X = 220, BODY_Y = 110;
    // Where the top bar's first box goes, right after the title; each box takes the next 250.
    static constexpr double TOP_BOX_X = 380, TOP_BOX_STEP = 250;

    ArtifactContent();
    ~ArtifactContent() override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void dispose() override;

    void setItemNum(const RewardUiDataList& list);
    void showArtifactOpen(double progress, const RewardUiDataPtr& item);
    void showHeroSelectList(const std::vector<HeroUiDataPtr>& heroes);
    void showArtifact(const HeroUiDataPtr& hero);
    void refreshAttributes(const std::shared_ptr<std::vector<AttributeValue>>& rolls);
    void isStrengthenMax(bool max);
    void showArtifactStrengthen(const HeroUiDataPtr& hero, const ArtifactStrengthenUiDataPtr& data);
    void showStrengthenResult(bool success);
    void isAdvancedMax(bool max);
    void showArtifactAdvanced(const HeroUiDataPtr& hero, const ArtifactAdvancedUiDataPtr& data);
    void showAdvancedSuccess(int32_t level);
    void showArtifactRuneDetail(const HeroUiDataPtr& hero, const RuneHoleList& holes);
    void refreshRunHole(const ArtifactRuneOpenUiDataPtr& hole, int32_t index);
    void showArtifactRuneDevelop(const HeroUiDataPtr& hero, const RuneHoleList& holes, int32_t index);
    void showRuneDevelopList(const std::vector<ArtifactRuneUiDataPtr>& runes);
    void guideInpourPower();
    void guideSelectHero(int32_t index);
    // The background picture (drawn for 1280 x 960), centred on the UI background layer.
    void setBgPicture(const gpu::DisplayObjectPtr& picture);
    void onBack();

    bool built() const { return built_; }
    int32_t curPanelId() const { return curPanelId_; }
    // The hero the artifact sub-screen shows.
    const HeroUiDataPtr& hero() const { return hero_; }
    const std::shared_ptr<ArtifactOpen>& openView() const { return open_; }
    const std::shared_ptr<ArtifactHeroSelect>& heroSelect() const { return heroSelect_; }
    const std::shared_ptr<ArtifactLeft>& left() const { return left_; }
    const std::shared_ptr<ArtifactTop>& top() const { return top_; }
    const std::shared_ptr<ArtifactDetail>& detail() const { return detail_; }
    const std::shared_ptr<ArtifactStrengthen>& strengthen() const { return strengthen_; }
    const std::shared_ptr<ArtifactAdvanced>& advanced() const { return advanced_; }
    const std::shared_ptr<ArtifactRuneDevelop>& runeDevelop() const { return runeDevelop_; }
    const std::shared_ptr<ArtifactRuneDetail>& runeDetail() const { return runeDetail_; }
    // Whether a view is on the screen now.
    bool attached(const gpu::DisplayObjectPtr& view) const;
    bool compoundAllShown() const;
    bool fading() const { return fade_.running(); }

private:
    void commonMapUntilLoaded();
    void build();
    void clear();
    void attach(const gpu::DisplayObjectPtr& view, double x, double y);
    void attachDetailFrame();
    // Attached views ride one holder through the common panel fade-in and come back to the content at its end.
    void fadeIn(const std::vector<std::shared_ptr<GpuLayerDisplayBase>>& views);
    void stopFade();
    void setUpTopBar();
    void share(bool on);
    void ensureStrengthen();
    void ensureAdvanced();
    void ensureRuneDevelop();
    void ensureRuneDetail();
    const RewardUiDataList* topList() const { return topAry_ ? &*topAry_ : nullptr; }

    double w_ = 1280, h_ = 720, offsetY_ = 0;
    double stripX_ = TOP_BOX_X;  // the item strip's x, after the money and cash boxes of the top list
    bool built_ = false;
    int32_t curPanelId_ = ARTIFACT_OPEN_CONTENT;
    std::optional<RewardUiDataList> topAry_;
    HeroUiDataPtr hero_;
    bool heroActivated_ = false;
    // What the rune layer last showed, for the holes overview.
    RuneHoleList holes_;
    std::shared_ptr<ArtifactOpen> open_;
    std::shared_ptr<ArtifactHeroSelect> heroSelect_;
    std::shared_ptr<ArtifactLeft> left_;
    std::shared_ptr<ArtifactTop> top_;
    std::shared_ptr<ArtifactDetail> detail_;
    std::shared_ptr<ArtifactStrengthen> strengthen_;
    std::shared_ptr<ArtifactAdvanced> advanced_;
    std::shared_ptr<ArtifactRuneDevelop> runeDevelop_;
    std::shared_ptr<ArtifactRuneDetail> runeDetail_;
    std::shared_ptr<GpuLayerDisplayBase> title_, compoundAll_, holesBtn_;
    gpu::DisplayObjectPtr bg_;
    gpu::SpritePtr bgHolder_ = gpu::Sprite::create();
    std::vector<gpu::DisplayObjectPtr> attached_;
    std::shared_ptr<GpuLayerDisplayBase> fadeHolder_;
    std::vector<std::shared_ptr<GpuLayerDisplayBase>> fadeViews_;
    FadeSlot fade_;
};

class PanelArtifact : public GpuDisplayBase, public IPanelArtifact {
public:
    static constexpr const char* ID = "PanelArtifact";

    PanelArtifact();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;

    void setItemNum(const RewardUiDataList& list) override { content_->setItemNum(list); }
    void showArtifactOpen(double p, const RewardUiDataPtr& item) override { content_->showArtifactOpen(p, item); }
    void showHeroSelectList(const std::vector<HeroUiDataPtr>& heroes) override { content_->showHeroSelectList(heroes); }
    void showArtifact(const HeroUiDataPtr& hero) override { content_->showArtifact(hero); }
    void refreshAttributes(const std::shared_ptr<std::vector<AttributeValue>>& r) override { content_->refreshAttributes(r); }
    void isStrengthenMax(bool m) override { content_->isStrengthenMax(m); }
    void showArtifactStrengthen(const HeroUiDataPtr& h, const ArtifactStrengthenUiDataPtr& d) override {
        content_->showArtifactStrengthen(h, d);
    }
    void showStrengthenResult(bool s) override { content_->showStrengthenResult(s); }
    void isAdvancedMax(bool m) override { content_->isAdvancedMax(m); }
    void showArtifactAdvanced(const HeroUiDataPtr& h, const ArtifactAdvancedUiDataPtr& d) override {
        content_->showArtifactAdvanced(h, d);
    }
    void showAdvancedSuccess(int32_t l) override { content_->showAdvancedSuccess(l); }
    void showArtifactRuneDetail(const HeroUiDataPtr& h, const RuneHoleList& holes) override {
        content_->showArtifactRuneDetail(h, holes);
    }
    void refreshRunHole(const ArtifactRuneOpenUiDataPtr& h, int32_t i) override { content_->refreshRunHole(h, i); }
    void showArtifactRuneDevelop(const HeroUiDataPtr& h, const RuneHoleList& holes, int32_t i) override {
        content_->showArtifactRuneDevelop(h, holes, i);
    }
    void showRuneDevelopList(const std::vector<ArtifactRuneUiDataPtr>& runes) override { content_->showRuneDevelopList(runes); }
    void guideInpourPower() { content_->guideInpourPower(); }
    void guideSelectHero(int32_t index) { content_->guideSelectHero(index); }
    void bgImg(const gpu::DisplayObjectPtr& picture) { content_->setBgPicture(picture); }

    const std::shared_ptr<ArtifactContent>& artifactContent() const { return content_; }

private:
    std::shared_ptr<ArtifactContent> content_;
};

// Hands the artifact screen's class to the UI root.
class ArtifactScreens {
public:
    static void install();
};

}  // namespace vt
