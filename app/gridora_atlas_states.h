// The screen atlas's states: every screen, popup, panel and play state a player can reach, each
// with the way there through the real menu scene from a fresh start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gridora_app {

class AtlasSession;

struct AtlasState {
  const char* name;         // file names and findings ("popup-pause")
  const char* description;  // for the contact sheet's reader
  // Starts on a very first start (the tutorial) instead of a returning player's profile.
  bool firstStart = false;
  // Drives a fresh session to the state; false (with a reason) when the way there is closed.
  std::function<bool(AtlasSession&, std::string& pWhyNot)> reach;
};

const std::vector<AtlasState>& atlasStates();
// The state of that name, or null.
const AtlasState* findAtlasState(const std::string& pName);

}  // namespace gridora_app
