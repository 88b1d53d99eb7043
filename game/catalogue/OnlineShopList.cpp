// Online shop list reader.
#include "game/catalogue/OnlineShopList.h"

#include <pugixml.hpp>

namespace game {
namespace {

// Turns the server's XML answer into item names for one week, plus shortened texts for the log.
// The body passes the size and error checks before it is parsed, then the week element is searched
// through the whole tree and its direct children are read as names. Both tree walks climb back
// through parent links instead of recursing, so deep nesting costs no stack.
bool blank(std::string_view pText) {
  for (char c : pText)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

bool isText(const pugi::xml_node& pNode) {
  return pNode.type() == pugi::node_pcdata || pNode.type() == pugi::node_cdata;
}

// Every text below a node, in document order. Walks without recursion (documents may nest
// deeply) and stops adding once pLimit bytes are reached.
std::string innerText(const pugi::xml_node& pNode, std::size_t pLimit) {
  // A text node has no children to walk, so its own value is the whole answer.
  if (isText(pNode)) return std::string(pNode.value()).substr(0, pLimit);
  std::string text;
  pugi::xml_node node = pNode.first_child();
  while (node && text.size() < pLimit) {
    if (isText(node)) text += node.value();
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && node != pNode && !node.next_sibling()) node = node.parent();
    // Stopping at pNode keeps the walk inside the subtree; its siblings belong to the caller.
    if (!node || node == pNode) break;
    node = node.next_sibling();
  }
  // The loop checks the size only before adding, so the last piece may overshoot the limit.
  if (text.size() > pLimit) text.resize(pLimit);
  return text;
}

// The first element with that name, in document order.
pugi::xml_node findElement(const pugi::xml_document& pDocument, const std::string& pName) {
  pugi::xml_node node = pDocument.first_child();
  while (node) {
    if (node.type() == pugi::node_element && pName == node.name()) return node;
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    // Climbing past the document node gives a null node, which means the whole tree was searched.
    if (!node) break;
    node = node.next_sibling();
  }
  return {};
}

}  // namespace

std::optional<OnlineShopList> readOnlineShopList(std::string_view pText, int pWeek) {
  if (pText.size() > MAX_ONLINE_SHOP_BYTES) return std::nullopt;
  OnlineShopList list;
  if (pText.empty() || pText.find("Error") != std::string_view::npos) return list;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(pText.data(), pText.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return std::nullopt;
  for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
    list.topLevelTexts.push_back(innerText(node, MAX_ONLINE_SHOP_LOG_BYTES));
  const pugi::xml_node week = findElement(document, "week_" + std::to_string(pWeek));
  if (!week) return list;
  // The limit counts accepted names, so skipped children do not use it up.
  for (pugi::xml_node child = week.first_child(); child && list.items.size() < MAX_ONLINE_SHOP_ITEMS;
       child = child.next_sibling()) {
    if (child.type() != pugi::node_element && !isText(child)) continue;
    // Ask for one byte more than allowed: a result of 257 bytes reveals a name that is too long,
    // where a cut at 256 would look valid.
    std::string name = innerText(child, MAX_ONLINE_SHOP_NAME_BYTES + 1);
    if (name.size() > MAX_ONLINE_SHOP_NAME_BYTES) continue;
    // Only blank text children are dropped; an element without text still adds an empty name.
    if (isText(child) && blank(name)) continue;
    list.items.push_back(std::move(name));
  }
  return list;
}

}  // namespace game
