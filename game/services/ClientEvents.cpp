// The client event bus is the running engine's event bus service.
#include "game/services/ClientEvents.h"

#include "engine/core/Engine.h"

namespace game {

engine::EventBus& ClientEvents::bus() { return engine::Engine::current().service<engine::EventBus>(); }

int ClientEvents::publish(const std::string& pTopic) { return bus().publish(pTopic); }

}  // namespace game
