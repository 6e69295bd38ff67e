/*
 * Joins three narrow interfaces to one content object: code that knows only IHomePanel,
 * IHomeTopValues or IHomeFigure reaches the same HomeContent as code holding the panel itself. The
 * two-panel flag, the user summary and the hero's id are read back from that content, so there is
 * no second copy here to keep in step. The forwarders use content_ without a check, which works
 * because create() fills it before it hands the panel out.
 */
#pragma once
// The home screen's panel: the 29 UI events of the home controls, and every operation of its content passed
// on to it. The UI root returns to it with the two-panel flag (back onto the hero sub-menu), the top bar's
// module writes the amounts into it, and the player-information screen hands it a changed avatar.
#include <memory>
#include <string>
#include <vector>

#include "app/ui/IHomeFigure.h"
#include "app/ui/IHomePanel.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/home/ui/HomeContent.h"
#include "frame/MainModule.h"

namespace vt {

class PanelHome : public GpuDisplayBase, public IHomePanel, public IHomeTopValues, public IHomeFigure {
public:
    static constexpr const char* ID = "PanelHome";
    // The constants are plain strings matched by their text, so sender and listener should both
    // use the constant. Adding one here is not enough: eventList() has to name it too.
    static constexpr const char* EVENT_PANEL_HOME_HERO_BTN_CLICK = "event_panel_home_hero_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_EQUIP_BTN_CLICK = "event_panel_home_equip_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_TRINKET_BTN_CLICK = "event_panel_home_trinket_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_ROZIVI_BTN_CLICK = "event_panel_home_rozivi_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_ARTIFACT_BTN_CLICK = "event_panel_home_artifact_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_ASTROLABE_BTN_CLICK = "event_panel_home_astrolabe_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_BAG_BTN_CLICK = "event_panel_home_bag_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_MALL_BTN_CLICK = "event_panel_home_mall_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_BONUS_BTN_CLICK = "event_panel_home_bonus_btn_click";
    // The constant's name and its text are spelled differently here; code that writes the text by
    // hand must use "rank".
    static constexpr const char* EVENT_PANEL_HOME_RNAK_BTN_CLICK = "event_panel_home_rank_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_ACTIVITY_BTN_CLICK = "event_panel_home_activity_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_LOGIN_BONUS_BTN_CLICK = "event_panel_home_login_bonus_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_FIGHTING_RANK_BTN_CLICK = "event_panel_home_fighting_rank_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_SIGN_BONUS_BTN_CLICK = "event_panel_home_sign_bonus_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_FRIENDS_BTN_CLICK = "event_panel_home_friends_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_ACTIVITY_THE_FIRST_TOPUP_BTN_CLICK =
        "event_panel_home_activity_the_first_topup_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_BATTLE_BTN_CLICK = "event_panel_home_battle_btn_click";
    // From here to the school entry the prefix is "event_background_home", not "event_panel_home".
    // The activity button exists under both prefixes, and the two are separate events.
    static constexpr const char* EVENT_BACKGROUND_HOME_ARENA_BTN_CLICK = "event_background_home_arena_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_COMMON_SHOP_BTN_CLICK = "event_background_home_common_shop_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_ACTIVITY_BTN_CLICK = "event_background_home_activity_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_FOREST_BTN_CLICK = "event_background_home_forest_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_SOCIETY_BTN_CLICK = "event_background_home_society_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_TOWER_BTN_CLICK = "event_background_home_tower_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_LOTTERY_BTN_CLICK = "event_background_home_lottery_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_ARTIFACT_INST_BTN_CLICK = "event_background_home_artifact_inst_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_TEAM_FIGHT_BTN_CLICK = "event_background_home_team_fight_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_RES_ROB_BTN_CLICK = "event_background_home_res_rob_btn_click";
    static constexpr const char* EVENT_BACKGROUND_HOME_SCHOOL_BTN_CLICK = "event_background_home_school_btn_click";
    static constexpr const char* EVENT_PANEL_HOME_USERINFO_BTN_CLICK = "event_panel_home_userinfo_btn_click";

    // The only way for outside code to get a panel, as the constructor is protected.
    static std::shared_ptr<PanelHome> create();

    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel() override;

    // Writes straight into the content's public field, so nothing is redrawn by this call itself.
    void isTowPanel(bool v) { content_->isTowPanel = v; }
    bool isTowPanel() const { return content_->isTowPanel; }
    // The same flag for callers that hold only the interface; both setters end in one field.
    void setTowPanel(bool v) override { isTowPanel(v); }

    void userInfo(const std::shared_ptr<UserInfoUiData>& info) { content_->userInfo(info); }
    // Returns a reference to the content's own pointer; copy it if the summary is needed beyond
    // the next change.
    const std::shared_ptr<UserInfoUiData>& userInfo() const { return content_->userInfo(); }
    void setEnergy(int32_t current, int32_t cap) override { content_->setEnergy(current, cap); }
    void setFighting(int32_t v) override { content_->fighting(v); }
    void setCash(int32_t v) override { content_->cash(v); }
    // The amount comes in as a double and loses its fraction on the way: 1234.9 is passed on as
    // 1234.
    void setMoney(double v) override { content_->money(static_cast<int32_t>(v)); }

    std::string heroCommonRes() const override { return content_->heroCommonRes(); }
    // Passes on the id alone. setHeroFigure() also loads the matching picture.
    void heroCommonRes(const std::string& id) { content_->heroCommonRes(id); }
    bool isChangeHeroRes() const { return content_->isChangeHeroRes(); }
    // Both loading ways of setHeroFigure() deliver here, so the object may be an animated figure
    // or a plain image.
    void heroRes(const gpu::DisplayObjectPtr& obj) { content_->heroRes(obj); }
    // The avatar the player-information screen chose: a figure when the id has one, else its bust picture.
    void setHeroFigure(const std::string& commonResID, const std::string& picturePath) override;
    // Has no effect.
    void backgroudBtnClick(const std::string&) {}

    void setBtnVisible(int32_t key, bool open) { content_->setBtnVisible(key, open); }
    void setTipsVisible(int32_t key, bool tip) { content_->setTipsVisible(key, tip); }
    void refreshBtn() { content_->refreshBtn(); }
    void refreshBtnTips() { content_->refreshBtnTips(); }

    void guideClickBtn(int32_t key) { content_->guideClickBtn(key); }
    // The result is optional, so a caller must check it before using the point.
    std::optional<gpu::Point> getHomePoint(int32_t key) const { return content_->getHomePoint(key); }
    void guideClickHeroCard() { content_->guideClickHeroCard(); }
    void guideClickBack() { content_->guideClickBack(); }
    bool guideIsTowPanel() const { return content_->guideIsTowPanel(); }

    // Shares the content itself; changes made through it bypass the panel but act on the same
    // state.
    const std::shared_ptr<HomeContent>& homeContent() const { return content_; }

protected:
    PanelHome() = default;

private:
    // Set once in create() and never replaced in this class, which lets the forwarders above skip
    // a null check.
    std::shared_ptr<HomeContent> content_;
};

}  // namespace vt
