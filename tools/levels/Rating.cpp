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

// Rates levels by playing them with line reasoning alone, then sums the ratings up into the
// catalogue's curve. rateLevel keeps a set of possible colours per cell and narrows it in rounds
// through judgeLine until no line has news. rateCatalogue runs it on each readable document and
// groups the results into rows by difficulty and gallery, year, fresco or the weekly paintings
// together. curveRuleProblems then reads those rows, relying on their catalogue order, and lists
// where the curve breaks its rules.
constexpr int PAINTINGS_PER_DIFFICULTY = 100;
constexpr int PAINTINGS_PER_GALLERY = 20;
constexpr int PAINTINGS_PER_YEAR = 52;

// A Domain has one bit per colour still possible. An empty one, a contradiction, does not count as
// settled.
bool settled(Domain d) { return std::popcount(static_cast<unsigned>(d)) == 1; }

// One line judged against the round's starting grid: what the line solver leaves possible in each
// of its cells goes into pNext (intersected with what the crossing line found). Returns the cells
// this line alone settles, -1 on a contradiction; pChanged tells whether it ruled anything out.
int judgeLine(const Puzzle& p, LineSolver& solver, const std::vector<Domain>& start, std::vector<Domain>& next,
              int line, bool& pChanged) {
  const bool row = line < p.lines;
  const int length = row ? p.columns : p.lines;
  const int index = row ? line : line - p.lines;
  auto cellOf = [&](int k) { return static_cast<std::size_t>(row ? index * p.columns + k : k * p.columns + index); };
  Domain buffer[MAX_SIDE];
  // The solver narrows the buffer in place, so start stays as the round found it for the lines
  // still to be judged.
  for (int k = 0; k < length; ++k) buffer[k] = start[cellOf(k)];
  const LineClue& clue = row ? p.rowClues[static_cast<std::size_t>(index)] : p.columnClues[static_cast<std::size_t>(index)];
  if (!solver.solve(clue, p.colors, length, buffer)) return -1;
  int newlySettled = 0;
  pChanged = false;
  for (int k = 0; k < length; ++k) {
    const Domain before = start[cellOf(k)];
    if (before == buffer[k]) continue;
    pChanged = true;
    // Measured against start, not next, so the figure does not depend on which lines were judged
    // earlier. A cell settled by both its row and its column counts for both.
    if (!settled(before) && settled(buffer[k])) ++newlySettled;
    // Row and column may each leave colours the other rules out. If nothing is left in common the
    // cell becomes 0, which rateLevel checks after the round.
    next[cellOf(k)] &= buffer[k];
  }
  return newlySettled;
}

void measureColours(const game::LevelStructClass& pLevel, LevelRating& pOut) {
  std::set<int> used;
  for (char c : pLevel.slots)
    if (c >= '0' && c <= '9') used.insert(c - '0');
  pOut.colors = static_cast<int>(used.size());
  std::vector<game::Lab> labs;
  // A digit beyond the palette counts as a used colour but has no colour to compare.
  for (int k : used)
    if (k < static_cast<int>(pLevel.colors.size())) labs.push_back(game::colorToOklab(pLevel.colors[static_cast<std::size_t>(k)]));
  // The large start value gives way to a real distance as soon as there is one pair, which two
  // entries guarantee.
  float closest = labs.size() < 2 ? 0.0f : 1e9f;
  for (std::size_t i = 0; i < labs.size(); ++i)
    for (std::size_t j = i + 1; j < labs.size(); ++j) closest = std::min(closest, game::labDistance(labs[i], labs[j]));
  pOut.closestColors = closest;
}

}  // namespace

// Takes a copy because it sorts. An even count averages the middle two: 5, 7, 9 and 12 give 8.
double medianOf(std::vector<double> pValues) {
  if (pValues.empty()) return 0;
  std::sort(pValues.begin(), pValues.end());
  const std::size_t n = pValues.size();
  return n % 2 ? pValues[n / 2] : (pValues[n / 2 - 1] + pValues[n / 2]) / 2.0;
}

bool mosaicTileInBand(const LevelRating& pRating) {
  return pRating.solved && pRating.rounds >= MOSAIC_TILE_MIN_ROUNDS && pRating.score >= MOSAIC_TILE_MIN_SCORE &&
         pRating.score <= MOSAIC_TILE_MAX_SCORE;
}

double difficultyScore(int pRounds, int pDeductions, int pHardestStep, int pColors) {
  if (pRounds <= 0) return 0;
  // Five rounds, 20 deductions, 6 colours and a hardest step of 2 give 5 + 120 / 20 + 2 / 2 = 12.
  // Dividing by 20.0 keeps the fraction, and the max guards against a step of 0.
  return pRounds + pDeductions * pColors / 20.0 + 2.0 / std::max(1, pHardestStep);
}

// Narrows the cells round by round and counts the work. A contradiction returns early with solved
// false and score 0, though the colour figures and the counts so far remain. With a one-colour
// palette the cells start out settled, so a consistent level ends with 0 rounds and score 0.
LevelRating rateLevel(const game::LevelStructClass& pLevel, const Puzzle& pPuzzle) {
  LevelRating r;
  measureColours(pLevel, r);
  thread_local LineSolver solver;
  // Three colours give the mask 0b111: each is possible at first.
  const Domain all = static_cast<Domain>((1u << pPuzzle.colors) - 1);
  std::vector<Domain> cells(static_cast<std::size_t>(pPuzzle.cellCount()), all);
  const std::size_t lineCount = static_cast<std::size_t>(pPuzzle.lines + pPuzzle.columns);
  // A line needs judging again only when a cell of it changed in the round before.
  std::vector<char> dirty(lineCount, 1);
  // Starts at an upper bound that the minimum below can only lower; it stays there if no line
  // settles a cell.
  r.hardestStep = pPuzzle.cellCount();
  // This ends because a line becomes dirty again only when a cell has lost a colour, and colours
  // are never given back.
  while (std::find(dirty.begin(), dirty.end(), 1) != dirty.end()) {
    // Every line of a round sees the grid as the round found it, so the order in which a player
    // reads the lines makes no difference; what one line learns reaches the others next round.
    std::vector<Domain> next = cells;
    int bestLine = 0;
    bool roundChanged = false;
    for (int line = 0; line < static_cast<int>(lineCount); ++line) {
      if (!dirty[static_cast<std::size_t>(line)]) continue;
      bool changed = false;
      const int gained = judgeLine(pPuzzle, solver, cells, next, line, changed);
      if (gained < 0) return r;
      if (changed) ++r.deductions;
      roundChanged |= changed;
      bestLine = std::max(bestLine, gained);
    }
    // The flags must be cleared after the lines are judged and before the changed cells mark the
    // next round's lines.
    std::fill(dirty.begin(), dirty.end(), 0);
    for (int cell = 0; cell < pPuzzle.cellCount(); ++cell) {
      const std::size_t c = static_cast<std::size_t>(cell);
      if (next[c] == 0) return r;  // the row and the column disagree: no solution
      if (next[c] == cells[c]) continue;
      // Both lines through the cell are marked, in judgeLine's numbering: cell 19 on 8 columns
      // marks row 2 and column 3.
      dirty[static_cast<std::size_t>(cell / pPuzzle.columns)] = 1;
      dirty[static_cast<std::size_t>(pPuzzle.lines + cell % pPuzzle.columns)] = 1;
    }
    cells.swap(next);
    // A round that changes nothing only confirms; it is no step of the player's.
    if (roundChanged) ++r.rounds;
    // A round may rule out colours without settling a cell; counting its 0 would make it the
    // hardest step of the level.
    if (bestLine > 0) r.hardestStep = std::min(r.hardestStep, bestLine);
  }
  // Cells left open here mean that line reasoning got stuck. The score is still worked out from
  // the rounds it managed.
  r.solved = std::all_of(cells.begin(), cells.end(), settled);
  r.score = difficultyScore(r.rounds, r.deductions, r.hardestStep, r.colors);
  return r;
}

const std::vector<std::string>& basicDifficultyNames() {
  // The position in this list is the difficulty number rateCatalogue derives from a painting id,
  // so the order matters.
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
    // Other groups rank at 100, 200 and 300, behind the basic difficulties 0 to 6, so the map's
    // key order is catalogue order.
    int gallery = 0, rank = order->second * 100;
    if (p.group == "basic") {
      const int difficulty = (p.id - 1) / PAINTINGS_PER_DIFFICULTY;
      if (difficulty >= static_cast<int>(basicDifficultyNames().size())) continue;
      name = basicDifficultyNames()[static_cast<std::size_t>(difficulty)];
      // Painting 245 has difficulty 244 / 100 = 2, "hard", and gallery 44 / 20 + 1 = 3.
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
      // The tests run left to right, so a level is turned into a puzzle only after its document
      // has been read.
      if (!in || !read.ok || !puzzleFromLevel(read.level, puzzle, &error)) {
        report.ok = false;
        report.problems.push_back("unreadable document " + file);
        continue;
      }
      const LevelRating r = rateLevel(read.level, puzzle);
      ContentCounts& c = report.counts;
      ++c.levels;
      c.singleColour += r.colors <= 1 ? 1 : 0;
      const bool firstRound = r.solved && r.rounds == 1;
      c.firstRound += firstRound ? 1 : 0;
      c.firstRoundOutsideFirstGallery += firstRound && !(rank == 0 && gallery == 1) ? 1 : 0;
      if (p.group != "basic" && !mosaicTileInBand(r)) ++report.tilesOutsideBand;
      c.indistinctLevels += r.colors > 1 && r.closestColors < MIN_DISTINCT_OKLAB ? 1 : 0;
      c.notLineSolvable += r.solved ? 0 : 1;
      ratings.push_back(r);
    }
  }
  for (auto& [key, entry] : rows) {
    auto& [row, ratings] = entry;
    row.levels = static_cast<int>(ratings.size());
    // A row whose documents were all unreadable is dropped, which also keeps the divisions below
    // from a count of 0.
    if (ratings.empty()) continue;
    double sum = 0, squares = 0, deductions = 0, hardest = 0, scoreSum = 0, scoreSquares = 0;
    row.minRounds = ratings.front().rounds;
    row.maxRounds = ratings.front().rounds;
    for (const LevelRating& r : ratings) {
      sum += r.rounds;
      squares += static_cast<double>(r.rounds) * r.rounds;
      deductions += r.deductions;
      hardest += r.hardestStep;
      scoreSum += r.score;
      scoreSquares += r.score * r.score;
      row.scores.push_back(r.score);
      row.minRounds = std::min(row.minRounds, r.rounds);
      row.maxRounds = std::max(row.maxRounds, r.rounds);
    }
    const double n = static_cast<double>(ratings.size());
    row.meanRounds = sum / n;
    // Mean of squares less square of mean: rounds 2 and 4 give 10 - 9 = 1. Rounding can push equal
    // values just below 0, hence the max before the root.
    row.spreadRounds = std::sqrt(std::max(0.0, squares / n - row.meanRounds * row.meanRounds));
    row.meanDeductions = deductions / n;
    row.meanHardestStep = hardest / n;
    row.meanScore = scoreSum / n;
    row.spreadScore = std::sqrt(std::max(0.0, scoreSquares / n - row.meanScore * row.meanScore));
    row.minScore = *std::min_element(row.scores.begin(), row.scores.end());
    row.maxScore = *std::max_element(row.scores.begin(), row.scores.end());
    row.medianScore = medianOf(row.scores);
    report.rows.push_back(row);
  }
  return report;
}

std::vector<std::string> curveRuleProblems(const CurveReport& pReport) {
  std::vector<std::string> problems;
  // Two decimals are for the messages alone. Comparisons use the full values, so a reported pair
  // can look equal.
  auto format = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return std::string(text);
  };
  const auto& names = basicDifficultyNames();
  std::map<std::string, std::vector<const CurveRow*>> byDifficulty;
  // Galleries keep the report's order, which the comparison with the gallery before depends on.
  // The pointers are valid while pReport lives.
  for (const CurveRow& row : pReport.rows)
    if (std::find(names.begin(), names.end(), row.group) != names.end()) byDifficulty[row.group].push_back(&row);
  std::vector<double> before;  // every score of the difficulty before
  std::string beforeName;
  for (const std::string& name : names) {
    const auto& galleries = byDifficulty[name];
    std::vector<double> all;
    for (std::size_t g = 0; g < galleries.size(); ++g) {
      all.insert(all.end(), galleries[g]->scores.begin(), galleries[g]->scores.end());
      // An equal mean passes. The gallery before is the previous one present, so a gap in the
      // numbers is bridged.
      if (g > 0 && galleries[g]->meanScore < galleries[g - 1]->meanScore)
        problems.push_back(name + " gallery " + std::to_string(galleries[g]->gallery) + " (" +
                           format(galleries[g]->meanScore) + ") is easier than the gallery before (" +
                           format(galleries[g - 1]->meanScore) + ")");
    }
    // With scores 6, 8 and 13 before, a first gallery averaging 7.5 is reported, being under the
    // median 8. A difficulty without scores leaves before empty, so the one after it is not
    // compared.
    if (!galleries.empty() && !before.empty() && galleries.front()->meanScore < medianOf(before))
      problems.push_back(name + " gallery 1 (" + format(galleries.front()->meanScore) + ") starts below the median of " +
                         beforeName + " (" + format(medianOf(before)) + ")");
    // Replaced only after the check above, which needs the previous difficulty's scores.
    before = std::move(all);
    beforeName = name;
  }
  if (pReport.tilesOutsideBand > 0)
    problems.push_back(std::to_string(pReport.tilesOutsideBand) + " year, weekly or fresco tiles lie outside the band " +
                       format(MOSAIC_TILE_MIN_SCORE) + " to " + format(MOSAIC_TILE_MAX_SCORE));
  return problems;
}

}  // namespace levels
