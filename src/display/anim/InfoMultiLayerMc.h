#pragma once
// The parsed, shareable description of a multi-layer movie folder: its configuration, one motion per layer and
// the descriptions of its sub-movies. Serialized in AMF3 as "ruvudoda.display.animation.InfoMultiLayerMc".
#include <map>
#include <memory>
#include <string>

#include "core/data/XMLInfo.h"
#include "platform/amf/Typed.h"

namespace vt {

class InfoMultiLayerMc : public amf::Typed {
public:
    static constexpr const char* ALIAS = "ruvudoda.display.animation.InfoMultiLayerMc";

    // config.xml with its child infos built.
    XMLInfoPtr xmlInfoConfig;
    // Layer name to the motion of that layer; empty while the config lists no layer.
    std::map<std::string, XMLInfoPtr> mapLayers;
    // ani_content value to the description of that sub-folder; empty while no layer has one.
    std::map<std::string, std::shared_ptr<InfoMultiLayerMc>> mapInfoSubMc;

    void fields(amf::Fields& f) override;
    void dispose();
};

using InfoMultiLayerMcPtr = std::shared_ptr<InfoMultiLayerMc>;

}  // namespace vt
