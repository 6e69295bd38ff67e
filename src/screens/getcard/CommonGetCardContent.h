#pragma once
// The new-hero show's content. Heroes given while a show runs wait their turn: the show goes through them one
// after another, each with its card movie, description, prompt and closing movie, and takes the screen off the
// animation layer only after the last. A record without description text shows an empty description, so the
// show still finishes. The sequence is built each time the atlas arrives and dropped on hide; heroes not yet
// shown survive a hide, and the show restarts with the first of them when the atlas is in again.
#include <cstdint>
#include <deque>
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
    size_t waiting() const { return queue_.size(); }
    const ListItemDataPtr& heroRecord() const;
    void clickShare();

private:
    struct Entry {
        ListItemDataPtr record;
        std::string description;
    };
    void onLoaded();
    void showFront();
    void refreshShare();
    void onShowEnd();

    double w_ = 1280, h_ = 720;
    std::deque<Entry> queue_;
    std::shared_ptr<CommonGetCardAnimation> ani_;
    std::shared_ptr<UISimpleButton> share_;
    std::optional<std::vector<std::string>> notShare_;
    Fn<void(const std::string&, const std::string&)> cbShare_;
    Fn<void()> cbClickContinue_;
};

}  // namespace vt
