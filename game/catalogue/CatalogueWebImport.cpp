// The catalogue manager's web side: downloading basic galleries, years, frescos and the weekly
// painting from the makers' server, the remote counts that trigger those downloads, and the
// full rebuild of the live catalogues. Installation itself (checks, ids, sorting, progress
// records) is in CatalogueManager.cpp; a pack is either installed whole or not at all.

#include "engine/core/Log.h"
#include "engine/net/WaitForWebRequest.h"
#include "game/catalogue/CatalogueHost.h"
#include "game/catalogue/CatalogueManager.h"
#include "game/catalogue/LanguageManager.h"
#include "game/catalogue/LevelsSO.h"
#include "game/catalogue/ServerSettings.h"
#include "game/catalogue/WebAnswers.h"
#include "game/catalogue/WebImportHooks.h"
#include "game/play/Constants.h"

namespace game {
namespace {

// More imports than this from one count change means a wrong count, not a catalogue.
constexpr int MAX_IMPORTS_PER_CHANGE = 200;

// The words go into the log messages of the import routine. A value outside the four groups falls
// through the switch to "pack", so the function always returns usable text.
const char* groupName(PAINTING_GROUP pGroup) {
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING: return "basic gallery";
    case PAINTING_GROUP::YEARS_PAINTING: return "year";
    case PAINTING_GROUP::FRESCO_PAINTING: return "fresco";
    case PAINTING_GROUP::DORVEL_PAINTING: return "weekly painting";
  }
  return "pack";
}

// Only the basic gallery path comes from the server settings; the other three are constants. The
// number is added as the whole query, so year 4 ends in "?id=4" and a path must not bring a query
// of its own.
std::string packUrl(PAINTING_GROUP pGroup, int pNumber) {
  const ServerSettings& settings = serverSettings();
  std::string path;
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING: path = settings.basicGalleryPath; break;
    case PAINTING_GROUP::YEARS_PAINTING: path = std::string(Constants::URL_GET_YEAR_PAINTINGS); break;
    case PAINTING_GROUP::FRESCO_PAINTING: path = std::string(Constants::URL_GET_FRESCO_PAINTING); break;
    case PAINTING_GROUP::DORVEL_PAINTING: path = std::string(Constants::URL_GET_WEEK_PAINTING); break;
  }
  return settings.url(path) + "?id=" + std::to_string(pNumber);
}

// The records are indexed by the group's enum value, so their order must follow PAINTING_GROUP.
// Null comes back when there is no host, no record list or a list too short for the group. The
// pointer goes into the host's vector: use it at once, before anything can resize that vector.
PaintingSaveData* progressRecord(PAINTING_GROUP pGroup) {
  CatalogueHost* host = catalogueHost();
  std::vector<PaintingSaveData>* records = host != nullptr ? host->paintingsData() : nullptr;
  const auto index = static_cast<std::size_t>(pGroup);
  return records != nullptr && index < records->size() ? &(*records)[index] : nullptr;
}

// Cuts by list position, so the paintings to keep must stand first. It can only shrink: with 12
// paintings a count of 9 drops the last 3, while a count of 12 or more, or a negative one, changes
// nothing.
void keepFirstPaintings(PaintingsSO& pCatalogue, int pCount) {
  if (pCount >= 0 && pCount < pCatalogue.GetNumberOfPainting())
    pCatalogue.listOfPainting.resize(static_cast<std::size_t>(pCount));
}

}  // namespace

// Shared by basic galleries, years and frescos. Several of these routines can be waiting at once
// and their answers may come in any order, so completion is judged from the live catalogue's total
// and not from the number of the pack that has just arrived.
engine::Routine CatalogueManager::importPackFromWeb(PAINTING_GROUP pGroup, int pNumber) {
  WebImportHooks::get().waitForSynchro(pGroup);
  const std::string what = std::string(groupName(pGroup)) + " " + std::to_string(pNumber);
  engine::WebRequest request = webGet(packUrl(pGroup, pNumber));
  // Without a usable request there is nothing to wait for; the failure branch below then reports
  // "no web client".
  if (request.valid()) co_await engine::WaitForWebRequest(request);
  if (webFailed(request)) {
    // The gallery button keeps its waiting state: the next start tries again.
    engine::logWarning(what + " not downloaded: " + (request.valid() ? request.error() : std::string("no web client")));
    co_return;
  }
  const std::string& body = request.text();
  switch (pGroup) {
    case PAINTING_GROUP::BASIC_PAINTING:
      // Each installed gallery reports its group done by itself, whereas years and frescos report
      // once the total is reached.
      if (installBasicGalleryPack(body, pNumber)) WebImportHooks::get().synchroDone(pGroup);
      break;
    case PAINTING_GROUP::YEARS_PAINTING:
      if (installYearPack(body, pNumber)) {
        const PaintingsSO& live = *liveCatalogue(pGroup);
        // A year is one gallery of several paintings, so the total is years times paintings per
        // gallery: 5 remote years of, say, 12 paintings are done at 60. The catalogue is read
        // after the install, so the new year is counted.
        if (live.GetNumberOfPainting() == numberOfYearsGalleriesRemote * live.numberOfPaintingPerGallery)
          WebImportHooks::get().synchroDone(pGroup);
      }
      break;
    case PAINTING_GROUP::FRESCO_PAINTING:
      if (installFrescoPack(body, pNumber)) {
        // Here one pack counts as one painting, so the number of paintings is compared with the
        // remote count directly.
        if (liveCatalogue(pGroup)->GetNumberOfPainting() == numberOfFrescoRemote) WebImportHooks::get().synchroDone(pGroup);
      } else if (liveCatalogue(pGroup)->isPaintingExists(pNumber)) {
        // A refusal because the fresco is already there is harmless and logged as information.
        engine::logInfo(what + " is already in the catalogue");
      }
      break;
    // The weekly painting has its own routine, dorvelPaintingFromWeb; the case completes the
    // switch.
    case PAINTING_GROUP::DORVEL_PAINTING: break;
  }
}

engine::RoutineHandle CatalogueManager::ImportBasicLevelFromWeb(int pGalleryId) {
  return startRoutine(importPackFromWeb(PAINTING_GROUP::BASIC_PAINTING, pGalleryId));
}

engine::RoutineHandle CatalogueManager::ImportYearLevelFromWeb(int pYearId) {
  return startRoutine(importPackFromWeb(PAINTING_GROUP::YEARS_PAINTING, pYearId));
}

engine::RoutineHandle CatalogueManager::ImportFrescosLevelFromWeb(int pFrescoNumber) {
  return startRoutine(importPackFromWeb(PAINTING_GROUP::FRESCO_PAINTING, pFrescoNumber));
}

void CatalogueManager::SetNumberOfBasicGalleriesRemote(int pCount) {
  numberOfBasicGalleriesRemote = pCount;
  // Galleries are taken to be numbered from 1 without gaps, so the first one lacking is the count
  // plus 1. With 35 live and a count of 38, ids 36, 37 and 38 are requested; with a count of 1000
  // the cap stops after id 235. A count at or below the live number requests nothing and removes
  // nothing.
  const int first = liveCatalogue(PAINTING_GROUP::BASIC_PAINTING)->numberOfGalleries + 1;
  for (int id = first; id <= pCount && id < first + MAX_IMPORTS_PER_CHANGE; ++id) ImportBasicLevelFromWeb(id);
}

void CatalogueManager::SetNumberOfYearsGalleriesRemote(int pCount) {
  // Stored before the imports start, because importPackFromWeb compares the live total with it to
  // tell when the years are complete.
  numberOfYearsGalleriesRemote = pCount;
  const int first = liveCatalogue(PAINTING_GROUP::YEARS_PAINTING)->numberOfGalleries + 1;
  for (int id = first; id <= pCount && id < first + MAX_IMPORTS_PER_CHANGE; ++id) ImportYearLevelFromWeb(id);
}

void CatalogueManager::SetNumberOfFrescoRemote(int pCount) {
  numberOfFrescoRemote = pCount;
  // Frescos are counted in paintings, not in galleries as the two setters above do.
  const int first = liveCatalogue(PAINTING_GROUP::FRESCO_PAINTING)->GetNumberOfPainting() + 1;
  for (int id = first; id <= pCount && id < first + MAX_IMPORTS_PER_CHANGE; ++id) ImportFrescosLevelFromWeb(id);
}

void CatalogueManager::SetNumberOfYearsDifficultiesRemote(int pCount) {
  numberOfYearsDifficultiesRemote = pCount;
  // Takes effect on the live catalogue at once and starts no download.
  liveCatalogue(PAINTING_GROUP::YEARS_PAINTING)->numberOfDifficulties = pCount;
}

void CatalogueManager::RedownloadAllPaintingsSO() {
  WebImportHooks& hooks = WebImportHooks::get();
  // Must come first: the references below are taken from the live catalogues, and the cuts have to
  // fall on the ones now pointed at.
  hooks.pointLiveCataloguesAtDefaults();

  PaintingsSO& basic = *liveCatalogue(PAINTING_GROUP::BASIC_PAINTING);
  const int builtInBasic = CatalogueConstants::BUILT_IN_BASIC_GALLERIES;
  keepFirstPaintings(basic, builtInBasic * basic.numberOfPaintingPerGallery);
  for (int id = builtInBasic + 1; id <= numberOfBasicGalleriesRemote && id <= builtInBasic + MAX_IMPORTS_PER_CHANGE; ++id)
    ImportBasicLevelFromWeb(id);

  PaintingsSO& years = *liveCatalogue(PAINTING_GROUP::YEARS_PAINTING);
  // Back to the built-in years before the rest is requested: with 3 built in and 5 remote, years 4
  // and 5 are downloaded again.
  keepFirstPaintings(years, BUILT_IN_YEARS * years.numberOfPaintingPerGallery);
  for (int id = BUILT_IN_YEARS + 1; id <= numberOfYearsGalleriesRemote && id <= BUILT_IN_YEARS + MAX_IMPORTS_PER_CHANGE; ++id)
    ImportYearLevelFromWeb(id);

  const int week = hooks.currentDorvelWeek();
  // Progress is dropped only when the current week differs from the one last downloaded; fetching
  // the same week again takes the Reinit path instead.
  UpdateDorvelPaintingFromWeb(week, hooks.currentDorvelWeekDownloaded() != week);

  keepFirstPaintings(*liveCatalogue(PAINTING_GROUP::FRESCO_PAINTING), BUILT_IN_FRESCOS);
  for (int id = BUILT_IN_FRESCOS + 1; id <= numberOfFrescoRemote && id <= BUILT_IN_FRESCOS + MAX_IMPORTS_PER_CHANGE; ++id)
    ImportFrescosLevelFromWeb(id);

  hooks.catSay(LanguageManager::Instance().getString("synchro_ok"), 2.0f);
}

// Always asks for the saved progress to be replaced, which happens once the new painting has been
// parsed.
void CatalogueManager::ImportDorvelLevels(int pWeekNumber) { UpdateDorvelPaintingFromWeb(pWeekNumber, true); }

engine::RoutineHandle CatalogueManager::UpdateDorvelPaintingFromWeb(int pWeekNumber, bool pDeleteSave) {
  return startRoutine(dorvelPaintingFromWeb(pWeekNumber, pDeleteSave));
}

// Downloads and parses into a local list first, and touches the weekly catalogue, its progress and
// the recorded week only when the parse succeeded.
engine::Routine CatalogueManager::dorvelPaintingFromWeb(int pWeekNumber, bool pDeleteSave) {
  constexpr PAINTING_GROUP group = PAINTING_GROUP::DORVEL_PAINTING;
  constexpr int levels = CatalogueConstants::LEVELS_PER_WEEK_PAINTING;
  // The painting in hand and its progress stay playable until the new one is in: a failed
  // download must not leave the player with nothing.
  WebImportHooks::get().waitForSynchro(group);

  engine::WebRequest request = webGet(packUrl(group, pWeekNumber));
  if (request.valid()) co_await engine::WaitForWebRequest(request);

  std::vector<LevelStructClass> painting;
  std::string why;
  bool ok = false;
  // A failed request and a refused pack both leave ok false with the reason in why, so one branch
  // below handles the two.
  if (webFailed(request)) why = request.valid() ? request.error() : std::string("no web client");
  else ok = LevelsSO::parsePack(request.text(), levels, levels, 1, painting, why);
  WebImportHooks& hooks = WebImportHooks::get();
  // The live reference is read again: the device info may have been repointed while waiting.
  PaintingsSO& weekly = *liveCatalogue(group);
  if (!ok) {
    // The old painting stays; the week it belongs to stays recorded, so the next week check,
    // seeing a newer week, downloads again.
    engine::logWarning("weekly painting " + std::to_string(pWeekNumber) + " not installed: " + why);
  } else {
    // The weekly catalogue is emptied before the new painting goes in, so it never holds two
    // weeks. The progress record is sized from the catalogue's counts and therefore has to follow
    // AddPainting.
    weekly.Init();
    weekly.AddPainting(1, std::move(painting), 3);
    if (PaintingSaveData* record = progressRecord(group)) {
      if (pDeleteSave) record->Init(weekly.GetNumberOfLevel(), weekly.GetNumberOfPainting());
      else record->Reinit(weekly.GetNumberOfLevel(), weekly.GetNumberOfPainting());
    }
    if (pDeleteSave) hooks.weeklyPaintingReplaced();
    // Runs after the record was reset, so that the totals are not worked out from the old week's
    // progress.
    weekly.UpdatePaintingDoneAndStarsNumber();
    hooks.setCurrentDorvelWeekDownloaded(pWeekNumber);
    // Saving comes last, after both the progress and the week number have been set.
    if (CatalogueHost* host = catalogueHost()) host->save();
  }
  // Reported after a failure too, unlike in importPackFromWeb, since the old painting is still
  // there to play.
  hooks.synchroDone(group);
}

}  // namespace game
