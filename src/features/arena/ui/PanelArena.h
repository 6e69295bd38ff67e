#pragma once
// The arena screen ("PanelArena"): its content switches between the ladder page with the rival cards, the
// milestone page and the report page, and lays the player detail card over them. It adds the arena's button
// row (ranking, shop, milestones) to the top bar and answers the top bar's back button: from a sub-page back to
// the ladder (from the reports also asking the module for fresh data), from the ladder to the home screen. The
// arena module fills it through IPanelArena; it never talks to the server. The two red dots are remembered
// until the views that show them exist.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/arena/IPanelArena.h"

namespace vt {


class ArenaUser;
class ArenaUserDetail;
class ArenaBonus;
class AreanReport;
class LayerSprite;
class UISimpleButton;

class ArenaContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/arena";
    static constexpr int32_t ARENA_USER_CONTENT = 0;
    static constexpr int32_t ARENA_BONUS_CONTENT = 1;
    static constexpr int32_t ARENA_REPORT_CONTENT = 2;

    ArenaContent();
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();
    void dispose() override;

    // The arena folder's map as the opener loaded it, with the common textures: the views the module fills
    // before the content's own load draw their arena pictures from it.
    void mapAtlas(const TextureMapPtr& map);
    ArenaUser& userView();
    ArenaBonus& bonusView();
    AreanReport& reportView();
    void showBonus(const std::vector<ArenaBonusUiDataPtr>& list);
    void showAreanReport(const std::vector<ArenaReportUiDataPtr>& list);
    void arenaReportTipsIsVisible(bool v);
    void arenaBonusTipsVisible(bool v);
    void showUserDetail(const ArenaUserUiDataPtr& user);
    void hideUserDetail();
    // The top bar's back button.
    void onBack();

    // --- state (tests)
    // The folder is in and the screen built on it.
    bool built() const { return row_ != nullptr; }
    int32_t currentView() const { return current_; }
    bool detailShown() const;
    const std::shared_ptr<ArenaUserDetail>& detail() const { return detail_; }
    // The ladder page once made (null before; userView makes it).
    const std::shared_ptr<ArenaUser>& ladder() const { return user_; }
    const std::shared_ptr<UISimpleButton>& bonusButton() const { return bonusBtn_; }
    const std::shared_ptr<GpuLayerDisplayBase>& buttonRow() const { return row_; }
    bool reportTips() const { return reportTips_; }
    bool bonusTips() const { return bonusTips_; }
    double uiWidth() const { return w_; }
    double uiHeight() const { return h_; }

private:
    void onLoaded();
    void ensureAtlas();
    void setupTop();
    // Where the backdrop and the title come with a shown view: the view at once, the frame laid before the
    // view fades in, or laid with the view at the fade's end.
    enum class FrameAt { NoFade, BeforeFade, FadeEnd };
    void layFrame(const char* title);
    // Empties the content and shows the view with its backdrop and title; a faded view is added at the fade's
    // end.
    void showOnly(const std::shared_ptr<GpuLayerDisplayBase>& view, const char* title,
                  FrameAt frameAt = FrameAt::BeforeFade);
    void raise(const char* event);

    double w_ = 1280, h_ = 720;
    int32_t current_ = ARENA_USER_CONTENT;
    bool reportTips_ = false, bonusTips_ = false;
    std::shared_ptr<ArenaUser> user_;
    std::shared_ptr<ArenaBonus> bonus_;
    std::shared_ptr<AreanReport> report_;
    std::shared_ptr<ArenaUserDetail> detail_;
    std::shared_ptr<LayerSprite> detailHolder_;
    std::shared_ptr<GpuLayerDisplayBase> frame_;  // the backdrop and the current title
    FadeSlot fade_;  // the shown page's fade-in
    std::shared_ptr<GpuLayerDisplayBase> row_;
    std::shared_ptr<UISimpleButton> bonusBtn_;
};

class PanelArena : public GpuDisplayBase, public IPanelArena {
public:
    PanelArena();
    std::vector<std::string> eventList() const override {
        return {EVENT_TACTICAL_CLICK,      EVENT_CHALLENGE_CLICK, EVENT_REFRESH_CLICK,
                EVENT_SHOP_CLICK,          EVENT_RANK_CLICK,      EVENT_BONUS_CLICK,
                EVENT_RECEIVE_BONUS_CLICK, EVENT_REPORT_CLICK,    EVENT_REPORT_BACK_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    // The content plays the panel's fade-in.
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }
    void mapPanelToAtlas(const TextureMapPtr& map) { content_->mapAtlas(map); }

    void arenaUserList(const std::vector<ArenaUserUiDataPtr>& rivals) override;
    void myRank(int32_t rank) override;
    void dailyReward(const std::vector<RewardUiDataPtr>& rewards) override;
    void myFighting(int32_t fighting) override;
    void attackFighting(int32_t fighting) override;
    void setChallengeTimes(int32_t times, int32_t maxTime) override;
    void refreshTime(double serverMs) override;
    void showBonus(const std::vector<ArenaBonusUiDataPtr>& list) override { content_->showBonus(list); }
    void myHighestRank(int32_t rank) override;
    void showAreanReport(const std::vector<ArenaReportUiDataPtr>& list) override { content_->showAreanReport(list); }
    void arenaReportTipsIsVisible(bool v) override { content_->arenaReportTipsIsVisible(v); }
    void arenaBonusTipsVisible(bool v) override { content_->arenaBonusTipsVisible(v); }
    const std::shared_ptr<ArenaContent>& arenaContent() const { return content_; }

private:
    std::shared_ptr<ArenaContent> content_;
};

// The arena's panel class, registered with the UI root once.
void installArenaScreen();

}  // namespace vt
