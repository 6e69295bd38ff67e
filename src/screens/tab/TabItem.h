#pragma once
// One row of the tab block: a left-hand tab picture (the row takes the taps) and the name, slanted, yellow while
// selected and dimmed while disabled.
#include <memory>

#include "screens/tab/TabUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class UILeftTab;
class UITextField;

class TabItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    void setEnabled(bool v);
    void setSelect(bool v);

    const TabUiDataPtr& record() const { return record_; }
    const std::shared_ptr<UILeftTab>& tab() const { return tab_; }
    const std::shared_ptr<UITextField>& label() const { return label_; }

private:
    TabUiDataPtr record_;
    std::shared_ptr<UILeftTab> tab_;
    std::shared_ptr<UITextField> label_;
};

}  // namespace vt
