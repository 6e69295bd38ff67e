#pragma once
// Small skeleton texts for the player's tests: a two-bone arm with one slot per bone, and builders that patch
// one piece of it so each test names only what it changes.
#include <nlohmann/json.hpp>

#include <string>

namespace vt::test {

// root at (100, 50); "arm" 10 px right of it; slots "body" (on root) and "hand" (on arm).
inline nlohmann::json armSkeleton() {
    return nlohmann::json::parse(R"({
      "format": "vantor-skeleton", "version": 1, "name": "arm", "frameRate": 30,
      "bones": [ {"name": "root", "x": 100, "y": 50}, {"name": "arm", "parent": "root", "x": 10} ],
      "slots": [
        {"name": "body", "bone": "root", "attachment": "body", "attachments": {"body": {"region": "red"}}},
        {"name": "hand", "bone": "arm", "attachment": "fist",
         "attachments": {"fist": {"region": "green"}, "open": {"region": "blue"}}}
      ],
      "events": ["hit", "step"],
      "animations": {}
    })");
}

// Regions of 10 x 10 pixels side by side in a 32 x 16 picture: red, green, blue.
inline std::string armAtlas() {
    return R"({"format": "vantor-atlas", "version": 1, "image": "texture.png", "width": 32, "height": 16,
      "regions": {"red": {"x": 0, "y": 0, "width": 10, "height": 10},
                  "green": {"x": 10, "y": 0, "width": 10, "height": 10},
                  "blue": {"x": 20, "y": 0, "width": 10, "height": 10}}})";
}

}  // namespace vt::test
