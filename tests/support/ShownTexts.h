#pragma once
// The texts a subtree of the display tree shows, in drawing order: every visible text field under the root
// whose parents are visible too. Layered widgets put their texts into their host's text layers, so a screen's
// texts are read from its content root (or a layer) without knowing which widget drew them.
#include <string>
#include <vector>

#include "display/text/UITextField.h"
#include "platform/gpu/DisplayObjectContainer.h"

namespace vt::test {

inline void collectShownTexts(const gpu::DisplayObject& o, std::vector<std::string>& out) {
    if (!o.visible()) return;
    if (auto* t = dynamic_cast<const UITextField*>(&o)) {
        if (t->text() && !t->text()->empty()) out.push_back(*t->text());
        return;
    }
    if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (child) collectShownTexts(*child, out);
}

inline std::vector<std::string> shownTexts(const gpu::DisplayObject& root) {
    std::vector<std::string> out;
    collectShownTexts(root, out);
    return out;
}

inline bool showsText(const gpu::DisplayObject& root, const std::string& text) {
    for (const auto& t : shownTexts(root))
        if (t == text) return true;
    return false;
}

}  // namespace vt::test
