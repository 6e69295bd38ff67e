#pragma once
// The UI-event table of a view or panel (one receiver per event name), made by the first add. The owner's
// dynamic type names the log lines of a call the table cannot serve.
#include <memory>
#include <string>
#include <typeinfo>

#include "core/events/EventDispatcher.h"
#include "core/net/Message.h"

namespace vt {

class UIEventTable {
public:
    void add(const std::string& msgID, ICallback* cb);
    ICallback* get(const std::string& msgID) const;
    void remove(const std::string& msgID, const std::type_info& owner);
    void invoke(const MessagePtr& msg, const std::type_info& owner);
    bool has(const std::string& type) const;
    // Disposes and drops the table; a later add makes a new one.
    void dispose();

private:
    std::unique_ptr<EventDispatcher> dispatcher_;
};

}  // namespace vt
