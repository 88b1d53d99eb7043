// Clock values of the running engine, read through Time:: as the game code expects.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
  double deltaTime = 0.0;          // scaled duration of this frame
  double unscaledDeltaTime = 0.0;  // real duration of this frame (clamped)
  double fixedDeltaTime = 0.02;    // duration of one fixed step
  double time = 0.0;               // scaled time since start; inside a fixed step, the fixed time
  double fixedTime = 0.0;          // time of the last fixed step
  double unscaledTime = 0.0;       // real time since start
  double sceneLoadTime = 0.0;      // value of time when the current scene was loaded
  double timeScale = 1.0;
  double maximumDeltaTime = 1.0 / 3.0;  // longer frames are clamped so the fixed steps cannot pile up
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  bool inFrame = false;  // between the start and the end of Engine::frame
};

// Read-only view of the current engine's clock (Engine::current()).
struct Time {
  static double deltaTime();
  static double unscaledDeltaTime();
  static double fixedDeltaTime();
  static double time();
  static double fixedTime();
  static double unscaledTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static double timeSinceLevelLoad();
  static double timeScale();
  static std::int64_t frameCount();
  static void setTimeScale(double scale);
};

}  // namespace engine
