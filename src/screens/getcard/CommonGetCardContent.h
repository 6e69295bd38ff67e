#pragma once
// The new-hero show's content. It shows one hero: a new record replaces the one held and, once the atlas is in,
// rebuilds the card movie at once, so of several heroes given in a row only the last is shown. A record without
// description text shows an empty description, so the show still finishes. The sequence is built each time the
// atlas arrives and dropped on hide; the record survives a hide, and the show restarts with it when the atlas
// is in again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class CommonGetCardAnimation;
class UISimpleButton;

class CommonGetCardContent : public GpuContentDisplayBase {
public:
    static constexpr const char* TEXTURE_PATH = "ui_assets/panel/common/getcard";
    static constexpr const char* SHARE_TYPE = "HeroNew";

    // What the show reads of a hero record (a HeroUiData or a RewardUiData; anything else reads empty).
    struct HeroCard {
        std::string heroId, pictureId, name;
        int32_t star = 0, heroType = 0;
    };
    static HeroCard readCard(const ListItemDataPtr& record);

    CommonGetCardContent();
    void setSize(double w, double h) override;
    void hide() override;
    void dispose() override;

    void setHeroData(const ListItemDataPtr& record, const std::optional<std::string>& description);
    void setNotShareHeroAry(std::optional<std::vector<std::string>> ids) { notShare_ = std::move(ids); }
    void setCbShare(const Fn<void(const std::string&, const std::string&)>& fn) { cbShare_ = fn; }
    void registerClickContinueCallback(const Fn<void()>& fn) { cbClickContinue_ = fn; }

    // --- read by tests
    const std::shared_ptr<CommonGetCardAnimation>& sequence() const { return ani_; }
    const std::shared_ptr<UISimpleButton>& shareButton() const { return share_; }
    const ListItemDataPtr& heroRecord() const { return record_; }
    void clickShare();

private:
    void onLoaded();
    void showCard();
    void refreshShare();
    void onShowEnd();

    double w_ = 1280, h_ = 720;
    ListItemDataPtr record_;
    std::string description_;
    std::shared_ptr<CommonGetCardAnimation> ani_;
    std::shared_ptr<UISimpleButton> share_;
    std::optional<std::vector<std::string>> notShare_;
    Fn<void(const std::string&, const std::string&)> cbShare_;
    Fn<void()> cbClickContinue_;
};

}  // namespace vt
