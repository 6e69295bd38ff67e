#pragma once
// The formation screen's list block: the hero tab and the pet tab over one band of cards (heroes or pets,
// 140 x 156 in rows of eight, a page a row), and below it the slot area of the layout type: the common area
// for types 0 and 2, the team-fight area for type 1. It hands taps on cards to the current area and keeps the
// cards' marks in step with what the area reports.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/formation/TacticalMessages.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class GpuContentDisplayBase;
class ListItem;
class ListPanel;
class ScrollPanel;
class TacticalCommonSlotInfo;
class TacticalSlotInfo;
class TacticalTeamFightSlotInfo;
class UITabGroup;

class TacticalInfo : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_HERO = 0, TAB_PET = 1;
    static constexpr int32_t CARD_W = 140, CARD_H = 156, COLUMNS = 8;
    static constexpr double BAND_X = 50, BAND_Y = 80, AREA_Y = 255;
    // The band's page dots and number stand 180 to 197 below its top (260 to 277 here), between the cards'
    // foot (239) and the area's team headings (288), which stay where the tutorial's pointers find the slots
    // under them. The two boxes share that room: the list's box ends with its bottom edge under the cards, the
    // area's begins under the dots, and the dots stand in the gap between them, touching neither box's edge.
    static constexpr double LIST_FRAME_Y = 60, LIST_FRAME_H = 197, AREA_FRAME_Y = 278, AREA_FRAME_H = 324;

    static std::shared_ptr<TacticalInfo> create(GpuContentDisplayBase* c);
    explicit TacticalInfo(GpuContentDisplayBase* c) : c_(c) {}
    ~TacticalInfo() override;

    void initHeroList(const std::vector<std::shared_ptr<HeroUiData>>& heroes,
                      const std::vector<std::shared_ptr<HeroUiData>>& slots);
    void initRoziviPetSkillList(const std::vector<RoziviPetUiDataPtr>& pets, const std::vector<RoziviPetUiDataPtr>& slots);
    void setBtnIsFight(bool fight);
    void setTacticalSlotIsEnable(int32_t slot, bool open, const std::string& label);
    void setPetTabIsVisible(bool v);
    void setFightingInfo(int32_t recommend, int32_t curr);
    void setPanelType(int32_t type);
    // Selects the hero tab and empties the current area.
    void hide() override;
    void dispose() override;

    // A tap on the tab row (tab 1 is ignored while the pet tab is disabled).
    void onClickTab(int32_t tab);
    // Taps on a card of the band.
    void onClickHeroItem(ListItem* row);
    void onClickRoziviItem(ListItem* row);

    // --- the tutorial's hooks
    void setGuideTacticalSlot(int32_t index);
    std::shared_ptr<HeroUiData> getGuideTacticalData(int32_t index) const;
    int32_t guideHeroIndex(const std::string& dataId) const;
    void guideStarFight();
    void setGuideRoziviPetTacticalSlot(int32_t index);

    // --- state readers
    int32_t curTab() const { return curTab_; }
    int32_t panelType() const { return panelType_; }
    const std::shared_ptr<TacticalSlotInfo>& currentArea() const { return current_; }
    const std::shared_ptr<TacticalCommonSlotInfo>& commonArea() const { return common_; }
    const std::shared_ptr<TacticalTeamFightSlotInfo>& teamFightArea() const { return teamFight_; }
    const std::shared_ptr<ListPanel>& heroListView() const { return heroList_; }
    const std::shared_ptr<ListPanel>& petListView() const { return petList_; }
    const std::shared_ptr<ScrollPanel>& heroScroll() const { return heroView_; }
    // The two background boxes: the list band's, then the slot area's.
    const std::shared_ptr<GpuLayerDisplayBase>& listFrame() const { return listFrame_; }
    const std::shared_ptr<GpuLayerDisplayBase>& areaFrame() const { return areaFrame_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    const std::vector<std::shared_ptr<HeroUiData>>& heroes() const { return heroes_; }
    const std::vector<RoziviPetUiDataPtr>& pets() const { return pets_; }
    bool petTabEnabled() const { return petTab_; }
    // The built card of a list position, null while it is not built.
    ListItem* heroCard(size_t index) const;
    ListItem* petCard(size_t index) const;

private:
    void build();
    void wire(TacticalSlotInfo& area);
    void showBand();
    void onHeroOut(const std::string& id);
    void onRoziviOut(const RoziviPetUiDataPtr& pet);
    std::shared_ptr<ListPanel> makeList(const std::vector<ListItemDataPtr>& data, bool heroes);

    GpuContentDisplayBase* c_;
    gpu::SpritePtr holder_ = gpu::Sprite::create();
    std::shared_ptr<GpuLayerDisplayBase> slotHolder_;
    std::shared_ptr<GpuLayerDisplayBase> listFrame_, areaFrame_;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<ListPanel> heroList_, petList_;
    std::shared_ptr<ScrollPanel> heroView_, petView_;
    std::shared_ptr<TacticalCommonSlotInfo> common_;
    std::shared_ptr<TacticalTeamFightSlotInfo> teamFight_;
    std::shared_ptr<TacticalSlotInfo> current_;
    std::vector<std::shared_ptr<HeroUiData>> heroes_;
    std::vector<RoziviPetUiDataPtr> pets_;
    int32_t curTab_ = TAB_HERO;
    int32_t panelType_ = 0;
    bool petTab_ = true;
};

}  // namespace vt
