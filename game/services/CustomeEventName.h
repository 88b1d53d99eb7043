// The custom event names sent through the publisher SDK's custom-event call.
#pragma once

#include <array>
#include <string>

namespace game {

struct CustomeEventName {
  static constexpr const char* MainUI_show = "MainUI_show";
  static constexpr const char* FailureUI_Show = "FailureUI_Show";
  static constexpr const char* WinUI_Show = "WinUI_Show";
  static constexpr const char* MainUI_Start_Click = "MainUI_Start_Click";
  static constexpr const char* MainUI_GameSel_Click = "MainUI_GameSel_Click";
  static constexpr const char* promote_Vclick = "promote_Vclick";
  static constexpr const char* video_promote_Vclick = "video_promote_Vclick";

  // "Achievement_mission" followed by each of these.
  static constexpr std::array<int, 17> ACHIEVEMENT_MISSIONS = {1, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 35, 40, 45, 50, 55, 60};
  static std::string Achievement_mission(int pNumber) { return "Achievement_mission" + std::to_string(pNumber); }
};

}  // namespace game
