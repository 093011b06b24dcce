/*
 * Looks names up by a linear, case-sensitive scan; the matching index is the ControlId.
 */
#include "screen/controlnames.h"

namespace tv {

std::optional<ControlId> ControlByName(std::string_view name) {
    for (int i = 0; i < ControlCount; ++i)
        if (ControlNames[i] == name) return static_cast<ControlId>(i);
    return std::nullopt;
}

}  // namespace tv
