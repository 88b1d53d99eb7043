// Answers the page's probe queries: "object PATH", "board", "frames" (and "frames reset").
#include "web_probe.h"

#include <emscripten.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Selectable.h"
#include "game/play/Game.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/SaveManager.h"
#include "game/puzzle/Board.h"
#include "game/puzzle/Slot.h"
#include "game/puzzle/pencilToggleManager.h"

namespace gridora_app {

namespace {

// Answers text queries with small JSON replies built from live state: the engine's current scene
// for objects, the registered menu scene for the board, and a capped list of samples for frame
// times. The reply is kept in one shared string whose buffer goes to the caller, so the next query
// overwrites it. The registered scene must stay alive while it is set; with none, the board query
// reports tutorial -1 and playing false.
const game::MenuScene* probed = nullptr;
std::vector<double> frameTimes;
constexpr std::size_t MAX_FRAME_TIMES = 4096;
std::string answer;

// Writes two members without braces, so callers place it inside an object they have already
// opened.
void point(std::ostringstream& out, const engine::GameObject& o) {
  const engine::Vec2 p = engine::ui::screenToDevice(engine::ui::screenCenter(o));
  out << "\"x\":" << p.x << ",\"y\":" << p.y;
}

std::string object(std::string_view path) {
  std::ostringstream out;
  engine::GameObject* o = engine::Engine::current().scene().find(std::string(path));
  // A missing object and an inactive one give the same short reply, without coordinates.
  if (o == nullptr || !o->activeInHierarchy()) return "{\"active\":false}";
  const auto* button = o->getComponent<engine::ui::Button>();
  out << "{\"active\":true,";
  point(out, *o);
  out << ",\"button\":" << (button != nullptr ? "true" : "false")
      << ",\"pressable\":" << (button != nullptr && button->interactable ? "true" : "false") << "}";
  return out.str();
}

std::string board() {
  std::ostringstream out;
  const game::PlayerInfo* player = probed != nullptr && probed->save != nullptr ? probed->save->playerInfo.get() : nullptr;
  out << "{\"tutorial\":" << (player != nullptr ? player->getTutorialState() : -1);
  const game::Game* g = probed != nullptr ? probed->game : nullptr;
  // The level, pencil and cell members are written only when this holds; readers must check
  // "playing" first.
  const bool playing = g != nullptr && g->gameObject().activeInHierarchy() && g->board != nullptr;
  out << ",\"playing\":" << (playing ? "true" : "false");
  if (playing) {
    const game::Board& b = *g->board;
    const game::LevelStructClass& level = b.currentLevel();
    out << ",\"over\":" << (g->gameIsOver ? "true" : "false") << ",\"level\":" << level.id << ",\"pencilsIn\":";
    // Stays true only if every pencil has reached at least 0.999 of its full width; an empty list
    // also gives true.
    bool in = true;
    for (const game::pencilToggleManager* p : b.listOfTogglePencils)
      in = in && p->gameObject().transform().localScale.x >= 0.999f;
    out << (in ? "true" : "false") << ",\"pencils\":[";
    for (std::size_t i = 0; i < b.listOfTogglePencils.size(); ++i) {
      out << (i ? "," : "") << "{";
      point(out, b.listOfTogglePencils[i]->gameObject());
      out << "}";
    }
    out << "],\"cells\":[";
    bool first = true;
    for (int y = 0; y < level.getNumberOfLines(); ++y)
      for (int x = 0; x < level.numberOfColumns; ++x) {
        // Positions without a slot are left out, so the comma depends on a flag and not on x and
        // y.
        const game::Slot* s = b.getSlot(y, x);
        if (s == nullptr) continue;
        out << (first ? "" : ",") << "{";
        point(out, s->gameObject());
        out << ",\"colour\":" << level.getSlot(y, x) << ",\"full\":" << (s->isFull() ? "true" : "false") << "}";
        first = false;
      }
    out << "]";
  }
  out << "}";
  return out.str();
}

std::string frames(bool reset) {
  std::ostringstream out;
  std::vector<double> sorted = frameTimes;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double t : sorted) sum += t;
  // Truncates to an index in the sorted list: with 200 samples, 0.95 * 199 = 189.05 picks index
  // 189. No samples give 0.
  const auto at = [&](double q) { return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
  out << "{\"count\":" << sorted.size() << ",\"mean\":" << (sorted.empty() ? 0.0 : sum / sorted.size())
      << ",\"p50\":" << at(0.5) << ",\"p95\":" << at(0.95) << ",\"p99\":" << at(0.99)
      << ",\"max\":" << (sorted.empty() ? 0.0 : sorted.back()) << "}";
  // Cleared after the copy was taken, so the reply still covers the samples being dropped.
  if (reset) frameTimes.clear();
  return out.str();
}

}  // namespace

void setProbedScene(const game::MenuScene* scene) { probed = scene; }

// Once 4096 samples are held, later ones are dropped until a reset, so the figures describe the
// first frames since then, not the latest.
void recordFrameTime(double milliseconds) {
  if (frameTimes.size() < MAX_FRAME_TIMES) frameTimes.push_back(milliseconds);
}

}  // namespace gridora_app

// The page's entry: the answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gridora_probe(const char* query) {
  using namespace gridora_app;
  // A string_view must not be built from a null pointer; the empty text used instead ends in the
  // unknown-query reply.
  const std::string_view q = query != nullptr ? query : "";
  if (q.rfind("object ", 0) == 0) {
    answer = object(q.substr(7));
  } else if (q == "board") {
    answer = board();
  } else if (q == "frames" || q == "frames reset") {
    answer = frames(q == "frames reset");
  } else {
    answer = "{\"error\":\"unknown query\"}";
  }
  return answer.c_str();
}
