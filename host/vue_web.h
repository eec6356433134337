#pragma once

#include <functional>
#include <string>

#include <wx/webview.h>

namespace nivoka {

// The one wrapper around the system web view: it creates it, installs the nivoka: scheme and the
// "hote" message channel before the page loads, keeps the page inside nivoka://app/ and passes the
// page's messages on. The wxWebView itself belongs to its parent window, as wx windows do.
class VueWeb {
 public:
  // Creates the web view on about:blank. Throws std::runtime_error (French message) when the system
  // web engine is missing or the view cannot be created.
  explicit VueWeb(wxWindow* parent);
  ~VueWeb();
  VueWeb(const VueWeb&) = delete;
  VueWeb& operator=(const VueWeb&) = delete;

  // Registers the scheme and the message channel; surMessage receives each posted text (UTF-8) on
  // the main thread. Throws std::runtime_error when the channel cannot be registered.
  void installer(std::function<void(const std::string&)> surMessage, bool trace);

  void chargerApplication();

  // Runs a script in the page without waiting for it (main thread only).
  void executerScript(const std::string& script);

  void annuler();
  void retablir();
  void couper();
  void copier();
  void coller();
  void toutSelectionner();
  void donnerFocus();

 private:
  void surNavigation(wxWebViewEvent& evenement);
  void surNouvelleFenetre(wxWebViewEvent& evenement);
  void surMessage(wxWebViewEvent& evenement);
  void surResultatScript(wxWebViewEvent& evenement);
  void surErreurChargement(wxWebViewEvent& evenement);

  wxWebView* vue_ = nullptr;
  std::function<void(const std::string&)> surMessage_;
  bool trace_ = false;
  bool installee_ = false;
};

}  // namespace nivoka
