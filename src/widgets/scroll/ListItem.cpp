/*
 * Gives list rows their touch adapter, their teardown and a registry of row classes by name. The
 * adapter is made when a handler is first set; registered classes are later looked up by the name
 * an entry carries.
 */
#include "widgets/scroll/ListItem.h"

#include <map>

namespace vt {

namespace {
std::map<std::string, ListItemClass>& registry() {
    // Built on first use, so classes can be registered during static initialisation.
    static std::map<std::string, ListItemClass> r;
    return r;
}
}  // namespace

ListItem::ListItem() { gpu::DisplayObjectContainer::addChild(layer(Bottom)); }

ListItem::~ListItem() {
    if (adapter_) adapter_->dispose();
}

GpuEventDispatcher& ListItem::adapter() {
    if (!adapter_) adapter_ = GpuEventDispatcher::create(this);
    return *adapter_;
}

void ListItem::dispose() {
    for (Layer l : {Text, Top, Bottom, TopDynamic}) layer(l)->dispose();
    auto& dyn = layer(Dynamic);
    while (dyn->numChildren() > 0) dyn->removeChildAt(dyn->numChildren() - 1, true);
    dyn->dispose();
    if (adapter_) adapter_->dispose();
    adapter_.reset();
    hasDown_ = hasUp_ = false;
    gpu::Sprite::dispose();
}

void ListItem::setSize(double, double) {}

void ListItem::onMouseUp(const TouchFn& f) {
    hasUp_ = static_cast<bool>(f);
    // A null handler reaches an existing adapter but does not create one just to clear it.
    if (f || adapter_) adapter().onMouseUp(f);
}
void ListItem::onMouseDown(const TouchFn& f) {
    hasDown_ = static_cast<bool>(f);
    if (f || adapter_) adapter().onMouseDown(f);
}
void ListItem::onMouseOut(const TouchFn& f) {
    if (f || adapter_) adapter().onMouseOut(f);
}

void ListItem::initData(const ListItemDataPtr& data) { _data = data; }

void ListItem::registerClass(const ListItemClass& cls) { registry()[cls.name] = cls; }

// The pointer stays valid as more classes register, since map nodes do not move.
const ListItemClass* ListItem::findClass(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

}  // namespace vt
