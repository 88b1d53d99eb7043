// The screen atlas: the real game driven to every state, each drawn as a PNG in both languages
// and at every screen size asked for, with the layout check's findings beside them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutCheck.h"

namespace engine {
class Resources;
}

namespace gridora_app {

struct AtlasState;

// One state drawn once: whether it was reached (and why not), the check's findings and the
// frame's pixels (RGBA8 rows from the top, when asked for).
struct AtlasShot {
  bool reached = false;
  std::string whyNot;
  std::vector<engine::ui::LayoutFinding> findings;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

// A fresh game over pDataFolder, driven to the state, checked and (with pPicture) drawn.
AtlasShot shootAtlasState(const engine::Resources& pResources, const AtlasState& pState, bool pEnglish, engine::Vec2 pSize,
                          const std::filesystem::path& pDataFolder, bool pPicture);

struct AtlasRequest {
  std::string folder;
  // Empty: every state.
  std::vector<std::string> states;
  std::vector<bool> english{false, true};
  std::vector<engine::Vec2> sizes{{540, 960}, {1080, 2400}, {1536, 2048}};
  bool pictures = true;
};

// Writes STATE.LANG.WxH.png for each state, language and size, findings.txt (one finding a line:
// state, language, size, object path, rule, detail, tab-separated) and states.txt. Returns 0,
// or 1 when a state could not be reached or a file not written.
int runAtlas(const engine::Resources& pResources, const AtlasRequest& pRequest);

}  // namespace gridora_app
