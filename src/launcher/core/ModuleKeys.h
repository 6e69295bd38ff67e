#pragma once
// The public key logic modules must be signed with: a build setting (VT_MODULE_PUBLIC_KEY, 64 hexadecimal
// digits). A build without one makes a development key pair in its build folder and signs the module it
// installs with it; the private key never leaves that folder.
#include "launcher/core/ModuleSignature.h"

#ifndef VT_MODULE_PUBLIC_KEY
#error "VT_MODULE_PUBLIC_KEY is set by the build (src/launcher/CMakeLists.txt)"
#endif

namespace vt {

inline Ed25519PublicKey buildModulePublicKey() {
    auto k = ModuleSignature::keyFromHex(VT_MODULE_PUBLIC_KEY);
    return k ? *k : Ed25519PublicKey{};
}

}  // namespace vt
