#pragma once
// The common slide and fade motions as four-frame stand-ins in the motion cache, so screen tests can stop a
// frame half-way and know when a motion ends: the slides travel 40 authored units (scaled by each object's
// size), the fades go between transparent and opaque, and the panel fade-in lasts six frames, longer than the
// slides, as the shipped motions do.
#include <memory>
#include <string>

#include "display/MotionXml.h"
#include "display/anim/UIXmlInfoManager.h"

namespace vt::test {

inline void installShortMotions() {
    auto& motions = UIXmlInfoManager::instance().mapCommonInfo;
    auto make = [](const std::string& to, bool in, int32_t last = 3) {
        return std::make_shared<XMLInfo>(parseXml(motionXml(
            "x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\"",
            {{"index=\"0\" x=\"0\" tweenSnap=\"1\"", in ? "alphaMultiplier=\"0\"" : ""},
             {"index=\"" + std::to_string(last) + "\" " + to, in ? "" : "alphaMultiplier=\"0\""}})));
    };
    motions["right_fade_in.xml"] = make("x=\"-40\"", true);
    motions["right_fade_out.xml"] = make("x=\"40\"", false);
    motions["left_fade_in.xml"] = make("x=\"40\"", true);
    motions["left_fade_out.xml"] = make("x=\"-40\"", false);
    motions["alpha_fade_in.xml"] = make("", true);
    motions["alpha_fade_out.xml"] = make("", false);
    motions["panel_fade_in.xml"] = make("", true, 5);
    motions["panel_fade_out.xml"] = make("", false, 5);
}

}  // namespace vt::test
