#pragma once
// One dialogue box (own side on the left, enemy side on the right): the band, the speaker's portrait that slides
// in, the name and the line, the next arrow and a full-screen tap area. A line of the same speaker as the box's
// previous one only fades its text in again; another speaker slides the portrait out and the new one in.
#include <functional>
#include <memory>

#include "battle/view/dialog/BattleDialogUiData.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/runtime/Fn.h"

namespace vt {

class BattleDialogContent;
class ShareLargeUICard;
class UIDummy;
class UIGpuAnimationNew;

// A layered widget stands in another while its layers hang under the other's layers.
inline bool attachedTo(const GpuLayerDisplayBase& child, const GpuLayerDisplayBase& parent) {
    return child.layer(GpuLayerDisplayBase::Bottom)->parent() == parent.layer(GpuLayerDisplayBase::Bottom).get();
}

class BattleDialog : public GpuLayerDisplayBase {
public:
    BattleDialog(BattleDialogContent* content, double w = 1280, double h = 720, bool isEnemy = false)
        : content_(content), w_(w), h_(h), isEnemy_(isEnemy) {}
    // The fixed parts; separate from construction because they join the box's layers.
    void build();

    void initData(const BattleDialogUiDataPtr& line);
    void show() override;
    void showBg();
    void hide() override;
    // The side change: as hide, without the band.
    void hidePanel();
    void onTap();

    bool isEnemy() const { return isEnemy_; }
    bool isPanel = true;
    Fn<void()> cbHideFinished;
    Fn<void()> cbNext;

    // Where the card rests, waits before its first slide, and starts its slide.
    double restingX() const { return isEnemy_ ? w_ - 65 : 15; }
    double waitingX() const { return isEnemy_ ? w_ + 205 : -213; }

    const BattleDialogUiDataPtr& current() const { return cur_; }
    const std::shared_ptr<ShareLargeUICard>& card() const { return card_; }
    const std::shared_ptr<UITextField>& nameText() const { return name_; }
    const std::shared_ptr<UITextField>& lineText() const { return line_; }
    const std::shared_ptr<GpuLayerDisplayBase>& textGroup() const { return textGroup_; }
    const gpu::ImagePtr& arrow() const { return arrow_; }
    const std::shared_ptr<UIDummy>& tapArea() const { return tap_; }
    const gpu::SpritePtr& band() const { return band_; }
    bool textShown() const;

    void dispose() override;

private:
    bool same() const { return prev_ && cur_ && prev_->sameSpeaker(*cur_); }
    void speakerStep();
    void onPortrait();
    void fadeTextIn();
    void onTextIn();
    void onCardOut();
    void onTextOut();
    void onBandOut();
    void loadPortrait();
    std::function<void()> guard(void (BattleDialog::*step)());

    BattleDialogContent* content_;
    double w_, h_;
    bool isEnemy_;
    BattleDialogUiDataPtr cur_, prev_;
    gpu::SpritePtr band_;
    std::shared_ptr<ShareLargeUICard> card_;
    std::shared_ptr<GpuLayerDisplayBase> textGroup_;
    std::shared_ptr<UITextField> name_, line_;
    gpu::ImagePtr arrow_;
    std::shared_ptr<UIDummy> tap_;
    std::shared_ptr<UIGpuAnimationNew> bandIn_, bandOut_, arrowMotion_, textIn_, textOut_, cardIn_, cardOut_;
};

}  // namespace vt
