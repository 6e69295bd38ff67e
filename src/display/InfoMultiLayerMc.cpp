/*
 * Names three members to the amf field visitor after the base's own, and on dispose tears down
 * those same three, leaving both maps empty.
 */
#include "display/InfoMultiLayerMc.h"

#include "platform/amf/Fields.h"

namespace vt {

void InfoMultiLayerMc::fields(amf::Fields& f) {
    amf::Typed::fields(f);
    f("xmlInfoConfig", xmlInfoConfig);
    f("mapLayers", mapLayers);
    f("mapInfoSubMc", mapInfoSubMc);
}

void InfoMultiLayerMc::dispose() {
    if (xmlInfoConfig) xmlInfoConfig->dispose();
    xmlInfoConfig.reset();
    // erase returns the next iterator, so erasing is also what advances the loop.
    for (auto it = mapLayers.begin(); it != mapLayers.end(); it = mapLayers.erase(it))
        if (it->second) it->second->dispose();
    for (auto it = mapInfoSubMc.begin(); it != mapInfoSubMc.end(); it = mapInfoSubMc.erase(it))
        if (it->second) it->second->dispose();
}

}  // namespace vt
