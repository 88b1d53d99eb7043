// The account panels' content. The sign-in and registration forms check what is typed and
// answer through the cat; while a form is shown the popup's OK button, beside Cancel, sends it.
#include "game/scene/AccountForms.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/scene/PopupFit.h"
#include "game/scene/SceneStyle.h"
#include "game/screens/PopupManager.h"
#include "game/services/Accounts.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::InputField;
using S = SceneStyle;

constexpr float ROW_HEIGHT = 96.0f;
constexpr float ROW_GAP = 12.0f;
constexpr float ROW_WIDTH = 800.0f;
constexpr float FIELD_TEXT = S::SMALL_SIZE;

// Row k from the panel's top.
engine::Vec2 rowAt(int pRow) { return {0.0f, -(ROW_HEIGHT / 2.0f) - static_cast<float>(pRow) * (ROW_HEIGHT + ROW_GAP)}; }

// A text field on row k (the whole row, or its left or right half when pHalf is -1 or 1):
// white tile, typed text on the left, its placeholder until typed in.
InputField* field(GameObject& pPanel, const SceneStyle& pStyle, const std::string& pName, int pRow,
                  const std::string& pPlaceholderKey, bool pPassword, int pHalf = 0) {
  const float width = pHalf == 0 ? ROW_WIDTH : (ROW_WIDTH - ROW_GAP) / 2.0f;
  engine::Vec2 position = rowAt(pRow);
  position.x = static_cast<float>(pHalf) * (width + ROW_GAP) / 2.0f;
  GameObject* row = place(pPanel, pName, {0.5f, 1.0f}, position, {width, ROW_HEIGHT});
  image(*row, pStyle.tile, S::WHITE, true);
  auto* input = row->addComponent<InputField>();
  input->password = pPassword;
  input->pressedScale = 1.0f;
  GameObject* typed = stretch(*row, "Text", 30, 30, 0, 0);
  input->textComponent = plainText(*typed, "", FIELD_TEXT, S::INK, engine::ui::TextAnchor::MiddleLeft);
  input->textComponent->wrap = false;
  GameObject* hint = stretch(*row, "Placeholder", 30, 30, 0, 0);
  keyText(*hint, pPlaceholderKey, FIELD_TEXT, S::MUTED, engine::ui::TextAnchor::MiddleLeft)->raycastTarget = false;
  input->placeholder = hint;
  return input;
}

// While its panel is shown, the popup's OK button sends the form (the popup shows the panel
// after clearing its buttons, then adds Cancel). OK is left usable for the next dialogue.
class PopupFormSubmit final : public engine::Component {
 public:
  PopupInfo* info = nullptr;
  std::function<void()> submit;

 protected:
  void onEnable() override {
    if (info != nullptr && info->buttonOk != nullptr) PopupInfo::bind(info->buttonOk, submit);
  }
  void onDisable() override {
    if (info != nullptr && info->buttonOk != nullptr) info->buttonOk->interactable = true;
  }
};

void submitWith(GameObject& pPanel, PopupInfo& pInfo, std::function<void()> pSubmit) {
  auto* submit = pPanel.addComponent<PopupFormSubmit>();
  submit->info = &pInfo;
  submit->submit = std::move(pSubmit);
}

template <typename T>
void onText(InputField* pField, T* pForm, void (T::*pSetter)(const std::string&)) {
  engine::Ref<T> ref(pForm);
  pField->onValueChanged.addListener([ref, pSetter](const std::string& pText) {
    if (T* form = ref.get()) (form->*pSetter)(pText);
  });
}

void buildChoice(GameObject& pPanel, const SceneStyle& pStyle) {
  // The panel's text (what an account brings) fills its top; the two ways on sit below it.
  if (GameObject* t = pPanel.find("Text")) {
    t->transform().anchorMin = {0.0f, 1.0f};
    t->transform().anchorMax = {1.0f, 1.0f};
    t->transform().pivot = {0.5f, 1.0f};
    t->transform().anchoredPosition = {0.0f, 0.0f};
    t->transform().sizeDelta = {0.0f, 170.0f};
  }
  engine::ui::Button* signIn = pillButton(pPanel, pStyle, "SignInButton", {0.5f, 0.0f}, {0.0f, 190.0f}, {560.0f, 110.0f},
                                          S::TEAL, "menu_sign_in", "mail", S::SMALL_SIZE);
  signIn->onClick.addListener([] {
    if (PopupManager* p = PopupManager::instance) p->displayPopupEmailConnexion();
  });
  engine::ui::Button* registration = pillButton(pPanel, pStyle, "RegisterButton", {0.5f, 0.0f}, {0.0f, 60.0f},
                                                {560.0f, 110.0f}, S::BLUE, "menu_register", "account", S::SMALL_SIZE);
  registration->onClick.addListener([] {
    if (PopupManager* p = PopupManager::instance) p->displayPopupEmailRegistration();
  });
}

void buildSignIn(GameObject& pPanel, PopupInfo& pInfo, const SceneStyle& pStyle) {
  auto* form = pPanel.addComponent<ConnexionModule>();
  onText(field(pPanel, pStyle, "Email", 0, "field_email", false), form, &ConnexionModule::changeEmail);
  onText(field(pPanel, pStyle, "Password", 1, "field_password", true), form, &ConnexionModule::changePassword);
  engine::ui::Button* forgot = pillButton(pPanel, pStyle, "ForgotButton", {0.5f, 1.0f}, rowAt(2), {520.0f, ROW_HEIGHT},
                                          S::MUTED, "menu_forgot_password", {}, S::SMALL_SIZE);
  forgot->onClick.addListener([] {
    if (PopupManager* p = PopupManager::instance) p->displayPopupResetPanel();
  });
  engine::Ref<ConnexionModule> ref(form);
  submitWith(pPanel, pInfo, [ref] {
    if (ConnexionModule* f = ref.get()) f->connectWithMailPassword();
  });
}

void buildRegistration(GameObject& pPanel, PopupInfo& pInfo, const SceneStyle& pStyle) {
  auto* form = pPanel.addComponent<RegistrationModule>();
  onText(field(pPanel, pStyle, "Username", 0, "field_username", false), form, &RegistrationModule::changeUsername);
  onText(field(pPanel, pStyle, "Email", 1, "field_email", false), form, &RegistrationModule::changeEmail);
  onText(field(pPanel, pStyle, "Password1", 2, "field_password", true, -1), form, &RegistrationModule::changePassword1);
  onText(field(pPanel, pStyle, "Password2", 2, "field_password_again", true, 1), form, &RegistrationModule::changePassword2);
  // The policy row: its switch, and the policy itself to read.
  GameObject* policy = place(pPanel, "Policy", {0.5f, 1.0f}, rowAt(3), {ROW_WIDTH, ROW_HEIGHT});
  form->userPolicyToggle = switchToggle(*policy, pStyle, "PolicyToggle", {0.0f, 0.5f}, {88.0f, 0.0f}, SWITCH_SIZE);
  engine::ui::Button* read = pillButton(*policy, pStyle, "PolicyButton", {1.0f, 0.5f}, {-310.0f, 0.0f}, {620.0f, 90.0f},
                                        S::SKY, "menu_accept_policy", "info", S::SMALL_SIZE);
  engine::Ref<RegistrationModule> ref(form);
  read->onClick.addListener([ref] {
    if (RegistrationModule* f = ref.get()) f->seeUserPolicy();
  });
  submitWith(pPanel, pInfo, [ref] {
    if (RegistrationModule* f = ref.get()) f->RegisterWithMailPassword();
  });
  form->registrationButton = pInfo.buttonOk;
}

void buildReset(GameObject& pPanel, PopupInfo& pInfo, const SceneStyle& pStyle) {
  InputField* mail = field(pPanel, pStyle, "Email", 0, "field_email", false);
  mail->onValueChanged.addListener([](const std::string& pText) {
    if (AuthenticationManager* m = AuthenticationManager::Instance) m->updateMailReset(pText);
  });
  submitWith(pPanel, pInfo, [] {
    if (AuthenticationManager* m = AuthenticationManager::Instance) m->resetPassword();
  });
}

}  // namespace

void buildAccountForms(PopupInfo& pInfo, const SceneStyle& pStyle) {
  // The popup is as tall as each form's rows (the choice: its text and its two buttons).
  if (auto* fit = pInfo.gameObject().getComponent<PopupFit>()) {
    auto rows = [](int pCount) { return [pCount](float) { return static_cast<float>(pCount) * (ROW_HEIGHT + ROW_GAP); }; };
    fit->panelHeights.emplace_back(pInfo.connexionPanel, [](float) { return 420.0f; });
    fit->panelHeights.emplace_back(pInfo.connexionModule, rows(3));
    fit->panelHeights.emplace_back(pInfo.registrationModule, rows(4));
    fit->panelHeights.emplace_back(pInfo.resetModule, rows(1));
  }
  if (pInfo.connexionPanel != nullptr) {
    pInfo.connexionPanel->addComponent<ConnexionLayerScript>();
    buildChoice(*pInfo.connexionPanel, pStyle);
  }
  if (pInfo.connexionModule != nullptr) buildSignIn(*pInfo.connexionModule, pInfo, pStyle);
  if (pInfo.registrationModule != nullptr) buildRegistration(*pInfo.registrationModule, pInfo, pStyle);
  if (pInfo.resetModule != nullptr) buildReset(*pInfo.resetModule, pInfo, pStyle);
}

}  // namespace game
