#pragma once
// The input field of the classic overlay: whatever the player types, the program reads back only characters
// the bitmap font can draw, so a name or a chat line can always be shown later by the bitmap text.
#include <string>

#include "platform/overlay/TextField.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UI2DTextField : public overlay::TextField {
public:
    UI2DTextField();

    // Called with the change event after each edit, once the text has been filtered; null removes it.
    void registerChangeTxtCallback(const Fn<void(overlay::Event&)>& cb) { changeCallback_ = cb; }
    // The filtered text (shorter than what the field shows while unknown characters are in it).
    const std::string& text() const { return _str; }
    // Shows the text and takes it as the filtered text, unfiltered.
    void setText(const std::string& t);

    // The characters of the text that the bitmap font can draw, in their order.
    static std::string filter(const std::string& text);

private:
    void onChange(overlay::Event& e);
    void onFocusOut(overlay::Event& e);
    std::string _str;
    Fn<void(overlay::Event&)> changeCallback_;
};

}  // namespace vt
