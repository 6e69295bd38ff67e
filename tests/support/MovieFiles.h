#pragma once
// Writes a multi-layer movie folder of one layer for tests and benchmarks: the layer draws one picture of the
// atlas the movie is built on and moves by its key frames, given as (frame, x, y, opacity), each tweened to the
// next. The folder is "ui_assets/multilayer/<name>" under the root, as the UI motion cache names movies.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vt::test {

inline std::string writeOneLayerMovie(const std::string& root, const std::string& name, const std::string& symbol,
                                      const std::vector<std::array<double, 4>>& keys) {
    const std::string folder = "ui_assets/multilayer/" + name;
    std::string motion = "<Motion duration=\"" + std::to_string(keys.empty() ? 1 : int(keys.back()[0]) + 1) +
                         "\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\"><source><Source frameRate=\"30\" x=\"0\" "
                         "y=\"0\" scaleX=\"1\" scaleY=\"1\" rotation=\"0\" symbolName=\"" + symbol +
                         "\"><dimensions><geom:Rectangle left=\"0\" top=\"0\" width=\"0\" height=\"0\"/></dimensions>"
                         "<transformationPoint><geom:Point x=\"0\" y=\"0\"/></transformationPoint></Source></source>";
    for (const auto& k : keys)
        motion += "<Keyframe index=\"" + std::to_string(int(k[0])) + "\" x=\"" + std::to_string(k[1]) + "\" y=\"" +
                  std::to_string(k[2]) + "\" tweenSnap=\"true\"><color><Color alphaMultiplier=\"" + std::to_string(k[3]) +
                  "\"/></color></Keyframe>";
    std::filesystem::create_directories(root + "/" + folder);
    std::ofstream(root + "/" + folder + "/l0.xml") << motion << "</Motion>";
    std::ofstream(root + "/" + folder + "/config.xml") << "<Document><Layer name=\"l0\"/></Document>";
    return folder;
}

}  // namespace vt::test
