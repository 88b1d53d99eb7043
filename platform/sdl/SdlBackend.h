// The desktop backend: a resizable portrait SDL window drawn with SDL_Renderer
// (SDL_RenderGeometry for the draw list's quads), mouse and touch as the pointer, Escape and
// the Android back key as the back key. High-DPI aware: the surface is the window's pixels.
#pragma once

#include "engine/render/Backend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class SdlBackend : public engine::render::Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  const char* name() const override { return "sdl"; }
  bool init(const engine::render::BackendConfig& config) override;
  void pollInput(std::vector<engine::render::InputEvent>& out) override;
  engine::Vec2 outputSize() const override;
  void present(const engine::render::DrawList& list) override;
  void setScreenSaverAllowed(bool allowed) override;
  void shutdown() override;
  // A desktop window has no cut-outs: the insets it was asked to stand in with, else none.
  engine::EdgeInsets safeAreaInsets() const override { return insets_; }

  // Writes the next presented frame to a PNG file.
  void requestScreenshot(const std::string& path) { pendingShot_ = path; }
  bool screenshotPending() const { return !pendingShot_.empty(); }

 protected:
  SDL_Window* window() const { return window_; }

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    long lastUsed = 0;
  };
  SDL_Texture* textureFor(const engine::render::Texture& t);
  void dropUnused();
  engine::Vec2 toPixels(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::uint32_t, Uploaded> textures_;
  long frame_ = 0;
  std::int64_t firstFinger_ = -1;
  bool sdlStarted_ = false;
  std::string pendingShot_;
  engine::EdgeInsets insets_;
};

}  // namespace platform::sdl
