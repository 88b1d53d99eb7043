// Requests to the makers' server from the game's routines and the readers of its small answers
// (a decimal number, "week_year"). Requests go through the running engine's web client.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/WebClient.h"

namespace game {

// The running engine's web client (made with default settings when the app added none), or
// null without an engine.
engine::WebClient* gameWebClient();
// Starts a GET; an invalid request (no engine) must be treated as a failed one.
engine::WebRequest webGet(const std::string& pUrl);
// A request that failed, never started, or was not answered yet.
bool webFailed(const engine::WebRequest& pRequest);

// A decimal integer with an optional minus sign, surrounded by nothing but ASCII white space,
// within 32 bits.
std::optional<std::int32_t> parseDecimal(std::string_view pText);

// The week-and-year answer cut at "_" with empty pieces dropped: the first piece as the week,
// the second as the year, each only when it is a decimal integer.
struct WeekAndYearAnswer {
  std::optional<std::int32_t> week;
  std::optional<std::int32_t> year;
};
WeekAndYearAnswer parseWeekAndYear(std::string_view pBody);

// Percent-encodes everything but unreserved characters, for query values.
std::string urlEncode(std::string_view pText);

}  // namespace game
