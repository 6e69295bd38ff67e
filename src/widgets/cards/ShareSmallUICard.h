#pragma once
// The small square card of a reward, cost or item, and the small pictures of armor, trinkets, pets, pet
// gems, skills, heroes, monsters and astrolabe heroes. A layered widget: frames and plates come from the host
// content's atlas into an inner layered widget the card keeps for life, the icon from one of the five shared
// icon folders ("art_assets/" + folder) into the icon layer of that folder, so all icons of one atlas on a
// screen draw together. A reward with a tip text gets a touch area: press shows the tips bubble, release (or
// the finger leaving) hides it and reports.
//
// Each initialiser clears the card and draws it anew; an icon still loading for an earlier record is dropped
// when it arrives, so the card always ends up with the icon of its current record.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/TextureLoaderContext.h"
#include "platform/amf/Value.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class UIDummy;
class ShareSmallUICard;

using CardRecordFn = Fn<void(const ListItemDataPtr&, const amf::Value&)>;

class ShareSmallUICard : public GpuLayerDisplayBase {
public:
    static constexpr const char* RES_ICON_URL_BASE = "art_assets/";

    static std::shared_ptr<ShareSmallUICard> create();

    void initSmallRewardUiData(const RewardUiDataPtr& d, bool showFrames = false, GpuContentDisplayBase* c = nullptr,
                               bool nameOneLine = false, bool showName = true, bool onTop = false);
    std::shared_ptr<UITextField> initNumRewardUiData(const RewardUiDataPtr& d, GpuContentDisplayBase* c,
                                                     bool showName = false, bool onTop = false,
                                                     const std::optional<ColorSet>& amountColor = std::nullopt,
                                                     bool showDesign = true,
                                                     const std::optional<ColorSet>& nameColor = std::nullopt);
    std::shared_ptr<UITextField> initDoubleNumRewardUiData(const RewardUiDataPtr& d, GpuContentDisplayBase* c,
                                                           bool onTop = false);
    void initEquipUiData(const std::shared_ptr<EquipUiData>& d, GpuContentDisplayBase* c = nullptr,
                         bool showFrames = false, bool onTop = false);
    void initTrinketUiData(const std::shared_ptr<TrinketUiData>& d, GpuContentDisplayBase* c = nullptr,
                           bool showFrames = false, bool onTop = false);
    void initRoziviPetUiData(const std::shared_ptr<RoziviPetUiData>& d);
    void initItemPetGemUiData(const std::shared_ptr<ItemPetGemUiData>& d, GpuContentDisplayBase* c);
    void initSkillUiData(const std::shared_ptr<SkillUiData>& d, GpuContentDisplayBase* c);
    void initAstrolabeHeroUiData(const std::shared_ptr<AstrolabeHeroUiData>& d, GpuContentDisplayBase* c,
                                 bool onTop = false, bool showDot = true);
    void initSmallHeroUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c, bool onTop = false);
    void initCircleHeroUiData(const std::shared_ptr<HeroUiData>& d);
    void initHeroUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c, bool showBackdrop = false);
    void initMonsterUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c, bool boss = false);

    // The card's uniform scale: applied to its layers and read by the initialisers for their own sizes.
    void setScale(double s);
    double scale() const { return scale_; }
    const ListItemDataPtr& uiData() const { return uiData_; }
    const std::shared_ptr<GpuLayerDisplayBase>& inner() const { return inner_; }
    const gpu::ImagePtr& iconImage() const { return icon_; }
    const std::shared_ptr<UIDummy>& touchArea() const { return area_; }
    void dispose() override;

    // The amount text of money and cash: above 999,999 in millions with "M", above 999 in thousands with
    // "K", truncated to two decimals in their shortest form.
    static std::string shortAmount(int32_t amount);
    // The folder key and fallback icon of a type code.
    static std::string folderOf(int32_t type);
    static std::string fallbackOf(int32_t type);
    // The circular head icon name of a hero's small icon name.
    static std::string circleIconName(std::string smallRes);

    bool isEnabled = true;
    CardRecordFn cbMouseUp;
    Fn<void(const ListItemDataPtr&)> cbMouseDown;
    amf::Value param{amf::Undefined{}};
    Fn<void(ShareSmallUICard*)> callBackResComplete;

protected:
    ShareSmallUICard() = default;

private:
    void clear(const ListItemDataPtr& d, const std::string& icon, bool onTop);
    void frame(GpuContentDisplayBase* c, int32_t size = 98);
    gpu::ImagePtr qualityFrame(GpuContentDisplayBase* c, int32_t quality, double x, double y, double size);
    void fragmentLook(GpuContentDisplayBase* c, const RewardUiData& d);
    void touchAreaFor(GpuContentDisplayBase* c, const RewardUiData& d);
    void nameText(const RewardUiData& d, bool oneLine, const std::optional<ColorSet>& color);
    void heroQuality(GpuContentDisplayBase* c, int32_t quality);
    void loadIcon(int32_t type);
    void onIconFolder(uint64_t generation, int32_t type, const TextureMapPtr& map);
    void onPress(UIDummy*, int32_t, int32_t);
    void onRelease(UIDummy*, int32_t, int32_t);
    const gpu::SpritePtr& frameLayer() const;

    std::shared_ptr<GpuLayerDisplayBase> inner_;
    ListItemDataPtr uiData_;
    std::string iconName_;
    bool onTop_ = false;
    double iconX_ = 1, iconY_ = 1;
    int32_t type_ = -1;
    bool smallHero_ = false;
    double scale_ = 1;
    uint64_t generation_ = 0;
    std::function<void(gpu::Image&)> iconHook_;
    gpu::ImagePtr icon_;
    std::shared_ptr<UIDummy> area_;
};

using ShareSmallUICardPtr = std::shared_ptr<ShareSmallUICard>;

}  // namespace vt
