#pragma once
// The seven-day login screen ("PanelLoginBonus"): a list of one row per day (day label, up to four reward
// cards, and the claimed or expired text or the claim button, enabled only for the claimable day), scrolled so
// that the given day is the top row or the last three rows show. The rows and the day handed over before the
// texture folder has loaded are kept and applied when the screen builds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/PictureSlot.h"
#include "features/activity/login/IPanelLoginBonus.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UIGrid9Manager;
class UISimpleButton;
class UIAutoNumber;

class LoginBonusItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 705, HEIGHT = 120, SLOTS = 4;
    static constexpr double DAY_DIGIT_SCALE = 0.7, EMPTY_SLOT_ALPHA = 0.2;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    void refreshBonus(const LoginBonusUiDataPtr& row);
    const LoginBonusUiDataPtr& record() const { return record_; }
    const std::string& stateText() const { return stateText_; }
    const std::shared_ptr<UISimpleButton>& button() const { return button_; }
    // The day number in digit images (null before the row is drawn).
    const std::shared_ptr<UIAutoNumber>& dayDigits() const { return dayDigits_; }
    // The blue band of a day still to claim (null on a claimed or missed day).
    const std::shared_ptr<UIGrid9Manager>& band() const { return band_; }

private:
    void drawState();
    std::shared_ptr<UIGrid9Manager> band_;
    LoginBonusUiDataPtr record_;
    std::shared_ptr<GpuLayerDisplayBase> state_;
    std::shared_ptr<UISimpleButton> button_;
    std::shared_ptr<UIAutoNumber> dayDigits_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::string stateText_;
};

class LoginBonusContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t HELP_TYPE = 105;
    LoginBonusContent();
    void show() override;
    void dispose() override;
    void showBonus(const std::vector<LoginBonusUiDataPtr>& rows, int32_t day);
    void refreshBonus(const LoginBonusUiDataPtr& row);
    void setDescribe(const std::string& t) { describe_ = t; }
    void setRes(const std::string& t) { res_ = t; }
    void onClickTopBack();

    bool built() const { return built_; }
    // The list body's offset for n rows scrolled to day d (from 1).
    static double scrollOffset(int32_t rows, int32_t day);
    std::vector<LoginBonusItem*> rows() const;
    double bodyY() const;
    // The screen's fixed picture on the left, null until it has loaded.
    const std::shared_ptr<ImageWrapper>& picture() const { return picture_.image(); }
    static constexpr const char* PICTURE_PATH = "swfs/activity/loginbonus.png";
    // Drops the picture and the list (the screen is going away).
    void clearPanel();

private:
    void build();
    void drawList();

    bool built_ = false;
    std::optional<std::vector<LoginBonusUiDataPtr>> rows_;
    int32_t day_ = 1;
    std::string describe_, res_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    PictureSlot picture_;
};

class PanelLoginBonus : public GpuDisplayBase, public IPanelLoginBonus {
public:
    PanelLoginBonus();
    std::vector<std::string> eventList() const override { return {EVENT_PANEL_LOGIN_BONUS_RECEIVE_CLICK}; }
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }
    void showBonus(const std::vector<LoginBonusUiDataPtr>& rows, int32_t day) override { content_->showBonus(rows, day); }
    void bonusDescribe(const std::string& text) override { content_->setDescribe(text); }
    void bonusRes(const std::string& art) override { content_->setRes(art); }
    void refreshBonus(const LoginBonusUiDataPtr& row) override { content_->refreshBonus(row); }
    const std::shared_ptr<LoginBonusContent>& loginContent() const { return content_; }

private:
    std::shared_ptr<LoginBonusContent> content_;
};

}  // namespace vt
