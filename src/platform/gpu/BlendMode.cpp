/*
 * Maps blend mode names to ids and back, and ids to the GL factors for premultiplied colours.
 */
#include "platform/gpu/BlendMode.h"

#include <GLES2/gl2.h>

namespace vt::gpu {

int BlendMode::fromName(const std::string& name) {
    // The index becomes the Id, so both name tables must keep the enum's order: "add" at 3 is Add.
    static const char* names[] = {AUTO, NONE, NORMAL, ADD, MULTIPLY, SCREEN, ERASE};
    for (int i = 0; i < 7; ++i)
        if (name == names[i]) return i;
    return -1;
}

const char* BlendMode::name(Id id) {
    static const char* names[] = {AUTO, NONE, NORMAL, ADD, MULTIPLY, SCREEN, ERASE};
    return names[id];
}

void BlendMode::factors(Id id, unsigned& src, unsigned& dst) {
    switch (id) {
        case None: src = GL_ONE, dst = GL_ZERO; break;
        case Add: src = GL_ONE, dst = GL_ONE; break;
        // Over an opaque 0.5, an opaque 0.4 gives 0.4 * 0.5 + 0.5 * 0 = 0.2.
        case Multiply: src = GL_DST_COLOR, dst = GL_ONE_MINUS_SRC_ALPHA; break;
        case Screen: src = GL_ONE, dst = GL_ONE_MINUS_SRC_COLOR; break;
        case Erase: src = GL_ZERO, dst = GL_ONE_MINUS_SRC_ALPHA; break;
        case Auto:
        case Normal:
        default: src = GL_ONE, dst = GL_ONE_MINUS_SRC_ALPHA; break;
    }
}

}  // namespace vt::gpu
