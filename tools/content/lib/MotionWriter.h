#pragma once
// Motion XML (the key-frame format the motion player reads) and multi-layer movie folders, written from the
// compact JSON descriptions in content/motions. A motion is
//   {"duration": 20, "source": {"symbol": "LOGO", "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "pivotX": 0.5},
//    "keys": [{"index": 0, "alpha": 0, "tween": true}, {"index": 19, "alpha": 1}]}
// and a movie {"layers": [{"name": "logo", "motion": {...}}, ...]} with its first layer drawn on top.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace vt::content {

class MotionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MotionWriter {
public:
    static std::string motionXml(const nlohmann::json& motion);
    static std::string configXml(const nlohmann::json& movie);
    // folder/config.xml and folder/<layer>.xml for every layer.
    static void writeMovie(const std::filesystem::path& folder, const nlohmann::json& movie);
};

}  // namespace vt::content
