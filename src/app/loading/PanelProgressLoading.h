/*
 * Offers the progress screen both through IProgressLoadingPanel and through direct setters for
 * tip, bar and picture, with all state of the display kept in the content.
 */
#pragma once
// The full-screen progress loading panel (curtain, picture, tip and bar); every operation passes straight to
// its content.
#include <memory>

#include "app/loading/IProgressLoadingPanel.h"
#include "app/loading/ProgressLoadingContent.h"
#include "display/panel/GpuDisplayBase.h"

namespace vt {

class PanelProgressLoading : public GpuDisplayBase, public IProgressLoadingPanel {
public:
    PanelProgressLoading();
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel() override;
    void registerFadeInFinishedCallback(const Fn<void()>& fn) override { content_->registerFadeInFinishedCallback(fn); }
    // Replaces an earlier callback without running it. It runs some frames after a show, and only
    // when the background is switched off.
    void registerShowBlackCallback(const Fn<void()>& fn) { content_->cbShowBlack = fn; }
    void registerBlackCallback(const Fn<void()>& fn) override { registerShowBlackCallback(fn); }
    // Also replaces silently. It runs at the end of a curtain sweep, the show's included, or
    // directly in a hide that needs no sweep.
    void registerFadeOutFinishedCallback(const Fn<void()>& fn) override { content_->cbFadeOut = fn; }
    void setShowBg(bool v) override { isShowBg(v); }
    void text(const std::string& tip) { content_->text(tip); }
    void progress(bool on) { content_->progress(on); }
    // A share of the full bar width, 0.5 for half; the value is not clamped.
    void progressPct(double fraction) { content_->progressPct(fraction); }
    void isShowBg(bool on) { content_->isShowBg(on); }
    void bg(const std::string& fileName) { content_->bg(fileName); }
    const std::shared_ptr<ProgressLoadingContent>& progressContent() const { return content_; }

private:
    int32_t w_ = 1280, h_ = 720;
    std::shared_ptr<ProgressLoadingContent> content_;
};

}  // namespace vt
