#include "engine/text/Xml.h"

#include <string>

#include "engine/runtime/Log.h"

namespace engine::xml {

bool Parse(Document& doc, std::string_view text) {
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (result) return true;
    LogWarning("malformed XML at offset " + std::to_string(result.offset) + ": " + result.description());
    doc.reset();  // no half-read tree for the caller to trip over
    return false;
}

}  // namespace engine::xml
