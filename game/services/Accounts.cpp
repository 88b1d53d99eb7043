// Account manager and forms: flags and buttons, form checks answered through the cat, the
// makers' pages, and the main-thread hand-over of the sign-out and the save reset.
#include "game/services/Accounts.h"

#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "game/services/PublisherSdk.h"
#include "game/services/ServiceLinks.h"

namespace game {

namespace {
// Runs the account panel's flags and buttons, checks the two forms locally and opens web pages. It
// reaches the profile, the catalogue and the cat through one replaceable host pointer, which is
// never null. Work for the main thread goes through onMain(), which posts it to the queue taken in
// awake() and skips it if the manager has been destroyed meanwhile. Without a queue, the work runs
// directly in the caller.
IAccountHost gDefaultHost;
IAccountHost* gHost = &gDefaultHost;

void setButtonShown(const engine::Ref<engine::GameObject>& pButton, bool pShown) {
  if (engine::GameObject* b = pButton.get()) b->setActive(pShown);
}
}  // namespace

IAccountHost& IAccountHost::get() { return *gHost; }
// The host is not owned: whoever registers one must keep it alive until another, or null, is set.
void IAccountHost::set(IAccountHost* pHost) { gHost = pHost != nullptr ? pHost : &gDefaultHost; }

// ---------------------------------------------------------------- AuthenticationManager

bool AuthenticationManager::sdkLoggedIn() { return PublisherSdkCallback::IsLogin; }

void AuthenticationManager::awake() {
  // Tested before any set-up, so a second manager never replaces the first. Its onDestroy() leaves
  // Instance alone too, because the pointer does not match.
  if (Instance != nullptr && Instance != this) {
    engine::logWarning("AuthenticationManager: a second account manager removes itself");
    gameObject().destroy();
    return;
  }
  Instance = this;
  // The queue is kept as a shared pointer, so later posts from other threads need not look up the
  // engine.
  if (engine::Engine* engine = engine::Engine::currentOrNull())
    Dispatcher = engine->service<engine::MainThreadDispatcher>().sharedQueue();
  nextTimeToSave = Clock::now() + std::chrono::minutes(5);
  connecButton(true);
  // The social kits of a phone build start here; the desktop has none.
}

void AuthenticationManager::start() { IAccountHost::get().recountWeeklyLevels(); }

void AuthenticationManager::onDestroy() {
  // Actions still in the queue hold a weak pointer to this flag; dropping the only owner makes
  // them do nothing instead of using a destroyed manager. The test takes no lock, so destruction
  // belongs on the main thread, where the queue runs.
  alive_.reset();
  if (Instance == this) Instance = nullptr;
}

void AuthenticationManager::onMain(std::function<void()> pAction) {
  // Weak on purpose: a shared copy inside the action would keep the flag alive and the test would
  // always pass.
  std::weak_ptr<bool> alive = alive_;
  auto guarded = [alive, action = std::move(pAction)] {
    if (!alive.expired()) action();
  };
  if (Dispatcher) {
    Dispatcher->post(std::move(guarded));
  } else {
    guarded();
  }
}

void AuthenticationManager::trySaveOnline() { engine::logInfo("trySaveOnline"); }

void AuthenticationManager::connecButton(bool pActive) {
  setButtonShown(connexionButton, pActive);
  setButtonShown(unlogButton, !pActive);
}

// While the circle turns, the connect button cannot be pressed, which prevents a second attempt.
// Its second child is hidden meanwhile, if it has one.
void AuthenticationManager::setWaitingCircleActiv(bool pOn) {
  setButtonShown(connectWaitingCircle, pOn);
  if (engine::GameObject* b = connexionButton.get()) {
    if (auto* button = b->getComponent<engine::ui::Button>()) button->interactable = !pOn;
    if (b->childCount() > 1) b->child(1)->setActive(!pOn);
  }
}

// Switches the circle off after 12 seconds whether or not a connection came about; turning it on
// is left to the caller.
engine::Routine AuthenticationManager::waitForConnect() {
  co_await engine::WaitForSeconds(WAIT_FOR_CONNECT_SECONDS);
  setWaitingCircleActiv(false);
}

// Outside the title menu the message is dropped, not kept for later.
void AuthenticationManager::displayAuthObjectMessageOnCat(const std::string& pError) {
  if (IAccountHost::get().titleMenuShown()) IAccountHost::get().catSays(pError, CAT_MESSAGE_SECONDS);
}

// Week 12 gives 11. Week 1 cannot be solved by subtracting, as the last week's number depends on
// the year before, so the profile's value is used, and 52 when the profile has 0.
int AuthenticationManager::getPreviousWeekNumber() const {
  const int week = IAccountHost::get().currentWeek();
  if (week != 1) return week - 1;
  const int previous = IAccountHost::get().profilePreviousWeek();
  return previous == 0 ? 52 : previous;
}

void AuthenticationManager::signOutUser() {
  switchOffTheConnexion();
  isConnected = false;
}

void AuthenticationManager::switchOffTheConnexion() {
  // The flags are cleared at once on the calling thread; only the host and the buttons wait for
  // the main thread.
  whatIsConnected.fill(false);
  onMain([this] {
    IAccountHost::get().setAuthProvider(AUTH_PROVIDER_NONE);
    connecButton(true);
  });
}

// An exception derived from std::exception counts as a failed reset, since ok is still false when
// it is caught. pDone may be empty, and it is not called if the manager is destroyed before the
// queued action runs.
void AuthenticationManager::deleteMySave(std::function<void(bool)> pDone) {
  onMain([done = std::move(pDone)] {
    bool ok = false;
    try {
      ok = IAccountHost::get().resetAllLevels();
    } catch (const std::exception& e) {
      engine::logError(std::string("deleteMySave failed: ") + e.what());
    }
    if (!ok) engine::logWarning("deleteMySave: the levels were not reset");
    if (done) done(ok);
  });
}

bool AuthenticationManager::seeUserPolicy() { return ServiceLinks::open(ServiceLinks::serverBase() + "/doc/PrivacyPolicyGD.pdf"); }
bool AuthenticationManager::seeOtherGames() { return ServiceLinks::open(ServiceLinks::serverBase() + "/"); }
bool AuthenticationManager::seeFAQ() { return ServiceLinks::open(ServiceLinks::serverBase() + "/doc/FAQ_GRD.pdf"); }

void AuthenticationManager::resendDorvelTimeprocess(long long pTime, int pWeek) {
  IAccountHost::get().storeOldDorvel(pTime, pWeek);
}

// ---------------------------------------------------------------- forms

void RegistrationModule::changePassword1(const std::string& pText) {
  password1 = pText;
  comparePasswords();
}

void RegistrationModule::changePassword2(const std::string& pText) {
  password2 = pText;
  comparePasswords();
}

// Runs at each change of either field and tests equality only; the length is checked on
// submitting.
void RegistrationModule::comparePasswords() {
  if (password1 == password2) {
    isRegistrationAvailable = true;
    if (engine::ui::Button* b = registrationButton.get()) b->interactable = true;
    passnotmatch = false;
    IAccountHost::get().catSays("password_match", 2.0f);
    return;
  }
  isRegistrationAvailable = false;
  if (engine::ui::Button* b = registrationButton.get()) b->interactable = false;
  // The cat complains once per run of mismatches, not at each keystroke. Its message has no time
  // limit (0), and passnotmatch is cleared by the next match.
  if (!passnotmatch) {
    IAccountHost::get().catSays("password_notmatch", 0.0f);
    passnotmatch = true;
  }
}

// A toggle in the scene outranks policyAccepted, which counts only without one.
bool RegistrationModule::policyOn() const {
  if (const engine::ui::Toggle* t = userPolicyToggle.get()) return t->isOn();
  return policyAccepted;
}

bool RegistrationModule::RegisterWithMailPassword() {
  // size() counts bytes, so an accented letter in UTF-8 counts as two or more toward the minimum.
  const bool complete = password1.size() >= MIN_PASSWORD && !mailUsername.empty() && !email.empty() && policyOn();
  if (complete) {
    engine::logInfo("registration form complete");
    return true;
  }
  // Only the first problem is named: empty fields, then the policy, then the password, the one
  // cause left. A missing e-mail with a three-letter password gives "complete_allfields".
  const char* key = mailUsername.empty() || email.empty() ? "complete_allfields" : !policyOn() ? "accept_policy" : "short_password";
  IAccountHost::get().catSays(key, 2.0f);
  return false;
}

bool RegistrationModule::seeUserPolicy() {
  if (AuthenticationManager* m = AuthenticationManager::Instance) return m->seeUserPolicy();
  return ServiceLinks::open(ServiceLinks::serverBase() + "/doc/PrivacyPolicyGD.pdf");
}

// Asks only that both fields are filled; unlike registration, it sets no minimum length.
bool ConnexionModule::connectWithMailPassword() {
  if (!password.empty() && !email.empty()) {
    engine::logInfo("sign-in form complete");
    return true;
  }
  IAccountHost::get().catSays("complete_allfields", 2.0f);
  return false;
}

}  // namespace game
