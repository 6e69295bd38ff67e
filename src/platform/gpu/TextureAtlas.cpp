/*
 * Keeps named rectangles of one sheet texture and hands out a ready-made texture for each. The XML
 * constructor has parse() read the regions in pixels, divides them by the sheet's scale and passes
 * each to addRegion(), which builds the SubTexture and stores it beside its region. Lookups then
 * read only the name-ordered map, so they create no textures.
 */
#include "platform/gpu/TextureAtlas.h"

#include <pugixml.hpp>

#include <cmath>

#include "platform/gpu/GpuError.h"
#include "platform/gpu/SubTexture.h"

namespace vt::gpu {

// A missing attribute reads as 0, and so does an infinite or NaN value, which would otherwise
// spread into the region's coordinates.
static double number(const pugi::xml_node& n, const char* attr) {
    double v = n.attribute(attr).as_double(0);
    return std::isfinite(v) ? v : 0;
}

std::vector<std::pair<std::string, TextureAtlas::Region>> TextureAtlas::parse(const std::string& xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
    if (!ok) throw GpuError(std::string("atlas XML: ") + ok.description());
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw GpuError("atlas XML: no TextureAtlas root");
    // A list in document order rather than a map: when a name occurs twice both entries are
    // returned, and the XML constructor lets the later one win.
    std::vector<std::pair<std::string, Region>> out;
    for (pugi::xml_node st : root.children("SubTexture")) {
        std::string name = st.attribute("name").as_string();
        if (name.empty()) continue;
        Region r;
        r.region = Rectangle(number(st, "x"), number(st, "y"), number(st, "width"), number(st, "height"));
        double fw = number(st, "frameWidth"), fh = number(st, "frameHeight");
        // A frame needs a positive width and height; otherwise the region counts as untrimmed,
        // whatever frameX and frameY say.
        if (fw > 0 && fh > 0) r.frame = Rectangle(number(st, "frameX"), number(st, "frameY"), fw, fh);
        r.rotated = std::string(st.attribute("rotated").as_string()) == "true";
        out.emplace_back(std::move(name), r);
    }
    return out;
}

TextureAtlas::TextureAtlas(TexturePtr texture) : texture_(std::move(texture)) {
    if (!texture_) throw GpuError("TextureAtlas: null texture");
}

// Delegating first means the null check has run before the scale is read.
TextureAtlas::TextureAtlas(TexturePtr texture, const std::string& atlasXml) : TextureAtlas(std::move(texture)) {
    double s = texture_->scale();
    for (auto& [name, r] : parse(atlasXml)) {
        // Pixels to points: on a sheet of scale 2, x=10 and width=40 become 5 and 20.
        Rectangle region(r.region.x / s, r.region.y / s, r.region.width / s, r.region.height / s);
        std::optional<Rectangle> frame;
        if (r.frame) frame = Rectangle(r.frame->x / s, r.frame->y / s, r.frame->width / s, r.frame->height / s);
        addRegion(name, region, frame, r.rotated);
    }
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.texture;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // Names sharing a prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first name without the prefix. An empty prefix matches every
    // name.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
         ++it)
        out.push_back(it->first);
    return out;
}

std::vector<TexturePtr> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<TexturePtr> out;
    for (auto& n : getNames(prefix)) out.push_back(entries_.at(n).texture);
    return out;
}

const TextureAtlas::Region* TextureAtlas::getRegion(const std::string& name) const {
    auto it = entries_.find(name);
    // The pointer goes into the map entry: replacing the region changes what it shows, removing it
    // leaves the pointer dangling.
    return it == entries_.end() ? nullptr : &it->second.region;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
    Entry e;
    e.region = Region{region, frame, rotated};
    e.texture = std::make_shared<SubTexture>(texture_, region, false, frame, rotated);
    entries_[name] = std::move(e);
}

void TextureAtlas::removeRegion(const std::string& name) { entries_.erase(name); }

void TextureAtlas::dispose() { texture_->dispose(); }

}  // namespace vt::gpu
