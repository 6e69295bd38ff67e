#pragma once
// The card of a finished raid over the resource-war screen: the defender's teams beaten, the share robbed,
// the resources gained, the player's score and its change. A backdrop takes every touch beneath it; only the
// confirm button closes it (through the module). Made once per content and reused with new values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/core/TextureFolderLoad.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/arena/IPanelResRob.h"

namespace vt {

class ResRobContent;
class UITextField;
class UISimpleButton;

class ResRobResult : public GpuLayerDisplayBase, public IResRobResult {
public:
    explicit ResRobResult(ResRobContent* c);
    // Built once owned, over a w x h screen: drawing merges its layers into the content's.
    static std::shared_ptr<ResRobResult> create(ResRobContent* c, double w, double h);
    void beatTeam(int32_t teams) override;
    void getResPct(double fraction) override;
    void getResAry(const std::vector<RewardUiDataPtr>& rewards) override;
    void setScore(int32_t curScore, int32_t addScore) override;
    // The resource-war atlas: the title image of the client's language.
    void resAtlas(const TextureMapPtr& map);

    // --- state (tests)
    const std::shared_ptr<UITextField>& teamsText() const { return teams_; }
    const std::shared_ptr<UITextField>& pctText() const { return pct_; }
    const std::shared_ptr<UITextField>& scoreText() const { return score_; }
    const std::shared_ptr<UITextField>& changeText() const { return change_; }
    const std::string& stripImage() const { return strip_; }
    size_t resources() const { return resourceCount_; }
    const std::shared_ptr<UISimpleButton>& confirmButton() const { return confirm_; }
    const std::string& titleImage() const { return title_; }
    double cardX() const { return cardX_; }
    double cardY() const { return cardY_; }

private:
    void build(double w, double h);
    ResRobContent* content_;
    double cardX_ = 0, cardY_ = 0;
    std::shared_ptr<UITextField> teams_, pct_, score_, change_;
    std::shared_ptr<GpuLayerDisplayBase> resources_, strips_, titleLayer_;
    std::shared_ptr<UISimpleButton> confirm_;
    std::string strip_, title_;
    size_t resourceCount_ = 0;
};

}  // namespace vt
