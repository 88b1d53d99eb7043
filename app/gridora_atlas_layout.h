// What the layout check needs to know of the game: its screens and popups (the layers), the
// text keys of the text catalogue, the board's cells as touch targets, and the safe area of the
// screen sizes the atlas draws.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/LayoutCheck.h"

namespace game {
struct MenuScene;
}

namespace gridora_app {

// The area a phone or tablet of that size leaves free of its camera cut-out, status bar and
// gesture bar, in device pixels (the whole screen for the 16:9 reference phone).
engine::Rect atlasSafeArea(engine::Vec2 pScreen);

engine::ui::LayoutCheckSetup atlasLayoutSetup(const game::MenuScene& pScene, engine::Vec2 pScreen,
                                              std::function<std::vector<std::uint8_t>(const engine::render::DrawList&)> pRender);

}  // namespace gridora_app
