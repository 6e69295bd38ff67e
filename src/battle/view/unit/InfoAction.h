#pragma once
// The art of one action of a unit (or of an astrolabe skill): its sound, its effect groups and, for frame-clip
// units, its resource description and layer motions ("vt.battle.unit.InfoAction").
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "battle/view/unit/ArtBackRef.h"
#include "battle/view/unit/InfoEffectGroup.h"
#include "core/data/XMLInfo.h"

namespace vt {

class InfoUnit;

class InfoAction : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.battle.unit.InfoAction";
    static constexpr const char* DEFAULT_EFFECT_GROUP = "default";

    std::string name;
    std::string soundFx;
    std::map<std::string, InfoEffectGroupPtr> mapEffectGroup;  // empty while the action has no effect
    XMLInfoPtr xmlInfoResource;
    XMLInfoPtr xmlInfoShadow;
    std::map<std::string, XMLInfoPtr> xmlInfoLayers;  // layer motion file name to motion
    std::optional<std::string> baseXmlUrlPrefix;
    // The owning unit; a cache file's reference to it is dropped and the reader links it again. Null for
    // astrolabe skills.
    InfoUnit* infoUnit = nullptr;
    ArtBackRef infoUnitRef;  // its place in a cache file

    // The action folder (baseXmlUrlPrefix + name + "/"); the prefix is first taken from the unit.
    std::string baseXmlUrl();
    void initByXml(const XMLInfoPtr& xml, bool initActionRes = true);
    // Null without that group (null: "default") or without that type in it.
    InfoEffectPtr readInfoEffect(const std::string& effType, const std::optional<std::string>& groupId) const;
    // Links every effect back to this action.
    void linkEffects();
    void dispose();
    void fields(amf::Fields& f) override;
};

using InfoActionPtr = std::shared_ptr<InfoAction>;

}  // namespace vt
