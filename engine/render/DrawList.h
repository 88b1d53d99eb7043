// One frame's drawing as plain data: quads in device pixels (origin top-left, y down), each with
// texture coordinates, a colour that multiplies the texture, a texture (or none) and a clip
// rectangle. Backends turn exactly this into pixels; tests read it directly.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <array>
#include <vector>

namespace engine::render {

struct DrawCommand {
  // Corners in device pixels: top-left, top-right, bottom-right, bottom-left of the quad as
  // drawn (any convex or degenerate quadrilateral; drawn as triangles 0-1-2 and 0-2-3).
  std::array<Vec2, 4> pos;
  // Texture coordinates per corner, u right, v down.
  std::array<Vec2, 4> uv;
  // Straight-alpha colour that multiplies the sampled texel.
  Color color;
  // Null draws the colour alone.
  const Texture* texture = nullptr;
  // Only pixels inside this rectangle (device pixels) are touched when clipped is set.
  Rect clip;
  bool clipped = false;

  // Smallest axis-aligned rectangle holding the four corners.
  Rect bounds() const;
};

class DrawList {
 public:
  void reset(int width, int height, Color background);
  int width() const { return width_; }
  int height() const { return height_; }
  // The colour the frame is cleared to before drawing (the camera's background).
  Color background() const { return background_; }

  // A quad with its corners and texture coordinates.
  void addQuad(const std::array<Vec2, 4>& pos, const std::array<Vec2, 4>& uv, Color color,
               const Texture* texture, const Rect* clip);
  // An axis-aligned rectangle in device pixels.
  void addRect(const Rect& r, Color color, const Texture* texture = nullptr, Vec2 uv0 = {0, 0},
               Vec2 uv1 = {1, 1}, const Rect* clip = nullptr);

  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  const DrawCommand& operator[](size_t i) const { return commands_[i]; }

 private:
  int width_ = 0;
  int height_ = 0;
  Color background_ = Color::black();
  std::vector<DrawCommand> commands_;
};

}  // namespace engine::render
