#pragma once
#include <optional>

#include "SavedPlace.h"

namespace ledclock {

// Where this user's clock was dragged, kept in %LOCALAPPDATA%\ledclock\state.ini; nothing
// when the file is missing, unreadable or holds no place.
std::optional<TSavedPlace> LoadSavedPlace();

// Keeps the place: a new file written in full and then put in the old one's stead, so
// that the file always holds one whole place. False when it cannot be kept.
bool StoreSavedPlace(const TSavedPlace& place);

}  // namespace ledclock
