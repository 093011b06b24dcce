// The few texts only the web edition shows: the name prompt that stands in
// for the desktop's save dialogs, and the buttons of its page dialogs and
// of the chronicle's panel.
// Every other text comes from the game's own tables (its added menu commands
// from screen/commands.h, the chronicle's from screen/chronicleview.h).
#pragma once

#include "lang/tr.h"

namespace tv::web {

struct WebText {
    const char* Key;   // how the page asks for it
    const char* Text;
};

inline constexpr WebText WebTexts[] = {
    {"saveName", N_("Имя файла:")},      // the save prompt's field
    {"saveButton", N_("Сохранить")},
    {"cancelButton", N_("Отмена")},
    {"okButton", "OK"},              // a message box's one button
    {"closeButton", N_("Закрыть")},      // the chronicle panel's close button
};

// The name a save is offered under, before the extension.
inline constexpr const char* DefaultSaveStem = N_("тервания");

}  // namespace tv::web
