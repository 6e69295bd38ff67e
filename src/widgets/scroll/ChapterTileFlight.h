#pragma once
// The tile flights of the chapter lists (story and activity) and of the favour hero list. Flying in, the
// opening page's tiles start one a frame on "chapter_fade_in"; each stands still in its slot when its motion
// ends, and when the last has landed the still tiles go and the owner puts its real, tappable list in their
// place. Flying out, copies of the shown page's tiles play "chapter_fade_out_" and their slot together, and the
// screen is handed on a few frames later while they may still be flying. The owner says where its tiles fly
// from and rest.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "platform/gpu/DisplayObject.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;
class ListItem;
class MultiLayerAnimation;
class UIGpuAnimation;

class ChapterTileFlight {
public:
    static constexpr int32_t HAND_OVER_FRAMES = 5;
    static constexpr int32_t FADE_IN_W = 304, FADE_IN_H = 520;
    static constexpr int32_t FADE_OUT_W = 348, FADE_OUT_H = 515;

    struct Place {
        double x = 0, y = 0;
    };
    struct In {
        int32_t count = 0;                                            // tiles of the opening page, at most a page
        std::function<std::shared_ptr<ListItem>(int32_t slot)> tile;  // a fresh, untouchable tile for a slot
        std::function<Place(int32_t slot)> from;                      // where its motion plays
        std::function<Place(int32_t slot)> rest;                      // where it stands once landed
        std::function<bool()> over;                                   // the real list is in: landings do nothing
        std::function<void()> landed;                                 // the last tile landed
    };
    struct Out {
        std::shared_ptr<ListItem> copy;
        int32_t slot = 0;
        Place at;
    };

    // The motions play on the host's animation layer; still tiles stand in the owner.
    ChapterTileFlight(GpuContentDisplayBase* host, GpuLayerDisplayBase* owner) : host_(host), owner_(owner) {}
    ~ChapterTileFlight();
    ChapterTileFlight(const ChapterTileFlight&) = delete;
    ChapterTileFlight& operator=(const ChapterTileFlight&) = delete;

    // Replaces any flight in; the first tile starts on the next frame.
    void flyIn(In in);
    // Drops the flight in with its still tiles.
    void stopIn();
    // Replaces any flight out; handOver runs HAND_OVER_FRAMES frames later.
    void flyOut(const std::vector<Out>& copies, std::function<void()> handOver);
    void cancelHandOver() { handOver_ = TimerHandle(); }
    void dispose();

    bool flyingIn() const { return step_.pending(); }
    bool handOverPending() const { return handOver_.pending(); }
    size_t flyingInTiles() const { return flying_.size(); }
    size_t flyingOutTiles() const { return flyingOut_; }
    const std::vector<std::shared_ptr<ListItem>>& stillTiles() const { return still_; }

private:
    void step();
    void onLanded(const gpu::DisplayObjectPtr& wrapper);
    void onHandOver();

    GpuContentDisplayBase* host_;
    GpuLayerDisplayBase* owner_;
    In in_;
    int32_t next_ = 0;
    std::vector<std::shared_ptr<UIGpuAnimation>> flying_;
    std::vector<std::shared_ptr<ListItem>> still_;
    size_t flyingOut_ = 0;
    std::shared_ptr<MultiLayerAnimation> fadeOut_;
    std::function<void()> handOverFn_;
    TimerHandle step_;
    TimerHandle handOver_;
};

}  // namespace vt
