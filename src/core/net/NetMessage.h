#pragma once
// Base of every request, response and push of the zone server. Each class sets its number in its constructor and
// is registered with the AMF3 class registry under that number as decimal text; the registered alias, not
// msgNum, names the class on the wire.
#include <cstdint>
#include <memory>
#include <string>

#include "core/net/Message.h"
#include "platform/amf/Typed.h"

namespace vt {

class NetMessage : public Message, public amf::Typed {
public:
    int32_t msgNum = 0;

    // The first read while no id is stored stores the decimal text of msgNum; later reads return the stored text.
    std::string getId() const override;
    void setId(const std::string& id) override;
    // Gives the message the number of its class and forgets any id the bytes carried: the id reads as that
    // number again (its text made only when asked for).
    void renumber(int32_t num);
    bool isNetMessage() const override { return true; }

    // "[" number "] " and the qualified class name, for log lines.
    std::string toString() const;

    // msgNum and id travel as ordinary members.
    void fields(amf::Fields& f) override;
    // fields() makes the id's text before listing it, so every message is listed anew.
    static constexpr bool amfListsAnew = true;

private:
    mutable std::string idText_;
    mutable bool idStored_ = false;
};

using NetMessagePtr = std::shared_ptr<NetMessage>;

}  // namespace vt
