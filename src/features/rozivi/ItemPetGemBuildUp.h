#pragma once
// The synthesis panel of a gem slot whose gem the player owns none of but can make: the gem with its owned
// count, up to three materials (needed / owned) and the synthesize button, enabled only while every shown
// material suffices. It raises the synthesis event and reports a tapped material to its receiver, which opens
// the material detail; the close button runs the close receiver. Every fill empties and redraws the values.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class ItemPetGemBuildUp : public GpuLayerDisplayBase {
public:
    static constexpr int32_t MAX_MATERIALS = 3;
    static constexpr double WIDTH = 585, HEIGHT = 328, ARROW_X = 120;

    // One shown material: its count text ("needed/owned"), whether it suffices.
    struct MaterialRow {
        std::string count;
        bool enough = false;
    };

    static std::shared_ptr<ItemPetGemBuildUp> create(GpuContentDisplayBase* host);
    explicit ItemPetGemBuildUp(GpuContentDisplayBase* host) : host_(host) {}

    void initGemData(const RoziviPetUiDataPtr& pet, const std::shared_ptr<ItemPetGemBuildUpUiData>& data);
    int32_t index = -1;
    // Receives the slot's gem and the reported material.
    void registerShowDetailBtnCallback(std::function<void(const ItemPetGemUiDataPtr&, const ItemPetGemUiDataPtr&)> f) {
        showDetail_ = std::move(f);
    }
    std::function<void()> cbCloseBtn;

    // The controls: synthesize, close, and a material card (by its number among the shown ones).
    void onSynthesize();
    void onClose();
    void showMaterialDetail(size_t n);
    void dispose() override;

    // --- state readers
    const std::vector<MaterialRow>& materials() const { return rows_; }
    std::string statusText() const;
    std::string ownedText() const;
    bool ownsGem() const { return data_ && data_->haveNum > 0; }
    const std::shared_ptr<UISimpleButton>& synthBtn() const { return btn_; }
    const std::shared_ptr<ItemPetGemBuildUpUiData>& data() const { return data_; }

private:
    void build();
    ItemPetGemUiDataPtr slotGem() const;

    GpuContentDisplayBase* host_;
    RoziviPetUiDataPtr pet_;
    std::shared_ptr<ItemPetGemBuildUpUiData> data_;
    std::function<void(const ItemPetGemUiDataPtr&, const ItemPetGemUiDataPtr&)> showDetail_;
    std::shared_ptr<GpuLayerDisplayBase> values_;
    std::shared_ptr<UITextField> status_, owned_;
    std::shared_ptr<UISimpleButton> btn_;
    std::vector<std::shared_ptr<ShareSmallUICard>> cards_;
    std::vector<MaterialRow> rows_;
};

}  // namespace vt
