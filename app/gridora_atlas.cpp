// The atlas run: one fresh game per state, language and size, the frame drawn by the software
// renderer, the layout check over the same frame.
#include "gridora_atlas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Images.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/UiSystem.h"
#include "gridora_atlas_layout.h"
#include "gridora_atlas_session.h"
#include "gridora_atlas_states.h"
#include "platform/headless/SoftwareRenderer.h"

namespace gridora_app {

namespace {

// The casts drop any fraction, so {540, 960} becomes "540x960". findings.txt and the picture's
// file name use the same text, so a finding can be matched to its PNG.
std::string sizeName(engine::Vec2 pSize) {
  return std::to_string(static_cast<int>(pSize.x)) + "x" + std::to_string(static_cast<int>(pSize.y));
}

}  // namespace

AtlasShot shootAtlasState(const engine::Resources& pResources, const AtlasState& pState, bool pEnglish, engine::Vec2 pSize,
                          const std::filesystem::path& pDataFolder, bool pPicture) {
  AtlasShot shot;
  AtlasSessionOptions options;
  options.resources = &pResources;
  options.dataFolder = pDataFolder;
  options.english = pEnglish;
  options.screen = pSize;
  // A state marked as a first start keeps the fresh profile's tutorial step; for the others the
  // session moves the profile past both tutorial levels before the first frame runs.
  options.pastTutorial = !pState.firstStart;
  AtlasSession session(options);
  // A failed way there does not end the shot: the frame it got stuck on is still checked and
  // drawn, which helps to see why.
  shot.reached = pState.reach(session, shot.whyNot);
  // An interstitial that came with the screen is closed as a player closes it, so the atlas
  // shows and checks the screen itself.
  const std::string closeAdvert = "Canvas/ServicesOverlay/UiCanvas/Inters/Panel/AD/Close";
  // The advert is looked up again after each tap, and three tries are the limit, so one that stays
  // open cannot hold up the run.
  for (int i = 0; i < 3 && session.shown(closeAdvert) != nullptr; ++i) session.tap(closeAdvert, 0.5);
  // One more frame with the draw spans kept: the frame that is checked and drawn.
  auto& ui = engine::ui::uiSystem();
  // Recording has to be on before the next step, because the check below reads the spans of the
  // frame that step draws. A sixtieth of a second rounds to exactly one frame.
  ui.setRecordDrawSpans(true);
  session.seconds(1.0 / 60.0);
  platform::headless::SoftwareRenderer renderer;
  // The lambda returns the pixels by value, so a later render cannot change a picture already
  // handed out. It refers to the local renderer and must not be kept after this function.
  auto render = [&renderer](const engine::render::DrawList& pList) {
    renderer.resize(pList.width(), pList.height());
    renderer.render(pList);
    return renderer.pixels();
  };
  shot.findings = engine::ui::checkLayout(ui, atlasLayoutSetup(session.scene(), pSize, render));
  if (pPicture) {
    // The frame is rendered again because the check may have used the same renderer for other draw
    // lists; width and height are read only after this.
    shot.pixels = render(ui.drawList());
    shot.width = renderer.width();
    shot.height = renderer.height();
  }
  return shot;
}

int runAtlas(const engine::Resources& pResources, const AtlasRequest& pRequest) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(pRequest.folder, ec);
  std::ofstream findings(fs::path(pRequest.folder) / "findings.txt");
  std::ofstream states(fs::path(pRequest.folder) / "states.txt");
  // The error code of create_directories is not looked at; a folder that could not be made shows
  // here, as streams that did not open.
  if (!findings || !states) {
    std::fprintf(stderr, "gridora: atlas: cannot write in %s\n", pRequest.folder.c_str());
    return 1;
  }
  // Walking the state table instead of the request keeps the table's order and takes a name given
  // twice only once. Names that match nothing are reported below, and the run goes on with the
  // rest.
  std::vector<const AtlasState*> chosen;
  for (const AtlasState& s : atlasStates())
    if (pRequest.states.empty() || std::find(pRequest.states.begin(), pRequest.states.end(), s.name) != pRequest.states.end())
      chosen.push_back(&s);
  for (const std::string& name : pRequest.states)
    if (findAtlasState(name) == nullptr) std::fprintf(stderr, "gridora: atlas: no state named '%s'\n", name.c_str());

  int rc = 0;
  long total = 0;
  const auto started = std::chrono::steady_clock::now();
  // The process id keeps two runs at the same time out of each other's profile. One path serves
  // every shot, since each session empties the folder when it starts and removes it when it ends.
  const fs::path data = fs::temp_directory_path() / ("gridora-atlas-" + std::to_string(::getpid()));
  engine::setLogEcho(false);
  for (const AtlasState* state : chosen) {
    states << state->name << "\t" << state->description << "\n";
    for (bool english : pRequest.english) {
      const char* language = english ? "en" : "zh";
      for (engine::Vec2 size : pRequest.sizes) {
        const AtlasShot shot = shootAtlasState(pResources, *state, english, size, data, pRequest.pictures);
        const std::string where = std::string(state->name) + "\t" + language + "\t" + sizeName(size);
        // One unreachable state only sets the return code; the loop carries on, and this shot's
        // findings and picture are still written.
        if (!shot.reached) {
          findings << where << "\t-\tunreachable\t" << shot.whyNot << "\n";
          std::fprintf(stderr, "gridora: atlas: %s (%s %s) not reached: %s\n", state->name, language, sizeName(size).c_str(),
                       shot.whyNot.c_str());
          rc = 1;
        }
        for (const engine::ui::LayoutFinding& f : shot.findings)
          findings << where << "\t" << f.path << "\t" << engine::ui::layoutRuleName(f.rule) << "\t" << f.detail << "\n";
        if (pRequest.pictures) {
          const fs::path file = fs::path(pRequest.folder) / (std::string(state->name) + "." + language + "." + sizeName(size) + ".png");
          if (!engine::render::writePng(file.string(), shot.pixels.data(), shot.width, shot.height)) rc = 1;
        }
        ++total;
      }
    }
  }
  engine::setLogEcho(true);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("atlas: %ld pictures of %zu states in %.1f s, findings in %s\n", total, chosen.size(), took,
              (fs::path(pRequest.folder) / "findings.txt").c_str());
  return rc;
}

}  // namespace gridora_app
