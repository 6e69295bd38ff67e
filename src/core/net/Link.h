#pragma once
// Base of server links: the serializer, the head of the codec chain and the inbound dispatcher.
#include <memory>

#include "core/net/ICodec.h"
#include "core/net/ISerializer.h"
#include "core/net/NetMessageDispatcher.h"

namespace vt {

class Link {
public:
    virtual ~Link() = default;

protected:
    std::unique_ptr<ISerializer> _serializer;
    std::shared_ptr<ICodec> _codec;
    std::unique_ptr<NetMessageDispatcher> _dispatcher;
};

}  // namespace vt
