/*
 * Builds a named movie from the common motion descriptions, sets its looping and makes it ignore
 * touches, so that it never blocks the control it decorates.
 */
#include "features/home/ui/HomeMovies.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

MultiLayerMcPtr HomeMovies::make(const GpuContentDisplayBase* content, const std::string& name, bool loop) {
    auto mc = MultiLayerMc::createFromXmlInfo(UIXmlInfoManager::instance().readCommonInfoMulti(name),
                                              content ? content->mapPanelToAtlas() : nullptr);
    mc->loop = loop;
    mc->setTouchable(false);
    mc->setName(name);
    return mc;
}

}  // namespace vt
