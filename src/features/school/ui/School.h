#pragma once
// The school map's marker layer: the two background pictures (the second at x 1280) and one marker per view
// record, in list order, so that where markers overlap the later one (the special event, last) takes the tap.
#include <functional>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/school/SchoolEventUiData.h"
#include "platform/gpu/Image.h"

namespace vt {

class SchoolEventPanel;

class School : public GpuLayerDisplayBase {
public:
    static constexpr int32_t MAP_WIDTH = 2560, MAP_HEIGHT = 1440, HALF = 1280;
    explicit School(GpuContentDisplayBase* content);
    ~School() override;

    void initEventData(const std::vector<SchoolEventUiDataPtr>& list);
    void refreshEvent(const SchoolEventUiDataPtr& record);
    // Replaces the background pictures with this one (the left half); bgImg02 adds the right half.
    void bgImg(const gpu::ImagePtr& image);
    void bgImg02(const gpu::ImagePtr& image);
    void clearPanel();

    std::function<void(SchoolEventPanel&)> onTap, onCountdownEnd;

    const std::vector<std::shared_ptr<SchoolEventPanel>>& markers() const { return markers_; }
    const std::vector<SchoolEventUiDataPtr>& records() const { return records_; }

private:
    GpuContentDisplayBase* c_;
    std::vector<gpu::ImagePtr> backgrounds_;
    std::vector<SchoolEventUiDataPtr> records_;
    std::vector<std::shared_ptr<SchoolEventPanel>> markers_;
};

}  // namespace vt
