/*
 * Keeps markers_ and records_ in step, one entry each per non-null record, so an index found in
 * one is valid in the other. A rebuild drops both lists first, while a single changed record is
 * matched by id and redrawn in its place. Taps and countdown ends pass from a marker through this
 * layer to its own callbacks.
 */
#include "features/school/ui/School.h"

#include "features/school/ui/SchoolEventPanel.h"

namespace vt {

School::School(GpuContentDisplayBase* content) : c_(content) {}

School::~School() = default;

void School::clearPanel() {
    for (const auto& m : markers_) {
        m->clearPanel();
        m->removeFromParent(true);
    }
    markers_.clear();
    records_.clear();
}

void School::initEventData(const std::vector<SchoolEventUiDataPtr>& list) {
    clearPanel();
    for (const auto& r : list) {
        if (!r) continue;
        auto m = std::make_shared<SchoolEventPanel>(c_);
        // onTap is read at the moment of the tap, so the host may set it after the markers exist.
        m->onTap = [this](SchoolEventPanel& p) { if (onTap) onTap(p); };
        m->onCountdownEnd = [this](SchoolEventPanel& p) { if (onCountdownEnd) onCountdownEnd(p); };
        addChild(m);
        m->setX(r->x);
        m->setY(r->y);
        m->initData(r);
        records_.push_back(r);
        markers_.push_back(m);
    }
}

void School::refreshEvent(const SchoolEventUiDataPtr& record) {
    if (!record) return;
    for (size_t i = 0; i < records_.size(); ++i) {
        if (records_[i]->id != record->id) continue;
        records_[i] = record;
        markers_[i]->refreshEvent(record);
        return;
    }
}

void School::bgImg(const gpu::ImagePtr& image) {
    for (const auto& b : backgrounds_) b->removeFromParent(true);
    backgrounds_.clear();
    if (!image) return;
    image->setX(0);
    image->setTouchable(false);
    panelBottomLayer()->addChildAt(image, 0);
    backgrounds_.push_back(image);
}

void School::bgImg02(const gpu::ImagePtr& image) {
    if (!image) return;
    image->setX(HALF);
    image->setTouchable(false);
    // The index counts the backgrounds already held: 1 after bgImg, which puts this picture above
    // the left one, or 0 without it.
    panelBottomLayer()->addChildAt(image, static_cast<int>(backgrounds_.size()));
    backgrounds_.push_back(image);
}

}  // namespace vt
