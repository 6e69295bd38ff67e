#pragma once
// Base of every C++ class that travels as a registered AMF3 class (messages, records, design tables, settings).
// Each class lists its members once in fields(); that one list serves both reading and writing.
#include <string>

#include "platform/amf/Value.h"

namespace vt::amf {

class Fields;  // the member visitor (reader or writer), Fields.h

class Typed {
public:
    virtual ~Typed() = default;
    // The members in trait order: f("name", member); call the base class's fields() first.
    virtual void fields(Fields& f) { (void)f; }
    // The class's registered alias; empty when the class is not registered.
    virtual std::string amfAlias() const;
    // Whether members the class does not list are kept as dynamic members.
    virtual bool amfDynamic() const { return false; }
};

}  // namespace vt::amf
