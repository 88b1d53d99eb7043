// Splitting and joining of web pack bodies.
#include "game/catalogue/WebPack.h"

namespace game {

// Web pack bodies are cut into level documents and built back from them; the two directions meet
// in the line break that joining puts first, since it is the piece splitting throws away.
bool isWebPackError(std::string_view pBody) { return pBody.find("Error") != std::string_view::npos; }

std::vector<std::string> splitWebPack(std::string_view pBody) {
  std::vector<std::string> documents;
  if (pBody.size() > MAX_WEB_PACK_BYTES) return documents;
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= pBody.size()) {
    const std::size_t at = pBody.find(WEB_PACK_DECLARATION, start);
    const std::size_t end = at == std::string_view::npos ? pBody.size() : at;
    // Two declarations side by side give end equal to start, so nothing is kept between them.
    if (end > start) pieces.push_back(pBody.substr(start, end - start));
    if (at == std::string_view::npos) break;
    start = at + WEB_PACK_DECLARATION.size();
  }
  // Pieces "\n", "a" and "b" give two documents, for a and b.
  for (std::size_t i = 1; i < pieces.size() && documents.size() < MAX_WEB_PACK_DOCUMENTS; ++i)
    documents.push_back(std::string(WEB_PACK_DECLARATION) + std::string(pieces[i]));
  return documents;
}

std::string joinWebPack(const std::vector<std::string>& pDocuments) {
  std::string body = "\n";
  for (const std::string& document : pDocuments) {
    body += document;
    if (!document.empty() && document.back() != '\n') body += '\n';
  }
  return body;
}

}  // namespace game
