// Registry of the progress hooks.
#include "game/progress/ProgressHooks.h"

namespace game {
namespace {
ProgressHooks gDefault;
ProgressHooks* gHooks = &gDefault;
}  // namespace

ProgressHooks& ProgressHooks::get() { return *gHooks; }
void ProgressHooks::set(ProgressHooks* pHooks) { gHooks = pHooks ? pHooks : &gDefault; }

}  // namespace game
