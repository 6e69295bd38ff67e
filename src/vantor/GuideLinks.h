#pragma once
// The tutorial's reach into the screens beside it (home, campaign, formation, fight result), the formation
// screen's and stage list's questions to the tutorial, and the tutorial's panels.

namespace vt {

void installGuideLinks();

}  // namespace vt
