/*
 * Joins an overlay sprite to its event table and sends both resizing and staging through one
 * listener to the virtual onResize. The callback methods pass straight on to the table.
 */
#include "display/classic/DisplayBase.h"

#include "core/base/Utility.h"

namespace vt {

DisplayBase::DisplayBase() {
    overlay::Listener l(this, &DisplayBase::resized);
    addEventListener(overlay::Event::RESIZE, l);
    addEventListener(overlay::Event::ADDED_TO_STAGE, l);
}

DisplayBase::~DisplayBase() = default;

void DisplayBase::setSize(double w, double h) {
    if (!placeholder_) {
        placeholder_ = std::make_shared<overlay::Shape>();
        placeholder_->graphics.beginFill(0, 0);
        placeholder_->graphics.drawRect(0, 0, 1, 1);
        placeholder_->graphics.endFill();
        placeholder_->setMouseEnabled(false);
        addChild(placeholder_);
    }
    // Later calls restretch the same shape and do not add it again, so children added since stay
    // above it.
    placeholder_->setWidth(w);
    placeholder_->setHeight(h);
}

void DisplayBase::addCallback(const std::string& msgID, ICallback* cb) { events_.add(msgID, cb); }

ICallback* DisplayBase::getCallback(const std::string& msgID) const { return events_.get(msgID); }

// typeid(*this) yields the most derived class, so a log line names the concrete view and not
// DisplayBase.
void DisplayBase::removeCallback(const std::string& msgID) { events_.remove(msgID, typeid(*this)); }

void DisplayBase::invokeCallback(const MessagePtr& msg) { events_.invoke(msg, typeid(*this)); }

bool DisplayBase::hasCallback(const std::string& type) const { return events_.has(type); }

void DisplayBase::destroy() {
    events_.dispose();
}

}  // namespace vt
