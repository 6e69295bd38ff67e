#pragma once
// The school screen ("PanelSchool") and its content: the school map in a scroll view over both axes, the strip
// of event counts and the refresh countdown, the device clock, and the host of the event dialogs, the story
// dialogue and the hand-game movie. Values the module hands over before the screen's art has loaded are kept
// and applied by the build. It raises the school's UI events and sends nothing.
//
// Dialog life cycle: closed -> open (touch area and story dialogue showing) -> closing after a choice or an
// outside tap (no touches until the story dialogue has hidden) -> closed, its event raised only for a choice
// that was not a refusal. Opening another dialog takes the first down without its event.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/school/IPanelSchool.h"

namespace vt {

class School;
class SchoolEventPanel;
class SchoolDialogBase;
class SchoolEventDialog;
class SchoolEventCost;
class SchoolEventHero;
class SchoolEventGame;
class SchoolGameMultiLayerMc;
class PanelBattleDialog;
class ScrollPanelOmni;
class UICountdownServerMin;
class UIDataTime;
class UITextField;
class LayerSprite;

class SchoolContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t STRIP_H = 43, MARKER_CENTRE_DROP = 60;
    SchoolContent();
    ~SchoolContent() override;
    void setSize(double w, double h) override;
    void show() override;
    void clearPanel();

    void initEventData(const std::vector<SchoolEventUiDataPtr>& list);
    void refreshTime(double serverMs);
    void setBgPoint(int32_t x, int32_t y);
    void bgImg(const ImageViewPtr& picture);
    void bgImg02(const ImageViewPtr& picture);
    void refreshEvent(const SchoolEventUiDataPtr& record);

    void showEventDialogItem(const SchoolEventUiDataPtr& record, const std::vector<std::string>& answers,
                             const BattleDialogUiDataPtr& story, const std::vector<RewardUiDataPtr>& preview);
    void showEventCostItem(const SchoolEventUiDataPtr& record, const RewardUiDataPtr& cost,
                           const BattleDialogUiDataPtr& story, const std::string& accept, const std::string& refuse,
                           const std::vector<RewardUiDataPtr>& preview);
    void showEventHeroItem(const SchoolEventUiDataPtr& record, const std::shared_ptr<HeroUiData>& hero,
                           const BattleDialogUiDataPtr& story, const std::string& accept, const std::string& refuse,
                           const std::vector<RewardUiDataPtr>& preview);
    void showEventGameItem(const SchoolEventUiDataPtr& record, const BattleDialogUiDataPtr& story,
                           const std::vector<RewardUiDataPtr>& preview);
    void showGameResult(int32_t result, const std::string& playerPic, const std::string& speakerPic, int32_t userHand,
                        int32_t otherHand);

    // The map point clamped to the map as the screen scrolls to it: beyond the far edge back to it, then
    // negatives to 0.
    static std::pair<int32_t, int32_t> clampPoint(int32_t x, int32_t y, double w, double h);

    // --- steps of the dialog's life (the dialogs' callbacks and tests)
    void onChoice();
    void onStoryHidden();
    void onOutsideTap();
    void onMovieFinished();

    // --- state (tests)
    bool built() const { return built_; }
    School* school() const { return school_.get(); }
    const std::shared_ptr<ScrollPanelOmni>& scrollView() const { return scroll_; }
    const std::shared_ptr<UITextField>& commonCount() const { return commonTxt_; }
    const std::shared_ptr<UITextField>& specialCount() const { return specialTxt_; }
    const std::shared_ptr<UITextField>& refreshText() const { return refreshTxt_; }
    const std::shared_ptr<UITextField>& clockText() const { return clockTxt_; }
    UIDummy* touchArea() const { return touchArea_.get(); }
    SchoolDialogBase* openDialog() const;
    SchoolEventDialog* dialogDialog() const { return dialog_.get(); }
    SchoolEventCost* costDialog() const { return cost_.get(); }
    SchoolEventHero* heroDialog() const { return hero_.get(); }
    SchoolEventGame* gameDialog() const { return game_.get(); }
    PanelBattleDialog* story() const { return story_.get(); }
    SchoolGameMultiLayerMc* movie() const { return movie_.get(); }
    // The map's point at the screen's top left.
    std::pair<int32_t, int32_t> mapPoint() const;

private:
    void build();
    void onBack();
    void applyEvents();
    void applyRefreshTime();
    void applyBgPoint();
    void refreshEventNum();
    void onMarkerTap(SchoolEventPanel& marker);
    void onMarkerCountdownEnd(SchoolEventPanel& marker);
    void openDialog(const std::shared_ptr<SchoolDialogBase>& dialog, const BattleDialogUiDataPtr& story);
    void takeDownDialogs();
    template <class D>
    std::shared_ptr<D> make(std::shared_ptr<D>& slot);
    // Opens the dialog of the slot (made on first use) after init has given it its data.
    template <class D, class Init>
    void showDialog(std::shared_ptr<D>& slot, const SchoolEventUiDataPtr& record, const BattleDialogUiDataPtr& line,
                    Init init);
    void raise(const char* name, const SchoolEventUiDataPtr& record);

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    std::optional<std::vector<SchoolEventUiDataPtr>> events_;
    std::optional<double> refreshTime_;
    std::optional<std::pair<int32_t, int32_t>> bgPoint_;
    gpu::ImagePtr bg1_, bg2_;
    std::shared_ptr<School> school_;
    std::shared_ptr<LayerSprite> mapRoot_;
    std::shared_ptr<ScrollPanelOmni> scroll_;
    std::shared_ptr<UITextField> commonTxt_, specialTxt_, refreshTxt_, clockTxt_;
    std::unique_ptr<UICountdownServerMin> refreshCountdown_;
    std::unique_ptr<UIDataTime> clock_;
    std::shared_ptr<UIDummy> touchArea_;
    SchoolEventUiDataPtr record_;
    std::shared_ptr<SchoolDialogBase> shown_;  // only one dialog is open at a time
    std::shared_ptr<SchoolEventDialog> dialog_;
    std::shared_ptr<SchoolEventCost> cost_;
    std::shared_ptr<SchoolEventHero> hero_;
    std::shared_ptr<SchoolEventGame> game_;
    std::shared_ptr<PanelBattleDialog> story_;
    std::shared_ptr<SchoolGameMultiLayerMc> movie_;
};

class PanelSchool : public GpuDisplayBase, public IPanelSchool {
public:
    PanelSchool();
    static void install();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override { content_->setSize(w, h); }
    // The fade-in comes with the build, once the screen's art is in.
    void show() override { content_->show(); }
    void clearPanel() override { content_->clearPanel(); }
    const std::shared_ptr<SchoolContent>& schoolContent() const { return content_; }

    void bgImg(const ImageViewPtr& p) override { content_->bgImg(p); }
    void bgImg02(const ImageViewPtr& p) override { content_->bgImg02(p); }
    void setBgPoint(int32_t x, int32_t y) override { content_->setBgPoint(x, y); }
    void refreshTime(double t) override { content_->refreshTime(t); }
    void initEventData(const std::vector<SchoolEventUiDataPtr>& list) override { content_->initEventData(list); }
    void refreshEvent(const SchoolEventUiDataPtr& r) override { content_->refreshEvent(r); }
    void showEventDialogItem(const SchoolEventUiDataPtr& r, const std::vector<std::string>& answers,
                             const BattleDialogUiDataPtr& s, const std::vector<RewardUiDataPtr>& p) override {
        content_->showEventDialogItem(r, answers, s, p);
    }
    void showEventCostItem(const SchoolEventUiDataPtr& r, const RewardUiDataPtr& cost, const BattleDialogUiDataPtr& s,
                           const std::string& a, const std::string& n, const std::vector<RewardUiDataPtr>& p) override {
        content_->showEventCostItem(r, cost, s, a, n, p);
    }
    void showEventHeroItem(const SchoolEventUiDataPtr& r, const std::shared_ptr<HeroUiData>& hero,
                           const BattleDialogUiDataPtr& s, const std::string& a, const std::string& n,
                           const std::vector<RewardUiDataPtr>& p) override {
        content_->showEventHeroItem(r, hero, s, a, n, p);
    }
    void showEventGameItem(const SchoolEventUiDataPtr& r, const BattleDialogUiDataPtr& s,
                           const std::vector<RewardUiDataPtr>& p) override {
        content_->showEventGameItem(r, s, p);
    }
    void showGameResult(int32_t result, const std::string& player, const std::string& speaker, int32_t hand,
                        int32_t other) override {
        content_->showGameResult(result, player, speaker, hand, other);
    }

private:
    std::shared_ptr<SchoolContent> content_;
};

}  // namespace vt
