#pragma once
// The formation screen ("PanelTactical"): the hero and pet lists over the slot area of one of three layouts
// (0 common, 1 team fight, 2 arena), drawn by its content. The formation module fills it through
// IPanelTactical and answers its one UI event, the start event; the top bar's back button hands the same event
// to the back callback. Leaving for any screen but the top-up screen empties it and resets layout, start label
// and back callback; leaving for the top-up screen keeps everything for the return.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/formation/IPanelTactical.h"

namespace vt {

class TacticalInfo;

class TacticalContent : public GpuContentDisplayBase {
public:
    TacticalContent();
    ~TacticalContent() override;

    void setSize(double w, double h) override;
    void show() override;
    void dispose() override;
    // The list block, made on first need (with the common atlas when the screen's own has not loaded).
    TacticalInfo* info();
    const std::shared_ptr<TacticalInfo>& infoBlock() const { return info_; }
    void registerBackCallback(IPanelTactical::BackFn fn) { back_ = std::move(fn); }
    bool hasBackCallback() const { return static_cast<bool>(back_); }
    // The top bar's back button.
    void onBack();

private:
    void onLoaded();

    double w_ = 1280, h_ = 720;
    std::shared_ptr<TacticalInfo> info_;
    IPanelTactical::BackFn back_;
};

class PanelTactical : public GpuDisplayBase, public IPanelTactical {
public:
    static constexpr const char* ID = "PanelTactical";
    static constexpr const char* PANEL_INPOUR = "PanelInpour";

    PanelTactical();
    std::vector<std::string> eventList() const override { return {TacticalEvent::EVENT_PANEL_TACTICAL_STAR_FIGHT_CLICK}; }
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;

    void initRoziviPetSkillList(const std::vector<RoziviPetUiDataPtr>& pets,
                                const std::vector<RoziviPetUiDataPtr>& slots) override;
    void registerBackCallback(BackFn fn) override;
    void setBtnIsFight(bool fight) override;
    void setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label = "") override;
    void initHeroList(const std::vector<std::shared_ptr<HeroUiData>>& heroes,
                      const std::vector<std::shared_ptr<HeroUiData>>& slots) override;
    void setFightingInfo(int32_t recommend, int32_t curr) override;
    void setPanelType(int32_t type) override;
    void setPetTabIsVisible(bool v) override;

    // The tutorial's hooks: nothing (null, -1) while the list block does not exist.
    void setGuideTacticalSlot(int32_t index);
    std::shared_ptr<HeroUiData> getGuideTacticalData(int32_t index) const;
    int32_t guideHeroIndex(const std::string& dataId) const;
    void guideStarFight();
    void guideClickTab(int32_t tab);
    void setGuideRoziviPetTacticalSlot(int32_t index);

    const std::shared_ptr<TacticalContent>& tacticalContent() const { return content_; }

private:
    std::shared_ptr<TacticalContent> content_;
};

}  // namespace vt
