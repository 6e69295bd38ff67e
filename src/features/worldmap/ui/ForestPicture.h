#pragma once
// A world-map picture (a page's map or an area's ground), drawn for a 1280 x 960 map and laid to cover a view
// of any shape. It holds the last picture asked for: a later load or a clear drops an answer still on its way,
// so a slow picture never lands on a view that moved on.
#include <memory>
#include <string>

#include "platform/gpu/DisplayObjectContainer.h"

namespace vt {

class ImageWrapper;

class ForestPicture {
public:
    struct Box {
        double x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };
    // Where a picture pw x ph goes on a view w x h: a view narrower than 4:3 takes the picture's full height,
    // centred on the 1280 design width; any other takes its full width, centred vertically.
    static Box coverBox(double pw, double ph, double w, double h);

    ForestPicture();
    ~ForestPicture();
    ForestPicture(const ForestPicture&) = delete;
    ForestPicture& operator=(const ForestPicture&) = delete;

    // Asks for the picture; when it arrives it replaces the shown one, at the bottom of layer.
    void load(const std::string& path, const gpu::DisplayObjectContainerPtr& layer, double w, double h);
    // Takes the picture off and releases it and its file.
    void clear();
    const std::shared_ptr<ImageWrapper>& picture() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace vt
