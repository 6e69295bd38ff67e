#pragma once
// The zone selection screen ("PanelSelectServer"): the current zone, up to two zones logged into last, and a
// scrolling two-column list of every zone with its new, recommended and maintenance marks. A tap on a zone
// raises "event_panel_select_server_item_click" with its record, the back button
// "event_panel_select_server_back_click"; the login module answers both. It sends nothing itself.
//
// The lists may be given before the common atlas has loaded: the content keeps them and draws them when it
// builds; afterwards each call redraws at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/login/server/ServerUiData.h"

namespace vt {

class ListItem;
class ListPanel;
class ScrollPanel;
class SelectServerItem;
class UITextField;

class SelectServerContent : public GpuContentDisplayBase {
public:
    static constexpr int32_t COLUMN_LEFT_W = 385, COLUMN_RIGHT_W = 788, COLUMN_H = 540, COLUMN_RIGHT_X = 390;
    static constexpr int32_t VIEW_W = 720, VIEW_H = 430;

    SelectServerContent();

    void showSelectServer(const std::vector<ServerUiDataPtr>& list, int32_t selectIndex);
    void setLastServer(const std::vector<ServerUiDataPtr>& list);
    void dispose() override;

    bool built() const { return built_; }
    int32_t currentIndex() const { return curIndex_; }
    // The current zone's name, null until one is drawn.
    const std::shared_ptr<UITextField>& currentText() const { return curText_; }
    const std::shared_ptr<SelectServerItem>& slot(int i) const { return slots_[i]; }
    bool slotShown(int i) const;
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<ScrollPanel>& view() const { return view_; }

private:
    void build();
    void buildList();
    void showSlots();
    void showSlot(int i, bool v);
    void writeCurrent();
    void onTapRow(ListItem* row);
    void onTapSlot(int i);
    void raise(const ServerUiDataPtr& zone);
    void onBack();

    std::vector<ServerUiDataPtr> zones_, lastZones_;
    bool zonesGiven_ = false, lastGiven_ = false;
    int32_t curIndex_ = -1;
    bool built_ = false;
    std::shared_ptr<UITextField> curText_;
    std::shared_ptr<SelectServerItem> slots_[2];
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    gpu::SpritePtr viewHolder_ = gpu::Sprite::create();
};

class PanelSelectServer : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelSelectServer";
    static constexpr const char* EVENT_LOAD_TEXTURE_COMPLETE = "event_panel_select_server_load_texture_complete";
    static constexpr const char* EVENT_ITEM_CLICK = "event_panel_select_server_item_click";
    static constexpr const char* EVENT_BACK_CLICK = "event_panel_select_server_back_click";

    PanelSelectServer();
    std::vector<std::string> eventList() const override {
        return {EVENT_LOAD_TEXTURE_COMPLETE, EVENT_ITEM_CLICK, EVENT_BACK_CLICK};
    }
    // Keeps the design centred: the content at (45, 145) plus half the extra size.
    void setSize(double w, double h) override;
    void showSelectServer(const std::vector<ServerUiDataPtr>& list, int32_t selectIndex) {
        content_->showSelectServer(list, selectIndex);
    }
    void setLastServer(const std::vector<ServerUiDataPtr>& list) { content_->setLastServer(list); }
    const std::shared_ptr<SelectServerContent>& selectContent() const { return content_; }

private:
    std::shared_ptr<SelectServerContent> content_;
};

}  // namespace vt
