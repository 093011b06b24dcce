// The identity of a settlement: one for each new game and each game opened,
// never drawn from the game's generator (that would change every later save).
#pragma once

#include <string>

namespace tv {

// A fresh identity: 32 hexadecimal digits from the system's entropy.
std::string NewSettlementId();

}  // namespace tv
