// Runs the engine's routines: resumes each once per frame when its wait is over, and ends those
// whose owner is gone, disabled or destroyed. Reached as Engine::service<RoutineScheduler>().
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

#include <memory>
#include <vector>

namespace engine {

class RoutineScheduler final : public EngineSystem {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. A component owner must be active and enabled
  // and ends the routine when it stops being so; a scene object owner when it is destroyed; any
  // other owner when it is deleted; without an owner it runs until it ends or is stopped.
  RoutineHandle start(Routine routine, Object* owner = nullptr);
  void stop(RoutineHandle handle);
  void stopAll(const Object* owner);
  bool isRunning(RoutineHandle handle) const;
  int runningCount() const;

  void onFixedStep() override;
  void onUpdate() override;
  void onEndOfFrame() override;
  void onComponentDisabled(Component* component) override;

 private:
  friend void detail::beginWait(detail::RoutineState*, RoutineWait);

  enum class Pass { Fixed, Update, EndOfFrame };
  void runPass(Pass pass);
  bool ready(const detail::RoutineState& s, Pass pass) const;
  bool ownerValid(const detail::RoutineState& s) const;
  void resume(detail::RoutineState& s);
  void end(detail::RoutineState& s);
  void reap();
  const Clock& clock() const;

  std::vector<std::unique_ptr<detail::RoutineState>> routines_;
  std::uint64_t nextId_ = 1;
  std::int64_t fixedSteps_ = 0;
  int depth_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
