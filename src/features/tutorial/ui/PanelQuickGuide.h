#pragma once
// The quick-hint box ("PanelQuickGuide") at the right edge of the home screen: one hint of the player's
// milestone at a time, with its icon. A tap on the icon end (only where the entry can be tapped) runs the
// milestone's jump with the entry's index and moves on to the next entry; a new milestone starts at its first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/IQuickGuidePanel.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/tutorial/GuideQuickData.h"

namespace vt {

class MultiLayerMc;

class QuickGuideContent : public GpuContentDisplayBase {
public:
    static constexpr const char* MOVIE = "panel_guide_quick";
    static constexpr double MOVIE_X = 190, MOVIE_Y = -21;
    QuickGuideContent();
    void setSize(double w, double h) override;
    void show() override {}
    void setQuickData(const std::string& id, std::vector<std::shared_ptr<GuideQuickData>> entries);
    void setCbClickJump(const Fn<void(const amf::Value&)>& fn) { jump_ = fn; }
    // The player's tap on the icon end.
    void onTap();
    int32_t index() const { return index_; }
    bool tapShown() const { return tapShown_; }
    // The icon end's touch area; null before the build.
    const gpu::DisplayObjectPtr& tapArea() const { return tap_; }
    // The looping shine over the icon end, null before the build or without its description.
    const std::shared_ptr<MultiLayerMc>& movie() const { return movie_; }
    // Where the box stands on a screen of this size.
    static std::pair<double, double> boxPoint(double w, double h) { return {w - 340, 140 + static_cast<int32_t>((h - 720) / 2)}; }

private:
    void build();
    void draw();
    double w_ = 1280, h_ = 720;
    std::string id_;
    std::vector<std::shared_ptr<GuideQuickData>> entries_;
    int32_t index_ = 0;
    Fn<void(const amf::Value&)> jump_;
    std::shared_ptr<GpuLayerDisplayBase> box_, entry_;
    gpu::DisplayObjectPtr tap_;
    std::shared_ptr<MultiLayerMc> movie_;
    bool tapShown_ = false;
};

class PanelQuickGuide : public GpuDisplayBase, public IQuickGuidePanel {
public:
    static constexpr const char* ID = "PanelQuickGuide";
    PanelQuickGuide();
    void setSize(double w, double h) override;
    void setQuickData(const std::string& guideId, const amf::Value& entries) override;
    void setCbClickJump(const Fn<void(const amf::Value&)>& fn) override { content_->setCbClickJump(fn); }
    bool guideTap() override;
    const std::shared_ptr<QuickGuideContent>& quickContent() const { return content_; }

private:
    std::shared_ptr<QuickGuideContent> content_;
};

}  // namespace vt
