// SDL2 window, input and drawing.
#include "platform/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Images.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform::sdl {

using engine::Vec2;
using engine::render::InputEvent;
using engine::render::InputKind;
using engine::render::Key;

namespace {
// Uploaded textures not drawn for this many frames are released (their Texture may be gone).
constexpr long UNUSED_FRAMES_BEFORE_RELEASE = 120;

// Escape and Android's back key share one value, as do the two Enter keys. Unknown tells pollInput
// to drop the event.
Key keyFor(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}
}  // namespace

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { shutdown(); }

// Each step that fails after SDL has started calls shutdown, which copes with a half-built state,
// so a false result leaves no window or subsystem behind.
bool SdlBackend::init(const engine::render::BackendConfig& config) {
  insets_ = config.safeAreaInsets.value_or(engine::EdgeInsets{});
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  // With this hint Android sends its back button as a key event, SDLK_AC_BACK, which keyFor maps
  // to Back.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::logError(std::string("SDL: cannot start video: ") + SDL_GetError());
    return false;
  }
  // Set only once the subsystems are running, so shutdown quits exactly what was started here.
  sdlStarted_ = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                             config.height, flags);
  if (window_ == nullptr) {
    engine::logError(std::string("SDL: cannot open a window: ") + SDL_GetError());
    shutdown();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // No accelerated renderer is not fatal: the software one is tried before giving up.
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    engine::logError(std::string("SDL: no renderer: ") + SDL_GetError());
    shutdown();
    return false;
  }
  // Quads without a texture blend by the renderer's draw mode, textured ones by the mode
  // textureFor sets on the texture. Both must be set for translucency to work everywhere.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

// Goes in reverse order of creation: textures belong to the renderer, and destroying it first
// would leave the handles in textures_ dangling. Every handle is reset, so a second call, such as
// the destructor's after an explicit shutdown, does nothing.
void SdlBackend::shutdown() {
  for (auto& [id, up] : textures_) SDL_DestroyTexture(up.texture);
  textures_.clear();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

// Never below 1 by 1, even without a renderer, so callers can divide by it or size a buffer from
// it.
Vec2 SdlBackend::outputSize() const {
  int w = 0, h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h))};
}

Vec2 SdlBackend::toPixels(float x, float y) const {
  // Mouse positions are in window points; the surface may have more pixels (high DPI).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  Vec2 out = outputSize();
  // Scales by surface pixels per window point: in a window 400 points wide with an 800 pixel
  // surface, x = 100 becomes 200.
  return {x * out.x / static_cast<float>(std::max(1, ww)), y * out.y / static_cast<float>(std::max(1, wh))};
}

// Drains SDL's queue and appends to out without clearing it. Positions are reported in surface
// pixels, whether they came as window points (mouse) or as fractions of the window (touch).
void SdlBackend::pollInput(std::vector<InputEvent>& out) {
  SDL_Event e;
  Vec2 size = outputSize();
  while (SDL_PollEvent(&e)) {
    InputEvent ie;
    switch (e.type) {
      case SDL_QUIT:
        ie.kind = InputKind::Quit;
        out.push_back(ie);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        ie.kind = InputKind::Background;
        out.push_back(ie);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        ie.kind = InputKind::Foreground;
        out.push_back(ie);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: ie.kind = InputKind::Background; break;
          case SDL_WINDOWEVENT_RESTORED: ie.kind = InputKind::Foreground; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: ie.kind = InputKind::FocusLost; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: ie.kind = InputKind::FocusGained; break;
          // This continues the while loop. A break would leave only the inner switch, and the push
          // below would then add an event whose kind was never set.
          default: continue;
        }
        out.push_back(ie);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes up from touches are skipped, as the finger cases already
        // report them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        ie.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::PointerDown : InputKind::PointerUp;
        ie.position = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        out.push_back(ie);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ie.kind = InputKind::PointerMove;
        ie.position = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        out.push_back(ie);
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        ie.kind = InputKind::Wheel;
        ie.wheel = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
        // A flipped wheel reports both axes with the opposite sign, so 1 is turned back into -1.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ie.wheel = ie.wheel * -1.0f;
        out.push_back(ie);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts; others are ignored.
        if (e.type == SDL_FINGERDOWN && firstFinger_ < 0) firstFinger_ = e.tfinger.fingerId;
        // Only a new press can claim firstFinger_. If the first finger lifts while a second stays
        // down, the second remains ignored until it is lifted and pressed again.
        if (e.tfinger.fingerId != firstFinger_) break;
        ie.kind = e.type == SDL_FINGERDOWN ? InputKind::PointerDown
                  : e.type == SDL_FINGERUP ? InputKind::PointerUp
                                           : InputKind::PointerMove;
        // Finger coordinates run from 0 to 1 across the window, so they scale by the surface size
        // directly and need no toPixels.
        ie.position = {e.tfinger.x * size.x, e.tfinger.y * size.y};
        // A finger has no hover, so a move to the same spot goes out first. The receiver then
        // knows the pointer's position before the press or release arrives.
        if (ie.kind != InputKind::PointerMove) {
          InputEvent move = ie;
          move.kind = InputKind::PointerMove;
          out.push_back(move);
        }
        out.push_back(ie);
        if (e.type == SDL_FINGERUP) firstFinger_ = -1;
        break;
      }
      case SDL_TEXTINPUT:
        ie.kind = InputKind::Text;
        ie.text = e.text.text;
        out.push_back(ie);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Held backspace keeps erasing in a text field; other keys count once.
        if (e.key.repeat && keyFor(e.key.keysym.sym) != Key::Backspace) break;
        ie.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
        ie.key = keyFor(e.key.keysym.sym);
        if (ie.key != Key::Unknown) out.push_back(ie);
        break;
      default:
        break;
    }
  }
}

void SdlBackend::setScreenSaverAllowed(bool allowed) {
  if (allowed) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

// Returns the SDL copy of t, creating or refreshing it as needed, or null if SDL cannot create it.
// Entries are keyed by the texture's id, not its address, and stamped with the current frame for
// dropUnused.
SDL_Texture* SdlBackend::textureFor(const engine::render::Texture& t) {
  Uploaded& up = textures_[t.id()];
  up.lastUsed = frame_;
  if (up.texture == nullptr) {
    // ABGR8888 names the channels from the high byte down, so in little-endian memory the bytes
    // run R, G, B, A.
    up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    if (up.texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    up.version = 0;
  }
  if (up.version != t.version()) {
    // The texture remembers only its last change. A copy at version 3 can take a partial update to
    // 4, but for version 5 it has missed a change and needs the whole picture. Version 0 marks a
    // copy that holds nothing yet.
    if (up.version == 0 || up.version + 1 != t.version()) {
      SDL_UpdateTexture(up.texture, nullptr, t.pixels(), t.width() * 4);
      // The renderer holds the picture now; an unedited one is decoded again if ever needed.
      t.releasePixels();
    } else if (t.lastAppliedBottom() >= t.lastAppliedTop()) {
      // One version behind: only the rows the last apply changed need to go up.
      SDL_Rect r{0, t.lastAppliedTop(), t.width(), t.lastAppliedBottom() - t.lastAppliedTop() + 1};
      // Both row bounds are inclusive: top 10 and bottom 12 give a height of 3. The source pointer
      // skips the 10 rows above, at 4 bytes per pixel.
      SDL_UpdateTexture(up.texture, &r, t.pixels() + static_cast<size_t>(r.y) * t.width() * 4, t.width() * 4);
    }
    // Also reached when the last change touched no rows, so that version counts as uploaded.
    up.version = t.version();
  }
  // Set on every call, outside the version check, so a changed filter mode takes effect without a
  // new upload.
  SDL_SetTextureScaleMode(up.texture, t.filterMode == engine::render::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                        : SDL_ScaleModeLinear);
  return up.texture;
}

void SdlBackend::dropUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A texture last drawn in frame 10 survives through frame 130 and goes in frame 131. If it is
    // drawn again later, textureFor simply uploads it anew.
    if (frame_ - it->second.lastUsed > UNUSED_FRAMES_BEFORE_RELEASE) {
      SDL_DestroyTexture(it->second.texture);
      // erase returns the next element, so the iterator moves on without the increment in the
      // other branch.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlBackend::present(const engine::render::DrawList& list) {
  if (renderer_ == nullptr) return;
  // Advances before drawing, so textures used now carry this frame's number when dropUnused
  // compares them.
  ++frame_;
  engine::Color bg = list.background();
  SDL_SetRenderDrawColor(renderer_, engine::render::toByte(bg.r), engine::render::toByte(bg.g),
                         engine::render::toByte(bg.b), 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);

  // Runs of quads with the same texture and clip go to SDL in one call.
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  const engine::render::DrawCommand* runStart = nullptr;
  // Draws the collected quads with the texture and clip of runStart, then empties the buffers so
  // the next command starts a new run.
  auto flush = [&]() {
    if (runStart == nullptr || verts.empty()) return;
    SDL_Texture* tex = runStart->texture != nullptr ? textureFor(*runStart->texture) : nullptr;
    if (runStart->clipped) {
      SDL_Rect r{static_cast<int>(std::floor(runStart->clip.x)), static_cast<int>(std::floor(runStart->clip.y)),
                 static_cast<int>(std::ceil(runStart->clip.width)), static_cast<int>(std::ceil(runStart->clip.height))};
      SDL_RenderSetClipRect(renderer_, &r);
    } else {
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
    verts.clear();
    indices.clear();
  };
  for (const engine::render::DrawCommand& c : list.commands()) {
    // Only neighbouring commands are merged, which keeps the drawing order that blending depends
    // on: textures A, A, B, A take three calls. Clip rectangles are compared only when clipping is
    // on.
    if (runStart != nullptr && (c.texture != runStart->texture || c.clipped != runStart->clipped ||
                                (c.clipped && !(c.clip == runStart->clip)))) {
      flush();
    }
    if (verts.empty()) runStart = &c;
    SDL_Color col{engine::render::toByte(c.color.r), engine::render::toByte(c.color.g), engine::render::toByte(c.color.b),
                  engine::render::toByte(c.color.a)};
    int base = static_cast<int>(verts.size());
    // Upright quads go to whole pixels: some SDL renderers leave hairline gaps between
    // neighbours (9-slice parts) at fractional edges.
    bool upright = c.pos[0].y == c.pos[1].y && c.pos[2].y == c.pos[3].y && c.pos[0].x == c.pos[3].x &&
                   c.pos[1].x == c.pos[2].x;
    for (int i = 0; i < 4; ++i) {
      Vec2 p = c.pos[static_cast<size_t>(i)];
      // Two neighbours sharing an edge at 10.4 both round to 10 and still meet. Rotated or skewed
      // quads keep their fractions, as rounding would distort them.
      if (upright) p = {std::round(p.x), std::round(p.y)};
      verts.push_back({{p.x, p.y}, col, {c.uv[static_cast<size_t>(i)].x, c.uv[static_cast<size_t>(i)].y}});
    }
    // Two triangles share the diagonal from corner 0 to 2. The third quad in a run has base 8 and
    // adds 8, 9, 10 and 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  // The loop flushes only when the state changes, so the last run is still waiting here.
  flush();
  if (!pendingShot_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    Vec2 size = outputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // Must come before SDL_RenderPresent, after which the back buffer's contents are undefined.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) == 0) {
      if (engine::render::writePng(pendingShot_, pixels.data(), w, h)) engine::logInfo("screenshot written to " + pendingShot_);
    } else {
      engine::logError(std::string("SDL: cannot read the frame back: ") + SDL_GetError());
    }
    // Cleared on failure too, so each request gets one attempt and screenshotPending does not stay
    // true.
    pendingShot_.clear();
  }
  SDL_RenderPresent(renderer_);
  dropUnused();
}

}  // namespace platform::sdl
