#pragma once
// How much of the decode heap is in use, for measurements (benchmarks, tests): kept out of DecodeHeap.h, which
// every value includes.
#include <cstddef>

namespace vt::amf {

// Bytes of the decode heap's chunks handed out and not yet given back: those Readers carve from and those that
// still hold a block of what they made. 0 where the decode heap is off.
size_t decodeHeapBytesInUse() noexcept;

}  // namespace vt::amf
