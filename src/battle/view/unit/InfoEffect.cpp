/*
 * Fills one effect from its XML element and picks up the motion its type calls for. Simple
 * attributes come first, as type and name decide the lookup: overlays and shakes come from the
 * common tables, slow motion needs no art, and the remaining types load a clip from a folder.
 * dispose() follows the same split between borrowed and owned motions.
 */
#include "battle/view/unit/InfoEffect.h"

#include <cmath>

#include "battle/view/FightXmlInfoManager.h"
#include "battle/view/unit/ArtNames.h"
#include "battle/view/unit/InfoAction.h"
#include "core/base/Utility.h"
#include "display/anim/MultiLayerMc.h"
#include "platform/amf/Fields.h"

namespace vt {

namespace {
std::string attr(const XMLInfoPtr& xml, const char* name) { return xml ? xml->attribute(name).value_or("") : ""; }

// An integer attribute, a fraction cut; absent, empty or not a number keeps the value.
void intAttr(const XMLInfoPtr& xml, const char* name, int32_t& out) {
    std::string s = attr(xml, name);
    if (s.empty()) return;
    auto v = Utility::parseNumber(s);
    if (!v || std::isnan(*v)) return;
    double t = std::trunc(*v);
    out = t >= 2147483647.0 ? INT32_MAX : t <= -2147483648.0 ? INT32_MIN : int32_t(t);
}
}  // namespace

void InfoEffect::initByXml(const XMLInfoPtr& xml) {
    type = attr(xml, "type");
    name = attr(xml, "name");
    intAttr(xml, "delay", delay);
    intAttr(xml, "speed", speed);
    intAttr(xml, "frame_length", frameLen);
    intAttr(xml, "interval", interval);
    if (auto s = attr(xml, "sound_fx"); !s.empty()) soundFx = s;
    if (auto s = attr(xml, "res1"); !s.empty()) flashScreenFg = s;
    if (auto s = attr(xml, "res2"); !s.empty()) flashScreenBg = s;
    // An absent attribute keeps the present value; any text other than "true" switches looping
    // off.
    if (auto s = attr(xml, "loop"); !s.empty()) loop = s == "true";
    if (!attr(xml, "keep_on_stage").empty()) keepAfterAction = true;

    const auto& common = *FightXmlInfoManager::instance();
    if (type == EFFECT_TYPE_BLACK_SCREEN) {
        xmlInfoBkScreen = common.readCommonXmlInfo(name + ".xml");
    } else if (type == EFFECT_TYPE_FLASH_SCREEN) {
        xmlInfoFlashScreenFG = common.readFlashScreenFg(name);
        xmlInfoFlashScreenBG = common.readFlashScreenBg(name);
    } else if (type == EFFECT_TYPE_SCREEN_SHAKE || type == EFFECT_TYPE_SCREEN_SHAKE_TARGET) {
        // Both shake types read the same kind of motion, by file name with ".xml" added.
        xmlInfoShake = common.readCommonXmlInfo(name + ".xml");
    } else if (type != EFFECT_TYPE_TIME_SLOW) {
        // Every type not matched above ends here, unknown ones included, and its name becomes part
        // of a folder path.
        if (!ArtNames::isPlainName(name)) {
            Utility::debug(this, "特效名称不能作为目录：" + name);
            return;
        }
        // Without an owner there is no folder to look in, so the effect stays without a clip.
        if (!infoAction) return;
        // A unit's clip lies in its action folder; an astrolabe skill's directly in the astrolabe folder.
        std::string folder = infoAction->infoUnit ? infoAction->baseXmlUrl()
                                                  : infoAction->baseXmlUrlPrefix.value_or("");
        xmlInfoMc = MultiLayerMc::loadXmlInfoFromPath(folder + name);
    }
}

void InfoEffect::dispose() {
    infoAction = nullptr;
    // These motions are shared with the common tables, so the references are dropped without
    // disposing them.
    xmlInfoBkScreen = xmlInfoShake = xmlInfoFlashScreenFG = xmlInfoFlashScreenBG = nullptr;
    if (xmlInfoMc) xmlInfoMc->dispose();
    xmlInfoMc = nullptr;
}

void InfoEffect::fields(amf::Fields& f) {
    f("type", type);
    f("name", name);
    f("delay", delay);
    f("loop", loop);
    f("speed", speed);
    f("frameLen", frameLen);
    f("interval", interval);
    f("soundFx", soundFx);
    f("flashScreenFg", flashScreenFg);
    f("flashScreenBg", flashScreenBg);
    f("keepAfterAction", keepAfterAction);
    f("xmlInfoMc", xmlInfoMc);
    f("xmlInfoBkScreen", xmlInfoBkScreen);
    f("xmlInfoShake", xmlInfoShake);
    f("xmlInfoFlashScreenFG", xmlInfoFlashScreenFG);
    f("xmlInfoFlashScreenBG", xmlInfoFlashScreenBG);
    f("infoAction", infoActionRef);
}

}  // namespace vt
