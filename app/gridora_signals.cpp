// A termination signal ends the run through the game's own quit, so the profile is saved.
#include <csignal>

#include "gridora_app.h"

namespace gridora_app {

namespace {
volatile std::sig_atomic_t terminationSignal = 0;

extern "C" void onTerminationSignal(int) { terminationSignal = 1; }
}  // namespace

void installTerminationHandler() {
  std::signal(SIGTERM, onTerminationSignal);
  std::signal(SIGINT, onTerminationSignal);
}

bool takeTerminationRequest() {
  if (terminationSignal == 0) return false;
  terminationSignal = 0;
  return true;
}

}  // namespace gridora_app
