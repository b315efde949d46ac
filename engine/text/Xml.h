#pragma once
// XML reading is pugixml's; this header is where game code gets it from.
#include <pugixml.hpp>
#include <string_view>

namespace engine::xml {
using Document = pugi::xml_document;
using Node = pugi::xml_node;
// Parses a text; false (and a logged warning) on malformed XML.
bool Parse(Document& doc, std::string_view text);
}  // namespace engine::xml
