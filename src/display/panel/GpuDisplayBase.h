#pragma once
// Base of every panel (a screen of the GPU-drawn UI). It holds one content root, carries its own UI-event
// table (the controls raise events through it, and it hands each to the module registered for the name),
// names the events it raises (eventList, from which the UI root fills that table), and has a default show
// with the common fade-in and an immediate default hide, reporting both to the UI root's fade callbacks.
#include <memory>
#include <string>
#include <vector>

#include "core/events/Binding.h"
#include "core/net/Message.h"
#include "display/base/DisplayEvent.h"
#include "display/base/UIEventTable.h"
#include "platform/gpu/Sprite.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuAnimation;
class GpuContentDisplayBase;
class GpuDisplayBase;

using PanelFadeFn = Fn<void(GpuDisplayBase*)>;

class GpuDisplayBase : public gpu::Sprite, public ICallback {
public:
    GpuDisplayBase();
    ~GpuDisplayBase() override;

    // Scales the panel so that its present bounds take the size (an empty panel keeps scale 1).
    virtual void setSize(double w, double h);
    // Releases the screen's folder and empties the content; the base does nothing. Must work after dispose.
    virtual void clearPanel() {}
    // Has the content root load its folder now, as if it had just been put on the stage.
    void loadTextuer();

    // --- UI-event table (one receiver per name)
    void addCallback(const std::string& msgID, ICallback* cb);
    ICallback* getCallback(const std::string& msgID) const;
    void removeCallback(const std::string& msgID);
    void invokeCallback(const MessagePtr& msg);
    bool hasCallback(const std::string& type) const;
    // The names of the events the panel raises (a new vector; empty in the base).
    virtual std::vector<std::string> eventList() const { return {}; }

    void dispose() override;

    // Attaches the top bar (only with a content root and a bar).
    virtual void addTop(GpuDisplayBase* obj, bool topIsBottom = true);
    virtual void show();
    virtual void hide();

    void registerFadeOutCallback(const PanelFadeFn& cb) { fadeOutCb_ = cb; }
    void registerFadeInCallback(const PanelFadeFn& cb) { fadeInCb_ = cb; }
    const PanelFadeFn& fadeInCb() const { return fadeInCb_; }
    const PanelFadeFn& fadeOutCb() const { return fadeOutCb_; }

    // Receives the started and stopped events of the panel's own fade-in motion.
    void callback(const MessagePtr& msg) override;

    void panelFadeIn();
    void panelFadeOut();
    // The fade-in motion, once the first fade-in has made it.
    const std::shared_ptr<GpuAnimation>& fadeInMotion() const { return fadeIn_; }

    std::shared_ptr<GpuContentDisplayBase> content;
    bool isShowTop = false;
    bool isAddBottom = false;
    Fn<void()> cbUIFadeIn;

protected:
    // The constructor step of a concrete panel: the content root becomes this panel's only child.
    void setContent(const std::shared_ptr<GpuContentDisplayBase>& c);

private:
    UIEventTable events_;
    PanelFadeFn fadeInCb_, fadeOutCb_;
    void fadeInFinished();
    std::shared_ptr<GpuAnimation> fadeIn_;
    Binding fadeInStopped_, fadeInStarted_;  // this panel's listening on fadeIn_ (after it: they leave it first)
};

using GpuDisplayBasePtr = std::shared_ptr<GpuDisplayBase>;

}  // namespace vt
