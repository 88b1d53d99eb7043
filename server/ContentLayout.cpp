// The URL to file table and the strict checks on the parts of a request that name a file.
#include "server/ContentLayout.h"

namespace server {

std::vector<ContentRoute> contentRoutes(std::string_view basicGalleryPath) {
  // Week ids stop at 53 (ISO years); the others leave room for years of content.
  return {
      {"week pack", "/gridora/get_week_painting.php", RouteKind::IdQuery, "packs/week/", ".txt", 53,
       "text/plain; charset=utf-8"},
      {"year pack", "/gridora/get_year_paintings.php", RouteKind::IdQuery, "packs/year/", ".txt", 9999,
       "text/plain; charset=utf-8"},
      {"fresco pack", "/gridora/get_fresco_painting.php", RouteKind::IdQuery, "packs/fresco/", ".txt", 9999,
       "text/plain; charset=utf-8"},
      {"gallery pack", std::string(basicGalleryPath), RouteKind::IdQuery, "packs/gallery/", ".txt", 9999,
       "text/plain; charset=utf-8"},
      {"online shop", "/gridora/getOnlineShop.php", RouteKind::Fixed, "shop/online_shop.xml", "", 0,
       "application/xml"},
      {"text database", "/gridora/Text/GridoraDBTexts.json", RouteKind::Fixed, "text/GridoraDBTexts.json", "",
       0, "application/json"},
      // Kit numbers index the profile's 999 owned flags; kit 0 means "no kit".
      {"item kit", "/gridora/AssetBundle/Android/katkit", RouteKind::IdSuffix, "kits/Android/katkit", "", 998,
       "application/octet-stream"},
      {"news picture", "/gridora/AssetBundle/News/newsPicture", RouteKind::IdSuffix, "news/newsPicture", "",
       999999, ""},
  };
}

std::optional<std::uint32_t> parseId(std::string_view text, std::uint32_t maxId) {
  if (text.empty() || text.size() > 10 || text[0] == '0') return std::nullopt;
  std::uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
  }
  if (value > maxId) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::string routeFile(const ContentRoute& route, std::uint32_t id) {
  if (route.kind == RouteKind::Fixed) return std::string(route.file);
  std::string path(route.file);
  path += std::to_string(id);
  path += route.fileSuffix;
  return path;
}

bool isValidSheetName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

}  // namespace server
