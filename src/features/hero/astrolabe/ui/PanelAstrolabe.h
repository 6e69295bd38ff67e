#pragma once
// The astrolabe screen ("PanelAstrolabe"): the facade PanelAstrolabe passes every call to its content root
// AstrolabeContent, which loads "ui_assets/panel/astrolabe", keeps what the module hands over before the
// textures are in, and shows either the chart list (AstrolabeIndex) or a chart's detail (AstrolabeDetail). The
// top bar's back button leads from the detail to the list and from the list home. The sub-screen that comes in
// plays the common panel fade and joins the content at its end.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/hero/astrolabe/IPanelAstrolabe.h"

namespace vt {

class AstrolabeDetail;
class AstrolabeIndex;
class ImageWrapper;

class AstrolabeContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/astrolabe";
    static constexpr int32_t HELP_TYPE = 7;

    AstrolabeContent();
    ~AstrolabeContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel();
    void dispose() override;

    void showAstrolabeInfo(const std::vector<AstrolabeUiDataPtr>& charts, const AstrolabeAttributes& total);
    void refreshAttribute(const AstrolabeAttributes& total);
    void showAstrolabeDetail(const AstrolabeUiDataPtr& chart);
    void showAstrolabeIncreaseList(const std::vector<AstrolabeIncreaseUiDataPtr>& bonuses);
    void refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& bonus);
    void refreshHeroData(const std::string& chartId, const AstrolabePointUiDataPtr& point);
    void refreshHeroTips(const std::string& chartId, bool dot);
    void tipsVisible(bool dot);
    void showHeroTips(const std::string& title, const std::string& text);
    void addFighting(int32_t fighting);
    void guideClickItem(int32_t index);
    void guideClickHero(const std::string& dataId);
    void guideClickIncrease();
    void guideClickSkill();
    void guideHeroFavourTabClick();
    void onBack();
    // A new background picture, scaled to cover the screen as a 1280 by 960 picture would.
    void bgImg(const std::shared_ptr<ImageWrapper>& picture);
    struct Cover {
        double x, y, width, height;
    };
    static Cover coverOf(double screenW, double screenH, double picW, double picH);

    // --- state (tests)
    bool built() const { return index_ != nullptr; }
    // On the content (not while fading in).
    bool detailShown() const;
    bool indexShown() const;
    bool fading() const { return fade_.running(); }
    const std::shared_ptr<AstrolabeIndex>& index() const { return index_; }
    const std::shared_ptr<AstrolabeDetail>& detail() const { return detail_; }

private:
    void build();
    void placeDetail();
    void fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& sub);

    double w_ = 1280, h_ = 720;
    std::optional<std::vector<AstrolabeUiDataPtr>> charts_;
    AstrolabeAttributes total_;
    std::optional<int32_t> fighting_;
    std::shared_ptr<AstrolabeIndex> index_;
    std::shared_ptr<AstrolabeDetail> detail_;
    gpu::SpritePtr bgHolder_ = gpu::Sprite::create();
    std::shared_ptr<ImageWrapper> bg_;
    FadeSlot fade_;  // last: a fade still running ends before the sub-screens go
};

class PanelAstrolabe : public GpuDisplayBase, public IPanelAstrolabe {
public:
    PanelAstrolabe();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override;
    void hide() override;
    void clearPanel() override { content_->clearPanel(); }

    void showAstrolabeInfo(const std::vector<AstrolabeUiDataPtr>& charts, const AstrolabeAttributes& total) override {
        content_->showAstrolabeInfo(charts, total);
    }
    void addFighting(int32_t fighting) override { content_->addFighting(fighting); }
    void refreshAttribute(const AstrolabeAttributes& total) override { content_->refreshAttribute(total); }
    void refreshHeroData(const std::string& chartId, const AstrolabePointUiDataPtr& point) override {
        content_->refreshHeroData(chartId, point);
    }
    void refreshHeroTips(const std::string& chartId, bool dot) override { content_->refreshHeroTips(chartId, dot); }
    void tipsVisible(bool dot) override { content_->tipsVisible(dot); }
    void showAstrolabeDetail(const AstrolabeUiDataPtr& chart) override { content_->showAstrolabeDetail(chart); }
    void showAstrolabeIncreaseList(const std::vector<AstrolabeIncreaseUiDataPtr>& bonuses) override {
        content_->showAstrolabeIncreaseList(bonuses);
    }
    void refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& bonus) override { content_->refreshIncreaseData(bonus); }
    void showHeroTips(const std::string& title, const std::string& text) override { content_->showHeroTips(title, text); }
    void guideClickItem(int32_t index) { content_->guideClickItem(index); }
    void guideClickHero(const std::string& dataId) { content_->guideClickHero(dataId); }
    void guideClickIncrease() { content_->guideClickIncrease(); }
    void guideClickSkill() { content_->guideClickSkill(); }
    void guideClickBack();
    void guideHeroFavourTabClick() { content_->guideHeroFavourTabClick(); }
    void bgImg(const std::shared_ptr<ImageWrapper>& picture) { content_->bgImg(picture); }

    const std::shared_ptr<AstrolabeContent>& astrolabeContent() const { return content_; }

private:
    std::shared_ptr<AstrolabeContent> content_;
};

}  // namespace vt
