// Subcommands of gridora-levels: argument parsing and printing only; the work is in the library.
#include "tools/levels/Cli.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/catalogue/LevelDocument.h"
#include "tools/levels/Catalogue.h"
#include "tools/levels/Cnf.h"
#include "tools/levels/GroupPacks.h"
#include "tools/levels/LevelBuild.h"
#include "tools/levels/Packs.h"
#include "tools/levels/Rating.h"
#include "tools/levels/Sheet.h"

namespace levels {
namespace fs = std::filesystem;

namespace {

// Turns an argument list into one run of a subcommand and a process exit code. runCli takes the
// command name from the first argument, parse sorts the rest into an Args, and the matching cmd
// function checks those values, calls the library and prints what comes back. Every cmd function
// answers --help before it checks anything, so help works without the required arguments. Exit
// code 2 means the input could not be used, while 1 means the work ran but its verdict was
// negative. Commands share no state beyond the read-only Args, so what one needs must come from
// its own arguments or from disk.
constexpr int EXIT_FAILED_CHECK = 1;
constexpr int EXIT_BAD_INPUT = 2;

const char* const USAGE =
    "usage: gridora-levels COMMAND [options]   (COMMAND --help for details)\n"
    "commands:\n"
    "  solve FILE.xml         count solutions (0, 1, 2 or more), line solvability, difficulty\n"
    "  import PICTURE.png     one level from a picture, quantised and repaired\n"
    "  mosaic PICTURE.png     a painting of several levels from one picture\n"
    "  build                  the authored catalogues from a manifest\n"
    "  packs                  the server's web packs from built level documents\n"
    "  pack                   the game's packed level file of each group from the documents\n"
    "  check DIR              verify every level under DIR is unique and line-solvable\n"
    "  rate FILE.xml          a level's rating: line-reasoning rounds, deductions, hardest step\n"
    "  curve                  the rating curve of the catalogue, per difficulty and gallery\n"
    "  cnf FILE.xml           the level's clues as CNF (DIMACS)\n"
    "  sheet                  a contact sheet PNG of paintings\n";

// Options are keyed by their exact spelling, dashes included. That makes "-o" and "--out" two
// separate entries, which commands combine by passing one lookup as the default of the other.
struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::vector<std::string> flags;
  // Sees flags alone. An option listed in takesValue is stored in options, so its presence has to
  // be tested with options.count; has("--zoom") would be false even when a zoom was given.
  bool has(const std::string& f) const { return std::find(flags.begin(), flags.end(), f) != flags.end(); }
  // Returns a copy, so a temporary default is fine. With the empty default, a missing option and
  // one given as an empty string look the same, and the commands treat both as not supplied.
  std::string get(const std::string& k, const std::string& d = "") const {
    const auto it = options.find(k);
    return it == options.end() ? d : it->second;
  }
};

// Options that take a value; every other "--name" is a flag.
bool takesValue(const std::string& pName) {
  // A new option with a value must be added here as well as in its command. Otherwise parse files
  // the name as a flag and its value as a positional: "--zoom 0.5" would leave a stray "0.5", and
  // import would then refuse the call for having two pictures.
  static const char* const names[] = {"--shape", "--colors", "--min-colors", "--max-edits", "-o", "--out",
                                      "--tiles", "--first-id", "--manifest", "--pictures", "--names",
                                      "--threads", "--levels", "--group", "--gallery", "--scale", "--first",
                                      "--count", "--max-nodes", "--id", "--zoom"};
  for (const char* n : names)
    if (pName == n) return true;
  return false;
}

// Starts at pFrom so that runCli can skip the command name. It sorts by shape alone and does not
// know which command is running; counts and ranges are left to the cmd functions.
bool parse(const std::vector<std::string>& pArgs, std::size_t pFrom, Args& pOut, std::string& pError) {
  for (std::size_t i = pFrom; i < pArgs.size(); ++i) {
    const std::string& a = pArgs[i];
    // The size test lets a lone "-" through as a positional, and an empty argument is one too.
    if (a.size() > 1 && a[0] == '-') {
      if (takesValue(a)) {
        if (i + 1 >= pArgs.size()) {
          pError = "option " + a + " needs a value";
          return false;
        }
        // Takes the next argument whatever it starts with, and the increment keeps the loop from
        // visiting it again. So "--max-edits -1" stores "-1", which toInt later refuses by range.
        // When an option is repeated, the last value wins.
        pOut.options[a] = pArgs[++i];
      } else {
        pOut.flags.push_back(a);
      }
    } else {
      pOut.positional.push_back(a);
    }
  }
  return true;
}

// Strict decimal parse with inclusive bounds. pOut is written on success only, so a caller's
// preset value survives a failure.
bool toInt(const std::string& pText, int& pOut, int pMin, int pMax) {
  try {
    std::size_t used = 0;
    const long v = std::stol(pText, &used);
    // stol stops at the first character it cannot use, so the consumed length must equal the whole
    // text: "12x" gives 12 with used = 2 of 3 and is refused. Checking the range while the value
    // is still a long makes the cast below lossless.
    if (used != pText.size() || v < pMin || v > pMax) return false;
    pOut = static_cast<int>(v);
    // stol throws both for text without a number and for a number too big for long; the catch
    // turns either into the same plain false.
    return true;
  } catch (...) {
    return false;
  }
}

// Splits at the first 'x' and needs a whole number from 1 to pMax on both sides. "10x15" gives 10
// and 15; "10x" fails on the empty right half, and "10x15x2" fails because "15x2" is not a number
// to its end. pA may already be set when the right half fails, so use neither value after false.
bool parsePair(const std::string& pText, int& pA, int& pB, int pMax) {
  const std::size_t x = pText.find('x');
  // The npos test has to come first: npos + 1 wraps to 0, so without it the right half would be
  // the entire text.
  return x != std::string::npos && toInt(pText.substr(0, x), pA, 1, pMax) && toInt(pText.substr(x + 1), pB, 1, pMax);
}

// Hands back the exit code so that a command can report and leave in one statement, as in return
// bad(error).
int bad(const std::string& pWhy) {
  std::fprintf(stderr, "gridora-levels: %s\n", pWhy.c_str());
  return EXIT_BAD_INPUT;
}

bool readFile(const std::string& pPath, std::string& pOut, std::string& pError) {
  std::error_code ec;
  // The error_code overload reports a missing file through ec instead of throwing. Asking for the
  // size first also means that an oversized file is turned down before any of it is loaded.
  const auto size = fs::file_size(pPath, ec);
  if (ec) {
    pError = "cannot read " + pPath;
    return false;
  }
  if (size > game::MAX_LEVEL_DOCUMENT_BYTES) {
    pError = pPath + " is too large for a level document";
    return false;
  }
  std::ifstream in(pPath, std::ios::binary);
  std::ostringstream ss;
  // Copies the whole buffer in one go without changing the state of in, so an empty file gives
  // empty text and still counts as read.
  ss << in.rdbuf();
  pOut = ss.str();
  return static_cast<bool>(in) || in.eof();
}

// Passes a file through three gates: readable and within the size limit, a valid document, and a
// playable level. pLevel is assigned after the last one, so it keeps its old value on failure. The
// messages carry the path because cmdCheck prints them for many files in a row.
bool loadLevel(const std::string& pPath, game::LevelStructClass& pLevel, std::string& pError) {
  std::string text;
  if (!readFile(pPath, text, pError)) return false;
  const game::LevelDocumentResult r = game::readLevelDocument(text, 1);
  if (!r.ok) {
    pError = pPath + ": " + r.error;
    return false;
  }
  std::string why;
  // Separate from r.ok, since a document can be read correctly and still describe a level that
  // cannot be played.
  if (!r.level.isPlayable(&why)) {
    pError = pPath + ": not a playable level (" + why + ")";
    return false;
  }
  pLevel = r.level;
  return true;
}

// The && keeps puzzleFromLevel from running on a level that did not load. Both outputs are filled
// because cmdRate needs the level as well as the puzzle; if the conversion fails, pLevel has
// already been replaced.
bool loadPuzzle(const std::string& pPath, game::LevelStructClass& pLevel, Puzzle& pPuzzle, std::string& pError) {
  return loadLevel(pPath, pLevel, pError) && puzzleFromLevel(pLevel, pPuzzle, &pError);
}

// Expects row-major cells and a positive pColumns, which is used as a divisor. Indices are printed
// without separators, so rows line up as long as each index has one digit. With 5 columns the
// break comes after indices 4, 9, 14 and so on.
void printGrid(const std::vector<int>& pCells, int pColumns) {
  for (std::size_t i = 0; i < pCells.size(); ++i) {
    std::printf("%d", pCells[i]);
    if ((i + 1) % static_cast<std::size_t>(pColumns) == 0) std::printf("\n");
  }
}

// Loads the puzzle, solves it and prints the figures before judging, so a level that fails still
// shows why.
int cmdSolve(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels solve FILE.xml [--max-nodes N]\n"
                "Counts the solutions of a level document's clues up to two, prints a second solution when\n"
                "there is one, whether line reasoning alone solves it, and its difficulty measures.\n"
                "Exit 0 when the level has exactly one solution found by line reasoning, 1 otherwise.\n");
    return 0;
  }
  if (a.positional.size() != 1) return bad("solve needs one level document");
  game::LevelStructClass level;
  Puzzle puzzle;
  std::string error;
  if (!loadPuzzle(a.positional[0], level, puzzle, error)) return bad(error);
  SolveOptions options;
  int nodes = 0;
  // Without the option, nodeLimit keeps the default that SolveOptions gives it.
  if (a.options.count("--max-nodes")) {
    if (!toInt(a.get("--max-nodes"), nodes, 1, 1'000'000'000)) return bad("bad --max-nodes");
    options.nodeLimit = nodes;
  }
  const SolveResult r = solvePuzzle(puzzle, options);
  std::printf("grid: %d lines x %d columns, %d colours\n", puzzle.lines, puzzle.columns, puzzle.colors);
  // The suffix belongs next to the count because a search that stopped early has not ruled out
  // further solutions.
  std::printf("solutions: %s%s\n", r.solutionCount == 0 ? "0" : r.solutionCount == 1 ? "1" : "2 or more",
              r.aborted ? " (search stopped at the node limit)" : "");
  std::printf("line reasoning alone: %s (%d cells left open)\n", r.lineSolvable ? "solves it" : "does not solve it",
              r.undeterminedAfterLines);
  std::printf("line-reasoning passes: %d\nline solves: %ld\nsearch nodes: %ld\n", r.linePasses, r.lineSolves,
              r.searchNodes);
  // Both grids are indexed directly, so this test is what guarantees that two solutions are there
  // to print.
  if (r.solutionCount >= 2) {
    std::printf("first solution:\n");
    printGrid(r.solutions[0], puzzle.columns);
    std::printf("second solution:\n");
    printGrid(r.solutions[1], puzzle.columns);
  }
  // Uniqueness is not enough: a level with one solution that line reasoning cannot reach also
  // exits with 1.
  return (r.solutionCount == 1 && r.lineSolvable) ? 0 : EXIT_FAILED_CHECK;
}

// Shared by cmdImport and cmdMosaic, so a change here affects both. The shape has to be parsed
// first because the default edit limit further down is computed from o.lines and o.columns. On
// false, error is set and the outputs may be partly filled.
bool importOptions(const Args& a, ImportOptions& o, RepairOptions& r, int& minColors, std::string& error) {
  if (!parsePair(a.get("--shape", "10x10"), o.lines, o.columns, MAX_SIDE)) {
    error = "--shape must be LINESxCOLUMNS, each 1 to 15";
    return false;
  }
  if (!toInt(a.get("--colors", "4"), o.maxColors, 1, MAX_COLORS)) {
    error = "--colors must be 1 to 9";
    return false;
  }
  if (!toInt(a.get("--min-colors", "1"), minColors, 1, MAX_COLORS)) {
    error = "--min-colors must be 1 to 9";
    return false;
  }
  // The default limit is an eighth of the cells, rounded down, but at least 4. A 10x10 grid allows
  // 100 / 8 = 12 edits, while 5x5 would give 25 / 8 = 3 and is raised to 4. An explicit 0 is
  // accepted.
  if (!toInt(a.get("--max-edits", std::to_string(std::max(4, o.lines * o.columns / 8))), r.maxEdits, 0, 10000)) {
    error = "bad --max-edits";
    return false;
  }
  // Applied before --zoom is read, so an explicit --zoom wins when both are given. With neither,
  // o.zoom keeps its default.
  if (a.has("--cover")) o.zoom = 1.0f;
  if (a.options.count("--zoom")) {
    try {
      o.zoom = std::stof(a.get("--zoom"));
    } catch (...) {
      // A value outside the allowed range sends unreadable text to the same error message as a
      // number out of range.
      o.zoom = -1.0f;
    }
    // Written as a negated range on purpose to keep: stof accepts "nan", every comparison with NaN
    // is false, and the negation therefore rejects it. The form zoom < 0 || zoom > 1 would let it
    // pass.
    if (!(o.zoom >= 0.0f && o.zoom <= 1.0f)) {
      error = "--zoom must be 0 (fit) to 1 (cover)";
      return false;
    }
  }
  return true;
}

void printEdits(const RepairResult& r, int columns) {
  std::printf("open cells after line reasoning before repair: %d\n", r.undeterminedBefore);
  std::printf("edits: %zu\n", r.edits.size());
  for (const CellEdit& e : r.edits)
    std::printf("  line %d column %d: colour %d -> %d (picture cost %.2f)\n", e.cell / columns, e.cell % columns,
                e.from, e.to, e.cost);
}

// Options are checked before the picture is loaded. The report is printed ahead of the success
// test, so a failed repair still shows its palette and edits, but no document is written for it.
int cmdImport(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels import PICTURE.png [--shape 10x10] [--colors K] [--min-colors N]\n"
                "                              [--cover | --zoom T] [--max-edits N] [-o LEVEL.xml]\n"
                "Quantises the picture to at most K colours (OKLab), transparent areas becoming a\n"
                "background colour, then changes as few cells as possible until the level has one\n"
                "solution that line reasoning finds. Prints the edits; writes the level document.\n"
                "--zoom 0 fits the picture inside the grid, 1 (--cover) fills the grid and crops.\n");
    return 0;
  }
  if (a.positional.size() != 1) return bad("import needs one picture");
  ImportOptions o;
  RepairOptions r;
  int minColors = 1;
  std::string error;
  if (!importOptions(a, o, r, minColors, error)) return bad(error);
  Image image;
  if (!loadPng(a.positional[0], image, &error)) return bad(error);
  const PictureLevel level = pictureToLevel(image, o, minColors, r, 1);
  // An empty grid means the picture gave nothing to work on, which counts as bad input. A grid
  // that exists but could not be repaired is handled below as a failed check.
  if (level.grid.cells.empty()) return bad(level.error);
  std::printf("palette: %zu colours, mean quantisation distance %.3f\n", level.grid.palette.size(),
              level.grid.quantisationError);
  printEdits(level.repair, o.columns);
  if (!level.ok) {
    std::fprintf(stderr, "gridora-levels: %s\n", level.error.c_str());
    return EXIT_FAILED_CHECK;
  }
  // "-o" wins when both spellings are given. With neither, the document follows the report on
  // standard output.
  const std::string out = a.get("-o", a.get("--out"));
  if (!out.empty()) std::ofstream(out, std::ios::binary) << game::writeLevelDocument(level.level);
  else std::printf("%s", game::writeLevelDocument(level.level).c_str());
  return 0;
}

// Every option is checked before the picture is loaded and the folder is created, so a mistyped
// call leaves nothing on disk. Tiles are then judged one by one, and the good ones are written
// even when others fail.
int cmdMosaic(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels mosaic PICTURE.png --tiles ACROSSxDOWN [--shape 10x10] [--colors K]\n"
                "                              [--cover | --zoom T] [--max-edits N] [--first-id N] -o FOLDER\n"
                "Cuts the picture into ACROSS x DOWN levels of the shape, quantised together to K colours,\n"
                "each level keeping only the colours it uses; repairs every level on its own and writes\n"
                "FOLDER/level_<id>.xml in mosaic order (row by row).\n");
    return 0;
  }
  if (a.positional.size() != 1) return bad("mosaic needs one picture");
  ImportOptions o;
  RepairOptions r;
  int minColors = 1, across = 0, down = 0, firstId = 1;
  std::string error;
  if (!importOptions(a, o, r, minColors, error)) return bad(error);
  // The missing-option case needs no test of its own: get returns an empty string, which holds no
  // 'x', so parsePair refuses it. Each direction is limited to 64 tiles.
  if (!parsePair(a.get("--tiles"), across, down, 64)) return bad("--tiles must be ACROSSxDOWN");
  if (!toInt(a.get("--first-id", "1"), firstId, 1, 1'000'000'000)) return bad("bad --first-id");
  const std::string out = a.get("-o", a.get("--out"));
  if (out.empty()) return bad("mosaic needs -o FOLDER");
  Image image;
  if (!loadPng(a.positional[0], image, &error)) return bad(error);
  const PictureMosaic m = pictureToMosaic(image, o, across, down, r, firstId);
  if (m.whole.cells.empty()) return bad(m.error);
  fs::create_directories(out);
  int failed = 0;
  for (std::size_t i = 0; i < m.tiles.size(); ++i) {
    const PictureLevel& t = m.tiles[i];
    // The text ends without a line break because the first line of printEdits completes it. The
    // number is the tile's position counted from 1; the file name below uses the level's id
    // instead.
    std::printf("tile %zu: %zu colours, ", i + 1, t.grid.palette.size());
    printEdits(t.repair, o.columns);
    // A failed tile is counted and skipped rather than ending the loop, so an exit code of 1 can
    // still leave a partly filled folder.
    if (!t.ok) {
      ++failed;
      continue;
    }
    std::ofstream(fs::path(out) / ("level_" + std::to_string(t.level.id) + ".xml"), std::ios::binary)
        << game::writeLevelDocument(t.level);
  }
  if (failed) {
    std::fprintf(stderr, "gridora-levels: %d tiles could not be repaired\n", failed);
    return EXIT_FAILED_CHECK;
  }
  return 0;
}

// Copies the whole numbers into the doubles that medianOf takes, so the caller's vector keeps its
// order.
double median(const std::vector<int>& v) { return medianOf(std::vector<double>(v.begin(), v.end())); }

// The building happens in buildCatalogue; this function checks the paths, then condenses the
// report into figures. Required options are tested together, before the manifest is opened.
int cmdBuild(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels build --manifest MANIFEST.json --pictures FOLDER --out LEVELS\n"
                "                             [--names NAMES.json] [--threads N] [--verbose]\n"
                "Imports and repairs the manifest's candidate pictures in parallel, keeps the first ones of\n"
                "each set's pool that make unique, line-solvable levels, writes their level documents under\n"
                "LEVELS with the index LEVELS/catalogue.json, and the painting names to NAMES.json.\n");
    return 0;
  }
  BuildOptions o;
  o.picturesDir = a.get("--pictures");
  o.outDir = a.get("--out");
  o.namesPath = a.get("--names");
  o.verbose = a.has("--verbose");
  if (a.get("--manifest").empty() || o.picturesDir.empty() || o.outDir.empty())
    return bad("build needs --manifest, --pictures and --out");
  // toInt runs only when the option is present, so o.threads otherwise keeps its default.
  if (a.options.count("--threads") && !toInt(a.get("--threads"), o.threads, 1, 1024)) return bad("bad --threads");
  Manifest manifest;
  std::string error;
  if (!readManifest(a.get("--manifest"), manifest, &error)) return bad(error);
  const BuildReport report = buildCatalogue(manifest, o);
  std::vector<int> edits;
  int changed = 0, levelCount = 0;
  // Flattens the edit counts of all paintings into one list with one entry per level. Counts of 0,
  // 0, 3 and 5 give levelCount 4, changed 2 and a maximum of 5.
  for (const BuiltPainting& p : report.paintings)
    for (int e : p.editsPerLevel) {
      edits.push_back(e);
      changed += e > 0 ? 1 : 0;
      ++levelCount;
    }
  std::printf("paintings: %zu, levels: %d\n", report.paintings.size(), levelCount);
  std::printf("candidate pictures tried: %d, rejected: %d\n", report.candidatesTried, report.candidatesRejected);
  // max_element on an empty list returns the end iterator, which must not be dereferenced, hence
  // the 0 when nothing was built.
  std::printf("levels changed by the repair: %d; cells changed per level: median %.1f, max %d\n", changed,
              median(edits), edits.empty() ? 0 : *std::max_element(edits.begin(), edits.end()));
  // Untouched levels pull the first median towards 0, so a second one is taken over the changed
  // levels alone. From 0, 0, 3 and 5 it sees just 3 and 5.
  std::vector<int> changedOnly;
  for (int e : edits)
    if (e > 0) changedOnly.push_back(e);
  std::printf("cells changed per repaired level: median %.1f\n", median(changedOnly));
  // Problems are listed whether or not the build succeeded; report.ok alone decides the exit code.
  for (const std::string& p : report.problems) std::fprintf(stderr, "gridora-levels: %s\n", p.c_str());
  return report.ok ? 0 : EXIT_FAILED_CHECK;
}

// Reads from one folder and writes to another, so both are required. The name differs from "pack"
// by one letter, and runCli compares whole names, so neither can be taken for the other.
int cmdPacks(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels packs --levels LEVELS --out FOLDER\n"
                "Writes the web packs from the built documents (LEVELS/catalogue.json) into the content\n"
                "server's folder: packs/gallery/<G>.txt for each gallery of 20 basic paintings,\n"
                "packs/year/<Y>.txt (468 documents), packs/fresco/<F>.txt (40) and packs/week/<W>.txt (9).\n"
                "Each file is the exact response body for that pack.\n");
    return 0;
  }
  if (a.get("--levels").empty() || a.get("--out").empty()) return bad("packs needs --levels and --out");
  const PackReport r = writePacks(a.get("--levels"), a.get("--out"));
  std::printf("packs written: %zu\n", r.written.size());
  for (const std::string& p : r.problems) std::fprintf(stderr, "gridora-levels: %s\n", p.c_str());
  return r.ok ? 0 : EXIT_FAILED_CHECK;
}

// There is no output option: the packed files land beside the documents, which makes --levels both
// the source and the destination.
int cmdPack(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels pack --levels LEVELS\n"
                "Reads the level documents of LEVELS (an assets folder's \"levels\" folder, through its\n"
                "catalogue.json) as the game does and writes the packed file of each group beside them:\n"
                "basic.pack, years.pack, fresco.pack and weekly.pack, which the game reads at start.\n");
    return 0;
  }
  if (a.get("--levels").empty()) return bad("pack needs --levels");
  const GroupPackReport r = writeGroupPacks(a.get("--levels"));
  for (const std::string& w : r.written) std::printf("%s\n", w.c_str());
  for (const std::string& p : r.problems) std::fprintf(stderr, "gridora-levels: %s\n", p.c_str());
  return r.ok ? 0 : EXIT_FAILED_CHECK;
}

// Judges every document instead of stopping at the first failure, then prints totals. The shape,
// colour and pass figures cover just the levels with one solution that line reasoning finds.
int cmdCheck(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels check FOLDER [--verbose]\n"
                "Reads every .xml level document under FOLDER and verifies that each has exactly one\n"
                "solution and that line reasoning alone finds it. Prints figures; exit 1 on any failure.\n");
    return 0;
  }
  if (a.positional.size() != 1) return bad("check needs one folder");
  const std::string dir = a.positional[0];
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return bad(dir + " is not a folder");
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
  // Directory iteration has no defined order; sorting keeps the output of two runs comparable.
  std::sort(files.begin(), files.end());
  int failures = 0;
  std::map<std::string, int> byShape;
  std::map<int, int> byColors;
  std::vector<int> passes;
  long solves = 0, nodes = 0;
  for (const fs::path& f : files) {
    game::LevelStructClass level;
    std::string error;
    if (!loadLevel(f.string(), level, error)) {
      std::fprintf(stderr, "FAIL %s\n", error.c_str());
      ++failures;
      continue;
    }
    const LevelVerdict v = checkLevel(level);
    // Does not skip the rest of the loop, so a level with a wrong shape is still tested for
    // solutions. One file can therefore add two failures, and the failure total may exceed the
    // number of files. If it solves properly, it also enters the statistics below.
    if (!game::isShownShape(v.lines, v.columns)) {
      std::fprintf(stderr, "FAIL %s: %dx%d is not a board shape\n", f.string().c_str(), v.lines, v.columns);
      ++failures;
    }
    if (v.solutions != 1 || !v.lineSolvable) {
      // The temporary string from to_string lives until the end of the whole call, so its c_str()
      // stays valid while fprintf uses it.
      std::fprintf(stderr, "FAIL %s: %s solutions, %s\n", f.string().c_str(),
                   v.solutions >= 2 ? "2 or more" : std::to_string(v.solutions).c_str(),
                   v.lineSolvable ? "line-solvable" : "not line-solvable");
      ++failures;
      continue;
    }
    // The keys are text, so shapes are later listed in text order: "10x10" comes before "5x5".
    byShape[std::to_string(v.lines) + "x" + std::to_string(v.columns)]++;
    byColors[v.colors]++;
    passes.push_back(v.passes);
    solves += v.lineSolves;
    nodes += v.searchNodes;
    if (a.has("--verbose")) std::printf("%s: %d passes, %ld line solves\n", f.string().c_str(), v.passes, v.lineSolves);
  }
  std::printf("levels checked: %zu, failures: %d\n", files.size(), failures);
  // The test for an empty list keeps a folder without levels from being reported as a "yes".
  std::printf("every level: one solution, solved by line reasoning alone: %s\n",
              failures == 0 && !files.empty() ? "yes" : "no");
  std::printf("shapes:");
  for (const auto& [shape, n] : byShape) std::printf(" %s=%d", shape.c_str(), n);
  std::printf("\ncolours:");
  for (const auto& [k, n] : byColors) std::printf(" %d=%d", k, n);
  // Guards the dereferenced min_element and max_element, which need at least one entry. Both
  // branches also end the open "colours:" line, one with its leading break and the other with a
  // bare one.
  if (!passes.empty())
    std::printf("\nline-reasoning passes: min %d, median %.1f, max %d\n", *std::min_element(passes.begin(), passes.end()),
                median(passes), *std::max_element(passes.begin(), passes.end()));
  else
    std::printf("\n");
  std::printf("line solves: %ld, search nodes: %ld\n", solves, nodes);
  // Zero files also means zero failures, so without this line an empty folder would exit with 0.
  if (files.empty()) return bad("no level document under " + dir);
  return failures == 0 ? 0 : EXIT_FAILED_CHECK;
}

// Passes both the level and its puzzle to rateLevel. By the formula in the help text, 6 rounds, 40
// deductions, 3 colours and a hardest step of 4 cells score 6 + 40 x 3 / 20 + 2 / 4 = 12.5.
int cmdRate(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels rate FILE.xml\n"
                "Rates a level as a player reasoning line by line solves it: the rounds (passes that change\n"
                "something; every line of a pass is judged against the grid as the pass found it), the\n"
                "deductions (line steps that ruled out a colour), the hardest step (the fewest cells the\n"
                "best line of any round settled), the score (rounds + deductions x colours / 20 + 2 / hardest step),\n"
                "the colours used and their smallest OKLab distance.\n");
    return 0;
  }
  if (a.positional.size() != 1) return bad("rate needs one level document");
  game::LevelStructClass level;
  Puzzle puzzle;
  std::string error;
  if (!loadPuzzle(a.positional[0], level, puzzle, error)) return bad(error);
  const LevelRating r = rateLevel(level, puzzle);
  std::printf("line reasoning: %s\nrounds: %d\ndeductions: %d\nhardest step: %d cells\nscore: %.2f\n"
              "colours: %d\nclosest colours: %.3f\n",
              r.solved ? "solves it" : "does not solve it", r.rounds, r.deductions, r.hardestStep, r.score, r.colors,
              r.closestColors);
  return r.solved ? 0 : EXIT_FAILED_CHECK;
}

// Prints three blocks from one CurveReport: the table of rows, the overall counts, and the outcome
// of the curve rule. The help text is a format string with an argument, so a literal percent sign
// in it would have to be doubled.
int cmdCurve(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels curve --levels LEVELS\n"
                "Rates every level of the catalogue (served ones too) and prints the curve: per basic\n"
                "difficulty and gallery, per year, per fresco and for the weekly paintings, the mean,\n"
                "spread (standard deviation), least and most rounds, the mean deductions and the mean\n"
                "hardest step; then the counts of single-colour levels, levels solved in the first round\n"
                "and levels with two colours closer than %.2f in OKLab.\n",
                static_cast<double>(MIN_DISTINCT_OKLAB));
    return 0;
  }
  if (a.get("--levels").empty()) return bad("curve needs --levels");
  const CurveReport r = rateCatalogue(a.get("--levels"));
  std::printf("score = rounds + deductions x colours / 20 + 2 / hardest step; mosaic tile band %.1f to %.1f, at least %d rounds\n",
              MOSAIC_TILE_MIN_SCORE, MOSAIC_TILE_MAX_SCORE, MOSAIC_TILE_MIN_ROUNDS);
  // The column widths repeat those of the row format below; change the two together or the
  // headings drift away from their figures.
  std::printf("%-8s %7s %6s %6s %6s %6s %6s %6s %6s %6s %4s %4s %6s %7s\n", "group", "gallery", "levels", "score",
              "spread", "median", "min", "max", "rounds", "spread", "min", "max", "deduct", "hardest");
  for (const CurveRow& row : r.rows) {
    // A gallery number of 0 or less marks a row that is not tied to a single gallery.
    const std::string gallery = row.gallery > 0 ? std::to_string(row.gallery) : "all";
    std::printf("%-8s %7s %6d %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %6.2f %4d %4d %6.1f %7.2f\n", row.group.c_str(),
                gallery.c_str(), row.levels, row.meanScore, row.spreadScore, row.medianScore, row.minScore,
                row.maxScore, row.meanRounds, row.spreadRounds, row.minRounds, row.maxRounds, row.meanDeductions,
                row.meanHardestStep);
  }
  const ContentCounts& c = r.counts;
  std::printf("levels: %d, single-colour: %d, first-round: %d (outside easy gallery 1: %d), indistinct colours "
              "(< %.2f OKLab): %d, not line-solvable: %d, mosaic tiles outside the band: %d\n",
              c.levels, c.singleColour, c.firstRound, c.firstRoundOutsideFirstGallery,
              static_cast<double>(MIN_DISTINCT_OKLAB), c.indistinctLevels, c.notLineSolvable, r.tilesOutsideBand);
  // Worked out from the finished report and printed for reading; the exit code below looks at
  // r.ok, not at this list.
  const std::vector<std::string> rule = curveRuleProblems(r);
  std::printf("curve rule: %s\n", rule.empty() ? "holds" : "broken");
  for (const std::string& p : rule) std::printf("  %s\n", p.c_str());
  for (const std::string& p : r.problems) std::fprintf(stderr, "gridora-levels: %s\n", p.c_str());
  return r.ok ? 0 : EXIT_FAILED_CHECK;
}

// Prints no report lines of its own, so standard output holds nothing but the DIMACS text and can
// be piped straight into a SAT solver.
int cmdCnf(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels cnf FILE.xml [-o OUT.cnf]\n"
                "Writes the level's clue model as CNF in DIMACS form. Variable c*K+k+1 (cell c row-major,\n"
                "K colours) means the cell holds colour k.\n");
    return 0;
  }
  if (a.positional.size() != 1) return bad("cnf needs one level document");
  game::LevelStructClass level;
  Puzzle puzzle;
  std::string error;
  if (!loadPuzzle(a.positional[0], level, puzzle, error)) return bad(error);
  const std::string text = exportCnf(puzzle).toDimacs();
  const std::string out = a.get("-o", a.get("--out"));
  if (out.empty()) std::printf("%s", text.c_str());
  else std::ofstream(out, std::ios::binary) << text;
  return 0;
}

// Collects the options and leaves the drawing to writeContactSheet. The group name is passed on as
// given, so a name outside the help text is not caught here.
int cmdSheet(const Args& a) {
  if (a.has("--help")) {
    std::printf("usage: gridora-levels sheet --levels LEVELS --out SHEET.png [--group basic|years|fresco|weekly]\n"
                "                             [--gallery G] [--scale PIXELS] [--first ID] [--count N]\n"
                "Draws solutions: for the basic group gallery G of every difficulty (one row each), for\n"
                "other groups N paintings from ID.\n");
    return 0;
  }
  SheetOptions o;
  o.levelsDir = a.get("--levels");
  // Here "--out" wins over "-o", the reverse of import, mosaic and cnf. It matters only when a
  // call gives both.
  o.outPath = a.get("--out", a.get("-o"));
  o.group = a.get("--group", "basic");
  if (o.levelsDir.empty() || o.outPath.empty()) return bad("sheet needs --levels and --out");
  // All four numbers are parsed whatever the group is, so a bad --gallery stops the command even
  // for a group that is selected by --first and --count. Each default is given as text and takes
  // the same path as user input.
  if (!toInt(a.get("--gallery", "1"), o.gallery, 1, 5) || !toInt(a.get("--scale", "4"), o.scale, 1, 32) ||
      !toInt(a.get("--first", "1"), o.first, 1, 100000) || !toInt(a.get("--count", "20"), o.count, 1, 1000))
    return bad("bad sheet option");
  std::string error;
  if (!writeContactSheet(o, &error)) return bad(error);
  std::printf("wrote %s\n", o.outPath.c_str());
  return 0;
}

}  // namespace

// Expects the arguments without the program name, so pArgs[0] is the command.
int runCli(const std::vector<std::string>& pArgs) {
  if (pArgs.empty() || pArgs[0] == "--help" || pArgs[0] == "-h" || pArgs[0] == "help") {
    std::printf("%s", USAGE);
    // An empty call prints the same usage text as a request for help, but it counts as bad input.
    return pArgs.empty() ? EXIT_BAD_INPUT : 0;
  }
  Args a;
  std::string error;
  // Runs before the name is looked up, so an option without its value is reported first even when
  // the command is unknown too.
  if (!parse(pArgs, 1, a, error)) return bad(error);
  // A new command needs a line in this chain, one in USAGE, and its valued options in takesValue.
  const std::string& c = pArgs[0];
  if (c == "solve") return cmdSolve(a);
  if (c == "import") return cmdImport(a);
  if (c == "mosaic") return cmdMosaic(a);
  if (c == "build") return cmdBuild(a);
  if (c == "packs") return cmdPacks(a);
  if (c == "pack") return cmdPack(a);
  if (c == "check") return cmdCheck(a);
  if (c == "rate") return cmdRate(a);
  if (c == "curve") return cmdCurve(a);
  if (c == "cnf") return cmdCnf(a);
  if (c == "sheet") return cmdSheet(a);
  std::fprintf(stderr, "%s", USAGE);
  return bad("unknown command " + c);
}

}  // namespace levels
