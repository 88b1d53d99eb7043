// The root of an interface: maps its units to screen pixels. With ScaleWithScreenSize the
// scale follows the screen against a reference resolution, matching its width, its height or
// a blend of both (in log space); matchByAspect picks width or height from the screen's shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight = 0.0f;
  // Each frame: match the height when the screen is relatively wider than the reference
  // (height / width below the reference's), else the width; the canvas then always covers at
  // least the reference area.
  bool matchByAspect = false;
  // The scaler matches the part of the screen inside the safe area (minimumSafeInsets minded)
  // instead of the whole screen, so the reference area fits between a tablet's status bar and
  // home bar.
  bool scaleInSafeArea = false;
  // Scale used by ConstantPixelSize.
  float scaleFactor = 1.0f;
  // Canvases draw in increasing order; hit testing asks the highest first.
  int sortingOrder = 0;
  // Sprite pixels per unit at which one sprite pixel is one canvas unit.
  float referencePixelsPerUnit = 100.0f;
  // Safe-area insets in canvas units the interface keeps clear even where the platform reports
  // smaller ones (a player's setting for a screen cut-out the system does not tell of).
  EdgeInsets minimumSafeInsets;

  static float scaleFor(Vec2 screen, Vec2 reference, float match);
  static float matchForScreen(Vec2 screen, Vec2 reference);

  // Screen pixels per canvas unit for a screen size.
  float scaleForScreen(Vec2 screen) const;
  // Current scale and size in canvas units (from the interface's screen size and insets).
  float scale() const;
  Vec2 size() const;
  // The part of the screen its SafeArea objects keep to, in device pixels (origin top-left, y
  // down): the platform's insets, or the minimum ones where those are larger.
  Rect safeArea() const;
};

}  // namespace engine::ui
