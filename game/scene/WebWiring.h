// The menu scene's web side: the web checks (week, weekly painting, online shop list, spreadsheet
// database), the title's weekly entry with its countdown, the four gallery buttons' waiting state
// during downloads, and the item manager's kit and news checks passed through the web checks.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/catalogue/PaintingsSO.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class LocalizedText;
class MenuWebChecks;
struct MenuScene;

// One painting group's button on the title menu while its packs download: not pressable and
// labelled "wait_for_synchro" while waiting. The weekly button is also not pressable while the
// weekly catalogue holds no level (no week downloaded yet, or the server could not be reached),
// and on release it shows the weekly entry or the next-painting state the catalogue calls for.
class TitleGalleryButton : public engine::Component {
 public:
  PAINTING_GROUP group = PAINTING_GROUP::BASIC_PAINTING;
  engine::ui::Button* button = nullptr;
  engine::ui::Text* title = nullptr;
  // The label's text lookup (the basic, year and fresco buttons); the weekly title has none,
  // its text is written by the screen manager and the web checks.
  LocalizedText* localized = nullptr;
  std::string defaultTitleTxt;
  // The weekly countdown under the title; the title takes the whole button while it is hidden.
  engine::GameObject* countdown = nullptr;
  // The title menu's week number, brought up to date when a weekly download ends (the title
  // writes it when shown, which on a first start is before the server has named the week).
  engine::ui::Text* weekText = nullptr;

  void setWaiting(bool pWaiting);
  bool waiting() const { return waiting_; }
  // Whether the group's catalogue has something to open.
  bool available() const;

 protected:
  void lateUpdate() override;

 private:
  void placeTitle(bool pWithCountdown);
  bool waiting_ = false;
  int titlePlacedWithCountdown_ = -1;
};

// Adds the web checks to the scene (after the save manager, whose stored settings name the
// server) and wires them to the title menu the screen manager holds. Returns the checks, or
// null when the scene has no screen manager.
MenuWebChecks* wireMenuWeb(engine::Scene& pScene, const MenuScene& pMenu);

}  // namespace game
