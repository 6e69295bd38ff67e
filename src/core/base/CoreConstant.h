/*
 * Process-wide values: the switches and the frame rate are inline statics that can change at run
 * time, while the quality levels and time units are fixed at compile time.
 */
#pragma once
// Framework switches, the frame rate and time units.
namespace vt {

class CoreConstant {
public:
    static inline int fps = 30;
    static inline bool DEVELOPMENT_MODE = false;
    static inline bool DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE = false;
    static inline bool ENABLE_MULTI_THREAD = false;
    static inline bool CATCH_ERROR_MODE = true;

    static constexpr int QUALITY_TYPE_HIGH = 0;
    static constexpr int QUALITY_TYPE_MEDIUM = 1;
    static constexpr int QUALITY_TYPE_LOW = 2;

    // Held as double because longer spans overflow a 32-bit int: 30 days is 2592000000 ms.
    static constexpr double MILLISECOND = 1;
    static constexpr double MILLISECOND_PER_SECOND = 1000;
    static constexpr double MILLISECOND_PER_MINUTE = 60000;
    static constexpr double MILLISECOND_PER_HOUR = 3600000;
    static constexpr double MILLISECOND_PER_DAY = 86400000;
    static constexpr double MILLISECOND_PER_WEEK = 604800000;
};

}  // namespace vt
