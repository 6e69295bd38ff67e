#pragma once
// Writes the whole sample install folder from the sources under content/:
//   art/**/*.json       atlases and single pictures (ArtBuilder)
//   font/chars.txt      characters the bitmap font holds besides those of the default text table and of every
//                       text in the design tables
//   motions/actions/    UI motions, one JSON each (ui_assets/actions/<name>.xml)
//   motions/movies/     multi-layer movies, one JSON each naming its folder
//   data/**/*.json      design tables and the server list, as AMF3 below data_bin/ (the JSON name without
//                       ".json" is the file name)
//   sounds/*.json       music and effects, synthesized into musics/<file>.mp3
//   files/**            copied as they are (list files, the deployment settings, scene descriptions)
// and then the snapshots read at start-up: the UI motion cache, the start-up animations and one per scene.
// The output folder is emptied first; a folder that was not made by this builder is refused.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace vt::content {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentBuilder {
public:
    // The file that marks a folder as generated (so only such a folder is ever emptied).
    static constexpr const char* MARKER = ".vt-generated";
    // Pixel size of the bitmap font's glyphs: the size drawn at glyph scale 1.
    static constexpr int FONT_PIXELS = 24;

    ContentBuilder(std::filesystem::path contentDir, std::filesystem::path outDir);

    // Everything; jobs runs that many in parallel. Throws ContentError naming the source that failed.
    void build(unsigned jobs);

    // The characters (UTF-16 units) the font gets: the default text table, font/chars.txt and every text of
    // the design tables.
    std::u16string fontCharacters() const;

private:
    void prepareOutput();
    void writeMarker() const;
    void buildFont(unsigned jobs) const;
    void buildData(const std::filesystem::path& json) const;
    void buildSound(const std::filesystem::path& json) const;
    void copyFiles() const;
    void buildMotions() const;
    void buildSnapshots() const;
    std::filesystem::path content_, out_;
};

}  // namespace vt::content
