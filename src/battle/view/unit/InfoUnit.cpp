/*
 * Reads a unit's folder into a descriptor: reference size, actions and, for skeletal art, the
 * skeleton and atlas texts. resId must be set before init(), since the paths are built from it. A
 * descriptor filled through fields() needs linkActions() to restore the owner pointers, and
 * hasSafeNames() tells whether its names may be used in paths.
 */
#include "battle/view/unit/InfoUnit.h"

#include "battle/view/unit/ArtFiles.h"
#include "battle/view/unit/ArtNames.h"
#include "core/base/OptionalField.h"
#include "core/base/Utility.h"
#include "platform/amf/Fields.h"

namespace vt {

void InfoUnit::init(bool boneArt, const std::optional<std::string>& basePath) {
    if (bInit) {
        Utility::debug(this, "战斗单元的动作信息已经初始化过了，不需要再次初始化");
        return;
    }
    isBoneArtUnit = boneArt;
    BASE_PATH = boneArt ? BONE_BASE_PATH : CLIP_BASE_PATH;
    if (basePath) BASE_PATH = *basePath;
    std::string list = urlActions() + "/action.xml";
    auto doc = ArtFiles::exists(list) ? ArtFiles::readXml(list) : nullptr;
    // Returning here leaves bInit false, so init() can be tried again once the list exists.
    if (!doc) {
        Utility::debug(this, "英雄配置文件不存在：" + list);
        return;
    }
    auto root = std::make_shared<XMLInfo>(doc->root(), false);
    auto infos = root->readChildren("Info");
    if (!infos->empty()) {
        const auto& info = infos->front();
        if (auto h = Utility::parseNumber(info->attribute("refHeight").value_or(""))) refHeight = *h;
        if (auto w = info->attribute("refWidth"); w && !w->empty())
            if (auto v = Utility::parseNumber(*w)) refWidth = *v;
    }
    auto aList = root->readChildren("Action");  // kept alive for the loop
    for (const auto& a : *aList) {
        auto action = std::make_shared<InfoAction>();
        // initByXml() asks the unit for its folder, so the owner comes first.
        action->infoUnit = this;
        action->name = a->attribute("name").value_or("");
        action->initByXml(a, !boneArt);
        // When two actions share a name, the later one in the list stays.
        mapActions[action->name] = action;
    }
    if (boneArt) {
        // A missing skeleton or atlas text is logged but does not stop init(); the optional stays
        // empty.
        boneActions = ArtFiles::readText(urlBase() + "/" + resId + ".json");
        if (!boneActions) Utility::debug(this, "骨骼动画文件不存在：" + urlBase() + "/" + resId + ".json");
        boneAtlasJson = ArtFiles::readText(urlBase() + "/texture.json");
        if (!boneAtlasJson) Utility::debug(this, "骨骼动画图集描述不存在：" + urlBase() + "/texture.json");
    }
    bInit = true;
}

InfoActionPtr InfoUnit::readAction(const std::string& actionName) const {
    auto it = mapActions.find(actionName);
    return it == mapActions.end() ? nullptr : it->second;
}

// Owners are held as raw pointers, so the links are good only as long as this object lives at the
// same address.
void InfoUnit::linkActions() {
    for (auto& [name, a] : mapActions)
        if (a) {
            a->infoUnit = this;
            a->linkEffects();
        }
}

bool InfoUnit::hasSafeNames() const {
    if (!ArtNames::isBaseFolder(BASE_PATH) || !ArtNames::isPlainName(resId)) return false;
    for (const auto& [name, a] : mapActions) {
        // The map key is checked, but paths are made from a->name; requiring both to be equal lets
        // one check cover the two.
        if (!a || !ArtNames::isPlainName(name) || a->name != name) return false;
        // A prefix that came with the data is used by baseXmlUrl() in place of the unit's own
        // folder, so it is checked as well.
        if (a->baseXmlUrlPrefix && !ArtNames::isBaseFolder(*a->baseXmlUrlPrefix)) return false;
        for (const auto& [file, m] : a->xmlInfoLayers)
            if (!ArtNames::isPlainName(file)) return false;
    }
    return true;
}

void InfoUnit::dispose() {
    mapUnitAtlas.clear();
    // Each action drops its pointer to this unit here, so one still held elsewhere does not point
    // at a dead owner.
    for (auto& [name, a] : mapActions)
        if (a) a->dispose();
    mapActions.clear();
}

void InfoUnit::fields(amf::Fields& f) {
    f("BASE_PATH", BASE_PATH);
    f("bInit", bInit);
    f("scaleFactor", scaleFactor);
    f("resId", resId);
    f("mapUnitAtlas", mapUnitAtlas);
    f("refHeight", refHeight);
    f("refWidth", refWidth);
    f("isBoneArtUnit", isBoneArtUnit);
    f("boneActions", boneActions);
    f("boneAtlasJson", boneAtlasJson);
    f("mapActions", mapActions);
}

}  // namespace vt
