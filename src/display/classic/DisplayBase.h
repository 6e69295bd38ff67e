#pragma once
// Base of the views on the classic overlay (the classic scroll view and the pages shown in it): a plain overlay
// container with the same UI-event table as a GPU panel, an invisible size placeholder, a status flag and empty
// override points.
#include <memory>
#include <string>
#include <vector>

#include "core/net/Message.h"
#include "display/base/UIEventTable.h"
#include "platform/overlay/Shape.h"
#include "platform/overlay/Sprite.h"

namespace vt {

class DisplayBase : public overlay::Sprite {
public:
    DisplayBase();
    ~DisplayBase() override;

    bool status() const { return status_; }
    void setStatus(bool v) { status_ = v; }

    // Makes the view's bounds reach at least from (0, 0) to (w, h) without catching any input: a 1 x 1
    // transparent rectangle, made on the first call and added as the last child, stretched to the size.
    virtual void setSize(double w, double h);

    // The event table, made by the first addCallback; one receiver per event name.
    void addCallback(const std::string& msgID, ICallback* cb);
    ICallback* getCallback(const std::string& msgID) const;
    void removeCallback(const std::string& msgID);
    void invokeCallback(const MessagePtr& msg);
    bool hasCallback(const std::string& type) const;

    // The event names the view raises.
    virtual std::vector<std::string> eventList() const { return {}; }

    // Disposes and drops the event table. Children, the placeholder among them, stay.
    virtual void destroy();
    virtual void show() {}
    virtual void hide() {}

    // The placeholder, once setSize made it.
    const std::shared_ptr<overlay::Shape>& sizePlaceholder() const { return placeholder_; }

protected:
    // Called on the view's resize event and when it is put on the stage; subclasses lay themselves out here.
    virtual void onResize(overlay::Event& e) { (void)e; }

private:
    void resized(overlay::Event& e) { onResize(e); }

    UIEventTable events_;
    std::shared_ptr<overlay::Shape> placeholder_;
    bool status_ = false;
};

using DisplayBasePtr = std::shared_ptr<DisplayBase>;

}  // namespace vt
