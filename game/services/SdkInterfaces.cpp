// The Android wire's payment message and the desktop substitute's simulated adverts.
#include "game/services/SdkInterfaces.h"

#include <nlohmann/json.hpp>

#include "engine/core/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "game/services/ClientEvents.h"

namespace game {

// Packs a purchase into one JSON text for the Android activity, and plays adverts on desktop as an
// open event and a close event with a timer between them. Interstitials and videos share one
// pending slot in simulate(), so at most one of them is on screen; banners and big natives bypass
// the slot and only publish. A rewarded video also posts its answer to the dispatcher after its
// close event, while Login answers within the call.
std::string SDKInterfaceAndroid::payMessage(int pPrice, const std::string& pProductId, const std::string& pProductName,
                                            const std::string& pProductDesc) {
  // The ordered type writes the keys in the order they are added; the plain json type would sort
  // them by name.
  nlohmann::ordered_json message;
  message["Price"] = pPrice;
  message["ProductId"] = pProductId;
  message["ProductName"] = pProductName;
  // The indent of -1 keeps the text on one line. The replace handler substitutes U+FFFD for bad
  // bytes, where the default handler would throw.
  message["ProductDesc"] = pProductDesc;
  // Texts from the shop tables are not trusted to be valid UTF-8.
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SDKInterfaceAndroid::Pay(int pPrice, const std::string& pProductId, const std::string& pProductName,
                              const std::string& pProductDesc) {
  send(PAY, payMessage(pPrice, pProductId, pProductName, pProductDesc));
}

namespace {
void note(const std::string& pCall) { engine::logInfo("publisher sdk (desktop): " + pCall); }
}  // namespace

void SDKInterfaceDefault::ShowBanner(const std::string& pPlacement) {
  note("ShowBanner " + pPlacement);
  ClientEvents::publish(ClientEvents::OPEN_BANNER);
}

void SDKInterfaceDefault::HideBanner() {
  note("HideBanner");
  ClientEvents::publish(ClientEvents::HIDE_BANNER);
}

void SDKInterfaceDefault::showBigNative() {
  note("showBigNative");
  ClientEvents::publish(ClientEvents::OPEN_BIG_NATIVE);
}

void SDKInterfaceDefault::hideBigNative() {
  note("hideBigNative");
  ClientEvents::publish(ClientEvents::HIDE_BIG_NATIVE);
}

void SDKInterfaceDefault::ShowInters() {
  note("ShowInters");
  // Going on would make simulate() cancel the video and its reward. Tested before the spacing, so
  // a request dropped here does not start a new interval.
  if (videoShowing()) return note("ShowInters dropped: a video is playing");
  const double now = engine::Time::unscaledTime();
  // A negative lastIntersAt_ lets the first request through, and so does a clock that reads lower
  // than the stored time. After an interstitial at 100 s, a request at 189 s is skipped and one at
  // 190 s is shown.
  if (lastIntersAt_ >= 0.0 && now >= lastIntersAt_ && now - lastIntersAt_ < INTERS_SPACING_SECONDS)
    return note("interstitial skipped: the last one came less than " + std::to_string(static_cast<int>(INTERS_SPACING_SECONDS)) +
                " s ago");
  lastIntersAt_ = now;
  simulate(ClientEvents::OPEN_INTERS, ClientEvents::CLOSE_INTERS, false);
}

void SDKInterfaceDefault::showNativeInters() {
  note("showNativeInters");
  // Only a playing video blocks this kind: the spacing of ShowInters is neither checked nor
  // restarted here.
  if (videoShowing()) return note("showNativeInters dropped: a video is playing");
  simulate(ClientEvents::OPEN_INTERS, ClientEvents::CLOSE_INTERS, false);
}

void SDKInterfaceDefault::ShowReward() {
  note("ShowReward");
  simulate(ClientEvents::OPEN_REWARD_VIDEO, ClientEvents::CLOSE_REWARD_VIDEO, true);
}

void SDKInterfaceDefault::ShowHiddenVideo() {
  note("ShowHiddenVideo");
  simulate(ClientEvents::OPEN_REWARD_VIDEO, ClientEvents::CLOSE_REWARD_VIDEO, true);
}

void SDKInterfaceDefault::simulate(const char* pOpenTopic, const char* pCloseTopic, bool pRewarded) {
  // A new advert replaces one still on screen: the replaced one leaves the screen and never
  // answers.
  if (pending_) {
    // Left running, the old timer would later clear the new advert's handle and publish the old
    // close topic a second time.
    engine::cancelInvoke(pending_);
    pending_ = {};
    ClientEvents::publish(pendingClose_.c_str());
  }
  ClientEvents::publish(pOpenTopic);
  std::string close = pCloseTopic;
  // Kept outside the timer's lambda so that a replacing advert can publish this one's close topic.
  pendingClose_ = close;
  pendingRewarded_ = pRewarded;
  pending_ = engine::invokeAfter(
      this, SIMULATED_AD_SECONDS,
      [this, close, pRewarded] {
        // Cleared before the close event, so a handler running during the publish sees no advert
        // on screen and may start another.
        pending_ = {};
        ClientEvents::publish(close);
        if (!pRewarded) return;
        // A real SDK answers from its own side; the answer reaches the game between frames.
        engine::Ref<SDKInterfaceDefault> self(this);
        // The task runs later, when this object may be gone, so it holds a Ref and tests it
        // instead of using the raw pointer.
        engine::Engine::current().service<engine::MainThreadDispatcher>().post([self] {
          if (SDKInterfaceDefault* sdk = self.get()) sdk->answer(SdkAnswer::Reward, "1");
        });
      },
      engine::TimeMode::Unscaled);
}

void SDKInterfaceDefault::ShowSplash() { note("ShowSplash"); }
void SDKInterfaceDefault::Exit() { note("Exit"); }

void SDKInterfaceDefault::Login() {
  note("Login");
  answer(loginSucceeds ? SdkAnswer::LoginSuccess : SdkAnswer::LoginFailure, "desktop");
}

void SDKInterfaceDefault::Pay(int pPrice, const std::string& pProductId, const std::string&, const std::string&) {
  note("Pay " + pProductId + " " + std::to_string(pPrice) + " (no payment on this build)");
}

void SDKInterfaceDefault::SetPropDeliveredComplete(const std::string& pOrderId) {
  note("SetPropDeliveredComplete " + pOrderId);
}
void SDKInterfaceDefault::Gift(const std::string&) { note("Gift"); }
void SDKInterfaceDefault::queryGameData(const std::string& pUrl) { note("queryGameData " + pUrl); }
void SDKInterfaceDefault::UmCustomEvent(const std::string& pEventName) { note("UmCustomEvent " + pEventName); }

}  // namespace game
