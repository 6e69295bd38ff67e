#pragma once
// A sub-screen of the guild screen, made by the frame (GuildContent) on first use and kept for the frame's life,
// so what it was given lands in it also while another sub-screen shows, and it shows again as it was left. It
// draws its records into a body of its own, drawn again whole when a record changes once the textures are in
// (before that, at its first showing); what it keeps across drawings (lists, board, slots, grid) leaves the old
// body first. Its classic input field stands on the overlay only while it is the frame's current sub-screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class DisplayEvent;
class GuildContent;
class UI2DTextField;
class UISimpleButton;

class GuildSubScreen : public GpuLayerDisplayBase {
public:
    GuildSubScreen(GuildContent* content, int32_t key);
    int32_t key() const { return key_; }
    // The UI size: the sub-screen stands where its 1280 x 720 design is centred.
    virtual void setSize(double w, double h);
    // Draws the records again (once the textures are in; else at the first showing).
    void redraw();
    void drawIfStale();
    // The frame switches to it, or the screen is staged again: its input field goes back on the overlay.
    virtual void entered() {}
    // The frame switches away from it; the overlay is emptied next.
    virtual void leaving() {}
    // The frame's current sub-screen.
    bool current() const;
    bool drawn() const { return body_ != nullptr; }
    const std::shared_ptr<GpuLayerDisplayBase>& body() const { return body_; }
    void dispose() override;

    // The time left to an end, as hours, minutes and seconds of two digits.
    static std::string countdown(double endMs, double nowMs);

protected:
    virtual void draw(GpuLayerDisplayBase& v) = 0;
    // Before a drawing: the kept pieces leave the old body and the handles of the drawn ones are dropped.
    virtual void clear() {}
    std::shared_ptr<UISimpleButton> button(GpuLayerDisplayBase& v, const std::string& label, int32_t x, int32_t y,
                                           int32_t width, std::function<void()> action, bool red = false);
    // A classic input field at design coordinates, 35 high at size 24; on the overlay only while current.
    std::shared_ptr<UI2DTextField> makeField(double x, double y, double w, bool centred) const;
    void showField(const std::shared_ptr<UI2DTextField>& field) const;
    void raise(const std::shared_ptr<DisplayEvent>& e) const;
    double dx() const;
    double dy() const;

    GuildContent* content_;
    int32_t key_;
    double w_ = 1280, h_ = 720;
    std::shared_ptr<GpuLayerDisplayBase> body_;
    bool stale_ = true;
};

}  // namespace vt
