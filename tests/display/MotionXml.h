#pragma once
// Builds motion XML texts for tests: a source with its rectangle and transformation point, then key frames.
#include <string>
#include <vector>

#include "core/data/XMLInfo.h"
#include "core/data/XmlDocument.h"

namespace vt::test {

struct MotionKey {
    std::string attrs;         // attributes of the Keyframe element
    std::string colour = "";   // attributes of the Color element; "-" for no colour element
};

inline std::string motionXml(const std::string& sourceAttrs, const std::vector<MotionKey>& keys,
                             const std::string& rootAttrs = "", const std::string& rect = "left=\"0\" top=\"0\"",
                             const std::string& point = "x=\"0\" y=\"0\"") {
    std::string s = "<Motion " + rootAttrs + " xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\">\n";
    s += "  <source><Source frameRate=\"30\" " + sourceAttrs + ">";
    s += "<dimensions><geom:Rectangle " + rect + " width=\"10\" height=\"10\"/></dimensions>";
    s += "<transformationPoint><geom:Point " + point + "/></transformationPoint>";
    s += "</Source></source>\n";
    for (auto& k : keys) {
        s += "  <Keyframe " + k.attrs + ">";
        if (k.colour != "-") s += "<color><Color " + k.colour + "/></color>";
        s += "<tweens><SimpleEase ease=\"0\"/></tweens></Keyframe>\n";
    }
    s += "</Motion>\n";
    return s;
}

inline XmlNode parseXml(const std::string& text) { return XmlDocument::parse(text)->root(); }

}  // namespace vt::test
