#pragma once
// The gem tip of a pet's gem slot: the gem's name, description and attributes, whether it is inlaid, how
// many are owned, and one button by the slot's state: inlay (one owned), go get (none owned) or confirm (inlaid),
// which only closes the tip. The close icon and the confirm button run the confirm receiver; the tip never
// changes a record: inlay and go get raise their UI events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class ItemPetGemDetail : public GpuLayerDisplayBase {
public:
    static constexpr double WIDTH = 585, HEIGHT = 328, ARROW_X = 120;

    static std::shared_ptr<ItemPetGemDetail> create(GpuContentDisplayBase* host);
    explicit ItemPetGemDetail(GpuContentDisplayBase* host) : host_(host) {}

    // Fills the tip for slot i of the pet; a slot the record lacks leaves it empty.
    void initGemData(int32_t slot, const RoziviPetUiDataPtr& pet);
    void registerConfrimCallback(std::function<void()> f) { confirm_ = std::move(f); }
    // The tutorial's inlay: the inlay button's step, whatever button the slot's state shows.
    void guideInsertGemsClick() { onInsert(); }
    void onButton();
    // Asks for the inlay of the tip's slot; nothing when the record has no gem there.
    void onInsert();
    void onClose();
    void dispose() override;

    int32_t index() const { return slot_; }
    const RoziviPetUiDataPtr& pet() const { return pet_; }
    std::string buttonText() const;
    std::string statusText() const;
    std::string ownedText() const;
    const std::shared_ptr<UITextField>& ownedField() const { return owned_; }
    const std::shared_ptr<UISimpleButton>& button() const { return btn_; }

private:
    void build();

    GpuContentDisplayBase* host_;
    int32_t slot_ = -1;
    RoziviPetUiDataPtr pet_;
    std::function<void()> confirm_;
    std::shared_ptr<GpuLayerDisplayBase> values_;
    std::shared_ptr<UITextField> status_, owned_;
    std::shared_ptr<UISimpleButton> btn_;
    std::shared_ptr<ShareSmallUICard> card_;
};

}  // namespace vt
