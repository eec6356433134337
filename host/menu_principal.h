#pragma once

#include <wx/defs.h>
#include <wx/menu.h>

namespace nivoka {

// Items without a wx standard identifier.
enum IdentifiantsMenu : int {
  kIdPleinEcran = wxID_HIGHEST + 1,
};

// The five French submenus, in order. Standard items carry wx standard identifiers so that each
// platform can give them its own place and behaviour; on Linux the frame binds them.
// The caller (the frame) takes ownership of the bar, as wx does.
wxMenuBar* creerBarreMenus();

}  // namespace nivoka
