#pragma once
// The opacity of the in-battle panel, the one signal the battle's clips send to the HUD: 0 while a cut-in
// shows, 0.3 while any flashscreen or blackscreen shows, 1 otherwise. Overlays are counted, so with two of
// them the panel comes back only when the last one ends. The battle installs the sink (its panel's opacity).
#include "platform/runtime/Fn.h"

namespace vt {

class BattlePanelAlpha {
public:
    using Sink = Fn<void(double)>;
    static void setSink(Sink sink);
    static void dim();
    static void undim();
    static void hideForCutIn();
    static void showAfterCutIn();
    static double current();
    // Battle end and tests: no overlay, no cut-in, no sink.
    static void reset();
};

}  // namespace vt
