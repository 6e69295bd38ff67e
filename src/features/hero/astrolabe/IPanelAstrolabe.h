#pragma once
// What the astrolabe module tells the astrolabe screen ("PanelAstrolabe"). The screen implements it and keeps
// what comes before its textures are loaded; the module fetches it from the UI root on every use.
#include <cstdint>
#include <string>
#include <vector>

#include "features/hero/astrolabe/AstrolabeViews.h"

namespace vt {

class IPanelAstrolabe {
public:
    static constexpr const char* ID = "PanelAstrolabe";
    virtual ~IPanelAstrolabe() = default;
    virtual void showAstrolabeInfo(const std::vector<AstrolabeUiDataPtr>& charts, const AstrolabeAttributes& total) = 0;
    virtual void addFighting(int32_t fighting) = 0;
    virtual void refreshAttribute(const AstrolabeAttributes& total) = 0;
    virtual void refreshHeroData(const std::string& chartId, const AstrolabePointUiDataPtr& point) = 0;
    virtual void refreshHeroTips(const std::string& chartId, bool dot) = 0;
    virtual void tipsVisible(bool dot) = 0;
    virtual void showAstrolabeDetail(const AstrolabeUiDataPtr& chart) = 0;
    virtual void showAstrolabeIncreaseList(const std::vector<AstrolabeIncreaseUiDataPtr>& bonuses) = 0;
    virtual void refreshIncreaseData(const AstrolabeIncreaseUiDataPtr& bonus) = 0;
    virtual void showHeroTips(const std::string& title, const std::string& text) = 0;
};

}  // namespace vt
