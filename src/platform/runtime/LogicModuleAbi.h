#pragma once
// What the game-logic module, built as a loadable module, offers the program that loads it: one function found
// by name, answering a table of plain functions. Only these functions and the class space cross between the two
// (each side keeps its own copy of every library, so no object of one side's libraries is handed to the other).
#include <cstdint>

namespace vt::runtime {
class ClassSpace;
}

extern "C" {

// Raised whenever the table or the options change shape; a loader refuses a module of another version.
#define VT_LOGIC_ABI_VERSION 1u
#define VT_LOGIC_ENTRY_SYMBOL "vantor_logic_api"

struct VtLogicOptions {
    int32_t width;
    int32_t height;
    int32_t headless;  // 1 headless, 0 a window, -1 headless where no display exists
    // The folders the module reads and writes (null: its defaults); the launcher passes its own.
    const char* installDir;
    const char* storageDir;
    // When set, the module's clock reads these instead of the system's (a test's manual clock).
    int64_t (*processMs)(void* ctx);
    int64_t (*deviceMs)(void* ctx);
    void* clockCtx;
};

struct VtLogicApi {
    uint32_t abiVersion;
    // Registers the module's classes into the space, makes its display and puts its entry on the stage (the
    // entry waits a frame before it starts, so settings written right after open reach it). Null on failure.
    void* (*open)(vt::runtime::ClassSpace* space, const VtLogicOptions* options);
    // One frame of the given seconds.
    void (*step)(void* program, double passedSeconds);
    // The frame loop until the window closes or stop is asked; 0 when it ended normally.
    int32_t (*run)(void* program);
    void (*stop)(void* program);
    void (*close)(void* program);
};

using VtLogicEntryFn = const VtLogicApi* (*)();
}
