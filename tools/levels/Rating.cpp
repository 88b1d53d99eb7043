// Level rating by a line-by-line player, and the catalogue's curve.
#include "tools/levels/Rating.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/catalogue/LevelDocument.h"
#include "game/puzzle/Oklab.h"
#include "tools/levels/Catalogue.h"
#include "tools/levels/Solver.h"

namespace levels {
namespace fs = std::filesystem;

namespace {

constexpr int PAINTINGS_PER_DIFFICULTY = 100;
constexpr int PAINTINGS_PER_GALLERY = 20;
constexpr int PAINTINGS_PER_YEAR = 52;

bool settled(Domain d) { return std::popcount(static_cast<unsigned>(d)) == 1; }

// One line step: solves the line in place; returns the cells it settled, -1 on a contradiction.
int stepLine(const Puzzle& p, LineSolver& solver, std::vector<Domain>& cells, int line, bool& changed,
             std::vector<char>& touched) {
  const bool row = line < p.lines;
  const int length = row ? p.columns : p.lines;
  const int index = row ? line : line - p.lines;
  Domain buffer[MAX_SIDE];
  auto cellAt = [&](int k) -> Domain& {
    return cells[static_cast<std::size_t>(row ? index * p.columns + k : k * p.columns + index)];
  };
  for (int k = 0; k < length; ++k) buffer[k] = cellAt(k);
  const LineClue& clue = row ? p.rowClues[static_cast<std::size_t>(index)] : p.columnClues[static_cast<std::size_t>(index)];
  if (!solver.solve(clue, p.colors, length, buffer)) return -1;
  int newlySettled = 0;
  changed = false;
  for (int k = 0; k < length; ++k) {
    Domain& c = cellAt(k);
    if (c == buffer[k]) continue;
    changed = true;
    if (!settled(c) && settled(buffer[k])) ++newlySettled;
    c = buffer[k];
    touched[static_cast<std::size_t>(row ? p.lines + k : k)] = 1;  // the crossing line
  }
  return newlySettled;
}

void measureColours(const game::LevelStructClass& pLevel, LevelRating& pOut) {
  std::set<int> used;
  for (char c : pLevel.slots)
    if (c >= '0' && c <= '9') used.insert(c - '0');
  pOut.colors = static_cast<int>(used.size());
  std::vector<game::Lab> labs;
  for (int k : used)
    if (k < static_cast<int>(pLevel.colors.size())) labs.push_back(game::colorToOklab(pLevel.colors[static_cast<std::size_t>(k)]));
  float closest = labs.size() < 2 ? 0.0f : 1e9f;
  for (std::size_t i = 0; i < labs.size(); ++i)
    for (std::size_t j = i + 1; j < labs.size(); ++j) closest = std::min(closest, game::labDistance(labs[i], labs[j]));
  pOut.closestColors = closest;
}

}  // namespace

LevelRating rateLevel(const game::LevelStructClass& pLevel, const Puzzle& pPuzzle) {
  LevelRating r;
  measureColours(pLevel, r);
  thread_local LineSolver solver;
  const Domain all = static_cast<Domain>((1u << pPuzzle.colors) - 1);
  std::vector<Domain> cells(static_cast<std::size_t>(pPuzzle.cellCount()), all);
  const std::size_t lineCount = static_cast<std::size_t>(pPuzzle.lines + pPuzzle.columns);
  std::vector<char> dirty(lineCount, 1), next(lineCount, 0);
  r.hardestStep = pPuzzle.cellCount();
  for (;;) {
    if (std::find(dirty.begin(), dirty.end(), 1) == dirty.end()) break;
    std::fill(next.begin(), next.end(), 0);
    int bestLine = 0;
    bool roundChanged = false;
    for (int line = 0; line < static_cast<int>(lineCount); ++line) {
      if (!dirty[static_cast<std::size_t>(line)]) continue;
      dirty[static_cast<std::size_t>(line)] = 0;
      bool changed = false;
      // Rows hand their news to the columns of the same round, as a player sweeping the board does.
      std::vector<char>& target = line < pPuzzle.lines ? dirty : next;
      const int gained = stepLine(pPuzzle, solver, cells, line, changed, target);
      if (gained < 0) return r;
      if (changed) ++r.deductions;
      roundChanged |= changed;
      bestLine = std::max(bestLine, gained);
    }
    dirty.swap(next);
    // A round that changes nothing only confirms; it is no step of the player's.
    if (roundChanged) ++r.rounds;
    if (bestLine > 0) r.hardestStep = std::min(r.hardestStep, bestLine);
  }
  r.solved = std::all_of(cells.begin(), cells.end(), settled);
  return r;
}

const std::vector<std::string>& basicDifficultyNames() {
  static const std::vector<std::string> names = {"easy", "medium", "hard", "expert", "bonus1", "bonus2", "bonus3"};
  return names;
}

CurveReport rateCatalogue(const std::string& pLevelsDir) {
  CurveReport report;
  std::vector<IndexedPainting> index;
  std::string error;
  if (!readCatalogueIndex(pLevelsDir, index, &error)) {
    report.ok = false;
    report.problems.push_back(error);
    return report;
  }
  // Rows keyed by catalogue order: basic difficulties, then years, frescos, weekly paintings.
  const std::map<std::string, int> groupOrder = {{"basic", 0}, {"years", 1}, {"fresco", 2}, {"weekly", 3}};
  std::map<std::pair<int, int>, std::pair<CurveRow, std::vector<LevelRating>>> rows;
  for (const IndexedPainting& p : index) {
    const auto order = groupOrder.find(p.group);
    if (order == groupOrder.end()) continue;
    std::string name = p.group == "years" ? "year" : p.group;
    int gallery = 0, rank = order->second * 100;
    if (p.group == "basic") {
      const int difficulty = (p.id - 1) / PAINTINGS_PER_DIFFICULTY;
      if (difficulty >= static_cast<int>(basicDifficultyNames().size())) continue;
      name = basicDifficultyNames()[static_cast<std::size_t>(difficulty)];
      gallery = (p.id - 1) % PAINTINGS_PER_DIFFICULTY / PAINTINGS_PER_GALLERY + 1;
      rank = difficulty;
    } else if (p.group == "years") {
      gallery = (p.id - 1) / PAINTINGS_PER_YEAR + 1;
    } else if (p.group == "fresco") {
      gallery = p.id;
    }
    auto& [row, ratings] = rows[{rank, gallery}];
    row.group = name;
    row.gallery = gallery;
    for (const std::string& file : p.files) {
      std::ifstream in(fs::path(pLevelsDir) / file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      const game::LevelDocumentResult read = game::readLevelDocument(text.str(), 1);
      Puzzle puzzle;
      if (!in || !read.ok || !puzzleFromLevel(read.level, puzzle, &error)) {
        report.ok = false;
        report.problems.push_back("unreadable document " + file);
        continue;
      }
      const LevelRating r = rateLevel(read.level, puzzle);
      ContentCounts& c = report.counts;
      ++c.levels;
      c.singleColour += r.colors <= 1 ? 1 : 0;
      c.firstRound += r.solved && r.rounds <= 1 ? 1 : 0;
      c.indistinctLevels += r.colors > 1 && r.closestColors < MIN_DISTINCT_OKLAB ? 1 : 0;
      c.notLineSolvable += r.solved ? 0 : 1;
      ratings.push_back(r);
    }
  }
  for (auto& [key, entry] : rows) {
    auto& [row, ratings] = entry;
    row.levels = static_cast<int>(ratings.size());
    if (ratings.empty()) continue;
    double sum = 0, squares = 0, deductions = 0, hardest = 0;
    row.minRounds = ratings.front().rounds;
    row.maxRounds = ratings.front().rounds;
    for (const LevelRating& r : ratings) {
      sum += r.rounds;
      squares += static_cast<double>(r.rounds) * r.rounds;
      deductions += r.deductions;
      hardest += r.hardestStep;
      row.minRounds = std::min(row.minRounds, r.rounds);
      row.maxRounds = std::max(row.maxRounds, r.rounds);
    }
    const double n = static_cast<double>(ratings.size());
    row.meanRounds = sum / n;
    row.spreadRounds = std::sqrt(std::max(0.0, squares / n - row.meanRounds * row.meanRounds));
    row.meanDeductions = deductions / n;
    row.meanHardestStep = hardest / n;
    report.rows.push_back(row);
  }
  return report;
}

}  // namespace levels
