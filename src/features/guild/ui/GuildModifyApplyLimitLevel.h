#pragma once
// The applicant-level dialog of the guild's information view: a darkened screen that takes the touches meant
// for the view beneath, and a window with the title, a digits-only field, a close button and the confirm
// button. Each showing starts with an empty field and the confirm disabled, and slides the window in from the
// right; the field comes onto the classic overlay only when the slide has ended, so nothing is typed while the
// window moves. Confirm closes the dialog and then raises the level as a whole number; close sends nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class GuildContent;
class UI2DTextField;
class UILeftMoveAnimation;
class UISimpleButton;

class GuildModifyApplyLimitLevel : public GpuLayerDisplayBase {
public:
    static constexpr int32_t WINDOW_W = 585, WINDOW_H = 323;
    // The window's rest place in the 1280 x 720 design, the distance it slides in from and the slide's frames.
    static constexpr int32_t REST_X = 600, REST_Y = 240, SLIDE_FROM = 300, SLIDE_FRAMES = 10;
    // The field, from the window's rest place.
    static constexpr int32_t FIELD_X = 100, FIELD_Y = 115, FIELD_W = 400, FIELD_H = 35;

    explicit GuildModifyApplyLimitLevel(GuildContent* content) : content_(content) {}
    ~GuildModifyApplyLimitLevel() override;
    // Builds the cover and the window (once made: the builders need the dialog shared).
    void build();
    void setSize(double w, double h);
    // A new showing (the dialog has just been put on the screen), and its end (taken off).
    void showing();
    void leaving();

    void pressConfirm();
    void pressClose();

    // Set by the guild screen: takes the dialog off its layer.
    std::function<void()> cbClosePanel;

    const std::shared_ptr<UI2DTextField>& field() const { return field_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }
    const std::shared_ptr<GpuLayerDisplayBase>& window() const { return window_; }
    bool sliding() const { return sliding_; }
    void dispose() override;

private:
    void onEdit();
    void slideEnded();
    double restX() const;
    double restY() const;

    GuildContent* content_;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<GpuLayerDisplayBase> cover_, window_;
    std::shared_ptr<UI2DTextField> field_;
    std::shared_ptr<UISimpleButton> confirm_;
    std::shared_ptr<UILeftMoveAnimation> slide_;
    bool sliding_ = false;
};

}  // namespace vt
