// Settlers come and go: the one way a settler is born and the one way he
// leaves, whatever the cause.
#pragma once

#include <cstdint>
#include <string_view>

#include "rules/game.h"

namespace tv {

// A newborn at the end of the settler table (AddSettler): a boy or a girl
// with a random name and life span, a child without work.
void AddSettler(Game& g);

// The settler's name, from the table of his sex.
std::string_view SettlerName(const TSettler& s);

// Settler k leaves the settlement (RemoveSettler): his work is released, the
// later settlers move down, and the figures and panels are refreshed.
void RemoveSettler(Game& g, int32_t k);

}  // namespace tv
