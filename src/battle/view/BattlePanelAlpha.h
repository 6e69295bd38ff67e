#pragma once
// The opacity of the in-battle panel, the one signal the battle's clips send to the HUD: a cut-in sets 0 when
// it shows and 1 when it leaves, a flashscreen or blackscreen 0.3 when it starts and 1 when it is disposed. The
// last setting holds: of two overlays showing together, the first to go brings the panel back. The battle
// installs the sink (its panel's opacity).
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
