// Registry of the web import hooks.
#include "game/catalogue/WebImportHooks.h"

namespace game {
namespace {
WebImportHooks gDefault;
WebImportHooks* gHooks = &gDefault;
}  // namespace

WebImportHooks& WebImportHooks::get() { return *gHooks; }
void WebImportHooks::set(WebImportHooks* pHooks) { gHooks = pHooks != nullptr ? pHooks : &gDefault; }

}  // namespace game
