#pragma once
// What the player-information screen needs of the home screen when the player leaves it: the id of the figure
// the home screen shows, and a new figure for a changed avatar. The home screen implements it; without one the
// screen simply returns. It lies below the features so that neither of the two includes the other.
#include <string>

namespace vt {

class IHomeFigure {
public:
    virtual ~IHomeFigure() = default;
    virtual std::string heroCommonRes() const = 0;
    // The avatar's bust id and the picture file the home figure is made from.
    virtual void setHeroFigure(const std::string& commonResID, const std::string& picturePath) = 0;
};

}  // namespace vt
