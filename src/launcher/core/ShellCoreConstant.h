#pragma once
// The launcher's framework switches. The launcher runs on its own copy of the framework (the logic module it
// loads has another), so these mirror CoreConstant for what the launcher hands over; the entry sets fps from the
// stage and switches development mode off.
#include <cstdint>

namespace vt {

struct ShellCoreConstant {
    static inline int32_t fps = 30;
    static inline bool DEVELOPMENT_MODE = false;
    static inline bool DEVELOPMENT_BATTLE_SCENE_DETAIL_MODE = false;
    static inline bool ENABLE_MULTI_THREAD = false;
    static inline bool CATCH_ERROR_MODE = true;
    static constexpr int32_t QUALITY_TYPE_HIGH = 0;
    static constexpr int32_t QUALITY_TYPE_MEDIUM = 1;
    static constexpr int32_t QUALITY_TYPE_LOW = 2;
    static constexpr int32_t MILLISECOND = 1;
    static constexpr int32_t MILLISECOND_PER_SECOND = 1000;
    static constexpr int32_t MILLISECOND_PER_MINUTE = 60000;
    static constexpr int32_t MILLISECOND_PER_HOUR = 3600000;
    static constexpr int32_t MILLISECOND_PER_DAY = 86400000;
    static constexpr int32_t MILLISECOND_PER_WEEK = 604800000;
};

}  // namespace vt
