#pragma once
// Finds system fonts for the family names the game uses, through fontconfig, and keeps them open with SDL2_ttf.
// The game's names are of fonts that a desktop does not have, so they are aliases of installed families; every
// character that the chosen font lacks is drawn with a fallback font that covers Chinese.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace vt::overlay {

class FontResolver {
public:
    static FontResolver& instance();
    ~FontResolver();

    struct Face {
        std::string file;
        int index = 0;
        bool syntheticBold = false;  // the family has no bold face: the renderer emboldens
    };

    // The installed family a game name stands for (the name itself when it has no alias).
    void setAlias(const std::string& gameName, const std::string& family);
    std::string familyFor(const std::string& gameName) const;

    // The installed face for a family and weight; empty file when fontconfig finds nothing at all.
    Face resolve(const std::string& gameName, bool bold);
    // The face used for characters the chosen one lacks (a font covering Chinese).
    Face fallback(bool bold);

    // An open font at a pixel size (cached; owned by the resolver). Null when no font can be opened.
    TTF_Font* open(const Face& face, int pixelSize);

    // Whether SDL2_ttf could be started.
    bool ready() const { return ready_; }

private:
    FontResolver();
    Face match(const std::string& pattern, bool bold);

    bool ready_ = false;
    std::map<std::string, std::string> aliases_;
    std::map<std::pair<std::string, bool>, Face> faces_;
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> fonts_;
};

}  // namespace vt::overlay
