// Base of everything the interface draws (images, texts): a colour, whether it takes part in
// hit testing, and the tint and fade that controls apply on top of the colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <array>

namespace engine::ui {

// What a graphic needs to add its quads to the frame.
class GraphicContext {
 public:
  GraphicContext(render::DrawList& list, const Affine2& toDevice, const Rect& rect, float pixelsPerUnit,
                 float referencePixelsPerUnit, Color multiply, const Rect* clip)
      : list_(list), toDevice_(toDevice), rect_(rect), pixelsPerUnit_(pixelsPerUnit),
        referencePixelsPerUnit_(referencePixelsPerUnit), multiply_(multiply), clip_(clip) {}

  const Rect& rect() const { return rect_; }
  const Affine2& toDevice() const { return toDevice_; }
  // Device pixels per local unit (the canvas scale).
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  // Fade and tint of enclosing groups and controls.
  Color multiply() const { return multiply_; }
  const Rect* clip() const { return clip_; }

  // A quad given by local corners (bottom-left, bottom-right, top-right, top-left) and texture
  // coordinates (v down). Quads fully outside the clip or the surface are dropped.
  void quad(const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uv, Color color,
            const render::Texture* texture);
  // A quad already in device pixels.
  void deviceQuad(const std::array<Vec2, 4>& device, const std::array<Vec2, 4>& uv, Color color,
                  const render::Texture* texture);

  // Draws every following quad in one colour (shadows and outlines): the alpha of each quad's
  // own colour still multiplies it when keepAlpha is set.
  void setColorOverride(Color color, bool keepAlpha) {
    override_ = color;
    overrideSet_ = true;
    keepAlpha_ = keepAlpha;
  }

 private:
  render::DrawList& list_;
  Affine2 toDevice_;
  Rect rect_;
  float pixelsPerUnit_;
  float referencePixelsPerUnit_;
  Color multiply_;
  const Rect* clip_;
  Color override_;
  bool overrideSet_ = false;
  bool keepAlpha_ = true;
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Hit testing stops at this graphic when set.
  bool raycastTarget = true;

  // Set by controls for their pressed / disabled look; multiplies color when drawn.
  Color stateTint = Color::white();
  // Extra fade controls use (a toggle's check mark); multiplies the alpha.
  float crossFadeAlpha = 1.0f;

  virtual void populate(GraphicContext& ctx) = 0;
  // Whether a point in local space hits this graphic, inside its rectangle.
  virtual bool hitLocal(Vec2 localPoint, const Rect& rect) const { return rect.contains(localPoint); }
  // Size the graphic would like (sprite size, text extent); zero when it has no opinion.
  virtual Vec2 preferredSize() const { return {0, 0}; }

  Color drawColor(const GraphicContext& ctx) const;
};

}  // namespace engine::ui
