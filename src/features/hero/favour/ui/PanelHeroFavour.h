#pragma once
// The favour screen ("PanelHeroFavour"): two tabs (hero favour, astrolabe), the hero list and, once a card is
// chosen, that hero's favour detail with the gift grid. The facade PanelHeroFavour passes every call to its
// content HeroFavourContent; the favour module fills it through IPanelHeroFavour and answers its four events.
// Shown again (from the astrolabe's favour tab), the content keeps the view it showed and draws the new list the
// next time the list shows.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/hero/favour/IPanelHeroFavour.h"
#include "widgets/cards/RewardCurItem.h"

namespace vt {

class FavourListContent;
class HeroFavourInfo;
class UITabGroup;

class HeroFavourContent : public GpuContentDisplayBase, public IFavourGiftContent {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/battlelist/common";
    static constexpr int32_t TAB_HERO = 0, TAB_ASTROLABE = 1;

    HeroFavourContent();
    ~HeroFavourContent() override;

    void setSize(double w, double h) override;
    void showFavourList(const std::vector<std::shared_ptr<HeroFavourUiData>>& list);
    void initGiftList(const std::vector<RewardUiDataPtr>& list);
    void removeGiftItem(const RewardUiDataPtr& record);
    void refreshGiftData(const RewardUiDataPtr& record);
    void refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view);
    void sendFavourGift(const RewardUiDataPtr& gift, bool release = false) override;
    void dispose() override;
    // The top bar's back button: from the detail back to the list, from the list home.
    void onBack();

    // --- state (tests)
    bool built() const { return list_ != nullptr; }
    bool listShown() const;
    bool detailShown() const;
    bool tabsShown() const;
    const std::shared_ptr<FavourListContent>& heroList() const { return list_; }
    const std::shared_ptr<HeroFavourInfo>& detail() const { return info_; }
    const std::shared_ptr<UITabGroup>& tabs() const { return tabs_; }
    const std::vector<std::shared_ptr<HeroFavourUiData>>& stored() const { return stored_; }

private:
    void build();
    void onClickTab(int32_t tab);
    void onChoose(const std::shared_ptr<HeroFavourUiData>& view);
    void onListGone();

    double w_ = 1280, h_ = 720;
    std::vector<std::shared_ptr<HeroFavourUiData>> stored_;
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<FavourListContent> list_;
    std::shared_ptr<HeroFavourInfo> info_;
};

class PanelHeroFavour : public GpuDisplayBase, public IPanelHeroFavour {
public:
    PanelHeroFavour();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void hide() override;
    void clearPanel() override {}

    void showFavourList(const std::vector<std::shared_ptr<HeroFavourUiData>>& list) override;
    void initGiftList(const std::vector<RewardUiDataPtr>& gifts) override;
    void refreshFavourData(const std::shared_ptr<HeroFavourUiData>& view) override;
    void refreshGiftData(const RewardUiDataPtr& gift) override;
    void removeGiftItem(const RewardUiDataPtr& gift);

    const std::shared_ptr<HeroFavourContent>& favourContent() const { return content_; }

private:
    std::shared_ptr<HeroFavourContent> content_;
};

}  // namespace vt
