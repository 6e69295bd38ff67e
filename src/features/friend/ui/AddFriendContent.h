#pragma once
// The add-friend view of the my-friends tab: the search field (a classic input field made anew at every
// opening, on the overlay layer the friends screen empties at each tab change), the search button (enabled
// while the field holds text), the recommended-players button, and the results with their add buttons or
// their added mark; the no-result line shows exactly when a search found no one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "model/view/FriendUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

namespace overlay {
class TextField;
struct Event;
}  // namespace overlay
class FriendContent;
class ListPanel;
class ScrollPanel;
class ShareSmallUICard;
class UISimpleButton;
class UITextField;

class AddFriendItem : public ListItem {
public:
    static constexpr int32_t WIDTH = 1000, HEIGHT = 110;
    void initData(const ListItemDataPtr& data) override;
    void dispose() override;
    // Redraws the button or the added mark from the record's isAdd.
    void refreshAdded();
    bool showsAdded() const { return added_ != nullptr; }
    const std::vector<std::string>& texts() const { return texts_; }

private:
    AddFriendUiDataPtr record_;
    std::vector<std::string> texts_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UISimpleButton> add_;
    std::shared_ptr<UITextField> added_;
};

class AddFriendContent : public GpuLayerDisplayBase {
public:
    // The search row's bar; its buttons reach 10 above it, under the top bar's button row (it ends at 113).
    static constexpr int32_t ROW_Y = 126;
    static constexpr int32_t LIST_X = 140, LIST_Y = 206, LIST_H = 430;
    // Built at once: its parts join it, which needs it owned first.
    static std::shared_ptr<AddFriendContent> create(FriendContent* host);
    explicit AddFriendContent(FriendContent* host);
    ~AddFriendContent() override;
    void setSize(double w, double h);
    void showPanel();
    // Null or empty: no player found.
    void initSearchFriendsData(const std::vector<AddFriendUiDataPtr>* rows);
    void refreshAddData(const AddFriendUiDataPtr& row);
    void dispose() override;

    bool noneShown() const;
    const std::shared_ptr<UISimpleButton>& searchButton() const { return searchBtn_; }
    const std::shared_ptr<overlay::TextField>& field() const { return field_; }
    const std::shared_ptr<ListPanel>& list() const { return list_; }
    const std::shared_ptr<GpuLayerDisplayBase>& frame() const { return frame_; }
    // The field's text changed (the field's change event).
    void onFieldChange(overlay::Event&);

private:
    void build();
    void drawFrame();

    FriendContent* host_;
    double h_ = 720;
    std::shared_ptr<GpuLayerDisplayBase> frame_ = std::make_shared<GpuLayerDisplayBase>();
    std::vector<AddFriendUiDataPtr> rows_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
    std::shared_ptr<ListPanel> list_;
    std::shared_ptr<ScrollPanel> view_;
    std::shared_ptr<UISimpleButton> searchBtn_, autoBtn_;
    std::shared_ptr<UITextField> none_;
    std::shared_ptr<overlay::TextField> field_;
};

}  // namespace vt
