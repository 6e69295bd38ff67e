/*
 * Turns JSON descriptions of key-frame animations into XML text and writes layered movies to disk.
 * A movie becomes a config.xml listing its layers plus one motion file per layer, each made by the
 * same function that serves single motions. Small helpers format numbers, escape attribute text
 * and write files. Bad input ends in a MotionError or in an exception of the JSON library, and
 * nothing is kept between calls.
 */
#include "MotionWriter.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace vt::content {

namespace {

// An absent key gives the fallback, but a present one of another type is an error. The stream's
// default format keeps six significant digits: 20 gives "20" and 0.12345678 gives "0.123457".
std::string num(const nlohmann::json& obj, const char* key, double fallback) {
    double v = fallback;
    if (auto it = obj.find(key); it != obj.end()) {
        if (!it->is_number()) throw MotionError(std::string("\"") + key + "\" is not a number");
        v = it->get<double>();
    }
    std::ostringstream s;
    s << v;
    return s.str();
}

// Working character by character keeps the ampersands it inserts from being escaped again: a<b&c
// becomes a&lt;b&amp;c. The results are used inside double quotes, where ">" and "'" may stand as
// they are.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw MotionError("cannot write " + path.string());
}

}  // namespace

std::string MotionWriter::motionXml(const nlohmann::json& m) {
    if (!m.is_object()) throw MotionError("a motion is not an object");
    const nlohmann::json source = m.value("source", nlohmann::json::object());
    const auto keys = m.value("keys", nlohmann::json::array());
    if (!keys.is_array() || keys.empty()) throw MotionError("a motion has no key frames");
    int duration = m.value("duration", 0);
    // Without a positive duration the motion ends with its last listed key: index 19 gives 20
    // frames. The keys should therefore be listed in ascending order. The check above ensures that
    // back() has an element.
    if (duration <= 0) duration = keys.back().value("index", 0) + 1;

    std::ostringstream s;
    s << "<Motion duration=\"" << duration << "\" xmlns=\"fl.motion.*\" xmlns:geom=\"flash.geom.*\">\n";
    s << "  <source><Source frameRate=\"30\" x=\"" << num(source, "x", 0) << "\" y=\"" << num(source, "y", 0)
      << "\" scaleX=\"" << num(source, "scaleX", 1) << "\" scaleY=\"" << num(source, "scaleY", 1) << "\" rotation=\""
      << num(source, "rotation", 0) << "\"";
    if (source.contains("symbol")) s << " symbolName=\"anim/" << escape(source["symbol"].get<std::string>()) << "\"";
    s << "><dimensions><geom:Rectangle left=\"" << num(source, "left", 0) << "\" top=\"" << num(source, "top", 0)
      << "\" width=\"0\" height=\"0\"/></dimensions>";
    s << "<transformationPoint><geom:Point x=\"" << num(source, "pivotX", 0) << "\" y=\"" << num(source, "pivotY", 0)
      << "\"/></transformationPoint></Source></source>\n";
    for (const auto& k : keys) {
        if (!k.is_object()) throw MotionError("a key frame is not an object");
        s << "  <Keyframe index=\"" << k.value("index", 0) << "\"";
        // Attributes are written only for the keys present, so a value left out stays
        // distinguishable from an explicit 0.
        for (const char* a : {"x", "y", "scaleX", "scaleY", "rotation", "skewX", "skewY"})
            if (k.contains(a)) s << " " << a << "=\"" << num(k, a, 0) << "\"";
        if (k.value("tween", false)) s << " tweenSnap=\"true\"";
        if (k.contains("rotateDirection")) s << " rotateDirection=\"" << escape(k["rotateDirection"].get<std::string>()) << "\"";
        if (k.contains("rotateTimes")) s << " rotateTimes=\"" << k["rotateTimes"].get<int>() << "\"";
        if (k.value("blank", false)) s << " blank=\"true\"";
        if (k.contains("blendMode")) s << " blendMode=\"" << escape(k["blendMode"].get<std::string>()) << "\"";
        // The opacity is read only from the key frame's first child, so the colour always comes first.
        s << "><color><Color alphaMultiplier=\"" << num(k, "alpha", 1) << "\"/></color>";
        s << "<tweens><SimpleEase ease=\"0\"/></tweens></Keyframe>\n";
    }
    s << "</Motion>\n";
    return s.str();
}

std::string MotionWriter::configXml(const nlohmann::json& movie) {
    const auto layers = movie.value("layers", nlohmann::json::array());
    if (!layers.is_array() || layers.empty()) throw MotionError("a movie has no layers");
    std::string s = "<Document>\n";
    // Layers are listed in the order of the JSON array, which carries their stacking.
    for (const auto& l : layers) s += "  <Layer name=\"" + escape(l.at("name").get<std::string>()) + "\"/>\n";
    return s + "</Document>\n";
}

void MotionWriter::writeMovie(const std::filesystem::path& folder, const nlohmann::json& movie) {
    // The config text is built before its file is opened, so a movie without layers fails with
    // nothing written. Layer names double as file names here and must differ within a movie.
    writeText(folder / "config.xml", configXml(movie));
    for (const auto& l : movie.at("layers"))
        writeText(folder / (l.at("name").get<std::string>() + ".xml"), motionXml(l.at("motion")));
}

}  // namespace vt::content
