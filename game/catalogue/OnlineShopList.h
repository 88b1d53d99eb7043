// The reader of the server's weekly online shop list: an XML document with one element per
// week ("week_" and the week number) whose children hold the offered item names as text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::size_t MAX_ONLINE_SHOP_BYTES = 1u << 20;
inline constexpr std::size_t MAX_ONLINE_SHOP_ITEMS = 256;
inline constexpr std::size_t MAX_ONLINE_SHOP_NAME_BYTES = 256;
// Longer texts are cut in the log.
inline constexpr std::size_t MAX_ONLINE_SHOP_LOG_BYTES = 512;

struct OnlineShopList {
  std::vector<std::string> items;
  // The text of each top-level node of the document, for the log.
  std::vector<std::string> topLevelTexts;
};

// The names for a week, in document order: the inner text of every child element (and of
// every non-blank text child) of the first element named "week_" + pWeek at any depth. An
// empty answer, one containing "Error", or one without that element gives an empty list.
// Nothing (the caller keeps its list) for a body over MAX_ONLINE_SHOP_BYTES or XML that does
// not parse. At most MAX_ONLINE_SHOP_ITEMS names are taken; longer names than
// MAX_ONLINE_SHOP_NAME_BYTES are skipped.
std::optional<OnlineShopList> readOnlineShopList(std::string_view pText, int pWeek);

}  // namespace game
