#pragma once

#include <wx/icon.h>

namespace nivoka {

// The application's logo from the embedded files, for the window and the about box; an empty icon
// when the table has none, so that its absence never stops the start.
wxIcon iconeApplication();

}  // namespace nivoka
