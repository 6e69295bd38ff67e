#pragma once
// How long the start-up movies play that the flow waits for before its update check (the logo's fade-in and
// fade-out and the loading animation), as the content gives them: their length is the content's, at the frame
// rate, as a movie plays it (the frame it enters the stage on shows its first key frame, its steps follow one a
// frame, and it ends on the step after its last: a movie of n frames ends n + 1 frames after it entered).
// Both managers must have read the content (the flow does; a benchmark outside the program calls init()).
#include <algorithm>
#include <cstdlib>

#include "app/loading/LoginXmlInfoManager.h"
#include "core/base/CoreConstant.h"
#include "core/data/XMLInfo.h"
#include "display/anim/UIXmlInfoManager.h"

namespace vt::test {

// Display frames from a multi-layer movie entering the stage to its end: its longest layer's frames, plus the
// frame it entered on.
inline int32_t movieFrames(const InfoMultiLayerMcPtr& info) {
    int32_t frames = 0;
    if (!info) return 0;
    for (const auto& [name, layer] : info->mapLayers)
        if (layer) {
            auto d = layer->attribute("duration");
            if (d) frames = std::max(frames, std::atoi(d->c_str()));
        }
    return frames > 0 ? frames + 1 : 0;
}

inline double contentMoviesMs() {
    int32_t frames = movieFrames(UIXmlInfoManager::instance().readCommonInfoMulti("panel_logo_fadeIn")) +
                     movieFrames(UIXmlInfoManager::instance().readCommonInfoMulti("panel_logo_fadeOut"));
    if (auto& m = LoginXmlInfoManager::instance()) frames += movieFrames(m->infoLoading);
    return frames * 1000.0 / CoreConstant::fps;
}

}  // namespace vt::test
