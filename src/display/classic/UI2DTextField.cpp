/*
 * Keeps a filtered copy of the typed text beside what the field shows. A change event refreshes
 * the copy before the registered callback runs, and losing focus writes it back into the field,
 * dropping the refused characters.
 */
#include "display/classic/UI2DTextField.h"

#include "display/text/UITextLayout.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "platform/overlay/Event.h"

namespace vt {

UI2DTextField::UI2DTextField() {
    addEventListener(overlay::Event::CHANGE, overlay::Listener(this, &UI2DTextField::onChange));
    addEventListener(overlay::Event::FOCUS_OUT, overlay::Listener(this, &UI2DTextField::onFocusOut));
}

std::string UI2DTextField::filter(const std::string& text) {
    const auto& map = UITextFieldTextureManager::instance().mapTxtAtlas();
    std::u16string kept;
    // The map's keys are decimal UTF-16 code units: "A" is looked up as "65".
    for (char16_t c : UITextLayout::toUtf16(text))
        if (map.count(std::to_string(static_cast<int32_t>(c)))) kept.push_back(c);
    return UITextLayout::toUtf8(kept);
}

void UI2DTextField::setText(const std::string& t) {
    overlay::TextField::setText(t);
    _str = t;
}

void UI2DTextField::onChange(overlay::Event& e) {
    _str = filter(overlay::TextField::text());
    if (changeCallback_) changeCallback_(e);
}

void UI2DTextField::onFocusOut(overlay::Event&) { overlay::TextField::setText(_str); }

}  // namespace vt
