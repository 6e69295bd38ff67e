#pragma once
// Multi-layer movie descriptions for screen tests: each layer draws one symbol and moves for a few frames, so a
// test knows which layer sits at which place of the built list and when the movie ends.
#include <string>
#include <vector>

#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "support/TempRoots.h"

namespace vt::test {

// The symbols in the description's order, the first drawn on top (the built layer list runs the other way).
inline void putMovie(TempRoots& roots, const std::string& name, const std::vector<std::string>& symbols, int duration = 3) {
    const std::string folder = "ui_assets/multilayer/" + name;
    std::string config = "<Document>\n";
    for (size_t i = 0; i < symbols.size(); ++i) {
        const std::string layer = "l" + std::to_string(i);
        config += "  <Layer name=\"" + layer + "\"/>\n";
        roots.putInstall(folder + "/" + layer + ".xml",
                         "<Motion duration=\"" + std::to_string(duration) +
                             "\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source "
                             "frameRate=\"30\" x=\"0\" y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\" symbolName=\"" +
                             symbols[i] +
                             "\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"0\" height=\"0\"/></dimensions>"
                             "<transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source></source>"
                             "<Keyframe index=\"0\" x=\"0\" y=\"10\"/><Keyframe index=\"" +
                             std::to_string(duration - 1) + "\" x=\"0\" y=\"-10\"/></Motion>");
    }
    roots.putInstall(folder + "/config.xml", config + "</Document>\n");
    UIXmlInfoManager::instance().mapCommonInfoMulti[name] = MultiLayerMc::loadXmlInfoFromPath(folder);
}

// symbol at built position pos of a description of n layers, the others decoration.
inline std::vector<std::string> layersWith(const std::string& symbol, size_t pos, size_t n) {
    std::vector<std::string> out(n, "deco");
    out[n - 1 - pos] = symbol;
    return out;
}

}  // namespace vt::test
