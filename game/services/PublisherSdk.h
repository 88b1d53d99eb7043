// The publisher SDK as the game reaches it (adverts, login, payment, gift codes, custom events),
// the login state holder, and the answers the SDK gives back.
#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace game {

// What the SDK answers. Answers may come from any thread; the sink hands them to the main thread.
enum class SdkAnswer { Reward, LoginSuccess, LoginFailure, InitSuccess, InitFailure };

// The SDK's login state for the whole run.
struct PublisherSdkCallback {
  inline static bool IsLogin = false;
  inline static bool IsShowLogin = false;
  static void Init() {}
};

class PublisherSdk {
 public:
  using AnswerSink = std::function<void(SdkAnswer, const std::string&)>;

  virtual ~PublisherSdk() = default;

  virtual void ShowBanner(const std::string& pPlacement) = 0;
  virtual void HideBanner() = 0;
  virtual void showBigNative() = 0;
  virtual void hideBigNative() = 0;
  virtual bool getBigNativeFlag() = 0;
  virtual void ShowInters() = 0;
  virtual bool getIntersFlag() = 0;
  virtual void showNativeInters() = 0;
  virtual bool getNativeIntersFlag() = 0;
  // The result arrives as a Reward answer: "1" means the video was watched to the end.
  virtual void ShowReward() = 0;
  virtual bool getVideoFlag() = 0;
  virtual void ShowHiddenVideo() = 0;
  virtual bool getHiddenVideoFlag() = 0;
  virtual void ShowSplash() = 0;
  virtual void Exit() = 0;
  virtual bool isSupportExit() = 0;
  virtual void Login() = 0;
  virtual void Pay(int pPrice, const std::string& pProductId, const std::string& pProductName,
                   const std::string& pProductDesc) = 0;
  virtual void SetPropDeliveredComplete(const std::string& pOrderId) = 0;
  virtual void Gift(const std::string& pCode) = 0;
  virtual void queryGameData(const std::string& pUrl) = 0;
  virtual void UmCustomEvent(const std::string& pEventName) = 0;

  // Set by the SDK manager; safe to call from any thread.
  void setAnswerSink(AnswerSink pSink) {
    std::lock_guard lock(sinkMutex_);
    sink_ = std::move(pSink);
  }
  // How the SDK's own side reports an answer (the Android glue calls it from its thread).
  void answer(SdkAnswer pKind, const std::string& pText) const {
    AnswerSink sink;
    {
      std::lock_guard lock(sinkMutex_);
      sink = sink_;
    }
    if (sink) sink(pKind, pText);
  }

 private:
  mutable std::mutex sinkMutex_;
  AnswerSink sink_;
};

}  // namespace game
