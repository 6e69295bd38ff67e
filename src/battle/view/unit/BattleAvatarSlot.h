#pragma once
// The hero figure of a hero card: one BattleAvatar at a time, on a layer of the card that holds nothing else.
// Asking for a figure empties the layer at once and builds the new one DELAY_FRAMES frames later, each request
// cancelling the pending one, so quick swipes build only the figure of the hero the player stops on. The figure
// is that of the hero the card names when the wait ends (a hero not owned yet runs on the art of its highest
// quality); drawing a hero of the design id drawn last keeps the figure that runs.
//
// The slot lives as long as its card; release (the card's art let go) and the destructor end the pending load
// and dispose the figure.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/events/GlobalTimer.h"
#include "platform/gpu/Sprite.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class BattleAvatar;

class BattleAvatarSlot {
public:
    static constexpr int32_t DELAY_FRAMES = 10;
    // The hero the card shows at the moment of the load (null: none).
    using HeroNow = std::function<std::shared_ptr<HeroUiData>()>;

    BattleAvatarSlot(gpu::SpritePtr layer, double x, double y, HeroNow hero);
    BattleAvatarSlot(const BattleAvatarSlot&) = delete;
    BattleAvatarSlot& operator=(const BattleAvatarSlot&) = delete;
    ~BattleAvatarSlot();

    // The card drew this hero: a new figure when its design id is not the one drawn last.
    void draw(const HeroUiData& hero);
    // A new figure whatever was drawn (the card shown again).
    void reload();
    // The figure goes and no load is pending; the next hero drawn asks for a figure again.
    void release();

    const std::shared_ptr<BattleAvatar>& figure() const { return figure_; }
    bool pending() const { return bool(load_); }
    const std::string& drawnDataId() const { return drawn_; }

private:
    void ask();
    void load(const amf::Value&);
    void dropFigure();

    gpu::SpritePtr layer_;
    double x_, y_;
    HeroNow hero_;
    std::string drawn_;
    std::shared_ptr<BattleAvatar> figure_;
    TimerFn loadFn_;
    TimerHandle load_;
};

}  // namespace vt
