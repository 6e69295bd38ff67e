#pragma once
// The guild screen ("PanelGuild"): the facade PanelGuild passes the module's calls to its content root
// GuildContent, the frame that shows one sub-screen at a time under the title strip: the guild list with its
// search (0) and the create form (1) under the join and create tabs, the guild home with its board and chat
// (2), the information view with its detail, member and application tabs (3), the patrol (4) and the bounty
// (5). The frame makes each sub-screen on first use (getPanel) and keeps it for its life, so the module fills a
// sub-screen also while another shows, and a switch back shows it as it was left. The screen never talks to
// the server: its controls raise the guild's UI events, which SocietyModule answers. Classic input fields
// (search, guild name) stand on the overlay only while their sub-screen shows; every switch empties the
// overlay first. A chat line and a new notice are typed into the shared input screen on the top layer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/anim/FadeSlot.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/texture/ImageWrapper.h"
#include "features/guild/IPanelGuild.h"

namespace vt {

class GuildBounty;
class GuildCreat;
class GuildIndex;
class GuildInfo;
class GuildPatrol;
class GuildSearch;
class GuildSubScreen;
class UI2DTextField;
class UITabGroup;

class GuildContent : public GpuContentDisplayBase {
public:
    GuildContent();
    ~GuildContent() override;
    void setSize(double w, double h) override;
    void show() override;
    void dispose() override;

    // Stores the key as current; once the textures are in, switches to it (the sub-screen shown already, or
    // fading in, stays as it is).
    void showPanel(int32_t index);
    int32_t shownPanel() const { return shown_; }
    // The sub-screen of a key 0 to 5 from the cache, made with this frame and sized on first use; null for any
    // other key.
    std::shared_ptr<GpuLayerDisplayBase> getPanel(int32_t key);
    // Whether a key's sub-screen has been made.
    bool hasPanel(int32_t key) const { return panels_.contains(key); }
    // The sub-screens, made on first use.
    GuildSearch& search();
    GuildCreat& creat();
    GuildIndex& index();
    GuildInfo& info();
    GuildPatrol& patrol();
    GuildBounty& bounty();

    // Whether the animation layers (the frame's and the information sub-screen's) take touches.
    void aniLayerTouchable(bool on);
    // The shown sub-screen plays the common fade-in and joins the frame at its end.
    void fadeShown();
    // Whether the shown sub-screen stands in the frame (not while it fades in).
    bool viewShown() const;
    // The sub-screen shown (or fading in); null for a key without one.
    std::shared_ptr<GpuLayerDisplayBase> shownView() const;
    // The title strip of the shown key (null before the first switch).
    const std::shared_ptr<GpuLayerDisplayBase>& titleStrip() const { return title_; }
    // The input field of the shown sub-screen (search or create), null for the others.
    std::shared_ptr<UI2DTextField> field() const;
    bool built() const { return built_; }
    const std::shared_ptr<UITabGroup>& tabGroup() const { return tabs_; }
    const gpu::SpritePtr& backgroundHolder() const { return bgHolder_; }
    // A 1280 x 960 picture centred on the screen, on the UI root's background layer.
    void bgImg(const ImageView& bitmap);
    void clearPanel();

    // The shared input screen on the top layer, with its limit (none: its own); a send hands the text on.
    void openInput(std::optional<int32_t> maxChar, std::function<void(const std::string&)> send);
    // The back step (the top bar's back button).
    void pressBack();
    void raise(const std::shared_ptr<DisplayEvent>& e);

    // The frame, once the textures are in (the loaded callback; a benchmark without an atlas calls it).
    void build();

private:
    GuildSubScreen* sub(int32_t key) const;
    void showTitle();

    double w_ = 1280, h_ = 720;
    bool built_ = false;
    int32_t shown_ = -1;
    // The key asked for before the textures were in.
    int32_t wanted_ = -1;
    std::map<int32_t, std::shared_ptr<GuildSubScreen>> panels_;
    std::shared_ptr<UITabGroup> tabs_;
    gpu::SpritePtr bgHolder_ = gpu::Sprite::create();
    std::shared_ptr<ImageWrapper> bg_;
    std::shared_ptr<GpuLayerDisplayBase> title_;
    FadeSlot fade_;
};

class PanelGuild : public GpuDisplayBase, public IPanelGuild {
public:
    PanelGuild();
    std::vector<std::string> eventList() const override;
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override;
    void hide() override;
    void clearPanel() override;
    const std::shared_ptr<GuildContent>& guildContent() const { return content_; }

    void showPanel(int32_t index) override { content_->showPanel(index); }
    int32_t shownPanel() const override { return content_->shownPanel(); }
    std::shared_ptr<GpuLayerDisplayBase> getPanel(int32_t key) override { return content_->getPanel(key); }
    void bgImg(const ImageView& bitmap) { content_->bgImg(bitmap); }

private:
    std::shared_ptr<GuildContent> content_;
};

// Registers the guild screen's class with the UI root.
struct GuildScreens {
    static void install();
};

}  // namespace vt
