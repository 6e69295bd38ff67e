#pragma once
// Base of every list row. A row is a layered widget whose own display holds only its bottom layer; the list
// merges the row's other layers into its own layers of the same names, so the texts of all rows lie in one
// layer, the icons of one atlas in another. Row classes override initData to build their content from their
// entry; the list sets panel, content, size, data, index and the touch handlers.
//
// Life cycle: made by the list (or taken from its pool) -> initData -> attached and detached as it scrolls
// in and out of view -> pooled by a later fill, or disposed with the list while it holds a slot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/panel/GpuEventDispatcher.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class GpuDisplayBase;
class ListItem;
using ListItemPtr = std::shared_ptr<ListItem>;

// A row class: its name (what an entry's strClass names) and how to make one.
struct ListItemClass {
    std::string name;
    std::function<ListItemPtr()> make;

    template <class T>
    static ListItemClass of(std::string name) {
        return {std::move(name), [] { return std::static_pointer_cast<ListItem>(std::make_shared<T>()); }};
    }
};

class ListItem : public GpuLayerDisplayBase {
public:
    ListItem();
    ~ListItem() override;

    void dispose() override;
    virtual void setSize(double w, double h);
    // Handlers of the row's touch adapter (release, press, leave); null removes one.
    virtual void onMouseUp(const TouchFn& f);
    virtual void onMouseDown(const TouchFn& f);
    virtual void onMouseOut(const TouchFn& f);
    virtual void initData(const ListItemDataPtr& data);
    virtual void setIndex(int32_t i) { _index = i; }
    int32_t index() const { return _index; }
    virtual void setDisable(bool v) { _disable = v; }
    bool disable() const { return _disable; }
    const ListItemDataPtr& data() const { return _data; }
    void setData(const ListItemDataPtr& d) { _data = d; }
    void setPanel(GpuDisplayBase* p) { _panel = p; }
    GpuDisplayBase* panel() const { return _panel; }
    void setContent(GpuContentDisplayBase* c) { _content = c; }
    GpuContentDisplayBase* content() const { return _content; }
    // The list sets it while the row is pressed; rows that show a highlight override it.
    virtual void setBgIsHighlight(bool) {}

    // The name of the class the row was made as (set by the list).
    const std::string& rowClassName() const { return className_; }
    void setRowClassName(std::string n) { className_ = std::move(n); }
    // Whether a handler is armed (tests and the list's own bookkeeping).
    bool hasDownHandler() const { return hasDown_; }
    bool hasUpHandler() const { return hasUp_; }

    // Row classes that entries name by strClass.
    static void registerClass(const ListItemClass& cls);
    static const ListItemClass* findClass(const std::string& name);

    gpu::SpritePtr _bgHighlight;

protected:
    bool _disable = false;
    ListItemDataPtr _data;
    int32_t _index = 0;
    GpuDisplayBase* _panel = nullptr;
    GpuContentDisplayBase* _content = nullptr;

private:
    GpuEventDispatcher& adapter();
    GpuEventDispatcherPtr adapter_;
    std::string className_;
    bool hasDown_ = false, hasUp_ = false;
};

}  // namespace vt
