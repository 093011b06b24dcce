/*
 * Sets the language before relabelling the screen and history made under the old one.
 */
#include "rules/language.h"

#include "rules/history.h"

namespace tv {

void SetLanguage(Game& g, Language l) {
    SetCurrentLanguage(l);
    Relabel(g.Scr);
    RelabelHistory(g.Hist);
}

}  // namespace tv
