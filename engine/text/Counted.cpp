/*
 * Limits a row count taken from a reply to the range 0 to kMaxListRows, warning with the list's
 * name when it cuts.
 */
#include "engine/text/Counted.h"

#include <string>

#include "engine/runtime/Log.h"

namespace engine::text {

int ListRows(int count, const char* list) {
    if (count <= 0) return 0;
    if (count <= kMaxListRows) return count;
    LogWarning(std::string(list) + ": the reply counts " + std::to_string(count) + " rows; the first " +
               std::to_string(kMaxListRows) + " are shown");
    return kMaxListRows;
}

}  // namespace engine::text
