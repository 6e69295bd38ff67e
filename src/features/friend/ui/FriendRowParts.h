#pragma once
// What the three kinds of friend rows draw alike: the head icon in a small hero card, and the name, gamer tag,
// level and arena rank (none when the level is 0, no rank when unranked).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/text/ColorUtil.h"

namespace vt {

class GpuContentDisplayBase;
class ListItem;
class ShareSmallUICard;

struct FriendRowFace {
    std::string name, id, smallResID;
    int32_t level = 0, pvpLevel = 0;
    ColorSet nameColor = ColorUtil::yellow();
    ColorSet otherColor = ColorUtil::white();
};

struct FriendRowParts {
    static constexpr double ICON_SCALE = 0.7;
    // Draws the face onto the row; the card it made, for the row to dispose.
    static std::shared_ptr<ShareSmallUICard> draw(ListItem& row, GpuContentDisplayBase* c, const FriendRowFace& f,
                                                  std::vector<std::string>& texts);
};

}  // namespace vt
