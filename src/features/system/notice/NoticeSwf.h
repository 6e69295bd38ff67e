#pragma once
// The announcement page frame: the framed window with its OK button, and the page area, a holder on the
// classic overlay over the frame. A tab's page is looked up in the storage folder, then the install folder;
// only the page of the last chosen tab is ever shown (each choice drops the load before it), and a tab without
// a page leaves the page shown before in place. Pages are passive content: pictures, nothing that runs.
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/tables/NoticeContainer.h"
#include "platform/overlay/Sprite.h"

namespace vt {

class LoaderSwf;

class NoticeSwf : public GpuLayerDisplayBase {
public:
    static constexpr double WIDTH = 935, HEIGHT = 565;
    static constexpr int32_t PAGE_W = 912, PAGE_H = 487;
    static constexpr double PAGE_X = 12, PAGE_Y = 14;

    explicit NoticeSwf(GpuContentDisplayBase* host);
    ~NoticeSwf() override;

    void build();
    // Starts loading the tab's page; false when the tab has no page in either folder.
    bool setNoticeTab(const NoticeUiDataPtr& record);
    // Puts the page area onto the classic overlay, at this frame's place on the screen.
    void showSwf(double originX, double originY);
    void onClickConfirm();
    void dispose() override;

    Fn<void()> cbConfirm;

    const std::shared_ptr<overlay::Sprite>& pageArea() const { return pages_; }
    // The tab whose page was asked for last.
    const NoticeUiDataPtr& chosen() const { return chosen_; }

private:
    void onPage(const NoticeUiDataPtr& record, const overlay::DisplayObjectPtr& page);

    GpuContentDisplayBase* host_;
    bool built_ = false;
    NoticeUiDataPtr chosen_;
    std::shared_ptr<overlay::Sprite> pages_ = std::make_shared<overlay::Sprite>();
    std::unique_ptr<LoaderSwf> loader_;
};

}  // namespace vt
