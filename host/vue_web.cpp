#include "vue_web.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>

#include <wx/sharedptr.h>
#include <wx/utils.h>

#include "adresses.h"
#include "schema_nivoka.h"

namespace nivoka {

namespace {

constexpr const char* kCanal = "hote";

wxString versWx(std::string_view texte) { return wxString::FromUTF8(texte.data(), texte.size()); }

// wx calls the handlers from the GTK main loop: an exception escaping one would end the process.
template <typename Action>
void sansException(const char* lieu, Action&& action) {
  try {
    action();
  } catch (const std::exception& erreur) {
    std::fprintf(stderr, "nivoka: %s : %s\n", lieu, erreur.what());
  } catch (...) {
    std::fprintf(stderr, "nivoka: %s : erreur inattendue\n", lieu);
  }
}

}  // namespace

VueWeb::VueWeb(wxWindow* parent) {
  if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
    throw std::runtime_error("le moteur d'affichage web du système n'est pas disponible");
  }
  vue_ = wxWebView::New(parent, wxID_ANY, versWx(adresses::kPageVide));
  if (vue_ == nullptr) throw std::runtime_error("la vue web n'a pas pu être créée");
}

VueWeb::~VueWeb() {
  // The web view may outlive this wrapper by a moment (its parent destroys it): it must not call
  // back into a destroyed object.
  if (vue_ == nullptr || !installee_) return;
  vue_->Unbind(wxEVT_WEBVIEW_NAVIGATING, &VueWeb::surNavigation, this);
  vue_->Unbind(wxEVT_WEBVIEW_NEWWINDOW, &VueWeb::surNouvelleFenetre, this);
  vue_->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &VueWeb::surMessage, this);
  vue_->Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, &VueWeb::surResultatScript, this);
  vue_->Unbind(wxEVT_WEBVIEW_ERROR, &VueWeb::surErreurChargement, this);
}

void VueWeb::installer(std::function<void(const std::string&)> surMessage, bool trace) {
  surMessage_ = std::move(surMessage);
  trace_ = trace;

  vue_->Bind(wxEVT_WEBVIEW_NAVIGATING, &VueWeb::surNavigation, this);
  vue_->Bind(wxEVT_WEBVIEW_NEWWINDOW, &VueWeb::surNouvelleFenetre, this);
  vue_->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &VueWeb::surMessage, this);
  vue_->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, &VueWeb::surResultatScript, this);
  vue_->Bind(wxEVT_WEBVIEW_ERROR, &VueWeb::surErreurChargement, this);
  installee_ = true;

  vue_->RegisterHandler(wxSharedPtr<wxWebViewHandler>(new SchemaNivoka()));
  // With WebKitGTK, wx 3.2 also injects "window.hote = window.webkit.messageHandlers.hote" as a
  // document-start user script, so the page finds window.hote.postMessage on every load.
  if (!vue_->AddScriptMessageHandler(kCanal)) {
    throw std::runtime_error("le canal de commandes de la page n'a pas pu être installé");
  }
}

void VueWeb::chargerApplication() { vue_->LoadURL(versWx(adresses::kPageDemarrage)); }

void VueWeb::executerScript(const std::string& script) { vue_->RunScriptAsync(wxString::FromUTF8(script)); }

void VueWeb::annuler() { vue_->Undo(); }
void VueWeb::retablir() { vue_->Redo(); }
void VueWeb::couper() { vue_->Cut(); }
void VueWeb::copier() { vue_->Copy(); }
void VueWeb::coller() { vue_->Paste(); }
// wxWebView::SelectAll selects the whole document even when a text field has the focus; the
// editing command selects the field's text there, as the shortcut does in any other program.
void VueWeb::toutSelectionner() { vue_->RunScriptAsync("document.execCommand('selectAll');"); }
void VueWeb::donnerFocus() { vue_->SetFocus(); }

void VueWeb::surNavigation(wxWebViewEvent& evenement) {
  sansException("navigation", [&] {
    const std::string url = evenement.GetURL().utf8_string();
    if (adresses::navigationPermise(url)) return;
    evenement.Veto();
    if (adresses::estLienExterne(url)) wxLaunchDefaultBrowser(evenement.GetURL());
  });
}

void VueWeb::surNouvelleFenetre(wxWebViewEvent& evenement) {
  // The application has one window: target=_blank and window.open never open another view.
  sansException("nouvelle fenêtre", [&] {
    const std::string url = evenement.GetURL().utf8_string();
    if (adresses::estLienExterne(url)) wxLaunchDefaultBrowser(evenement.GetURL());
  });
}

void VueWeb::surMessage(wxWebViewEvent& evenement) {
  sansException("message de la page", [&] {
    // Only the application's own page may call commands.
    if (!adresses::estDansApplication(evenement.GetURL().utf8_string())) return;
    if (surMessage_) surMessage_(evenement.GetString().utf8_string());
  });
}

void VueWeb::surResultatScript(wxWebViewEvent& evenement) {
  sansException("résultat de script", [&] {
    if (trace_ && evenement.IsError()) {
      std::fprintf(stderr, "nivoka: script refusé par la page : %s\n", evenement.GetString().utf8_string().c_str());
    }
  });
}

void VueWeb::surErreurChargement(wxWebViewEvent& evenement) {
  sansException("chargement", [&] {
    if (!trace_) return;
    std::fprintf(stderr, "nivoka: chargement impossible de %s : %s\n", evenement.GetURL().utf8_string().c_str(),
                 evenement.GetString().utf8_string().c_str());
  });
}

}  // namespace nivoka
