// The game's fixed vocabulary: the shared enumerations, two numeric constants and the
// preference keys with the defaults of a fresh profile. Constants only, no state. What differs
// between wardrobe categories (their keys and defaults among it) is in ItemCategory.h.
//
// Enumerations are plain `enum X : int` nested in Configs, so both `Configs::SKIN` and
// `Configs::ITEM_TYPE::SKIN` work and values convert to int. MUSIC_TYPE is the exception:
// its `BATTLE` would clash with GAME_MODE's, so it is scoped (`Configs::MUSIC_TYPE::BATTLE`)
// and `Configs::BATTLE` is the game mode.
#pragma once

namespace fw {

// Screen class used to scale the play doll.
enum ENUM_Device_Type : int { Tablet = 0, Phone = 1 };

struct Configs {
    // ---- numeric constants
    static constexpr int TIME_RECEIVE_FREE_GEM = 300;   // free-gem countdown, seconds
    static constexpr int MAX_DAILY_REWARD_GIFT = 6;     // highest count that still claims
    static constexpr int ITEM_TYPE_COUNT = 12;          // number of wardrobe categories (ItemCategory.h)

    // ---- enumerations
    enum ITEM_TYPE : int {
        SKIN = 0, HAIR = 1, EYES = 2, DRESS = 3, TOP = 4, COAT = 5, BOTTOM = 6, SOCKS = 7,
        SHOES = 8, HEAD_ACCESSORY = 9, ACCESSORY = 10, HAND = 11
    };
    enum HANDLE_ITEM_TYPE : int { REWARD = 0, UNLOCK_MISSION = 1, UNLOCK_DAILY_REWARD = 2 };
    enum BOOLEAN : int { FALSE = 0, TRUE = 1 };
    enum class MUSIC_TYPE : int { HOME_DRESS_UP = 0, BATTLE = 1 };
    enum SOUND_INDEX : int {
        BUTTON = 0, BLINK = 1, CAMERA_SHOOT = 2, POSE = 3, MATCHING = 4, WIN = 5, COIN_FLY = 6,
        ITEM_REWARD = 7, BODY_CLICK = 8
    };
    static constexpr int SOUND_COUNT = 9;
    enum SCENE_INDEX : int { LOAD = 0, MAIN = 1 };
    enum SETTING_BUTTON : int { MUSIC = 0, SOUND = 1 };
    enum LANGUAGE_TYPE : int { ENGLISH = 0, VIETNAMESE = 1, CHINESE = 2, RUSSIAN = 3, INDIAN = 4 };
    enum THEME_TYPE : int {
        MONDAY_CLASS = 0, HAPPY_BAKERY = 1, VINTAGE_BOUTIQUE = 2, BACKYARD_GARDEN = 3,
        HALLOWEEN = 4, PROM_NIGHT = 5
    };
    static constexpr int THEME_COUNT = 6;
    enum GAME_MODE : int { BATTLE = 0, DRESS_UP = 1 };
    enum CAMERA_FOCUS : int { DEFAULT = 0, HEAD = 1 };

    // ---- scene names, by SCENE_INDEX
    static constexpr const char* SCENE_LOAD = "Load";
    static constexpr const char* SCENE_MAIN = "Main";

    // ---- preference keys
    static constexpr const char* IS_MUSIC = "isMusic";
    static constexpr const char* IS_SOUND = "isSound";
    static constexpr const char* IS_VIBRATE = "isVibrate";
    static constexpr const char* IS_RATING = "isRating";
    static constexpr const char* IS_RATED = "isRated";
    static constexpr const char* CURRENT_AVATAR_INDEX = "currentAvatarIndex";
    static constexpr const char* USER_NAME = "userName";
    static constexpr const char* LANGUAGE_ID = "languageId";
    static constexpr const char* HEART = "heart";
    static constexpr const char* GEM = "gem";
    static constexpr const char* PLAYER_SKIN = "playerSkin";
    static constexpr const char* IS_SHOW_TUT = "isShowTut";
    static constexpr const char* NUM_WIN = "numWin";
    static constexpr const char* NUM_LOSE = "numLose";
    static constexpr const char* NUM_MATCHES = "numMatches";
    static constexpr const char* TIME_DAILY_REWARD = "timeDailyReward";
    static constexpr const char* TIME_FREE_GEM = "timeFreeGem";
    static constexpr const char* RATING_COUNT = "ratingCount";
    static constexpr const char* START_BATTLE_COUNT = "startBattleCount";
    static constexpr const char* PREVIEW_BATTLE_COUNT = "previewBattleCount";
    static constexpr const char* COMPLETED_LEVEL = "completedLevel";
    static constexpr const char* INTER_DISPLAY_TIME = "interDisplayTime";
    static constexpr const char* DRESS_UP_COUNT = "dressUpCount";
    static constexpr const char* SAVE_DRESS_UP_COUNT = "saveDressUpCount";
    static constexpr const char* DAILY_REWARD_TIME = "dailyRewardTime";
    static constexpr const char* DAILY_REWARD_COUNT = "dailyRewardCount";
    static constexpr const char* MISSION_DATA = "missionData";

    // ---- defaults of the non-obvious entries (booleans and integers default as documented
    //      on UserData: music, sound, vibration and tutorial on; everything else 0 / false)
    static constexpr const char* DEFAULT_USER_NAME = "Player";
    static constexpr const char* DEFAULT_PLAYER_SKIN = "000000  01  01          ";
    static constexpr const char* DEFAULT_MISSION_DATA = "0000000000";

    static constexpr bool IsItemType(int itemType) { return itemType >= 0 && itemType < ITEM_TYPE_COUNT; }
};

}  // namespace fw
