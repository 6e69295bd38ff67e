#include "launcher/display/ShellUIGrid3Manager.h"

#include "platform/runtime/IntCut.h"

namespace vt {

ShellUIGrid3Manager::ShellUIGrid3Manager(std::vector<gpu::ImagePtr> images, bool isBroadwise)
    : images_(std::move(images)), isBroadwise_(isBroadwise) {}

void ShellUIGrid3Manager::setSize(int32_t w, int32_t h) {
    w_ = w;
    h_ = h;
    if (images_.size() < GRID3_SUM) return;
    for (size_t i = 0; i < GRID3_SUM; ++i)
        if (!images_[i]) return;
    const double w0 = images_[0]->texture()->width(), h0 = images_[0]->texture()->height();
    const double w2 = images_[2]->texture()->width(), h2 = images_[2]->texture()->height();
    auto& first = *images_[0];
    auto& middle = *images_[1];
    auto& last = *images_[2];
    first.setX(0);
    first.setY(0);
    if (isBroadwise_) {
        const double mw = runtime::cutToInt32(w - w0 - w2);
        middle.setX(w0);
        middle.setY(0);
        middle.setScaleX(1);
        middle.setWidth(mw);
        last.setX(w0 + mw);
        last.setY(0);
    } else {
        const double mh = runtime::cutToInt32(h - h0 - h2);
        middle.setX(0);
        middle.setY(h0);
        middle.setScaleY(1);
        middle.setHeight(mh);
        last.setX(0);
        last.setY(h0 + mh);
    }
    for (auto& img : images_) addChild(img);
}

void ShellUIGrid3Manager::setColor(const std::optional<ShellColorSet>& colors) {
    const ShellColorSet c = colors.value_or(ShellColorSet{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    for (auto& img : images_)
        if (img)
            for (int v = 0; v < 4; ++v) img->setVertexColor(v, c[static_cast<size_t>(v)]);
}

}  // namespace vt
