// Subscriptions are shared entries: a publish works on a snapshot, and an entry switched off
// during it is skipped.
#include "engine/core/EventBus.h"

#include <algorithm>

namespace engine {

// Keeps each topic's handlers in subscription order, plus a map from id to topic so that
// unsubscribe needs only the id. Ids start at 1, which leaves 0 to mean that an empty handler was
// refused. Publishing walks a copy of the topic's list, so handlers may change the real one.
SubscriptionId EventBus::subscribe(const std::string& topic, Handler handler) {
  if (!handler) return 0;
  auto e = std::make_shared<Entry>();
  e->id = nextId_++;
  e->handler = std::move(handler);
  topics_[topic].push_back(e);
  topicOf_[e->id] = topic;
  return e->id;
}

SubscriptionId EventBus::subscribe(const std::string& topic, std::function<void()> handler) {
  // Checked before wrapping: the lambda below is never empty, so the other overload could not
  // notice.
  if (!handler) return 0;
  return subscribe(topic, Handler([h = std::move(handler)](const std::any&) { h(); }));
}

bool EventBus::unsubscribe(SubscriptionId id) {
  auto t = topicOf_.find(id);
  if (t == topicOf_.end()) return false;
  auto list = topics_.find(t->second);
  topicOf_.erase(t);
  if (list == topics_.end()) return false;
  auto& entries = list->second;
  auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
  if (it == entries.end()) return false;
  (*it)->active = false;
  entries.erase(it);
  if (entries.empty()) topics_.erase(list);
  return true;
}

int EventBus::publish(const std::string& topic, const std::any& payload) {
  auto list = topics_.find(topic);
  if (list == topics_.end()) return 0;
  // Copying the shared pointers keeps an entry alive even if its own handler unsubscribes it while
  // running.
  std::vector<std::shared_ptr<Entry>> snapshot = list->second;
  int called = 0;
  for (const auto& e : snapshot) {
    if (!e->active) continue;
    e->handler(payload);
    ++called;
  }
  return called;
}

int EventBus::subscriberCount(const std::string& topic) const {
  auto list = topics_.find(topic);
  return list == topics_.end() ? 0 : static_cast<int>(list->second.size());
}

}  // namespace engine
