/*
 * Creates the marquee content and hands it to the base panel.
 */
#include "screens/marquee/PanelMarquee.h"

namespace vt {

PanelMarquee::PanelMarquee() : content_(std::make_shared<MarqueeContent>()) { setContent(content_); }

}  // namespace vt
