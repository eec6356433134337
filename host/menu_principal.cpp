/*
 * Builds the menu bar, passing each label through one helper that converts the text and adds the
 * shortcut. Nothing is bound here: an item carries an identifier, and the window that receives the
 * bar must react to it. The menus are filled first, then appended in the order they are shown.
 */
#include "menu_principal.h"

#include <string>

#include "application/configuration.h"

namespace nivoka {

namespace {

// The labels are UTF-8. Converting them explicitly keeps accents such as "À propos" independent of
// the current locale.
wxString texte(const std::string& utf8) { return wxString::FromUTF8(utf8); }

// wx reads what follows a tab as the shortcut, so "Couper\tCtrl+X" shows "Couper" and reacts to
// Ctrl+X. On macOS wx takes Ctrl as the Command key.
void ajouter(wxMenu* menu, int id, const std::string& libelle, const char* raccourci = nullptr) {
  wxString etiquette = texte(libelle);
  if (raccourci != nullptr) etiquette << '\t' << raccourci;
  menu->Append(id, etiquette);
}

}  // namespace

wxMenuBar* creerBarreMenus() {
  const std::string produit = configuration::kNomProduit;

  // Each wxMenu is owned by the bar once appended, and the bar by the frame.
  auto* application = new wxMenu();
  ajouter(application, wxID_ABOUT, "À propos de " + produit);
  application->AppendSeparator();
  ajouter(application, wxID_OSX_SERVICES, "Services");
  application->AppendSeparator();
  ajouter(application, wxID_OSX_HIDE, "Masquer " + produit, "Ctrl+H");
  ajouter(application, wxID_OSX_HIDEOTHERS, "Masquer les autres");
  ajouter(application, wxID_OSX_SHOWALL, "Tout afficher");
  application->AppendSeparator();
  ajouter(application, wxID_EXIT, "Quitter " + produit, "Ctrl+Q");

  auto* fichier = new wxMenu();
  ajouter(fichier, wxID_CLOSE, "Fermer la fenêtre", "Ctrl+W");

  auto* edition = new wxMenu();
  ajouter(edition, wxID_UNDO, "Annuler", "Ctrl+Z");
  ajouter(edition, wxID_REDO, "Rétablir", "Ctrl+Shift+Z");
  edition->AppendSeparator();
  ajouter(edition, wxID_CUT, "Couper", "Ctrl+X");
  ajouter(edition, wxID_COPY, "Copier", "Ctrl+C");
  ajouter(edition, wxID_PASTE, "Coller", "Ctrl+V");
  ajouter(edition, wxID_SELECTALL, "Tout sélectionner", "Ctrl+A");

  auto* presentation = new wxMenu();
  ajouter(presentation, kIdPleinEcran, "Plein écran", "F11");

  auto* fenetre = new wxMenu();
  ajouter(fenetre, wxID_ICONIZE_FRAME, "Réduire", "Ctrl+M");
  ajouter(fenetre, wxID_MAXIMIZE_FRAME, "Agrandir");
  fenetre->AppendSeparator();
  // Same identifier as "Fermer la fenêtre", so one handler serves both items.
  ajouter(fenetre, wxID_CLOSE, "Fermer");

  auto* barre = new wxMenuBar();
  barre->Append(application, texte(produit));
  barre->Append(fichier, texte("Fichier"));
  barre->Append(edition, texte("Édition"));
  barre->Append(presentation, texte("Présentation"));
  barre->Append(fenetre, texte("Fenêtre"));
  return barre;
}

}  // namespace nivoka
