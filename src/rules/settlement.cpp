#include "rules/settlement.h"

#include <cstdio>
#include <random>

namespace tv {

std::string NewSettlementId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
        id += part;
    }
    return id;
}

}  // namespace tv
