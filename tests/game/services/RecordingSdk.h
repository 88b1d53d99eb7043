// A publisher SDK that records every call and answers readiness as told.
#pragma once

#include <string>
#include <vector>

#include "game/services/PublisherSdk.h"

namespace sdktest {

// Each recorded call is one string, the operation followed by its arguments, kept in call order.
// Tests can therefore compare the whole list to check order as well as presence.
struct RecordingSdk final : game::PublisherSdk {
  std::vector<std::string> calls;
  // This one switch answers for interstitials, native interstitials and rewarded videos alike;
  // hidden videos and the big native advert have their own.
  bool ready = true;
  bool hiddenReady = true;
  bool bigNativeReady = true;

  // Matches the full string, arguments included: after ShowBanner("0"), count("ShowBanner 0") is 1
  // but count("ShowBanner") is 0.
  int count(const std::string& pCall) const {
    int n = 0;
    for (const auto& c : calls) n += c == pCall ? 1 : 0;
    return n;
  }

  void ShowBanner(const std::string& pPlacement) override { calls.push_back("ShowBanner " + pPlacement); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void showBigNative() override { calls.push_back("showBigNative"); }
  void hideBigNative() override { calls.push_back("hideBigNative"); }
  // Readiness questions are not recorded, here or in the other flag methods, so a test can expect
  // an empty call list after a refused advert.
  bool getBigNativeFlag() override { return bigNativeReady; }
  void ShowInters() override { calls.push_back("ShowInters"); }
  bool getIntersFlag() override { return ready; }
  void showNativeInters() override { calls.push_back("showNativeInters"); }
  bool getNativeIntersFlag() override { return ready; }
  void ShowReward() override { calls.push_back("ShowReward"); }
  bool getVideoFlag() override { return ready; }
  void ShowHiddenVideo() override { calls.push_back("ShowHiddenVideo"); }
  bool getHiddenVideoFlag() override { return hiddenReady; }
  void ShowSplash() override { calls.push_back("ShowSplash"); }
  void Exit() override { calls.push_back("Exit"); }
  bool isSupportExit() override { return true; }
  void Login() override { calls.push_back("Login"); }
  // The product comes before the price, as in "Pay coins_1 6". The name and description are
  // dropped, so tests using this recorder cannot check them.
  void Pay(int pPrice, const std::string& pProductId, const std::string&, const std::string&) override {
    calls.push_back("Pay " + pProductId + " " + std::to_string(pPrice));
  }
  // Recorded under a shorter word than the method name; expectations must use "Delivered", and
  // "query" for queryGameData.
  void SetPropDeliveredComplete(const std::string& pOrderId) override { calls.push_back("Delivered " + pOrderId); }
  void Gift(const std::string& pCode) override { calls.push_back("Gift " + pCode); }
  void queryGameData(const std::string& pUrl) override { calls.push_back("query " + pUrl); }
  void UmCustomEvent(const std::string& pEventName) override { calls.push_back("UmCustomEvent " + pEventName); }
};

}  // namespace sdktest
