// Web packs: the body the server sends for a basic gallery, a year, a fresco or a week, made of
// level documents one after another, each beginning with the XML declaration.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The declaration every document of a pack begins with, exactly.
inline constexpr std::string_view WEB_PACK_DECLARATION = "<?xml version=\"1.0\"?>";
// Bodies larger than this are refused (a year pack of 468 documents is about 1.5 MB).
inline constexpr std::size_t MAX_WEB_PACK_BYTES = 16 * 1024 * 1024;
inline constexpr std::size_t MAX_WEB_PACK_DOCUMENTS = 1024;

// A failed request answers a text holding "Error".
bool isWebPackError(std::string_view pBody);

// Cuts a body at every declaration, drops empty pieces and skips the first remaining piece (the
// text in front of the first declaration), then puts the declaration back in front of every other
// piece. A body that starts directly with a declaration therefore loses its first document.
// Returns no documents for a body over the size bound, and at most MAX_WEB_PACK_DOCUMENTS.
std::vector<std::string> splitWebPack(std::string_view pBody);

// Joins documents into a body the splitter reads back in order: a line break goes in front of the
// first declaration. Each document must begin with the declaration and hold no other one.
std::string joinWebPack(const std::vector<std::string>& pDocuments);

}  // namespace game
