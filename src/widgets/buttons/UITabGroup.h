#pragma once
// A horizontal row of tabs, each carrying an integer key (its param); one tab is the current one. The screen
// learns of clicks through cbClickTab and switches its content. With isIconSkewX false the icons are upright
// images of their own, centred over the tabs and tinted yellow on the current tab.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/buttons/UITabButton.h"

namespace vt {

class UITabGroup : public GpuLayerDisplayBase {
public:
    static std::shared_ptr<UITabGroup> create(GpuContentDisplayBase* c, bool isIconSkewX = true, bool isShowLine = false);
    explicit UITabGroup(GpuContentDisplayBase* c, bool isIconSkewX = true, bool isShowLine = false);

    void addTab(const std::string& icon, int32_t param, const std::string& text = "");
    void refresh();
    void setCurTab(int32_t param);
    void setEnable(int32_t param, bool v);
    bool getEnabled(int32_t param) const;
    void setTipsVisible(size_t index, bool v);
    // Where the tab at a position starts: the tabs overlap by one pixel.
    static double tabX(size_t index, int32_t tabWidth) { return 6 + double(index) * (tabWidth - 1); }

    const std::vector<UITabButtonPtr>& tabs() const { return tabs_; }
    const std::vector<gpu::ImagePtr>& icons() const { return icons_; }
    const std::shared_ptr<GpuLayerDisplayBase>& tabContainer() const { return container_; }

    Fn<void(int32_t)> cbClickTab;
    int32_t tabWidth = 77;
    bool isChangeTab = true;
    std::optional<int32_t> curParam;

private:
    struct Desc {
        std::string icon;
        int32_t param;
        std::string text;
    };
    void onTabClick(const amf::Value& p);

    GpuContentDisplayBase* c_;
    bool isIconSkewX_, isShowLine_;
    std::vector<Desc> descs_;
    std::vector<UITabButtonPtr> tabs_;
    std::vector<gpu::ImagePtr> icons_;  // separate icons, by tab position (null where missing)
    std::shared_ptr<GpuLayerDisplayBase> container_;
};

}  // namespace vt
