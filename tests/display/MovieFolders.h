#pragma once
// Writes multi-layer movie folders for tests: a config.xml listing the layers and one motion per layer.
#include <string>
#include <vector>

#include "MotionXml.h"
#include "support/TempRoots.h"

namespace vt::test {

struct MovieLayer {
    std::string name;
    int lastIndex = 0;         // the motion's last key frame
    std::string extra = "";    // further attributes of the Layer element (ani_content, dummy)
    std::string symbol = "";   // texture name; the layer name when empty
};

// A motion from x 0 to 10 per frame up to lastIndex, with duration lastIndex + 1.
inline std::string layerMotion(const std::string& symbol, int lastIndex) {
    std::vector<MotionKey> keys{{"index=\"0\" tweenSnap=\"true\""}};
    if (lastIndex > 0) keys.push_back({"index=\"" + std::to_string(lastIndex) + "\" x=\"" + std::to_string(10 * lastIndex) + "\""});
    return motionXml("x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" symbolName=\"anim/" + symbol + "\"", keys,
                     "duration=\"" + std::to_string(lastIndex + 1) + "\"");
}

inline void writeMovie(TempRoots& roots, const std::string& folder, const std::vector<MovieLayer>& layers,
                       bool storage = false) {
    std::string config = "<Document>\n  <!-- drawn top first -->\n";
    for (auto& l : layers) {
        config += "  <Layer name=\"" + l.name + "\" " + l.extra + "/>\n";
        const std::string text = layerMotion(l.symbol.empty() ? l.name : l.symbol, l.lastIndex);
        if (storage) roots.putStorage(folder + "/" + l.name + ".xml", text);
        else roots.putInstall(folder + "/" + l.name + ".xml", text);
    }
    config += "  <Other name=\"ignored\"/>\n</Document>\n";
    if (storage) roots.putStorage(folder + "/config.xml", config);
    else roots.putInstall(folder + "/config.xml", config);
}

}  // namespace vt::test
