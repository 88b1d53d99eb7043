// Analytics events as plain data, the service that takes them, and two services of our own: one
// that writes one log line per event and one that records events for tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<std::string, std::int32_t, bool>;
// Ordered, so that a logged event reads the same every time.
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

enum class AnalyticsKind { Custom, Standard };

struct AnalyticsEvent {
  AnalyticsKind kind = AnalyticsKind::Custom;
  std::string name;
  AnalyticsParams parameters;
};

// "name key=value key=\"text\"", texts quoted with control characters and quotes escaped.
std::string formatAnalyticsEvent(const AnalyticsEvent& pEvent);

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // Returns at once; the service's own failures are not reported back.
  virtual void send(const AnalyticsEvent& pEvent) = 0;
};

class LoggingAnalytics final : public IAnalyticsService {
 public:
  void send(const AnalyticsEvent& pEvent) override;
};

class RecordingAnalytics final : public IAnalyticsService {
 public:
  std::vector<AnalyticsEvent> events;
  void send(const AnalyticsEvent& pEvent) override { events.push_back(pEvent); }
  // The last event of that name, or null.
  const AnalyticsEvent* last(const std::string& pName) const;
  int count(const std::string& pName) const;
};

}  // namespace game
