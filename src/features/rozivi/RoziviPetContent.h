#pragma once
// The dragon screen's pet tab: the pet list and one pet's detail, one of the two shown at a time. A tap on a
// card of a pet that is or can be activated opens its detail, faded in, with the top bar's share button; back
// goes from the detail to the list (asking for the list again) and from the list to the home screen. It never
// talks to the server: the module's answers reach it through the dragon screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class GpuContentDisplayBase;
class RoziviPetDetailContent;
class RoziviPetListContent;

class RoziviPetContent : public GpuLayerDisplayBase {
public:
    // Where the two layers stand inside the tab. The tab stands 50 above the UI's top; the detail's panes start
    // below the title plate and the top bar's back button (which ends 111 down the UI).
    static constexpr double LIST_Y = 110, DETAIL_Y = 105;

    static std::shared_ptr<RoziviPetContent> create(GpuContentDisplayBase* host);
    explicit RoziviPetContent(GpuContentDisplayBase* host) : host_(host) {}
    ~RoziviPetContent() override;

    void setSize(double w, double h);
    void initRoziviPet(const std::vector<RoziviPetUiDataPtr>& pets);
    // The list at once, without a fade; an open detail is given up.
    void showList();
    void onClickTopBack();
    void roziviPetNextLevel(const RoziviPetUiDataPtr& next);
    void drmonPetLevelMax();
    void refreshCurPetData(const RoziviPetUiDataPtr& pet);
    void showItemGemBuildUp(const std::shared_ptr<ItemPetGemBuildUpUiData>& data);
    void guideActivate(int32_t index);
    void guideGemsClick(int32_t slot);
    void guideInsertGemsClick();
    // A fade still running ends at once, its layer attached as if it had ended.
    void finishFade() { fade_.finish(); }
    void dispose() override;

    const std::shared_ptr<RoziviPetListContent>& list() const { return list_; }
    const std::shared_ptr<RoziviPetDetailContent>& detail() const { return detail_; }
    // The detail is open (shown, or fading in).
    bool detailShown() const { return detailShown_; }
    bool fading() const { return fade_.running(); }

private:
    void build();
    void openDetail(const RoziviPetUiDataPtr& pet);
    void fadeIn(const std::shared_ptr<GpuLayerDisplayBase>& layer);
    void setShare(bool on, int32_t petIndex = 0);

    GpuContentDisplayBase* host_;
    std::shared_ptr<RoziviPetListContent> list_;
    std::shared_ptr<RoziviPetDetailContent> detail_;
    bool detailShown_ = false;
    FadeSlot fade_;
};

}  // namespace vt
