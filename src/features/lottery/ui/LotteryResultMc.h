#pragma once
// What the one-card and ten-card result movies share: a slot table of seven rows, whose holders stand in for the
// layers of those names; the layered widgets the movie puts in its slots (the merchant's line, the bonus line,
// and the buttons with the confirm button) and the empty "lotteryBtn" and "top" holders; the bonus line and the
// merchant's line of the draw kind. A movie is loaded with load(), which reads its description into it and then
// lets it build.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"
#include "features/lottery/ui/LotteryMovieSlots.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;
class UISimpleButton;

class LotteryResultMc : public MultiLayerMc {
public:
    using Slots = std::array<LotteryMovieSlot, 7>;
    // The rows of a movie's slot table that get the shared widgets.
    struct Rows {
        size_t background, txt, lotteryBtn, extraTxt, btnOk, top;
    };

    void setSize(double w, double h) {
        w_ = w;
        h_ = h;
    }
    void bg(const gpu::DisplayObjectPtr& dimmer) { slots_.fill(rows_.background, dimmer); }
    // The bonus line, centred under the movie's top edge; empty: none.
    void extraTxt(const std::string& line);
    std::function<void()> cbConfirm;

    // The holder of a slot (a row of the movie's table); null when the description lacks it.
    const gpu::SpritePtr& holder(size_t row) const { return slots_.holder(row); }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }
    const std::string& merchantLine() const { return merchantLine_; }

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2) override;
    void dispose() override;

protected:
    LotteryResultMc(const Slots& slots, const Rows& rows) : slots_(slots), rows_(rows) {}
    // Reads the description of `movie` into mc (its slots take their layers), then calls mc->build().
    template <class Mc>
    static std::shared_ptr<Mc> load(std::shared_ptr<Mc> mc, const char* movie, GpuContentDisplayBase* content, double w,
                                    double h) {
        mc->c_ = content;
        mc->setSize(w, h);
        mc->loadDescription(movie, mc);
        mc->build();
        return mc;
    }
    // The shared widgets in their slots, the confirm button at (confirmX, confirmY) of the buttons' layer.
    void buildShared(int32_t confirmX, int32_t confirmY);
    // The merchant's line of the draw kind (IPanelLottery::LOTTERY_CASH or money).
    void setMerchantLine(int32_t kind);

    GpuContentDisplayBase* c_ = nullptr;
    double w_ = 1280, h_ = 720;
    LotteryMovieSlots<7> slots_;
    std::shared_ptr<GpuLayerDisplayBase> buttons_;

private:
    void loadDescription(const char* movie, const MultiLayerMcPtr& self);

    Rows rows_;
    std::shared_ptr<GpuLayerDisplayBase> texts_, extra_;
    std::shared_ptr<UISimpleButton> confirm_;
    std::string merchantLine_;
};

}  // namespace vt
