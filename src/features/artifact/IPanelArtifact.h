#pragma once
// What the artifact module tells the artifact screen ("PanelArtifact"). The screen implements it and keeps what
// comes before its textures are loaded; the module fetches it from the UI root on every use.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/artifact/ArtifactViews.h"

namespace vt {

class IPanelArtifact {
public:
    static constexpr const char* ID = "PanelArtifact";
    virtual ~IPanelArtifact() = default;
    // The costs of the layer about to show, with the player's amounts (the top bar and the layers' checks).
    virtual void setItemNum(const RewardUiDataList& list) = 0;
    virtual void showArtifactOpen(double progress, const RewardUiDataPtr& item) = 0;
    virtual void showHeroSelectList(const std::vector<HeroUiDataPtr>& heroes) = 0;
    virtual void showArtifact(const HeroUiDataPtr& hero) = 0;
    virtual void refreshAttributes(const std::shared_ptr<std::vector<AttributeValue>>& rolls) = 0;
    virtual void isStrengthenMax(bool max) = 0;
    virtual void showArtifactStrengthen(const HeroUiDataPtr& hero, const ArtifactStrengthenUiDataPtr& data) = 0;
    virtual void showStrengthenResult(bool success) = 0;
    virtual void isAdvancedMax(bool max) = 0;
    virtual void showArtifactAdvanced(const HeroUiDataPtr& hero, const ArtifactAdvancedUiDataPtr& data) = 0;
    virtual void showAdvancedSuccess(int32_t advancedLevel) = 0;
    virtual void showArtifactRuneDetail(const HeroUiDataPtr& hero, const RuneHoleList& holes) = 0;
    virtual void refreshRunHole(const ArtifactRuneOpenUiDataPtr& hole, int32_t index) = 0;
    virtual void showArtifactRuneDevelop(const HeroUiDataPtr& hero, const RuneHoleList& holes, int32_t index) = 0;
    virtual void showRuneDevelopList(const std::vector<ArtifactRuneUiDataPtr>& runes) = 0;
};

}  // namespace vt
