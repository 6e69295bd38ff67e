#pragma once
// Draws the pictures of one atlas description (content/art/*.json) and writes the atlas:
//   {"folder": "ui_assets/panel/init", "sheet": "PanelInit", "sprites": [ ... ]}   ("folders": [...] for several)
// Each entry of "sprites" is one picture
//   {"name": "btn_bg", "w": 395, "h": 79, "shape": "rect" | "ellipse" | "label", "radius": 12,
//    "fill": ["#top", "#bottom"] | "#colour", "across": true (left to right instead), "border": "#colour",
//    "borderWidth": 3, "gloss": true,
//    "inset": {"pad": 6, "radius": 8, "fill": [...], "border": "#..."},   (a second box inside the first)
//    "label": "text", "labelSize": 28, "labelColor": "#fff", "labelOutline": "#000", "outlineWidth": 2,
//    "bold": true, "labelDx": 0, "labelDy": 0, "caption": {"text": "...", "size": 16, "color": "#...", "dy": 30},
//    "place": [x, y, frame width, frame height],   (the picture stands at x, y of an otherwise empty frame)
//    "layers": [{"shape": "ellipse", "x": 10, "y": 20, "w": 50, "h": 50, ...box style}, ...],   (drawn on top)
//    "texts": [{"text": "...", "x": 40, "y": 120, "size": 24, "color": "#...", "bold": true}, ...]}   (lines at
//    their top-left points, drawn last)
// or a family of pictures:
//   {"digits": {"prefix": "number_", "chars": "0123456789%", "names": {"%": "pct"}, "size": 30, "cell": [w, h], ...}}
//   {"slices3": {"prefix": "bar_0", "cap": 8, "middle": 8, "h": 12, ...box style}}   -> bar_01, bar_02, bar_03
//   {"slices9": {"prefix": "panel_bg_0", "corner": 16, "middle": 8, ...box style}}   -> panel_bg_01 .. 09
//   ("middleWide": 300 makes the middle column that wide, for a nine-slice wider than high at its own size)
// "minis": {"prefix": "mini_", "w": 36, "h": 36} beside "sprites" adds a small copy of each single picture, named
// prefix + its name (the item icons beside the amounts).
// A description with "file" and "picture" instead of "sheet" writes that one picture as a PNG file (the
// splash); one with "files": [{"file": ..., "picture": ...}, ...] writes several.
// A description with "clip" writes a story battle's intro clip (the battle view's picture container):
//   {"clip": {"file": "art_assets/fight/intro/intro_01.clip", "pictures": [picture, ...],
//             "frames": [[picture index, frame count], ...]}}   (pictures are stretched over 1280 x 720)
#include <filesystem>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "AtlasPacker.h"
#include "TextRaster.h"

namespace vt::content {

class ArtBuilder {
public:
    // Text rendering goes through one font cache that is not thread-safe: callers share the mutex.
    ArtBuilder(TextRaster& text, std::mutex& textLock) : text_(text), textLock_(textLock) {}

    std::vector<Sprite> sprites(const nlohmann::json& atlas);
    image::Bitmap picture(const nlohmann::json& sprite);
    // Writes the atlas (or the single pictures) below outDir.
    void build(const nlohmann::json& atlas, const std::filesystem::path& outDir);
    // One {"file": ..., "picture": ...} entry.
    void buildFile(const nlohmann::json& entry, const std::filesystem::path& outDir);
    void buildClip(const nlohmann::json& clip, const std::filesystem::path& outDir);

private:
    image::Bitmap label(const nlohmann::json& desc, const std::string& text, int defaultSize);
    void family(const nlohmann::json& entry, std::vector<Sprite>& out);
    TextRaster& text_;
    std::mutex& textLock_;
};

}  // namespace vt::content
