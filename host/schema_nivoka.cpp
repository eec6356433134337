#include "schema_nivoka.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <wx/datetime.h>
#include <wx/filesys.h>
#include <wx/stream.h>

#include "adresses.h"
#include "fichiers_embarques.h"

namespace nivoka {

namespace {

// The bytes of one embedded file as a wx stream that owns them. The GTK web view reads the whole file
// at once and does not always delete the wxFSFile it gets, so the bytes are released as soon as
// they have been read: only the small stream object can outlive the request.
class FluxContenu final : public wxInputStream {
 public:
  explicit FluxContenu(std::string contenu) : contenu_(std::move(contenu)), taille_(contenu_.size()) {}

  wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(taille_); }
  bool IsSeekable() const override { return false; }

 protected:
  size_t OnSysRead(void* tampon, size_t taille) override {
    const std::size_t reste = contenu_.size() - position_;
    if (reste == 0) {
      m_lasterror = wxSTREAM_EOF;
      return 0;
    }
    const std::size_t lu = std::min(taille, reste);
    std::memcpy(tampon, contenu_.data() + position_, lu);
    position_ += lu;
    if (position_ == contenu_.size()) {
      std::string().swap(contenu_);
      position_ = 0;
    }
    return lu;
  }

 private:
  std::string contenu_;
  std::size_t taille_;
  std::size_t position_ = 0;
};

}  // namespace

SchemaNivoka::SchemaNivoka() : wxWebViewHandler(wxString::FromUTF8(adresses::kSchema.data(), adresses::kSchema.size())) {}

wxFSFile* SchemaNivoka::GetFile(const wxString& uri) {
  // Called from the web engine's callback: nothing may escape.
  try {
    const std::string adresse = uri.utf8_string();
    const std::optional<std::string> chemin = adresses::cheminEmbarque(adresse);
    if (!chemin) return nullptr;
    std::optional<FichierEmbarque> fichier = fichierEmbarque(*chemin);
    if (!fichier) return nullptr;
    // wx's idiom: the wxFSFile owns its stream, the caller owns the wxFSFile.
    return new wxFSFile(new FluxContenu(std::move(fichier->contenu)), uri,
                        wxString::FromUTF8(fichier->typeMime), wxString(), wxDateTime::Now());
  } catch (const std::exception& erreur) {
    std::fprintf(stderr, "nivoka: fichier embarqué illisible (%s) : %s\n", uri.utf8_string().c_str(),
                 erreur.what());
  } catch (...) {
    std::fprintf(stderr, "nivoka: fichier embarqué illisible (%s)\n", uri.utf8_string().c_str());
  }
  return nullptr;
}

}  // namespace nivoka
