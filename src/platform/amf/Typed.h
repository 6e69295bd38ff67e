#pragma once
// Base of every C++ class that travels as a registered AMF3 class (messages, records, design tables, settings).
// Each class lists its members once in fields(); that one list serves both reading and writing:
//     void fields(amf::Fields& f) override { Base::fields(f); f("code", code); f("rewards", rewards); }
// Register the class with amf::registerClass<T>("alias") (ClassRegistry.h). Member types and the reading rules
// are described in Fields.h.
#include <cstddef>
#include <string>

#include "platform/amf/Value.h"

namespace vt::amf {

class Fields;  // the member visitor, Fields.h

class Typed {
public:
    virtual ~Typed() = default;
    // The members in trait order: f("name", member); call the base class's fields() first. Names must outlive
    // the call (string literals). Called on const instances when writing: it must not change the object.
    virtual void fields(Fields& f) { (void)f; }
    // The class's registered alias; empty when the class is not registered.
    virtual std::string amfAlias() const;
    // Whether members the class does not list are kept (in dynamicMembers, read and written as the object's
    // dynamic members). When false they are dropped on reading and the class is written as sealed.
    virtual bool amfDynamic() const { return false; }
    // Opt-in for speed, for classes whose fields() lists the same members, all of the instance itself, whatever
    // the instance's state: answer the class's own size (`return sizeof(*this);`). Readers and writers then run
    // fields() once per class and find the members of later instances at the same offsets. A list that names
    // anything outside the first amfSameFields() bytes of the instance is not reused (so a subclass that does
    // not answer for itself gets its own list each time). 0, the default: fields() runs for every instance.
    virtual size_t amfSameFields() const { return 0; }

    // Members read from the bytes that fields() does not list; used only when amfDynamic() is true.
    Members dynamicMembers;
};

}  // namespace vt::amf
