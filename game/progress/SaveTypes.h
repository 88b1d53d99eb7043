// The save types of the game's saved classes: the fields each record writes, in their fixed
// order, and how reading tolerates records of older versions that end early.
#pragma once

#include "engine/save/SaveData.h"

namespace game {

// Registers every save type of the game with the library.
void registerGameSaveTypes(engine::SaveTypes& pTypes);

// Debug log lines of the guarded reads of older records.
inline constexpr const char* LOG_GUARD_ERROR = "Errrrrrorrr";
inline constexpr const char* LOG_DORVEL_LOAD_ERROR = "Error sur le load du DorvelPaintingSo";
inline constexpr const char* LOG_NEW_FIELDS_ERROR = "Error sur ds new trucs";
inline constexpr const char* LOG_ERROR = "Error";

// Bounds on a loaded level beyond which the record is rejected as invalid data.
inline constexpr int MAX_LOADED_LEVEL_CELLS = 64 * 64;

}  // namespace game
