#pragma once
// The player card over the whole arena screen: the place, head, name, guild, level and fighting number of a
// rival or a report's opponent, and the grid of that player's line-up. A tap anywhere closes it.
#include <memory>

#include "features/arena/IPanelArena.h"
#include "features/arena/ui/PlayerDetailCard.h"

namespace vt {

class ArenaContent;

class ArenaUserDetail : public PlayerDetailCard {
public:
    static constexpr double CARD_W = 480, CARD_H = 600;
    explicit ArenaUserDetail(ArenaContent* c);
    void showUserDetail(const ArenaUserUiDataPtr& user);

private:
    void close() override;
    ArenaContent* content_;
};

}  // namespace vt
