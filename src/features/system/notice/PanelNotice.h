#pragma once
// The announcement screen ("PanelNotice"): under the top bar (background only), the tab column on the left and
// the page frame beside it, laid out for 1280 x 720 and centred on larger screens. It raises no UI events: its
// OK button calls the closing function the controller hands it. Tabs may arrive before the screen's own folder
// has loaded: the views are made at once on the shared common atlas.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "model/tables/NoticeContainer.h"

namespace vt {

class NoticeSwf;
class NoticeTabContent;

class NoticeContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t TOP_KIND_BACKGROUND_ONLY = 5;
    static constexpr double TABS_X = 45, TABS_Y = 125, FRAME_X = 305, FRAME_Y = 110;

    NoticeContent();
    void setSize(double w, double h) override;
    void setNoticeTab(const std::vector<NoticeUiDataPtr>& tabs);
    void setCbConfirm(const Fn<void()>& fn);
    void show() override;
    void hide() override;
    void onFadeInEnd();
    void dispose() override;

    const std::shared_ptr<NoticeTabContent>& tabColumn() const { return tabs_; }
    const std::shared_ptr<NoticeSwf>& pageFrame() const { return swf_; }
    bool hidden() const { return hidden_; }
    // Whether the screen's own folder has loaded and the screen was built on it.
    bool built() const { return built_; }

private:
    void build();
    void makeViews();
    void onTab(const NoticeUiDataPtr& record);
    double originX() const;
    double originY() const;

    double w_ = 1280, h_ = 720;
    bool built_ = false, hidden_ = true;
    std::shared_ptr<NoticeTabContent> tabs_;
    std::shared_ptr<NoticeSwf> swf_;
};

class PanelNotice : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelNotice";

    PanelNotice();
    void setNoticeTab(const std::vector<NoticeUiDataPtr>& tabs) { content_->setNoticeTab(tabs); }
    void setCbConfirm(const Fn<void()>& fn) { content_->setCbConfirm(fn); }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override;
    void hide() override;

    const std::shared_ptr<NoticeContent>& noticeContent() const { return content_; }

private:
    std::shared_ptr<NoticeContent> content_;
};

}  // namespace vt
