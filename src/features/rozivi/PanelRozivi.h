#pragma once
// The dragon screen ("PanelRozivi"): a training tab (the training layer) and a pet tab (the pet list or one
// pet's detail), over a background picture with a looping light clip and, on the training tab, the looping
// clip of the dragon's current look (both from the dragon atlas, loaded on the first record that names a
// look). It never talks to the server: every control raises a UI event that the dragon module answers, and
// the module fills the screen through IPanelRozivi. Values sent before the screen's atlas has
// loaded are kept and applied when it is built; calls that need built parts do nothing before.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/rozivi/IPanelRozivi.h"
#include "platform/image/Bitmap.h"

namespace vt {

class MultiLayerMc;
class RoziviDevelopContent;
class RoziviPetContent;
class RoziviPetDetailContent;
class RoziviPetListContent;
class UITabGroup;

class RoziviContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/rozivi";
    static constexpr const char* ANI_FOLDER = "ui_assets/panel/rozivi/ani";
    static constexpr const char* ANI_XML = "ui_assets/panel/rozivi/ani/Rozivi.xml";
    static constexpr const char* DRAGON_CLIP_PREFIX = "panel_rozivi_";
    static constexpr const char* LIGHT_CLIP = "panel_rozivi_bglight";
    static constexpr int32_t TAB_TRAIN = 0, TAB_PET = 1;
    static constexpr int32_t HELP_TYPE = 5;
    // Where the tabs stand, below the content's vertical offset.
    static constexpr double TRAIN_X = 68, TRAIN_Y = 10, PET_Y = -50;
    static constexpr double MONEY_X = 20, MONEY_Y = 80;

    RoziviContent();
    ~RoziviContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void dispose() override;

    void initRoziviData(const RoziviUiDataPtr& data);
    void setTrainIsEnabled(bool hold, bool cash);
    void setMaterials(const RewardUiDataPtr& material, int32_t money);
    void setCashTrainBtn(int32_t left, bool vipOpen, int32_t openVipLevel);
    void playExpAni(int32_t resultType, int32_t exp, bool levelUp);
    void setPetTabEnabled(bool v);
    void initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets);
    void setTabTips(bool dot);
    void roziviPetNextLevel(const RoziviPetUiDataPtr& next);
    void drmonPetLevelMax();
    void refreshCurPetData(const RoziviPetUiDataPtr& pet);
    void showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& data);
    void onClickTab(int32_t tab);
    // The pet tab's branch of a tab tap, also when that tab is current or disabled (the tutorial's).
    void openPetTab();
    void onBack();
    // The background picture (drawn for 1280 x 960): it covers the UI, centred, on the UI background layer.
    void setBgImg(const image::BitmapPtr& bitmap);
    // The same for a picture already made (home loads it before it opens the screen).
    void setBgPicture(const gpu::DisplayObjectPtr& picture);
    const gpu::DisplayObjectPtr& bgImage() const { return bg_; }
    // Disposes the clips and unloads both atlases; the next opening builds a new screen.
    void clearPanel();
    const std::shared_ptr<MultiLayerMc>& dragonClip() const { return dragonMc_; }
    const std::shared_ptr<MultiLayerMc>& lightClip() const { return lightMc_; }
    // The dragon clip is on the background layer and shown (the training tab).
    bool dragonClipShown() const;

    bool built() const { return develop_ != nullptr; }
    int32_t curTab() const { return curTab_; }
    const std::shared_ptr<RoziviDevelopContent>& develop() const { return develop_; }
    const std::shared_ptr<RoziviPetContent>& petContent() const { return pet_; }
    // The pet tab's two layers (null before the build).
    std::shared_ptr<RoziviPetListContent> petList() const;
    std::shared_ptr<RoziviPetDetailContent> petDetail() const;
    bool detailShown() const;
    // True while a tab, or the pet list or detail, fades in before it joins the screen.
    bool fading() const;
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    bool petTabDotShown() const;

private:
    void build();
    void showTrainTab();
    void showPetTab();
    // The top bar for the training tab: no readouts but the money, the help entry, the material count.
    void setUpTopBar();
    void raise(const char* type);
    // Fades a tab in and attaches it at the end, at y; a later fade or a close drops it.
    void fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& layer, double y);
    void refreshDragonClip();
    void onDragonAtlas(uint64_t generation, const TextureMapPtr& map);
    std::shared_ptr<MultiLayerMc> loopClip(const std::string& name) const;
    void placeClips();

    double w_ = 1280, h_ = 720, offsetY_ = 0;
    RoziviUiDataPtr data_;
    bool hold_ = true, cash_ = true;
    RewardUiDataPtr material_;
    int32_t cost_ = 0;
    bool materialSent_ = false;
    std::optional<std::tuple<int32_t, bool, int32_t>> cashBtn_;
    bool petTab_ = false;
    std::optional<bool> dot_;
    std::optional<std::vector<RoziviPetUiDataPtr>> pets_;
    int32_t curTab_ = TAB_TRAIN;
    std::shared_ptr<RoziviDevelopContent> develop_;
    std::shared_ptr<RoziviPetContent> pet_;
    // A fade's finish attaches its tab as if it had ended.
    FadeSlot fade_;
    std::shared_ptr<UITabGroup> tabs_;
    gpu::ImagePtr developTitle_, petTitle_;
    gpu::DisplayObjectPtr bg_;
    gpu::SpritePtr bgHolder_ = gpu::Sprite::create();
    gpu::SpritePtr lightHolder_ = gpu::Sprite::create(), dragonHolder_ = gpu::Sprite::create();
    std::shared_ptr<MultiLayerMc> dragonMc_, lightMc_;
    TextureMapPtr aniMap_;
    bool aniLoading_ = false;
    uint64_t aniGeneration_ = 0;
};

class PanelRozivi : public GpuDisplayBase, public IPanelRozivi {
public:
    static constexpr const char* ID = "PanelRozivi";

    PanelRozivi();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;

    void initRoziviData(const RoziviUiDataPtr& data) override { content_->initRoziviData(data); }
    void setTrainIsEnabled(bool item, bool cash) override { content_->setTrainIsEnabled(item, cash); }
    void roziviPetTrainIsEnabled(bool enabled) override { content_->setPetTabEnabled(enabled); }
    void setMaterials(const RewardUiDataPtr& material, int32_t money) override { content_->setMaterials(material, money); }
    void setCashTrainBtn(int32_t left, bool vipOpen, int32_t openVipLevel) override {
        content_->setCashTrainBtn(left, vipOpen, openVipLevel);
    }
    void setTabTips(bool dot) override { content_->setTabTips(dot); }
    void playExpAni(int32_t resultType, int32_t exp, bool levelUp) override { content_->playExpAni(resultType, exp, levelUp); }
    void initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets) override { content_->initRoziviPet(pets); }
    void roziviPetNextLevel(const RoziviPetUiDataPtr& next) override { content_->roziviPetNextLevel(next); }
    void drmonPetLevelMax() override { content_->drmonPetLevelMax(); }
    void refreshCurPetData(const RoziviPetUiDataPtr& pet) override { content_->refreshCurPetData(pet); }
    void showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& data) override {
        content_->showItemGemBuildUp(data);
    }

    // The tutorial's hooks.
    void guideCommonTrain();
    void guideClickRoziviPetTabe() { content_->openPetTab(); }
    void guideClickBack() { content_->onBack(); }
    void guideActivate(int32_t index);
    void guideGemsClick(int32_t slot);
    void guideInsertGemsClick();
    void setBgImg(const image::BitmapPtr& bitmap) { content_->setBgImg(bitmap); }
    void setBgPicture(const gpu::DisplayObjectPtr& picture) { content_->setBgPicture(picture); }
    void clearPanel() override { content_->clearPanel(); }

    const std::shared_ptr<RoziviContent>& roziviContent() const { return content_; }

private:
    std::shared_ptr<RoziviContent> content_;
};

}  // namespace vt
