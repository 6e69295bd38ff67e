#pragma once
// The right half of the armor screen: the strengthen and evolve sub-tabs of the chosen piece, with their red
// dots, and the two develop views they show (ArmorStrengthen and ArmorEvolve, built on first use and kept).
//
// Each view loads its background picture when built and keeps it behind whichever state it shows until
// clearPanel releases it.
//
// ArmorStrengthen: the piece, its level against the hero's cap, attack, defence and life now and what the next
// level adds, the money cost, and the strengthen and auto-strengthen buttons (enabled as the preview says; after
// the panel comes back, as the top bar's money says). At strengthen max only the piece and the max text.
// ArmorEvolve: the piece and the piece it evolves into with their attributes, up to three materials with owned
// and needed amounts (a tap asks where the material drops, once until clearSelect), and the evolve button,
// enabled when every material suffices.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "features/equip/ui/ArmorBgPicture.h"
#include "model/view/EquipEvolveUiData.h"
#include "model/view/EquipStrengthenUiData.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ArmorContent;
class EquipContent;
class ShareSmallUICard;
class UISimpleButton;
class UITabGroup;
class UITextField;

class ArmorStrengthen : public GpuLayerDisplayBase {
public:
    static constexpr const char* SUCCESS_MOVIE = "panel_equip_armorstrengthen";
    static constexpr const char* BG_PICTURE = "ui_assets/panel/equip/armor_bg.png";
    static std::shared_ptr<ArmorStrengthen> create(EquipContent* root);
    explicit ArmorStrengthen(EquipContent* root) : root_(root) {}

    void showArmorStrengthen(const EquipUiDataPtr& data, const EquipStrengthenUiDataPtr& preview, const std::string& heroId);
    void refreshMoney();
    void armorDevelopSuccess();
    void guideArmorStrengthen() { press(false); }
    bool guideArmorStrengthenEnabled() const;
    const std::shared_ptr<UISimpleButton>& oneButton() const { return one_; }
    void press(bool automatic);
    void clearPanel() { bg_.dispose(); }
    void dispose() override;

    bool maxShown() const { return maxShown_; }
    bool costShort() const { return costShort_; }
    const gpu::DisplayObjectPtr& bgPicture() const { return bg_.picture(); }
    // The level line, then each attribute row as "current|next".
    const std::vector<std::string>& drawn() const { return drawn_; }

private:
    void build();
    void placeBg();
    bool moneyCovers() const;

    EquipContent* root_;
    EquipUiDataPtr data_;
    EquipStrengthenUiDataPtr preview_;
    std::string heroId_;
    bool maxShown_ = false, costShort_ = false;
    std::vector<std::string> drawn_;
    std::shared_ptr<GpuLayerDisplayBase> common_, max_, dynamic_, movie_;
    std::shared_ptr<UISimpleButton> one_, auto_;
    std::shared_ptr<UITextField> money_;
    ArmorBgPicture bg_{BG_PICTURE};
    int commonFrame_ = 0, maxFrame_ = 0;  // bottom pieces of each state's frame
};

class ArmorEvolve : public GpuLayerDisplayBase {
public:
    static constexpr size_t MAX_MATERIALS = 3;
    static constexpr const char* BG_PICTURE = "ui_assets/panel/equip/armor_evolve_bg.png";
    static std::shared_ptr<ArmorEvolve> create(EquipContent* root, ArmorContent* armor);
    ArmorEvolve(EquipContent* root, ArmorContent* armor) : root_(root), armor_(armor) {}

    void showArmorEvolve(const EquipUiDataPtr& data, const EquipEvolveUiDataPtr& preview, const std::string& heroId);
    void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials);
    RewardUiDataPtr selectMaterial() const;
    void clearSelect() { selected_.reset(); }
    void onClickMaterial(const RewardUiDataPtr& material);
    void onEvolve();
    void clearPanel() { bg_.dispose(); }
    void dispose() override;

    bool maxShown() const { return maxShown_; }
    const gpu::DisplayObjectPtr& bgPicture() const { return bg_.picture(); }
    bool evolveEnabled() const;
    // Amount texts of the drawn materials, by design id.
    std::map<std::string, std::string> amounts() const;
    // The drawn material cards, left to right.
    const std::vector<std::shared_ptr<ShareSmallUICard>>& materialCards() const { return materialCards_; }

private:
    void build();
    void placeBg();

    EquipContent* root_;
    ArmorContent* armor_;
    EquipUiDataPtr data_;
    EquipEvolveUiDataPtr preview_;
    std::string heroId_;
    std::optional<int32_t> selected_;
    bool maxShown_ = false;
    std::map<std::string, std::shared_ptr<UITextField>> amountTexts_;
    std::vector<std::shared_ptr<ShareSmallUICard>> materialCards_;
    std::shared_ptr<GpuLayerDisplayBase> common_, max_, dynamic_;
    std::shared_ptr<UISimpleButton> button_;
    ArmorBgPicture bg_{BG_PICTURE};
    int commonFrame_ = 0, maxFrame_ = 0;
};

class ArmorDevelopContent : public GpuLayerDisplayBase {
public:
    static constexpr int32_t TAB_STRENGTHEN = 0, TAB_EVOLVE = 1;
    static std::shared_ptr<ArmorDevelopContent> create(EquipContent* root, ArmorContent* armor);
    ArmorDevelopContent(EquipContent* root, ArmorContent* armor) : root_(root), armor_(armor) {}

    void showArmorStrengthen(const EquipUiDataPtr& data, const EquipStrengthenUiDataPtr& preview, const std::string& heroId);
    void showArmorEvolve(const EquipUiDataPtr& data, const EquipEvolveUiDataPtr& preview, const std::string& heroId);
    RewardUiDataPtr selectMaterial() const { return evolve_ ? evolve_->selectMaterial() : nullptr; }
    int32_t curArmorType() const { return data_ ? data_->type : -1; }
    void refreshEquipEvolveMaterial(const std::vector<RewardUiDataPtr>& materials);
    void clearSelect() {
        if (evolve_) evolve_->clearSelect();
    }
    // The strengthen sub-tab current again, without an event.
    void clearTabSelect();
    int32_t tabIndex() const { return tab_; }
    void onTab(int32_t param);
    void refreshMoney() {
        if (strengthen_) strengthen_->refreshMoney();
    }
    void clearPanel() {
        if (strengthen_) strengthen_->clearPanel();
        if (evolve_) evolve_->clearPanel();
    }
    void armorDevelopSuccess() {
        if (strengthen_) strengthen_->armorDevelopSuccess();
    }
    void guideArmorStrengthen() {
        if (strengthen_) strengthen_->guideArmorStrengthen();
    }
    bool guideArmorStrengthenEnabled() const { return strengthen_ && strengthen_->guideArmorStrengthenEnabled(); }
    void dispose() override;

    const std::shared_ptr<ArmorStrengthen>& strengthen() const { return strengthen_; }
    const std::shared_ptr<ArmorEvolve>& evolve() const { return evolve_; }
    bool strengthenDot() const { return dots_[0]; }
    bool evolveDot() const { return dots_[1]; }

private:
    void build();
    void refreshDots();

    EquipContent* root_;
    ArmorContent* armor_;
    int32_t tab_ = TAB_STRENGTHEN;
    EquipUiDataPtr data_;
    std::string heroId_;
    bool dots_[2] = {false, false};
    std::shared_ptr<UITabGroup> tabs_;
    std::shared_ptr<ArmorStrengthen> strengthen_;
    std::shared_ptr<ArmorEvolve> evolve_;
    // Layered, so the view it holds joins the develop area's layers (a plain sprite would hold a widget that
    // draws nothing).
    std::shared_ptr<GpuLayerDisplayBase> holder_ = std::make_shared<GpuLayerDisplayBase>();
};

}  // namespace vt
