// A check of one drawn frame against the rules a player relies on: every visible text has
// content, fits its rectangle, is not a raw text key or an unfilled parameter and stands out from
// what is under it; every active control can be tapped at its centre, lies on the screen and in
// its safe area and is large enough for a finger; and only one screen is drawn at a time unless
// the other is a popup over it. Reads the live scene tree, the hit testing and the draw list.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class UiSystem;

enum class LayoutRule {
  TextEmpty,        // a visible text without content
  TextOverflow,     // the text runs out of its rectangle or loses lines
  TextOffScreen,    // glyphs drawn past the screen's edge
  TextKey,          // a text key shown instead of its text
  TextParameter,    // a parameter marker left in the text
  LowContrast,      // the text hardly stands out from what is drawn under it
  TextCovered,      // something drawn after the text hides it
  ControlCovered,   // a tap at the control's centre reaches something else
  ControlOffScreen, // the control runs past the screen's edge
  ControlUnsafe,    // the control leaves the safe area (notch, rounded corners, gesture bar)
  SmallTarget,      // the control is smaller than a finger
  ScreensOverlap,   // two screens drawn at once, neither a popup over the other
};

// The rule's name as findings and the known-failures list spell it ("control-covered").
const char* layoutRuleName(LayoutRule pRule);
bool layoutRuleFromName(std::string_view pName, LayoutRule& pOut);

struct LayoutFinding {
  std::string path;  // the object's scene path
  LayoutRule rule = LayoutRule::TextEmpty;
  std::string detail;
};

// A screen or a popup: the root of its subtree. A popup is modal: controls drawn under it are
// meant to be unreachable.
struct LayoutLayer {
  const GameObject* root = nullptr;
  bool popup = false;
};

struct LayoutCheckSetup {
  // Device pixels (origin top-left); empty means the whole screen.
  Rect safeArea;
  // A finger: the smallest side of a touch target at a reference width, in its pixels; targets
  // scale with the canvas.
  float referenceWidth = 540.0f;
  float minTarget = 44.0f;
  // Texts at least this large at the reference width count as large (the interface font is bold).
  float largeText = 28.0f;
  float smallTextContrast = 4.5f;
  float largeTextContrast = 3.0f;
  // Whether a text is one of the text keys (shown when a lookup failed).
  std::function<bool(std::string_view)> isTextKey;
  std::vector<LayoutLayer> layers;
  // Subtrees whose tap areas are not controls (the cat's body answers a tap anywhere on it);
  // they still cover what lies under them.
  std::vector<const GameObject*> notControls;
  // Touch targets that are not controls (board cells painted by the pointer): size rule only.
  std::vector<const GameObject*> extraTargets;
  // Renders a draw list into RGBA8 rows from the top down (width × height of the list); the
  // contrast rule is skipped without it.
  std::function<std::vector<std::uint8_t>(const render::DrawList&)> render;
};

// Runs every rule over the frame the interface drew last (the draw spans must have been
// recorded: UiSystem::setRecordDrawSpans). Findings come in scene order, one per object and rule.
std::vector<LayoutFinding> checkLayout(const UiSystem& pUi, const LayoutCheckSetup& pSetup);

// WCAG contrast ratio of two opaque colours (1 to 21).
float contrastRatio(Color pA, Color pB);

// Where a glyph's ink is most solid, in device pixels: its texture's most opaque texel within the
// quad (the nearest to the centre among equals), or the quad's centre without a texture. A text
// is judged against what lies there: an outline sits right under the strokes, not in the hole of
// an "o" where the quad's centre falls.
Vec2 glyphInkPoint(const render::DrawCommand& pGlyph);

// Whether a text still holds a parameter marker: '@' outside an e-mail address, "{0}", "%s", "%d".
bool hasParameterMarker(std::string_view pText);

}  // namespace engine::ui
