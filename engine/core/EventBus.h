// A small publish/subscribe bus on the main thread: topics are strings, handlers get an optional
// payload. Handlers may subscribe and unsubscribe (themselves or others) while a topic is being
// published: one removed meanwhile is not called, one added meanwhile waits for the next publish.
#pragma once

#include "engine/core/System.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

class EventBus final : public EngineSystem {
 public:
  using Handler = std::function<void(const std::any& payload)>;

  SubscriptionId subscribe(const std::string& topic, Handler handler);
  SubscriptionId subscribe(const std::string& topic, std::function<void()> handler);
  // Returns false when the id is unknown or already gone.
  bool unsubscribe(SubscriptionId id);
  // Calls the topic's handlers in subscription order; returns how many were called.
  int publish(const std::string& topic, const std::any& payload = {});
  int subscriberCount(const std::string& topic) const;

 private:
  struct Entry {
    SubscriptionId id = 0;
    Handler handler;
    bool active = true;
  };
  std::map<std::string, std::vector<std::shared_ptr<Entry>>> topics_;
  std::map<SubscriptionId, std::string> topicOf_;
  SubscriptionId nextId_ = 1;
};

}  // namespace engine
