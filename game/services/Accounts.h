// The account panel: the account manager (connection flags, the connect and sign-out buttons,
// the makers' pages, the weekly bookkeeping it relays) and the e-mail forms. There is no online
// account service: the forms check their input and answer through the cat, and the online save
// only writes a log line. The publisher SDK's login state is read through its bridge.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class ActionQueue;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game {

enum class ConnexionKind : int { Facebook = 0, Google = 1, Twitter = 2, Mail = 3 };
// The device's `Authprovider` when nothing is connected.
inline constexpr int AUTH_PROVIDER_NONE = 4;

// What the account panel needs from the profile, the device info, the catalogue and the cat.
// The scene registers the real one; the default does nothing and answers "no".
class IAccountHost {
 public:
  virtual ~IAccountHost() = default;
  // The cat says the text of the key for a number of seconds (0: until hidden).
  virtual void catSays(const std::string& /*pKey*/, float /*pSeconds*/) {}
  virtual bool titleMenuShown() const { return false; }
  // The profile recounts the weekly paintings completed (from its achievement).
  virtual void recountWeeklyLevels() {}
  virtual int currentWeek() const { return 0; }
  virtual int profilePreviousWeek() const { return 0; }
  virtual void setAuthProvider(int /*pProvider*/) {}
  virtual void storeOldDorvel(long long /*pTime*/, int /*pWeek*/) {}
  // Resets every level of the catalogue; false when it failed.
  virtual bool resetAllLevels() { return false; }
  virtual void openConnectionInfoPopup() {}

  static IAccountHost& get();
  // Null restores the default.
  static void set(IAccountHost* pHost);
};

class AuthenticationManager : public engine::Component {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr double WAIT_FOR_CONNECT_SECONDS = 12.0;
  static constexpr float CAT_MESSAGE_SECONDS = 2.0f;

  std::shared_ptr<engine::ActionQueue> Dispatcher;
  bool dorvelLevelIsDeprecated = false;
  inline static AuthenticationManager* Instance = nullptr;
  bool friendsCallbackcomputing = false;
  std::array<bool, 4> whatIsConnected{};
  bool isConnected = false;
  engine::Ref<engine::GameObject> connexionButton;
  engine::Ref<engine::GameObject> unlogButton;
  bool isReadyToSave = false;
  bool catHasChanged = true;
  Clock::time_point timeOfLastSave{};
  Clock::time_point nextTimeToSave{};
  engine::Ref<engine::GameObject> connectWaitingCircle;
  std::string logs;
  std::string mailReset;
  engine::Ref<engine::GameObject> connectPictures;
  bool firebaseReady = false;

  // True once the publisher SDK reported a login (its callback holder).
  static bool sdkLoggedIn();

  void trySaveOnline();
  void connecButton(bool pActive);
  void setWaitingCircleActiv(bool pOn);
  engine::Routine waitForConnect();
  void displayAuthObjectMessageOnCat(const std::string& pError);
  int getPreviousWeekNumber() const;
  // Safe from any thread: the button update runs on the main thread.
  void signOutUser();
  void switchOffTheConnexion();
  // Resets every level on the main thread; the callback (also on the main thread) gets false
  // when the reset failed.
  void deleteMySave(std::function<void(bool)> pDone = {});
  bool seeUserPolicy();
  bool seeOtherGames();
  bool seeFAQ();
  void resendDorvelTimeprocess(long long pTime, int pWeek);
  void updateMailReset(const std::string& pMail) { mailReset = pMail; }
  void resetPassword() {}
  std::string getUserName() const { return {}; }
  void showOffConnexionKind() {}
  void checkConnexionState() {}
  void callReconnectWithMailPassword() {}
  void showMeFirstRank() {}
  void getMyRankOutOf() {}

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void onMain(std::function<void()> pAction);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The registration form.
class RegistrationModule : public engine::Component {
 public:
  static constexpr std::size_t MIN_PASSWORD = 6;

  std::string password1, password2, email, mailUsername;
  bool isRegistrationAvailable = false;
  engine::Ref<engine::ui::Button> registrationButton;
  engine::Ref<engine::ui::Toggle> userPolicyToggle;
  bool passnotmatch = false;
  // Set when the policy switch is not in the scene (tests, headless forms).
  bool policyAccepted = false;

  void changePassword1(const std::string& pText);
  void changePassword2(const std::string& pText);
  void changeEmail(const std::string& pText) { email = pText; }
  void changeUsername(const std::string& pText) { mailUsername = pText; }
  // True when the input was complete (nothing is sent anywhere).
  bool RegisterWithMailPassword();
  bool seeUserPolicy();

 private:
  void comparePasswords();
  bool policyOn() const;
};

// The sign-in form.
class ConnexionModule : public engine::Component {
 public:
  std::string password, email;
  void changePassword(const std::string& pText) { password = pText; }
  void changeEmail(const std::string& pText) { email = pText; }
  bool connectWithMailPassword();
};

class ConnexionLayerScript : public engine::Component {
 public:
  void popupInfoFunction() { IAccountHost::get().openConnectionInfoPopup(); }
};

}  // namespace game
