#pragma once
// The material detail of gem synthesis: one material beside the gem it makes, with its description, its owned
// count and a go-get button that raises the go-get event. Its close button runs the close receiver (the pet
// detail layer goes back to the synthesis panel). Every fill empties and redraws the values.
#include <functional>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class ItemPetGemBuildUpDetail : public GpuLayerDisplayBase {
public:
    static constexpr double WIDTH = 359, HEIGHT = 336, LINE_W = 350;
    static constexpr double LABEL_GAP = 10;

    static std::shared_ptr<ItemPetGemBuildUpDetail> create(GpuContentDisplayBase* host);
    explicit ItemPetGemBuildUpDetail(GpuContentDisplayBase* host) : host_(host) {}

    void initGemData(const ItemPetGemUiDataPtr& source, const ItemPetGemUiDataPtr& material);
    std::function<void()> cbCloseBtn;

    void onGetGem();
    void onClose();
    void dispose() override;

    // --- state readers
    const ItemPetGemUiDataPtr& source() const { return source_; }
    const ItemPetGemUiDataPtr& material() const { return material_; }
    const std::shared_ptr<UITextField>& ownedField() const { return owned_; }
    const std::shared_ptr<UITextField>& labelField() const { return label_; }

private:
    void build();

    GpuContentDisplayBase* host_;
    ItemPetGemUiDataPtr source_, material_;
    std::shared_ptr<GpuLayerDisplayBase> values_;
    std::shared_ptr<UITextField> label_, owned_;
    std::shared_ptr<UISimpleButton> btn_;
    std::shared_ptr<ShareSmallUICard> sourceCard_, materialCard_;
};

}  // namespace vt
