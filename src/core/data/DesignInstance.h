#pragma once
// How a container class holds its shared instance. A design file must have decoded to the container's own
// class (or a subclass) before it is taken: a file of another class is refused with an error line and the
// shared instance stays as it was.
#include <memory>
#include <typeinfo>

#include "core/base/Utility.h"
#include "platform/amf/Typed.h"

namespace vt {

// The shared instance of one container class. Classes whose accessor makes an empty container on first use
// call instance(); the few that answer null until their file is read call current().
template <class T>
class DesignInstance {
public:
    static std::shared_ptr<T> instance() {
        if (!slot()) slot() = std::make_shared<T>();
        return slot();
    }
    static std::shared_ptr<T> current() { return slot(); }
    static bool take(const std::shared_ptr<amf::Typed>& inst) {
        auto typed = std::dynamic_pointer_cast<T>(inst);
        if (!typed) {
            Utility::error("vt::DesignInstance", "design data of class " +
                                                     (inst ? Utility::qualifiedClassName(inst.get()) : std::string("null")) +
                                                     " refused as " + Utility::qualifiedClassName(typeid(T)));
            return false;
        }
        slot() = std::move(typed);
        return true;
    }
    static void resetForTests() { slot().reset(); }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> s;
        return s;
    }
};

}  // namespace vt
