#pragma once
// One effect of an action: which clip, overlay, shake or slow motion it makes, after how many frames, and the
// motions it uses. Built from an "Effect" element or read from a cache file ("vt.battle.unit.InfoEffect").
// The black-screen, shake and flashscreen motions belong to the common tables and are only referred to; the
// effect owns its clip description alone.
#include <memory>
#include <string>

#include "battle/view/unit/ArtBackRef.h"
#include "core/data/XMLInfo.h"
#include "display/anim/InfoMultiLayerMc.h"
#include "platform/amf/Typed.h"

namespace vt {

class InfoAction;

class InfoEffect : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.battle.unit.InfoEffect";
    static constexpr const char* EFFECT_TYPE_CASTER = "caster";
    static constexpr const char* EFFECT_TYPE_CASTER_BG = "caster_bg";
    static constexpr const char* EFFECT_TYPE_TOP = "top";
    static constexpr const char* EFFECT_TYPE_PATH = "path";
    static constexpr const char* EFFECT_TYPE_TARGET = "target";
    static constexpr const char* EFFECT_TYPE_BLACK_SCREEN = "blackscreen";
    static constexpr const char* EFFECT_TYPE_FLASH_SCREEN = "flashscreen";
    static constexpr const char* EFFECT_TYPE_TIME_SLOW = "time_slow";
    static constexpr const char* EFFECT_TYPE_SCREEN_SHAKE = "screen_shake";
    static constexpr const char* EFFECT_TYPE_SCREEN_SHAKE_TARGET = "screen_shake_target";

    std::string type;
    std::string name;
    int32_t delay = 0;
    bool loop = false;
    int32_t speed = 0;
    int32_t frameLen = 0;
    int32_t interval = 0;
    std::string soundFx;
    std::string flashScreenFg;
    std::string flashScreenBg;
    bool keepAfterAction = false;
    InfoMultiLayerMcPtr xmlInfoMc;
    XMLInfoPtr xmlInfoBkScreen;
    XMLInfoPtr xmlInfoShake;
    XMLInfoPtr xmlInfoFlashScreenFG;
    XMLInfoPtr xmlInfoFlashScreenBG;
    // The owning action; a cache file's reference to it is dropped and the reader links it again.
    InfoAction* infoAction = nullptr;
    ArtBackRef infoActionRef;  // its place in a cache file

    // Fills the effect from an "Effect" element; the common tables must be loaded (shared motions), and the
    // owning action set (its folder holds the clip folder).
    void initByXml(const XMLInfoPtr& xml);
    void dispose();
    void fields(amf::Fields& f) override;
};

using InfoEffectPtr = std::shared_ptr<InfoEffect>;

}  // namespace vt
