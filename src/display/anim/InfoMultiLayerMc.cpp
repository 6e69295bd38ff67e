/*
 * Lists a movie description's members for serialization and tears down the whole graph of
 * descriptions reachable from it.
 */
#include "display/anim/InfoMultiLayerMc.h"

#include <unordered_set>
#include <vector>

#include "platform/amf/Fields.h"

namespace vt {

void InfoMultiLayerMc::fields(amf::Fields& f) {
    // The inherited fields go first, then this type's own under their serialized names.
    amf::Typed::fields(f);
    f("xmlInfoConfig", xmlInfoConfig);
    f("mapLayers", mapLayers);
    f("mapInfoSubMc", mapInfoSubMc);
}

void InfoMultiLayerMc::dispose() {
    // Without recursion, and each description once: decoded descriptions may share sub-movies or hold
    // themselves.
    std::vector<InfoMultiLayerMc*> pending{this};
    // Holds the start as well, so a cycle back to it is not queued again. If two sub-movies share
    // a third, only the first one visited queues it.
    std::unordered_set<InfoMultiLayerMc*> seen{this};
    std::vector<std::shared_ptr<InfoMultiLayerMc>> keep;  // alive until visited
    while (!pending.empty()) {
        InfoMultiLayerMc* info = pending.back();
        pending.pop_back();
        if (info->xmlInfoConfig) info->xmlInfoConfig->dispose();
        info->xmlInfoConfig.reset();
        for (auto it = info->mapLayers.begin(); it != info->mapLayers.end(); it = info->mapLayers.erase(it))
            if (it->second) it->second->dispose();
        // Taking the map out of the description also breaks reference cycles, which would
        // otherwise keep the descriptions alive.
        auto subs = std::move(info->mapInfoSubMc);
        info->mapInfoSubMc.clear();
        for (auto& [name, sub] : subs)
            if (sub && seen.insert(sub.get()).second) {
                pending.push_back(sub.get());
                keep.push_back(sub);
            }
    }
}

}  // namespace vt
