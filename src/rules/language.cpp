#include "rules/language.h"

namespace tv {

void SetLanguage(Game& g, Language l) {
    SetCurrentLanguage(l);
    Relabel(g.Scr);
}

}  // namespace tv
