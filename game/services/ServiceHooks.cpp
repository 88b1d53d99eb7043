// The registry of platform services with their defaults.
#include "game/services/ServiceHooks.h"

namespace game {
namespace {
// Hands out the current analytics, social and platform services through pointers that start at
// built-in defaults and never become null, so callers need no test.
IAnalytics gDefaultAnalytics;
ISocialService gDefaultSocial;
IPlatformBridge gDefaultPlatform;
IAnalytics* gAnalytics = &gDefaultAnalytics;
ISocialService* gSocial = &gDefaultSocial;
IPlatformBridge* gPlatform = &gDefaultPlatform;
}  // namespace

IAnalytics& GameServices::analytics() { return *gAnalytics; }
ISocialService& GameServices::social() { return *gSocial; }
IPlatformBridge& GameServices::platform() { return *gPlatform; }
// Stores the bare pointer without taking ownership, so the object must stay alive until another
// one is registered.
void GameServices::setAnalytics(IAnalytics* pService) { gAnalytics = pService ? pService : &gDefaultAnalytics; }
void GameServices::setSocial(ISocialService* pService) { gSocial = pService ? pService : &gDefaultSocial; }
void GameServices::setPlatform(IPlatformBridge* pService) { gPlatform = pService ? pService : &gDefaultPlatform; }

}  // namespace game
