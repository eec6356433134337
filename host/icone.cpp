/*
 * Decodes the embedded PNG logo from memory into a wxIcon, and gives an empty icon when the file
 * is absent or unreadable.
 */
#include "icone.h"

#include <optional>

#include <wx/image.h>
#include <wx/mstream.h>

#include "fichiers_embarques.h"

namespace nivoka {

namespace {

constexpr const char* kLogo = "/logo-nivoka.png";

}  // namespace

wxIcon iconeApplication() {
  const std::optional<FichierEmbarque> logo = fichierEmbarque(kLogo);
  if (!logo) return wxIcon();
  // The lookup keeps a second call from registering another PNG handler.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler());  // wx owns it
  wxMemoryInputStream flux(logo->contenu.data(), logo->contenu.size());
  const wxImage image(flux, wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return wxIcon();
  wxIcon icone;
  icone.CopyFromBitmap(wxBitmap(image));
  return icone;
}

}  // namespace nivoka
