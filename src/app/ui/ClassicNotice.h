#pragma once
// The least form of the classic-overlay confirm, for what the frame must tell the player before any screen
// art is loaded (a start-up data file that cannot be read): a dimmed backdrop and a box with the text on
// GpuMain.layer2d, drawn with system fonts. A press on the box closes it. The shared screens' classic confirm
// replaces it as the installed LoadFailureNotice.
#include <memory>
#include <string>

#include "platform/overlay/Sprite.h"

namespace vt {

class ClassicNotice {
public:
    // Shows the text (replacing a notice already shown); answers the notice's holder.
    static std::shared_ptr<overlay::Sprite> show(const std::string& text);
    static void hide();
    // The notice shown now, or null.
    static std::shared_ptr<overlay::Sprite> current();
    // Its text ("" when none is shown).
    static std::string currentText();
};

}  // namespace vt
