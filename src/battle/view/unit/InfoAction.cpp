/*
 * Builds the art of an action from its XML element and the files in its folder, and hands out its
 * effects by group and type. The name is read first because the folder path is made from it;
 * effects, shadow and layer motions follow. An action filled through fields() instead has no back
 * pointers until linkEffects() runs.
 */
#include "battle/view/unit/InfoAction.h"

#include "battle/view/unit/ArtFiles.h"
#include "battle/view/unit/ArtNames.h"
#include "battle/view/unit/InfoUnit.h"
#include "core/base/OptionalField.h"
#include "core/base/Utility.h"
#include "platform/amf/Fields.h"

namespace vt {

namespace {
std::string attr(const XMLInfoPtr& xml, const char* name) { return xml ? xml->attribute(name).value_or("") : ""; }
}  // namespace

// The prefix is taken once and kept, so later changes to the unit's paths do not reach it. With
// base folder "bone_art/heros/", resource "h1" and action "attack", the result is
// "bone_art/heros/h1/actions/attack/".
std::string InfoAction::baseXmlUrl() {
    if (!baseXmlUrlPrefix && infoUnit) baseXmlUrlPrefix = infoUnit->urlActions() + "/";
    return baseXmlUrlPrefix.value_or("") + name + "/";
}

void InfoAction::initByXml(const XMLInfoPtr& xml, bool initActionRes) {
    name = attr(xml, "name");
    soundFx = attr(xml, "sound_fx");
    if (!ArtNames::isPlainName(name)) {
        Utility::debug(this, "动作名称不能作为目录：" + name);
        return;
    }
    auto makeGroup = [&](const std::string& id, const std::shared_ptr<XMLInfoList>& effects) {
        auto group = std::make_shared<InfoEffectGroup>();
        group->id = id;
        for (const auto& e : *effects) {
            auto eff = std::make_shared<InfoEffect>();
            // The owner has to be set before initByXml(), which builds the clip path from it.
            eff->infoAction = this;
            eff->initByXml(e);
            group->addEffect(eff);
        }
        // A repeated id replaces the earlier group; an "EffectGroup" with the id "default" thus
        // replaces the one made from the direct effects.
        mapEffectGroup[id] = group;
    };
    if (xml) {
        auto direct = xml->readChildren("Effect");
        if (!direct->empty()) makeGroup(DEFAULT_EFFECT_GROUP, direct);
        auto gList = xml->readChildren("EffectGroup");  // kept alive for the loop
        for (const auto& g : *gList) {
            auto effects = g->readChildren("Effect");
            if (!effects->empty()) makeGroup(attr(g, "id"), effects);
        }
    }
    std::string folder = baseXmlUrl();
    if (ArtFiles::exists(folder + "shadow.xml")) xmlInfoShadow = ArtFiles::readMotion(folder + "shadow.xml");
    // InfoUnit::init() passes false for skeletal units, which therefore get a shadow but no layer
    // motions.
    if (!initActionRes) return;
    auto doc = ArtFiles::readXml(folder + "resource.xml");
    if (!doc) return;
    xmlInfoResource = std::make_shared<XMLInfo>(doc->root(), false);
    auto layerList = xmlInfoResource->readChildren("Layer");  // kept alive for the loop
    for (const auto& layer : *layerList) {
        std::string file = attr(layer, "xml");
        if (!ArtNames::isPlainName(file)) continue;
        xmlInfoLayers[file] = ArtFiles::readMotion(folder + file);
    }
}

// An unknown group id gives null and does not fall back to "default".
InfoEffectPtr InfoAction::readInfoEffect(const std::string& effType, const std::optional<std::string>& groupId) const {
    if (mapEffectGroup.empty()) return nullptr;
    auto it = mapEffectGroup.find(groupId.value_or(DEFAULT_EFFECT_GROUP));
    if (it == mapEffectGroup.end() || !it->second) return nullptr;
    return it->second->readEffect(effType);
}

void InfoAction::linkEffects() {
    for (auto& [id, g] : mapEffectGroup)
        if (g)
            for (auto& [type, e] : g->mapInfoEff)
                if (e) e->infoAction = this;
}

void InfoAction::dispose() {
    infoUnit = nullptr;
    // The loop goes over the addresses of the members, so that the assignment clears the members
    // and not copies.
    for (auto* x : {&xmlInfoResource, &xmlInfoShadow})
        if (*x) (*x)->dispose(), *x = nullptr;
    for (auto& [k, m] : xmlInfoLayers)
        if (m) m->dispose();
    xmlInfoLayers.clear();
    for (auto& [id, g] : mapEffectGroup)
        if (g) g->dispose();
    mapEffectGroup.clear();
}

void InfoAction::fields(amf::Fields& f) {
    f("name", name);
    f("soundFx", soundFx);
    f("mapEffectGroup", mapEffectGroup);
    f("xmlInfoResource", xmlInfoResource);
    f("xmlInfoShadow", xmlInfoShadow);
    f("xmlInfoLayers", xmlInfoLayers);
    f("baseXmlUrlPrefix", baseXmlUrlPrefix);
    f("infoUnit", infoUnitRef);
}

}  // namespace vt
