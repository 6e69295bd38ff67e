#pragma once
// An amount with the icon of its reward type, an optional plate ("blue_bevel_grid9_0") and an optional buy
// control, from the common atlas (item icons from the item folder, placed when it arrives).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/TextureLoaderContext.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class UIDummy;
class UISimpleButton;

class UIPropNum : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<UIPropNum> create(const RewardUiDataPtr& data, bool isShowBg = true, bool isEnough = true,
                                             bool isShowCur = true, int32_t fontSize = 24, bool isRight = false,
                                             int32_t starX = 0);

    // The icon id a kind always shows, whatever the record says (challenge counts), or null.
    static const char* fixedIconId(int32_t type);
    // The common-atlas picture of money, cash and action points, or null for a kind shown from the item folder.
    static const char* commonIconOf(int32_t type);
    // The item-folder pictures tried for a record's icon, in order: its own "mini_" picture, then its kind's.
    static std::vector<std::string> itemIconNames(const RewardUiData& d);

    void refreshNum(int32_t n);
    void refreshTxt(const std::string& t);
    void setBuyIsVisible(bool v);
    const std::shared_ptr<UITextField>& numTxt() const { return numTxt_; }
    const gpu::ImagePtr& icon() const { return icon_; }
    const std::shared_ptr<UISimpleButton>& buyButton() const { return buy_; }

    Fn<void(const RewardUiDataPtr&)> cbClickBuy;

protected:
    UIPropNum() = default;

private:
    void build(bool isEnough, bool isShowCur, int32_t fontSize);
    void placeText();
    void placeIcon(const gpu::ImagePtr& icon, bool onTop);
    void onItemFolder(const TextureMapPtr& map);
    void onBuy(UIDummy*, int32_t, int32_t);

    RewardUiDataPtr data_;
    bool isShowBg_ = true, isRight_ = false;
    int32_t starX_ = 0;
    std::shared_ptr<UITextField> numTxt_;
    gpu::ImagePtr icon_;
    std::shared_ptr<UISimpleButton> buy_;
    std::shared_ptr<UIDummy> buyArea_;
    std::shared_ptr<GpuContentDisplayBase> commonContent_;
};

}  // namespace vt
