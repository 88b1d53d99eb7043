// The quick options panel's companion sections as the scene holds them: the cat and theme
// wardrobe (owned items as tiles with the collection counter), the feeding page (one control per
// food, dragged to the cat's mouth), the won chest; and the won-chest view of the popup.
#pragma once

namespace game {

class Options;
class PopupInfo;
struct SceneStyle;

void buildQuickPanelSections(Options& pQuick, const SceneStyle& pStyle);
void buildPopupChestWon(PopupInfo& pPopup);

}  // namespace game
