#pragma once
// Game-wide enumerations and the few run-time switches, all class-level. Eight members are variables (the
// platform key, the language, the application name, the launcher's logic version, the sound switch and the UI
// root's height and scale); the launcher reaches some of them by name from outside the logic module, so the
// variables and the named constants it reads are also reachable through getByName / setByName.
// ACCOUNT_MD5_SALT is a deployment setting with a default (see DeploymentSettings).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/PlatformKeys.h"
#include "platform/amf/Value.h"

namespace vt {

class Constant : public PlatformKeys {
public:
    // --- variables
    static inline std::string CLIENT_CURRENT_PLATFORM = "talvLocal";
    static inline std::string CLIENT_CURRENT_LANGUAGE = "zh-CN";
    static inline std::string APP_NAME;
    // Unset until the launcher has compared the logic module's version with the content server.
    static inline std::optional<std::string> SHELL_LOGIC_VERSION;
    static inline bool PLATFORM_SOUND_IS_OPEN = true;
    static inline int32_t UIMAIN_HEIGHT = 720;
    static inline double UIMAIN_SCALE_X = 1;
    static inline double UIMAIN_SCALE_Y = 1;

    // The salt the account requests append before the MD5 digest; raises std::runtime_error when the
    // deployment configuration names none (an empty salt is never used in its place).
    static const std::string& ACCOUNT_MD5_SALT();

    // --- members by name: the value of a variable or of a named constant; nullopt for an unknown name.
    static std::optional<amf::Value> getByName(const std::string& name);
    // Sets a variable by name (text, flag or number as the member's type). False, with a log line, for an
    // unknown name, a fixed constant or a value of the wrong type.
    static bool setByName(const std::string& name, const amf::Value& value);
    static std::vector<std::string> variableNames();

    // Tests: the variables back to their initial values.
    static void resetForTests();

    // --- caps and units
    static constexpr int32_t MAX_EXP = 2000000000;
    static constexpr int32_t MILLISECOND_PER_DAY = 86400000;
    static constexpr int32_t MILLISECOND_PER_HOUR = 3600000;
    static constexpr int32_t MILLISECOND_PER_MINITE = 60000;

    // --- attribute ids (6 to 15, 26 and 27 are not assigned)
    static constexpr int32_t PROP_HP_INIT = 1;
    static constexpr int32_t PROP_HP_MAX = 2;
    static constexpr int32_t PROP_ATTACK = 3;
    static constexpr int32_t PROP_ARMOR = 4;
    static constexpr int32_t PROP_THREAT = 5;
    static constexpr int32_t PROP_HEAL_FACTOR = 16;
    static constexpr int32_t PROP_HIT_RATE = 17;
    static constexpr int32_t PROP_DODGE_RATE = 18;
    static constexpr int32_t PROP_CRITICAL_RATE = 19;
    static constexpr int32_t PROP_CRITICAL_DAMAGE = 20;
    static constexpr int32_t PROP_ANTI_CRITICAL_RATE = 21;
    static constexpr int32_t PROP_ANTI_CRITICAL_DAMAGE = 22;
    static constexpr int32_t PROP_POWER_INIT = 23;
    static constexpr int32_t PROP_POWER_MAX = 24;
    static constexpr int32_t PROP_POWER_INC_BY_NORMAL_SKILL = 25;
    static constexpr int32_t PROP_COMBO_PT_INIT = 28;
    static constexpr int32_t PROP_COMBO_PT_MAX = 29;
    static constexpr int32_t PROP_REFLECT_DAMAGE = 30;
    static constexpr int32_t PROP_DAMAGE_DECREASED_PHYSICAL = 31;
    static constexpr int32_t PROP_DAMAGE_DECREASED_MAGICAL = 32;
    static constexpr int32_t PROP_DAMAGE_INCREASED_PHYSICAL = 33;
    static constexpr int32_t PROP_DAMAGE_INCREASED_MAGICAL = 34;
    static constexpr int32_t PROP_RAGE = 35;
    static constexpr int32_t PROP_HP_PERCENT = 36;
    static constexpr int32_t PROP_ATTACK_PERCENT = 37;
    static constexpr int32_t PROP_ARMOR_PERCENT = 38;

    // --- item and reward types
    static constexpr int32_t ITEM_TYPE_NONE = -1;
    static constexpr int32_t ITEM_TYPE_EXPERIENCE = 1;
    static constexpr int32_t ITEM_TYPE_EXPERIENCE_HERO = 2;
    static constexpr int32_t ITEM_TYPE_FOREST_ACTIONPOINT = 3;
    static constexpr int32_t ITEM_TYPE_CURRENCY_MONEY = 100;
    static constexpr int32_t ITEM_TYPE_CURRENCY_CASH = 200;
    static constexpr int32_t ITEM_TYPE_ENERGY = 300;
    static constexpr int32_t ITEM_TYPE_HERO = 400;
    static constexpr int32_t ITEM_TYPE_HERO_FRAGMENT = 401;
    static constexpr int32_t ITEM_TYPE_EQUIP = 501;
    static constexpr int32_t ITEM_TYPE_TRINKET = 502;
    static constexpr int32_t ITEM_TYPE_ITEM_NORMAL = 601;
    static constexpr int32_t ITEM_TYPE_ITEM_PET_GEM = 602;
    static constexpr int32_t ITEM_TYPE_ITEM_HERO_EXP = 603;
    static constexpr int32_t ITEM_TYPE_ITEM_RUNE = 604;
    static constexpr int32_t ITEM_TYPE_ITEM_TREASUREBOX = 605;
    static constexpr int32_t ITEM_TYPE_ITEM_ELEMENT = 606;
    static constexpr int32_t ITEM_TYPE_ITEM_ELEMENT_SOUL = 607;
    static constexpr int32_t ITEM_TYPE_ITEM_FAVOUR_POINT = 608;
    static constexpr int32_t ITEM_TYPE_LOTTERY_LUCK = 700;
    static constexpr int32_t ITEM_TYPE_ARENA_CHALLENGE_COUNT = 800;
    static constexpr int32_t ITEM_TYPE_ARTIFACT_BATTLE_FIGHT_AMOUNT = 900;
    static constexpr int32_t ITEM_TYPE_RESOURCEWAR_CHALLENGE_COUNT = 1000;

    // --- heroes and equipment
    static constexpr int32_t HERO_TYPE_TANK = 0;
    static constexpr int32_t HERO_TYPE_COMBAT_DPS = 1;
    static constexpr int32_t HERO_TYPE_RANGE_DPS = 2;
    static constexpr int32_t HERO_TYPE_SUPPORT = 3;
    static constexpr int32_t HERO_TYPE_MONSTER = 10;
    static constexpr int32_t EQUIP_TYPE_HELMET = 0;
    static constexpr int32_t EQUIP_TYPE_ARMOR = 1;
    static constexpr int32_t EQUIP_TYPE_GLOVE = 2;
    static constexpr int32_t EQUIP_TYPE_SHOE = 3;
    static constexpr int32_t TRINKET_TYPE_BTRAMULET = 0;
    static constexpr int32_t TRINKET_TYPE_BRACELET = 1;
    static constexpr int32_t TRINKET_TYPE_RING = 2;
    static constexpr int32_t TRINKET_TYPE_CHARM = 3;
    static constexpr int32_t COLOR_WHITE = 1;
    static constexpr int32_t COLOR_GREEN = 2;
    static constexpr int32_t COLOR_BLUE = 3;
    static constexpr int32_t COLOR_PURPLE = 4;
    static constexpr int32_t COLOR_ORANGE = 5;
    static constexpr int32_t COLOR_RED = 6;
    static constexpr int32_t ICON_SMALL = 1;
    static constexpr int32_t ICON_COMMON = 2;
    static constexpr int32_t ICON_LARGE = 3;
    static constexpr int32_t GENDER_TYPE_NONE = 0;
    static constexpr int32_t GENDER_TYPE_MALE = 1;
    static constexpr int32_t GENDER_TYPE_FEMALE = 2;
    // Keys of a reward's parameter map, written as decimal texts.
    static constexpr int32_t REWARD_PARAM_TYPE_LEVEL = 0;
    static constexpr int32_t REWARD_PARAM_TYPE_STAR = 1;
    static constexpr int32_t REWARD_PARAM_TYPE_QUALITY = 2;
    static constexpr int32_t REWARD_PARAM_TYPE_STRENGTHEN_COUNT = 3;
    static constexpr int32_t REWARD_PARAM_TYPE_HERO_TYPE = 4;
    static constexpr int32_t REWARD_PARAM_TYPE_HERO_GRADE = 5;

    // --- shops and lottery
    static constexpr int32_t LOTTERY_CONSUME_TYPE_MONEY = 1;
    static constexpr int32_t LOTTERY_CONSUME_TYPE_CASH = 2;
    static constexpr int32_t LOTTERY_HOT_TYPE_CASH = 3;
    static constexpr int32_t LOTTERY_LIBRARY_TYPE_RANDOM = 1;
    static constexpr int32_t LOTTERY_LIBRARY_TYPE_FIXED = 2;
    // How goods are paid, and which shop family: two pairs over the same two values.
    static constexpr int32_t SHOP_TYPE_CURRENCY = 1;
    static constexpr int32_t SHOP_TYPE_EXCHANGE = 2;
    static constexpr int32_t SHOP_TYPE_ACTIVITY = 1;
    static constexpr int32_t SHOP_TYPE_COMMON = 2;
    static constexpr int32_t SHOP_KIND_JJC = 1;
    static constexpr int32_t SHOP_KIND_MYSTERY = 2;
    static constexpr int32_t SHOP_KIND_TOWER = 3;
    static constexpr int32_t SHOP_KIND_MONEY = 6;

    // --- world map
    static constexpr int32_t FOREST_EVENT_TYPE_BLANK = 0;
    static constexpr int32_t FOREST_EVENT_TYPE_REWARD = 1;
    static constexpr int32_t FOREST_EVENT_TYPE_NORMAL_INSTANCE = 2;
    static constexpr int32_t FOREST_EVENT_TYPE_EXIT_INSTANCE = 3;

    // --- astrolabe
    static constexpr int32_t ASTROLABE_TYPE_THREE = 1;
    static constexpr int32_t ASTROLABE_TYPE_FOUR = 2;
    static constexpr int32_t ASTROLABE_TYPE_THREE_AND_ONE = 3;
    static constexpr int32_t ASTROLABE_TYPE_FOUR_AND_ONE = 4;
    static constexpr int32_t ASTROLABE_TYPE_TWO = 5;
    static constexpr int32_t ASTROLABE_COLOR_WHITE = 0;
    static constexpr int32_t ASTROLABE_COLOR_GREEN = 1;
    static constexpr int32_t ASTROLABE_COLOR_BLUE = 2;
    static constexpr int32_t ASTROLABE_COLOR_PURPLE = 3;
    static constexpr int32_t ASTROLABE_COLOR_ORANGE = 4;
    static constexpr int32_t ASTROLABE_COLOR_RED = 5;
    static constexpr int32_t ASTROLABE_ATTR_TYPE_STARS = 1;
    static constexpr int32_t ASTROLABE_ATTR_TYPE_STRENGTHEN = 2;
    static constexpr int32_t ASTROLABE_ATTR_TYPE_GLOD_POINT = 3;
    static constexpr int32_t ASTROLABE_ATTR_TYPE_FAVOUR_LEVEL = 4;
    static constexpr int32_t ASTROLABE_POINT_TYPE_NORMAL = 1;
    static constexpr int32_t ASTROLABE_POINT_TYPE_GOLD = 2;

    // --- school events
    static constexpr int32_t SCHOOL_NORMAL_EVENT = 0;
    static constexpr int32_t SCHOOL_SPECIAL_EVENT = 1;
    static constexpr int32_t SCHOOL_EVENT_TYPE_DIALOGUE = 0;
    static constexpr int32_t SCHOOL_EVENT_TYPE_CONSUME = 1;
    static constexpr int32_t SCHOOL_EVENT_TYPE_DISPATCH_HERO = 2;
    static constexpr int32_t SCHOOL_EVENT_TYPE_FINGER_PLAY = 3;
    static constexpr const char* SCHOOL_EVENT_PARAM_TYPE_HERO_ID = "1";
    static constexpr const char* SCHOOL_EVENT_REWARD_TYPE_COST = "1";
    static constexpr const char* SCHOOL_EVENT_REWARD_TYPE_DISPATCH = "1";
    static constexpr const char* SCHOOL_EVENT_REWARD_TYPE_FINGER_PLAY_WIN = "1";
    static constexpr const char* SCHOOL_EVENT_REWARD_TYPE_FINGER_PLAY_LOSE = "2";
    static constexpr const char* SCHOOL_EVENT_REWARD_TYPE_FINGER_PLAY_DRAW = "3";
    static constexpr int32_t SCHOOL_FINGER_PLAY_SCISSORS = 1;
    static constexpr int32_t SCHOOL_FINGER_PLAY_STONE = 2;
    static constexpr int32_t SCHOOL_FINGER_PLAY_PAPER = 3;
    static constexpr int32_t SCHOOL_EVENT_STATUS_COMMON = 0;
    static constexpr int32_t SCHOOL_EVENT_STATUS_COMPLETED = 1;
    static constexpr int32_t SCHOOL_EVENT_STATUS_MISSD = 2;
    static constexpr int32_t SCHOOL_EVENT_POSITION_TEACHING_BUILDING = 1;
    static constexpr int32_t SCHOOL_EVENT_POSITION_LABORATORY_BUILDING = 2;
    static constexpr int32_t SCHOOL_EVENT_POSITION_SWIMMING_POOL = 3;
    static constexpr int32_t SCHOOL_EVENT_POSITION_DORMITORY = 4;
    static constexpr int32_t SCHOOL_EVENT_POSITION_GROCERY_STORE = 5;
    static constexpr int32_t SCHOOL_EVENT_POSITION_CANTEEN = 6;
    static constexpr int32_t SCHOOL_EVENT_POSITION_BASKETBALL_COURT = 7;
    static constexpr int32_t SCHOOL_EVENT_POSITION_TENNIS_COURT = 8;
    static constexpr int32_t SCHOOL_EVENT_POSITION_SCHOOL_GATE = 9;
    static constexpr int32_t SCHOOL_EVENT_POSITION_LIBRARY = 10;
    static constexpr int32_t SCHOOL_EVENT_POSITION_CAMPUS_MAIN_ROAD = 11;
    static constexpr int32_t SCHOOL_EVENT_POSITION_CAMPUS_MAIN_ROAD_TWO = 12;
    static constexpr int32_t SCHOOL_EVENT_POSITION_DORMITORY_TWO = 13;
    static constexpr int32_t SCHOOL_EVENT_POSITION_TEACHING_BUILDING_TWO = 14;
    static constexpr int32_t SCHOOL_EVENT_POSITION_STAGE_OF_FLAG_RAISING = 15;
    static constexpr int32_t SCHOOL_EVENT_POSITION_ROCKERY = 16;
    static constexpr int32_t SCHOOL_EVENT_POSITION_FOOTBALL_FIELD = 17;
    static constexpr int32_t SCHOOL_EVENT_POSITION_STAND = 18;
    static constexpr int32_t SCHOOL_EVENT_POSITION_MACHINE_BEETLE = 19;
    static constexpr int32_t SCHOOL_EVENT_POSITION_BATHHOUSE = 20;

    // --- operating activities (kinds of the activity hub)
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_ALL = 0;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_SIGN = 1;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_SEVENDAY = 2;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_ACCUMULATETOPUP = 3;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_ACCUMULATECONSUME = 4;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_FIRSTTOPUP = 5;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_FIGHTING = 6;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_INSTANCECOUNT = 7;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_INSTANCEDROP = 8;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_NOTICE = 9;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_OPENSTORE = 10;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_LEVEL = 11;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_FUND = 12;
    static constexpr int32_t OPERATING_ACTIVITY_TYPE_LOGIN = 13;
    static constexpr int32_t OPERATING_CASH_TYPE_SIGN = 14;
    static constexpr int32_t OPERATING_TRAIN_TYPE_PLAN = 15;
    static constexpr int32_t OPERATING_LUCKY_LOTTERY = 16;
    static constexpr int32_t OPERATING_PASS_INSTANCE = 17;
    static constexpr int32_t OPERATING_USER_LEVEL = 18;
    static constexpr int32_t OPERATING_NEW_USER_FIGHTING_NUMBER = 19;

    // --- platform keys: PlatformKeys
    // Login types carried by the platform's login-success event.
    static constexpr int32_t PLATFORM_TYPE_TALV_VISITOR = 0;
    static constexpr int32_t PLATFORM_TYPE_TALV_ACCOUNT_PASSWORD = 1;
    static constexpr int32_t PLATFORM_TYPE_FACEBOOK = 2;
    static constexpr const char* PLATFORM_PARAM_KEY_TOKEN = "PlatformKey_token";
    // So spelled: the zone server expects it.
    static constexpr const char* SYSTEM_TYPE_ANDORID = "andorid";
    static constexpr const char* SYSTEM_TYPE_IOS = "ios";
    static constexpr int32_t ZONE_LABEL_TYPE_NONE = 0;
    static constexpr int32_t ZONE_LABEL_TYPE_NEW = 1;
    static constexpr int32_t ZONE_LABEL_TYPE_RECOMMEND = 2;
    static constexpr int32_t ZONE_STATUS_TYPE_NORMAL = 0;
    static constexpr int32_t ZONE_STATUS_TYPE_MAINTAIN = 1;

    // --- display
    static constexpr int32_t DISPLAY_QUALITY_TYPE_HIGH = 0;
    static constexpr int32_t DISPLAY_QUALITY_TYPE_MEDIUM = 1;
    static constexpr int32_t DISPLAY_QUALITY_TYPE_LOW = 2;

    // --- settings keys
    static constexpr const char* PROPERTIES_KEY_CODE_VERSION = "codeVersion";
    static constexpr const char* PROPERTIES_KEY_DATA_VERSION = "version";
    static constexpr const char* PROPERTIES_KEY_LANGUE = "property_langue";
};

}  // namespace vt
