// Draws a DrawList into an RGBA8 buffer on the CPU: textured and coloured quads, straight-alpha
// blending, clip rectangles, point or bilinear sampling. Pixel centres are sampled, and shared
// triangle edges are filled once (top-left rule), so translucent quads show no seams.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace platform::headless {

class SoftwareRenderer {
 public:
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Clears to the list's background, then draws every command in order.
  void render(const engine::render::DrawList& list);
  void drawCommand(const engine::render::DrawCommand& command);
  void clear(engine::Color color);

  // RGBA8 rows from the top down.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  engine::Color pixel(int x, int y) const;

 private:
  struct ClipBox {
    int x0, y0, x1, y1;  // pixel index range [x0, x1) × [y0, y1)
  };
  bool clipBox(const engine::render::DrawCommand& c, ClipBox& box) const;
  bool drawAxisAligned(const engine::render::DrawCommand& c, const ClipBox& box);
  void drawTriangle(const engine::render::DrawCommand& c, int i0, int i1, int i2, const ClipBox& box);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace platform::headless
