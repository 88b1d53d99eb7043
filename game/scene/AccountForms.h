// The popup's account panels: the choice between signing in and registering, the sign-in form,
// the registration form and the password reset, each with its fields and buttons.
#pragma once

namespace game {

class PopupInfo;
struct SceneStyle;

void buildAccountForms(PopupInfo& pInfo, const SceneStyle& pStyle);

}  // namespace game
