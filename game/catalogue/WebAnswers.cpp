// Game-side requests and small server answers.
#include "game/catalogue/WebAnswers.h"

#include <charconv>

#include "engine/core/Engine.h"

namespace game {
namespace {

// Starts web requests through the engine's client and reads short text answers. webGet looks the
// client up on each call and gives back a default request when no engine is current; webFailed is
// the test to make before using an answer. The parsers report bad input as empty optionals, so
// week and year have to be checked separately.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view pText) {
  while (!pText.empty() && isSpace(pText.front())) pText.remove_prefix(1);
  while (!pText.empty() && isSpace(pText.back())) pText.remove_suffix(1);
  return pText;
}

}  // namespace

engine::WebClient* gameWebClient() {
  engine::Engine* engine = engine::Engine::currentOrNull();
  if (engine == nullptr) return nullptr;
  return &engine->service<engine::WebClient>();
}

engine::WebRequest webGet(const std::string& pUrl) {
  engine::WebClient* client = gameWebClient();
  if (client == nullptr) return {};
  return client->get(pUrl);
}

// A request still under way also counts as failed, so ask only once it has finished. The order
// means an invalid request is not asked for its state.
bool webFailed(const engine::WebRequest& pRequest) { return !pRequest.valid() || !pRequest.done() || pRequest.isError(); }

std::optional<std::int32_t> parseDecimal(std::string_view pText) {
  pText = trim(pText);
  if (pText.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* end = pText.data() + pText.size();
  auto [ptr, ec] = std::from_chars(pText.data(), end, value);
  // Trailing characters and values outside 32 bits are refused. A leading plus is refused too, as
  // from_chars does not take one.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

WeekAndYearAnswer parseWeekAndYear(std::string_view pBody) {
  WeekAndYearAnswer answer;
  std::string_view pieces[2];
  int count = 0;
  std::size_t start = 0;
  // start can equal the size after a final '_'; that last piece is empty and the loop then ends.
  while (start <= pBody.size() && count < 2) {
    const std::size_t cut = pBody.find('_', start);
    const std::size_t end = cut == std::string_view::npos ? pBody.size() : cut;
    // Empty pieces are skipped and reading stops after two, so "_12__2024_7" gives week 12 and
    // year 2024.
    if (end > start) pieces[count++] = pBody.substr(start, end - start);
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  if (count > 0) answer.week = parseDecimal(pieces[0]);
  if (count > 1) answer.year = parseDecimal(pieces[1]);
  return answer;
}

std::string urlEncode(std::string_view pText) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(pText.size());
  for (unsigned char c : pText) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // The byte must be unsigned for the shift to give 0 to 15; a negative char would index
      // outside HEX. A space becomes "%20" and "é" becomes "%C3%A9".
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace game
