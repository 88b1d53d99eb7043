// The layout rules over one drawn frame. Geometry comes from the objects' rectangles, what is
// on top from the interface's own hit testing, and what the player sees from the draw list: the
// commands each graphic added, and the frame drawn again without its texts for the colour
// under every glyph.
#include "engine/ui/LayoutCheck.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Masking.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace engine::ui {

namespace {

struct RuleName {
  LayoutRule rule;
  const char* name;
};
// Both layoutRuleName and layoutRuleFromName scan this table, so a new LayoutRule needs a row
// here. Without one its name reads "unknown" and it cannot be parsed back from text.
constexpr RuleName RULE_NAMES[] = {
    {LayoutRule::TextEmpty, "text-empty"},
    {LayoutRule::TextOverflow, "text-overflow"},
    {LayoutRule::TextOffScreen, "text-off-screen"},
    {LayoutRule::TextKey, "text-key"},
    {LayoutRule::TextParameter, "text-parameter"},
    {LayoutRule::LowContrast, "low-contrast"},
    {LayoutRule::TextCovered, "text-covered"},
    {LayoutRule::ControlCovered, "control-covered"},
    {LayoutRule::ControlOffScreen, "control-off-screen"},
    {LayoutRule::ControlUnsafe, "control-outside-safe-area"},
    {LayoutRule::SmallTarget, "small-target"},
    {LayoutRule::ScreensOverlap, "screens-overlap"},
};

// Arguments are all doubles, so a format must use floating conversions such as %.0f, and callers
// cast their counts first. Arguments beyond those the format names are ignored, and text past 159
// characters is cut off.
std::string format(const char* pFormat, double a, double b = 0, double c = 0, double d = 0) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, pFormat, a, b, c, d);
  return buffer;
}

// Device pixels (origin top-left) of an object's bounding box.
Rect deviceRect(const GameObject& pObject, float pScreenHeight) {
  Rect r = screenRect(pObject);
  // The incoming rectangle measures y upward from the bottom, so the flipped top comes from its
  // upper edge, y + height. On a 960 px high screen, y 100 with height 40 gives a device y of 820.
  return {r.x, pScreenHeight - (r.y + r.height), r.width, r.height};
}

Rect unite(const Rect& a, const Rect& b) {
  // A default rectangle acts as "nothing yet". Without this test a union would stretch to include
  // the origin.
  if (a.width <= 0 && a.height <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The slack widens the outer rectangle on all four sides, so an edge may stick out by up to pSlack
// pixels and still count as inside.
bool inside(const Rect& pInner, const Rect& pOuter, float pSlack) {
  return pInner.x >= pOuter.x - pSlack && pInner.y >= pOuter.y - pSlack &&
         pInner.x + pInner.width <= pOuter.x + pOuter.width + pSlack &&
         pInner.y + pInner.height <= pOuter.y + pOuter.height + pSlack;
}

// What the groups above an object do to it: the product of their fades and whether hits pass.
struct Lineage {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;  // device pixels
};

// Walks from the object up to the root. Fades multiply, one group that lets hits through turns
// blocking off for the whole chain, and nested masks shrink to their common area. A disabled group
// or mask has no effect.
Lineage lineageOf(const GameObject& pObject, float pScreenHeight) {
  Lineage l;
  for (const GameObject* o = &pObject; o != nullptr; o = o->parent()) {
    if (auto* g = o->getComponent<CanvasGroup>(); g != nullptr && g->isActiveAndEnabled()) {
      l.alpha *= g->alpha;
      l.blocksRaycasts = l.blocksRaycasts && g->blocksRaycasts;
    }
    // The object's own CanvasGroup has been counted by now, but its own RectMask must not clip its
    // own box. Masks count from the parent upward.
    if (o == &pObject) continue;
    if (auto* m = o->getComponent<RectMask>(); m != nullptr && m->isActiveAndEnabled()) {
      Rect r = deviceRect(*o, pScreenHeight);
      // The first mask sets the clip. Intersecting it with the default empty rectangle instead
      // would make everything look hidden.
      l.clip = l.clipped ? l.clip.intersect(r) : r;
      l.clipped = true;
    }
  }
  return l;
}

// The casts to unsigned char matter: std::isspace is undefined for negative values, which bytes of
// UTF-8 text can be where char is signed.
std::string trimmed(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

// The characters a text shows, its colour tags taken off.
std::u32string shownCharacters(const Text& pText) {
  std::u32string out;
  for (const render::RichChar& c : render::parseRichText(pText.text, pText.color, pText.richText)) out.push_back(c.codepoint);
  return out;
}

// 0x3000 is the ideographic space, so a text holding nothing but full-width spaces also counts as
// empty.
bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000; }

size_t inkCount(const std::u32string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char32_t c) { return !isBlank(c); }));
}

// A lowercase identifier with underscores: the shape of every text key.
bool looksLikeKey(std::string_view s) {
  // An underscore and at least three characters are required, and the first must be lowercase;
  // capitals are accepted after that. "menu_play" and "menu_Play" match, while "Menu_play" and
  // "menu" do not.
  if (s.size() < 3 || s.find('_') == std::string_view::npos) return false;
  if (!std::islower(static_cast<unsigned char>(s.front()))) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return c == '_' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// Turns an sRGB channel from 0 to 1 into linear light, with a straight segment near black. The
// weights in luminance apply to linear values, so they must not be given raw channels.
float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }

// The scene's objects that take taps: an enabled press or click handler (an interactable one,
// for controls), with something to hit in their subtree.
bool takesTaps(const GameObject& o) {
  for (int i = 0; i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c)) {
      if (s->isInteractable()) return true;
      // A Selectable is decided by its interactable state alone. Falling through would let a
      // non-interactable one that also implements a pointer handler count as tappable. Other
      // components on the same object can still make it so.
      continue;
    }
    if (dynamic_cast<PointerClickHandler*>(c) != nullptr || dynamic_cast<PointerDownHandler*>(c) != nullptr) return true;
  }
  return false;
}

bool hasHitGraphic(const GameObject& o) {
  for (Graphic* g : o.getComponentsInChildren<Graphic>())
    if (g->raycastTarget && g->isActiveAndEnabled()) return true;
  return false;
}

// The object a tap on `hit` presses: the first one upward that takes taps.
const GameObject* pressedBy(const GameObject* hit) {
  // The walk starts at the hit object itself, so a tap on an icon or label inside a button
  // resolves to the button. A null hit gives null.
  for (const GameObject* o = hit; o != nullptr; o = o->parent())
    if (o->activeInHierarchy() && takesTaps(*o)) return o;
  return nullptr;
}

class Checker {
 public:
  Checker(const UiSystem& pUi, const LayoutCheckSetup& pSetup) : ui_(pUi), setup_(pSetup) {
    const render::DrawList& list = ui_.drawList();
    screen_ = {0, 0, static_cast<float>(list.width()), static_cast<float>(list.height())};
    // A draw list without a size falls back to the interface's own screen size, so the geometric
    // rules still have a screen to compare with.
    if (screen_.width <= 0) screen_ = {0, 0, ui_.screenSize().x, ui_.screenSize().y};
    // Both sides must be positive for the given safe area to count; otherwise the whole screen is
    // used and the safe area rule cannot fire separately from the off-screen rule.
    safe_ = setup_.safeArea.width > 0 && setup_.safeArea.height > 0 ? setup_.safeArea : screen_;
    for (size_t i = 0; i < ui_.drawSpans().size(); ++i) {
      const UiSystem::DrawSpan& s = ui_.drawSpans()[i];
      // A graphic can own several spans. Indices are added in ascending order, so back() is its
      // last recorded span, which checkTextPixels relies on.
      spansOf_[s.graphic].push_back(i);
    }
  }

  // Gathers the active objects once, runs the rules over that list, and lets each rule file its
  // results in findings_ through add. Without a current engine there is no scene to walk and the
  // result is empty.
  std::vector<LayoutFinding> run() {
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) return {};
    std::vector<const GameObject*> objects;
    collect(engine->scene().root(), objects);
    for (const GameObject* o : objects) {
      for (Text* t : textsOn(*o)) checkText(*o, *t);
    }
    // This step needs the render callback and also fills commandLayer_, which underOtherPopup
    // reads. The later control and layer rules use layerOf and the spans directly, so they work
    // when it is skipped.
    if (setup_.render) checkTextPixels(objects);
    for (const GameObject* o : objects)
      if (takesTaps(*o) && !excluded(*o)) checkControl(*o);
    // Extra targets skip takesTaps and the exclusion list, and go straight to the size rule. Null
    // and inactive entries are passed over.
    for (const GameObject* o : setup_.extraTargets)
      if (o != nullptr && o->activeInHierarchy()) checkTargetSize(*o, shownRect(*o));
    checkLayers();
    // One finding per object and rule, in scene order.
    std::vector<LayoutFinding> out;
    for (const GameObject* o : objects) {
      auto it = findings_.find(o);
      if (it == findings_.end()) continue;
      for (LayoutFinding& f : it->second) out.push_back(std::move(f));
      // Erasing what has been moved out leaves in the map just the findings on objects outside the
      // walked tree, which the next loop appends.
      findings_.erase(it);
    }
    for (auto& [object, list] : findings_)
      for (LayoutFinding& f : list) out.push_back(std::move(f));
    return out;
  }

 private:
  void collect(const GameObject& o, std::vector<const GameObject*>& out) {
    // Stopping here prunes the whole subtree. Parents are stored before their children, which
    // gives the findings their scene order.
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i), out);
  }

  bool excluded(const GameObject& o) const {
    for (const GameObject* root : setup_.notControls)
      if (root != nullptr && (root == &o || root->isAncestorOf(&o))) return true;
    return false;
  }

  static std::vector<Text*> textsOn(const GameObject& o) {
    std::vector<Text*> out;
    for (int i = 0; i < o.componentCount(); ++i) {
      auto* t = dynamic_cast<Text*>(o.component(i));
      if (t != nullptr && !t->isDestroyed() && t->isActiveAndEnabled()) out.push_back(t);
    }
    return out;
  }

  // The first detail filed for a rule on an object wins and later ones are dropped, so the order
  // of the checks decides which wording is reported.
  void add(const GameObject& o, LayoutRule pRule, std::string pDetail) {
    std::vector<LayoutFinding>& list = findings_[&o];
    for (const LayoutFinding& f : list)
      if (f.rule == pRule) return;
    list.push_back({o.path(), pRule, std::move(pDetail)});
  }

  // The part of an object's box the player can see: inside the masks above it.
  Rect shownRect(const GameObject& o) const {
    Rect r = deviceRect(o, screen_.height);
    Lineage l = lineageOf(o, screen_.height);
    return l.clipped ? r.intersect(l.clip) : r;
  }

  // Returns how many device pixels stand for one pixel at the reference width. Without a canvas, a
  // 1080 px wide screen against 540 gives 2. With one, it is the canvas's present scale over the
  // scale it would have on a 9:16 screen of the reference width, 540 by 960 by default.
  float canvasRatio(const GameObject& o) const {
    const Canvas* c = rootCanvas(o);
    if (c == nullptr) return screen_.width / setup_.referenceWidth;
    const float reference = c->scaleForScreen({setup_.referenceWidth, setup_.referenceWidth * 16.0f / 9.0f});
    return reference > 0 ? c->scale() / reference : 1.0f;
  }

  // Device bounds of the commands a graphic drew this frame; false when it drew none.
  bool drawnBounds(const Graphic& g, Rect& pOut, std::vector<const render::DrawCommand*>* pCommands = nullptr) const {
    // Commands clipped away completely are left out of both the box and pCommands. The collected
    // pointers refer into the interface's draw list and stay valid only while that list is
    // unchanged.
    auto it = spansOf_.find(&g);
    if (it == spansOf_.end()) return false;
    const render::DrawList& list = ui_.drawList();
    Rect box;
    bool any = false;
    for (size_t index : it->second) {
      const UiSystem::DrawSpan& s = ui_.drawSpans()[index];
      for (size_t i = s.begin; i < s.end && i < list.size(); ++i) {
        Rect b = list[i].bounds();
        if (list[i].clipped) b = b.intersect(list[i].clip);
        if (b.width <= 0 || b.height <= 0) continue;
        box = any ? unite(box, b) : b;
        any = true;
        if (pCommands != nullptr) pCommands->push_back(&list[i]);
      }
    }
    pOut = box;
    return any;
  }

  static bool emptyFieldWithPlaceholder(const GameObject& o, const Text& t) {
    // Only the direct parent is looked at, and the text must be that field's own textComponent.
    // Any other empty text near an input field is still reported.
    const GameObject* field = o.parent();
    const InputField* input = field != nullptr ? field->getComponent<InputField>() : nullptr;
    return input != nullptr && input->textComponent.get() == &t && input->placeholder &&
           input->placeholder->activeInHierarchy();
  }

  void checkText(const GameObject& o, Text& t) {
    const Lineage l = lineageOf(o, screen_.height);
    // The group fades, the text's own alpha and its cross-fade multiply. A group at 0.1 with a
    // text at 0.1 gives 0.01, which is under the limit and treated as invisible.
    if (l.alpha * t.color.a * t.crossFadeAlpha < 0.02f) return;
    const Rect shown = shownRect(o);
    if (shown.width <= 0 || shown.height <= 0 || shown.intersect(screen_).width <= 0) return;

    const std::string content = trimmed(t.text);
    const std::u32string chars = shownCharacters(t);
    if (inkCount(chars) == 0) {
      // An empty text field shows its placeholder instead.
      if (emptyFieldWithPlaceholder(o, t)) return;
      add(o, LayoutRule::TextEmpty, "nothing to read");
      return;
    }
    if ((setup_.isTextKey && setup_.isTextKey(content)) || looksLikeKey(content))
      add(o, LayoutRule::TextKey, "shows '" + content + "'");
    if (hasParameterMarker(content)) add(o, LayoutRule::TextParameter, "shows '" + content + "'");

    const render::TextLayoutResult& laid = t.layout();
    size_t placed = 0;
    // Blanks are left out of both counts, so spaces dropped at line breaks do not look like lost
    // characters.
    for (const std::u32string& line : laid.lines) placed += inkCount(line);
    if (placed < inkCount(chars)) {
      add(o, LayoutRule::TextOverflow, format("%.0f of %.0f characters fit", static_cast<double>(placed), static_cast<double>(inkCount(chars))));
    }
    Rect ink;
    // Without drawn commands there is no ink to measure, so the two glyph-box rules below are
    // skipped.
    if (!drawnBounds(t, ink)) return;
    const Rect box = deviceRect(o, screen_.height);
    // Glyphs may stick out by 15% of the font size, but by at least 2 px: 6 px at size 40, and 2
    // px at size 10, where 15% would be 1.5.
    const float slack = std::max(2.0f, 0.15f * laid.pixelSize);
    // If the character count has already filed TextOverflow for this object, add keeps that detail
    // and drops this one.
    if (!inside(ink, box, slack))
      add(o, LayoutRule::TextOverflow,
          format("glyphs %.0fx%.0f px in a %.0fx%.0f px rectangle", ink.width, ink.height, box.width, box.height));
    if (!inside(ink, screen_, 1.0f)) add(o, LayoutRule::TextOffScreen, format("glyphs from x %.0f to %.0f", ink.x, ink.x + ink.width));
  }

  // The commands [0, pEnd) clipped to a region, texts left out unless pWithTexts; rendered.
  std::vector<std::uint8_t> renderRegion(size_t pEnd, const Rect& pRegion, bool pWithTexts, const std::vector<bool>& pIsText) const {
    const render::DrawList& list = ui_.drawList();
    render::DrawList part;
    // The partial list keeps the full frame's size and background, so a pixel has the same
    // coordinates here as in the full render and the two can be compared directly.
    part.reset(list.width(), list.height(), list.background());
    for (size_t i = 0; i < pEnd && i < list.size(); ++i) {
      if (pIsText[i] && !pWithTexts) continue;
      const render::DrawCommand& c = list[i];
      Rect clip = c.clipped ? c.clip.intersect(pRegion) : pRegion;
      // Commands that do not touch the region are dropped, since they cannot change a pixel that
      // is read later. This matters because two regions are rendered for each text checked.
      if (clip.width <= 0 || clip.height <= 0 || c.bounds().intersect(clip).width <= 0) continue;
      part.addQuad(c.pos, c.uv, c.color, c.texture, &clip);
    }
    return setup_.render(part);
  }

  // Per text: the colour under each glyph (the frame up to the text, without other texts) for
  // the contrast, and whether what is drawn later hides the glyphs.
  void checkTextPixels(const std::vector<const GameObject*>& objects) {
    const render::DrawList& list = ui_.drawList();
    if (list.width() <= 0 || list.height() <= 0) return;
    std::vector<bool> isText(list.size(), false);
    for (const UiSystem::DrawSpan& s : ui_.drawSpans())
      if (dynamic_cast<const Text*>(s.graphic) != nullptr)
        for (size_t i = s.begin; i < s.end && i < list.size(); ++i) isText[i] = true;
    // Must be filled before the loop over texts, because underOtherPopup looks up each later
    // command's layer here. Commands whose span has no object stay null and never count as a
    // popup.
    commandLayer_.assign(list.size(), nullptr);
    for (const UiSystem::DrawSpan& s : ui_.drawSpans())
      if (s.object != nullptr)
        for (size_t i = s.begin; i < s.end && i < list.size(); ++i) commandLayer_[i] = layerOf(s.object);
    const size_t bytes = static_cast<size_t>(list.width()) * list.height() * 4;
    const std::vector<std::uint8_t> frame = setup_.render(list);
    // The pixel lookups index a full width × height × 4 buffer, so a shorter result ends the pixel
    // checks instead of being read past its end.
    if (frame.size() < bytes) return;
    auto pixelAt = [&](const std::vector<std::uint8_t>& pixels, Vec2 p) {
      // Glyph centres can lie off the screen. Clamping reads the nearest edge pixel and keeps the
      // index within the buffer.
      const int x = std::clamp(static_cast<int>(p.x), 0, list.width() - 1);
      const int y = std::clamp(static_cast<int>(p.y), 0, list.height() - 1);
      const std::uint8_t* px = &pixels[(static_cast<size_t>(y) * list.width() + x) * 4];
      return Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1.0f);
    };
    // The limit applies to the sum over the three channels, about 31 of 255 levels in total.
    // Smaller changes, such as a faint tint, do not count as hiding a glyph.
    auto differs = [](Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.12f; };

    for (const GameObject* o : objects) {
      for (Text* t : textsOn(*o)) {
        auto spans = spansOf_.find(t);
        if (spans == spansOf_.end()) continue;
        std::vector<const render::DrawCommand*> glyphs;
        Rect ink;
        if (!drawnBounds(*t, ink, &glyphs) || glyphs.empty()) continue;
        // The last span marks where the text ends in the draw order; whatever comes from span.end
        // on can cover it.
        const UiSystem::DrawSpan& span = ui_.drawSpans()[spans->second.back()];
        const std::vector<std::uint8_t> under = renderRegion(span.begin, ink, false, isText);
        // This render stops right after the text and includes texts, so where it differs from the
        // full frame, something drawn later changed the pixel. The render above stops before the
        // text and leaves texts out, giving the bare background.
        const std::vector<std::uint8_t> drawn = renderRegion(span.end, ink, true, isText);
        if (under.size() < bytes || drawn.size() < bytes) continue;
        // Under a popup, the screens below are meant to be dimmed or hidden, whatever sits on
        // the popup in turn (the cat on a panel over the title), and whatever colour it has.
        const LayoutLayer* own = layerOf(o);
        const size_t underPopup = static_cast<size_t>(std::count_if(glyphs.begin(), glyphs.end(), [&](const render::DrawCommand* g) {
          return underOtherPopup(span.end, g->bounds().center(), own);
        }));
        // With a quarter or more of the glyphs under another popup, the text is judged for neither
        // cover nor contrast: 2 of 8 are enough.
        if (underPopup * 4 >= glyphs.size()) continue;
        std::vector<float> ratios;
        size_t hidden = 0;
        Vec2 hiddenAt;
        for (const render::DrawCommand* g : glyphs) {
          const Vec2 centre = g->bounds().center();
          // The background is read at the glyph's solid ink, while the cover test below compares
          // the quad's centre in two renders.
          const Color bg = pixelAt(under, glyphInkPoint(*g));
          const float a = std::clamp(g->color.a, 0.0f, 1.0f);
          // Blends a see-through glyph over its background first, because contrastRatio expects
          // opaque colours. White at alpha 0.5 on black becomes mid grey and scores about 5.3
          // instead of 21.
          const Color fg(g->color.r * a + bg.r * (1 - a), g->color.g * a + bg.g * (1 - a), g->color.b * a + bg.b * (1 - a));
          ratios.push_back(contrastRatio(fg, bg));
          if (differs(pixelAt(drawn, centre), pixelAt(frame, centre))) {
            ++hidden;
            hiddenAt = centre;
          }
        }
        // A quarter of the glyphs must be hidden: of 10, 3 are reported and 2 are not. The point
        // kept in hiddenAt is that of the last hidden glyph, and it is used to name the object on
        // top.
        if (hidden * 4 >= glyphs.size() && hidden > 0) {
          const GameObject* over = coverer(span.end, hiddenAt);
          add(*o, LayoutRule::TextCovered,
              format("%.0f of %.0f glyphs hidden", static_cast<double>(hidden), static_cast<double>(glyphs.size())) +
                  (over != nullptr ? " under " + over->path() : std::string()));
          // Contrast is not judged for a covered text, so one cause gives one finding.
          continue;
        }
        // The median keeps a few glyphs over an unusual patch of background from deciding the
        // result. nth_element only puts the middle value in place; with an even count it is the
        // upper of the two, so index 2 of 4.
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
        const float median = ratios[ratios.size() / 2];
        // Size is judged at the reference width. At a canvas ratio of 2, a 48 px text counts as
        // 24, which is below the default 28 and so needs the stricter 4.5. The lower bound on the
        // ratio prevents a division by zero.
        const float referencePx = t->layout().pixelSize / std::max(0.01f, canvasRatio(*o));
        const bool large = referencePx >= setup_.largeText;
        const float needed = large ? setup_.largeTextContrast : setup_.smallTextContrast;
        if (median < needed)
          add(*o, LayoutRule::LowContrast,
              format("contrast %.2f:1, needs %.1f:1 (%.0f px at the reference width)", median, needed, referencePx));
      }
    }
  }

  // Whether a command after pFrom drawn over a point belongs to a popup layer other than pOwn.
  bool underOtherPopup(size_t pFrom, Vec2 pPoint, const LayoutLayer* pOwn) const {
    const render::DrawList& list = ui_.drawList();
    for (size_t i = pFrom; i < list.size() && i < commandLayer_.size(); ++i) {
      const LayoutLayer* layer = commandLayer_[i];
      // A text's own popup is skipped, so what that popup draws over its own text is still
      // reported.
      if (layer == nullptr || !layer->popup || layer == pOwn) continue;
      Rect b = list[i].bounds();
      if (list[i].clipped) b = b.intersect(list[i].clip);
      if (b.contains(pPoint)) return true;
    }
    return false;
  }

  // The object of the last command after pFrom drawn over a point.
  const GameObject* coverer(size_t pFrom, Vec2 pPoint) const {
    const render::DrawList& list = ui_.drawList();
    // The test runs before the decrement, so i goes from the last command down to pFrom and the
    // unsigned index never wraps, even when pFrom is 0.
    for (size_t i = list.size(); i-- > pFrom;) {
      Rect b = list[i].bounds();
      if (list[i].clipped) b = b.intersect(list[i].clip);
      if (!b.contains(pPoint)) continue;
      // A command that belongs to no span with an object cannot be named, and the search goes on
      // to the next one below it.
      for (const UiSystem::DrawSpan& s : ui_.drawSpans())
        if (i >= s.begin && i < s.end && s.object != nullptr) return s.object;
    }
    return nullptr;
  }

  void checkTargetSize(const GameObject& o, const Rect& pShown) {
    const Rect box = deviceRect(o, screen_.height);
    const float needed = setup_.minTarget * canvasRatio(o);
    // A target cut by a scroll view's edge is whole once scrolled: judge its full box.
    (void)pShown;
    // Both sides must reach the minimum, with half a pixel allowed for rounding: 43.6 passes a
    // need of 44, 43.4 does not. At a canvas ratio of 2 the default need is 88 device pixels.
    if (box.width + 0.5f < needed || box.height + 0.5f < needed)
      add(o, LayoutRule::SmallTarget, format("%.0fx%.0f px, needs %.0fx%.0f", box.width, box.height, needed, needed));
  }

  // The layer an object belongs to: the innermost layer root above it (or itself).
  const LayoutLayer* layerOf(const GameObject* o) const {
    const LayoutLayer* best = nullptr;
    for (const LayoutLayer& layer : setup_.layers) {
      if (layer.root == nullptr) continue;
      if (layer.root == o || layer.root->isAncestorOf(o)) {
        // A candidate replaces the current best only when it lies inside it, so the result does
        // not depend on the order in which nested layers are listed.
        if (best == nullptr || best->root->isAncestorOf(layer.root)) best = &layer;
      }
    }
    return best;
  }

  void checkControl(const GameObject& o) {
    const Lineage l = lineageOf(o, screen_.height);
    // A control that lets hits pass, is faded out or has no active raycast graphic cannot be
    // tapped at present, so none of the control rules apply.
    if (!l.blocksRaycasts || l.alpha < 0.02f || !hasHitGraphic(o)) return;
    const Rect shown = shownRect(o);
    // Parked off the screen or scrolled out of its view: not shown, nothing to tap.
    if (shown.width <= 0 || shown.height <= 0 || shown.intersect(screen_).width <= 0 || shown.intersect(screen_).height <= 0)
      return;
    checkTargetSize(o, shown);
    if (!inside(shown, screen_, 1.0f)) {
      add(o, LayoutRule::ControlOffScreen,
          format("box from (%.0f, %.0f) to (%.0f, %.0f)", shown.x, shown.y, shown.x + shown.width, shown.y + shown.height));
    } else if (!inside(shown, safe_, 1.0f)) {
      add(o, LayoutRule::ControlUnsafe,
          format("box from (%.0f, %.0f) to (%.0f, %.0f)", shown.x, shown.y, shown.x + shown.width, shown.y + shown.height));
    }
    // This is the centre of the visible part. A control half scrolled out of a mask is probed
    // where the player can still see it.
    const Vec2 centre = shown.center();
    if (!screen_.contains(centre)) return;
    // Hit testing measures y upward from the bottom, so the device coordinate is flipped back: 840
    // on a 960 px high screen becomes 120.
    const Vec2 screenPoint{centre.x, screen_.height - centre.y};
    const std::vector<RaycastHit> hits = ui_.raycastAll(screenPoint);
    const GameObject* top = hits.empty() ? nullptr : hits.front().object;
    const GameObject* pressed = pressedBy(top);
    if (pressed == &o) return;
    // Under a popup, the screens below are meant to be out of reach, whatever sits on the popup.
    const LayoutLayer* own = layerOf(&o);
    // Goes from the topmost hit down to the control itself. A hit on another popup layer on the
    // way excuses the cover; if only ordinary objects lie above, the finding is filed.
    for (const RaycastHit& hit : hits) {
      if (pressedBy(hit.object) == &o || hit.object == &o) break;
      const LayoutLayer* layer = layerOf(hit.object);
      if (layer != nullptr && layer->popup && layer != own) return;
    }
    add(o, LayoutRule::ControlCovered, top != nullptr ? "a tap at its centre reaches " + top->path() : "a tap at its centre reaches nothing");
  }

  void checkLayers() {
    struct Drawn {
      const LayoutLayer* layer;
      // last is one past the final command, as span ends are.
      size_t first, last;  // command indices
    };
    std::vector<Drawn> drawn;
    for (const LayoutLayer& layer : setup_.layers) {
      if (layer.root == nullptr || !layer.root->activeInHierarchy()) continue;
      bool any = false;
      size_t first = 0, last = 0;
      for (const UiSystem::DrawSpan& s : ui_.drawSpans()) {
        if (s.object != layer.root && !layer.root->isAncestorOf(s.object)) continue;
        // Takes the range from the layer's first span to its last. Commands of other layers can
        // fall inside that range, so it tells when a layer starts and ends, not that it drew
        // everything between.
        if (!any) first = s.begin;
        last = s.end;
        any = true;
      }
      if (any) drawn.push_back({&layer, first, last});
    }
    const Drawn* screen = nullptr;
    for (const Drawn& d : drawn) {
      if (d.layer->popup) continue;
      if (screen == nullptr) {
        // The first drawn screen in the setup's order is the reference, and each further one is
        // reported against it: three screens at once give two findings.
        screen = &d;
        continue;
      }
      add(*d.layer->root, LayoutRule::ScreensOverlap, "drawn together with " + screen->layer->root->path());
    }
    for (const Drawn& d : drawn) {
      if (!d.layer->popup) continue;
      // A popup is under a screen when that screen still draws after the popup has begun. With a
      // popup starting at command 50, a screen ending at 60 is reported and one ending at 50 is
      // not. A popup nested in the screen's own subtree is exempt, since its commands are part of
      // that screen's range.
      for (const Drawn& s : drawn)
        if (!s.layer->popup && s.last > d.first && !s.layer->root->isAncestorOf(d.layer->root))
          add(*d.layer->root, LayoutRule::ScreensOverlap, "popup drawn under " + s.layer->root->path());
    }
  }

  const UiSystem& ui_;
  // Held by reference, like the interface, so both must outlive the checker. Layer pointers kept
  // in commandLayer_ also point into this setup.
  const LayoutCheckSetup& setup_;
  Rect screen_, safe_;
  std::map<const Graphic*, std::vector<size_t>> spansOf_;
  // The layer each draw command belongs to (null: none), for the checks of what lies under popups.
  std::vector<const LayoutLayer*> commandLayer_;
  std::map<const GameObject*, std::vector<LayoutFinding>> findings_;
};

}  // namespace

const char* layoutRuleName(LayoutRule pRule) {
  for (const RuleName& r : RULE_NAMES)
    if (r.rule == pRule) return r.name;
  return "unknown";
}

// The match is exact, including case. On failure pOut keeps its earlier value, so callers must
// test the result.
bool layoutRuleFromName(std::string_view pName, LayoutRule& pOut) {
  for (const RuleName& r : RULE_NAMES) {
    if (pName == r.name) {
      pOut = r.rule;
      return true;
    }
  }
  return false;
}

float contrastRatio(Color pA, Color pB) {
  const float a = luminance(pA), b = luminance(pB);
  // Putting the lighter colour on top makes the order of the arguments irrelevant. White on black
  // gives 1.05 / 0.05 = 21, and equal colours give 1.
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

Vec2 glyphInkPoint(const render::DrawCommand& pGlyph) {
  const Vec2 centre = pGlyph.bounds().center();
  const render::Texture* texture = pGlyph.texture;
  if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return centre;
  const std::uint8_t* pixels = texture->pixels();
  if (pixels == nullptr) return centre;
  // Corners 0 and 2 are opposite each other. The min and max below let the texel range come out
  // right for mirrored coordinates too.
  const Vec2 uv0 = pGlyph.uv[0], uv1 = pGlyph.uv[2];
  const int x0 = std::clamp(static_cast<int>(std::floor(std::min(uv0.x, uv1.x) * texture->width())), 0, texture->width() - 1);
  // The upper bound is exclusive and at least one past x0, so even a sliver of a quad scans one
  // texel. On a 256 px wide texture, u from 0.1 to 0.15 covers texels 25 to 38.
  const int x1 = std::clamp(static_cast<int>(std::ceil(std::max(uv0.x, uv1.x) * texture->width())), x0 + 1, texture->width());
  const int y0 = std::clamp(static_cast<int>(std::floor(std::min(uv0.y, uv1.y) * texture->height())), 0, texture->height() - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(std::max(uv0.y, uv1.y) * texture->height())), y0 + 1, texture->height());
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  int bestAlpha = -1;
  float bestDistance = 0;
  Vec2 best{cx, cy};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // The fourth byte of each RGBA texel is its alpha.
      const int alpha = pixels[(static_cast<size_t>(y) * texture->width() + x) * 4 + 3];
      const float distance = (x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy);
      if (alpha > bestAlpha || (alpha == bestAlpha && distance < bestDistance)) {
        bestAlpha = alpha;
        bestDistance = distance;
        best = {x + 0.5f, y + 0.5f};
      }
    }
  // A fully transparent patch has no ink to point at.
  if (bestAlpha <= 0) return centre;
  // The texel's place in the quad (u across pos[0] -> pos[1], v down pos[0] -> pos[3]).
  const float du = uv1.x - uv0.x, dv = uv1.y - uv0.y;
  if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return centre;
  // Uses the signed differences, not the sorted range, so a mirrored glyph maps back correctly.
  // With u from 0 to 0.5 on a 64 px wide texture, a texel centre at 16.5 lies at s = 0.516, just
  // past the middle.
  const float s = (best.x / texture->width() - uv0.x) / du, t = (best.y / texture->height() - uv0.y) / dv;
  const Vec2 across = pGlyph.pos[1] - pGlyph.pos[0], down = pGlyph.pos[3] - pGlyph.pos[0];
  // Stepping along the quad's own edges keeps the point right when the quad is rotated or skewed.
  return pGlyph.pos[0] + across * s + down * t;
}

bool hasParameterMarker(std::string_view pText) {
  for (size_t i = 0; i < pText.size(); ++i) {
    const char c = pText[i];
    if (c == '@') {
      // user@example.com is an address, not a marker.
      const bool wordBefore = i > 0 && (std::isalnum(static_cast<unsigned char>(pText[i - 1])) || pText[i - 1] == '.');
      const bool wordAfter = i + 1 < pText.size() && std::isalnum(static_cast<unsigned char>(pText[i + 1]));
      // Both neighbours must look like parts of an address. "Hi @name" is a marker because a space
      // comes before the sign, and so is an '@' at either end of the text.
      if (!(wordBefore && wordAfter)) return true;
    } else if (c == '{' && i + 2 < pText.size() && std::isdigit(static_cast<unsigned char>(pText[i + 1])) && pText[i + 2] == '}') {
      // Exactly one digit is accepted between the braces, so "{0}" matches and "{10}" does not.
      return true;
    } else if (c == '%' && i + 1 < pText.size() && (pText[i + 1] == 's' || pText[i + 1] == 'd')) {
      return true;
    }
  }
  return false;
}

std::vector<LayoutFinding> checkLayout(const UiSystem& pUi, const LayoutCheckSetup& pSetup) {
  return Checker(pUi, pSetup).run();
}

}  // namespace engine::ui
