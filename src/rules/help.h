// The text of the help panel (Memo1), in the current language.
#pragma once

#include <string>

namespace tv {

// The whole help text, its lines separated by line feeds.
std::string HelpText();

}  // namespace tv
