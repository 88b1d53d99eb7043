// Which URL serves which file of the content folder: the one table to edit when file names change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class RouteKind {
  Fixed,     // one file, no parameter
  IdQuery,   // "?id=N" picks the file
  IdSuffix,  // the number is the end of the path ("katkit" + N)
};

struct ContentRoute {
  std::string_view name;  // what the route serves, for 404 texts and logs
  std::string urlPath;    // exact path (Fixed, IdQuery) or path prefix before the number
  RouteKind kind;
  std::string_view file;         // Fixed: the file; otherwise the part before the number
  std::string_view fileSuffix;   // after the number
  std::uint32_t maxId;           // ids are 1 .. maxId
  std::string_view contentType;  // empty: sniffed from the first bytes (news pictures)
};

inline constexpr std::string_view DEFAULT_BASIC_GALLERY_PATH = "/gridora/get_basic_gallery.php";
inline constexpr std::string_view DEFAULT_SHEET_PATH = "/gridora/spreadsheet";
inline constexpr std::string_view WEEK_AND_YEAR_PATH = "/getDorvelWeekAndYear.php";
inline constexpr std::string_view NEXT_WEEK_PATH = "/nextDorvel.php";
// Spreadsheet rows live at SHEET_DIR/<sheet name>.json.
inline constexpr std::string_view SHEET_DIR = "sheets/";
inline constexpr std::string_view SHEET_SUFFIX = ".json";

// Every file-backed route. The basic gallery path is a setting of the game, hence a parameter.
std::vector<ContentRoute> contentRoutes(std::string_view basicGalleryPath);

// A decimal id as the game writes it: digits only, no sign, no leading zero, 1 .. maxId.
// Anything else (paths, "%2F", huge numbers, spaces) is refused before a file name is built.
std::optional<std::uint32_t> parseId(std::string_view text, std::uint32_t maxId);

// The file, relative to the content folder, that serves id `id` of `route`.
std::string routeFile(const ContentRoute& route, std::uint32_t id);

// Sheet names are plain identifiers (letters, digits, underscore; 1..64, starting with a letter).
bool isValidSheetName(std::string_view name);

}  // namespace server
