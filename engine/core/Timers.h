// Delayed, next-frame and repeated calls, built on routines. Each call has an owner: a component
// (the call ends when it is disabled or destroyed), a scene object (ends when it is destroyed),
// any other object (ends when it is deleted), or null (runs until cancelled).
#pragma once

#include "engine/core/Routine.h"

#include <functional>

namespace engine {

enum class TimeMode { Scaled, Unscaled };

// Runs the action once, this many seconds from now (at the earliest on the next frame).
RoutineHandle invokeAfter(Object* owner, double seconds, std::function<void()> action,
                          TimeMode mode = TimeMode::Scaled);
// Runs the action once, in the next frame.
RoutineHandle invokeNextFrame(Object* owner, std::function<void()> action);
// Runs the action first after `delay` seconds, then every `interval` seconds on a fixed grid (a
// late frame does not shift later calls), at most once per frame; an interval of 0 or less means
// every frame.
RoutineHandle invokeRepeating(Object* owner, double delay, double interval, std::function<void()> action,
                              TimeMode mode = TimeMode::Scaled);
void cancelInvoke(RoutineHandle handle);
// Ends every routine and call that the object owns.
void cancelInvokes(const Object* owner);

}  // namespace engine
