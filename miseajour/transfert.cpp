/*
 * Downloads one resource over HTTPS into memory with libcurl, bounded in size and time. obtenir
 * prepares the handle and blocks in curl_easy_perform, which calls recevoir for the body and
 * surveiller to look for a stop request; they share one Reception living on obtenir's stack. When
 * recevoir ends a transfer, libcurl cannot know why, so the reason is left in Reception, and
 * obtenir turns it into an answer or an exception once the call returns.
 */
#include "transfert.h"

#include <curl/curl.h>

#include <memory>

#include "erreur.h"

namespace nivoka::miseajour {

namespace {

// Lets the unique_ptr in obtenir free the handle on each exit, including an exception from regler.
struct LibererCurl {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Reception {
  CURL* curl = nullptr;
  std::stop_token arret;
  std::size_t tailleMax = 0;
  const SuiviProgres* suivi = nullptr;
  std::string corps;
  bool commence = false;
  bool tropGrand = false;
  // Status of an answer other than 200 whose body was turned away; 0 when there was none.
  long statutRefuse = 0;
  std::size_t enAttente = 0;  // bytes received and not yet told
};

void signaler(Reception& reception, EvenementProgres::Type type, std::optional<std::uint64_t> longueur) {
  if (*reception.suivi) (*reception.suivi)(EvenementProgres{type, longueur});
}

// Returning anything but the length received makes libcurl end the transfer, which is how both
// refusals below work.
std::size_t recevoir(char* donnees, std::size_t taille, std::size_t nombre, void* contexte) {
  auto& reception = *static_cast<Reception*>(contexte);
  const std::size_t longueur = taille * nombre;
  if (!reception.commence) {
    long statut = 0;
    curl_easy_getinfo(reception.curl, CURLINFO_RESPONSE_CODE, &statut);
    // An error page's body is of no use: stop at once and report the status.
    if (statut != 200) {
      reception.statutRefuse = statut;
      return 0;
    }
    reception.commence = true;
    curl_off_t annoncee = -1;
    curl_easy_getinfo(reception.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &annoncee);
    signaler(
        reception, EvenementProgres::Type::Debut,
        annoncee > 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(annoncee)) : std::nullopt);
  }
  // corps never exceeds tailleMax, so the subtraction cannot wrap, whereas adding the two sizes
  // might. With a limit of 100 and 90 bytes held, 10 more pass and 11 are refused.
  if (longueur > reception.tailleMax - reception.corps.size()) {
    reception.tropGrand = true;
    return 0;
  }
  reception.corps.append(donnees, longueur);
  reception.enAttente += longueur;
  // Blocks of 40,000 and 30,000 bytes give one event of 70,000, since only their sum reaches
  // 65,536.
  if (reception.enAttente >= kTailleMinProgres) {
    signaler(reception, EvenementProgres::Type::Progres, reception.enAttente);
    reception.enAttente = 0;
  }
  return longueur;
}

// libcurl calls this about once a second even when nothing arrives.
int surveiller(void* contexte, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK, which raisonReseau words
  // as an interruption.
  return static_cast<Reception*>(contexte)->arret.stop_requested() ? 1 : 0;
}

std::string raisonReseau(CURLcode code) {
  switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
      return "téléchargement interrompu";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "adresse du serveur introuvable (pas de connexion Internet ?)";
    case CURLE_COULDNT_CONNECT:
      return "serveur injoignable";
    case CURLE_OPERATION_TIMEDOUT:
      return "le serveur met trop de temps à répondre";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return "le certificat du serveur n'est pas reconnu";
    case CURLE_SSL_CONNECT_ERROR:
      return "la connexion sécurisée a échoué";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "seules les adresses https sont acceptées";
    case CURLE_TOO_MANY_REDIRECTS:
      return "trop de redirections";
    case CURLE_FILESIZE_EXCEEDED:
      return "le fichier est trop volumineux";
    case CURLE_URL_MALFORMAT:
      return "adresse mal formée";
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return "la connexion a été interrompue";
    default:
      return "erreur réseau (code " + std::to_string(static_cast<int>(code)) + ")";
  }
}

// curl_easy_setopt is variadic and converts nothing, so the value must already have the type the
// option expects; hence 1L and the casts at the calls.
template <typename Valeur>
void regler(CURL* curl, CURLoption option, Valeur valeur) {
  if (curl_easy_setopt(curl, option, valeur) != CURLE_OK) {
    throw ErreurMiseAJour("le téléchargement n'a pas pu être préparé");
  }
}

}  // namespace

ReponseHttp obtenir(const std::string& url, const LimitesTransfert& limites,
                    const ReglagesTransfert& reglages, const SuiviProgres& suivi, std::stop_token arret) {
  const std::unique_ptr<CURL, LibererCurl> curl(curl_easy_init());
  if (!curl) throw ErreurMiseAJour("le téléchargement n'a pas pu être préparé");
  Reception reception;
  reception.curl = curl.get();
  reception.tailleMax = limites.tailleMax;
  reception.suivi = &suivi;
  reception.arret = std::move(arret);

  CURL* c = curl.get();
  regler(c, CURLOPT_URL, url.c_str());
  // Only https, on the first request and on every redirect.
  regler(c, CURLOPT_PROTOCOLS_STR, "https");
  regler(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  regler(c, CURLOPT_FOLLOWLOCATION, 1L);
  regler(c, CURLOPT_MAXREDIRS, 5L);
  regler(c, CURLOPT_SSL_VERIFYPEER, 1L);
  regler(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!reglages.autorites.empty()) regler(c, CURLOPT_CAINFO, reglages.autorites.c_str());
  // Signals would be unsafe here: the download runs on a worker thread.
  regler(c, CURLOPT_NOSIGNAL, 1L);
  regler(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limites.delaiConnexion.count()));
  regler(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limites.delaiTotal.count()));
  // This refuses a file by its announced length; recevoir still counts, for servers that announce
  // none.
  regler(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limites.tailleMax));
  regler(c, CURLOPT_USERAGENT, reglages.agent.c_str());
  regler(c, CURLOPT_WRITEFUNCTION, &recevoir);
  regler(c, CURLOPT_WRITEDATA, &reception);
  // libcurl leaves its progress callback off by default, so it is switched on only for a token
  // that can be stopped.
  if (reception.arret.stop_possible()) {
    regler(c, CURLOPT_XFERINFOFUNCTION, &surveiller);
    regler(c, CURLOPT_XFERINFODATA, &reception);
    regler(c, CURLOPT_NOPROGRESS, 0L);
  }

  const CURLcode code = curl_easy_perform(c);
  long statut = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &statut);
  if (reception.statutRefuse != 0) statut = reception.statutRefuse;
  // Tested first: a body cut off by recevoir has status 200 and a mere write error as its code.
  if (reception.tropGrand || code == CURLE_FILESIZE_EXCEEDED)
    throw ErreurMiseAJour("le fichier est trop volumineux");
  // Without any HTTP status the network is to blame. Otherwise the status speaks first, so a 404
  // page stopped by recevoir is reported as HTTP 404.
  if (code != CURLE_OK && statut == 0) throw ErreurMiseAJour(raisonReseau(code));
  if (statut == 204) return ReponseHttp{204, {}};
  if (statut != 200) throw ErreurMiseAJour("le serveur a répondu HTTP " + std::to_string(statut));
  // A 200 whose body broke off must not pass for a complete file.
  if (code != CURLE_OK) throw ErreurMiseAJour(raisonReseau(code));

  // An empty body never reaches recevoir, so the start is announced here.
  if (!reception.commence) signaler(reception, EvenementProgres::Type::Debut, std::nullopt);
  if (reception.enAttente > 0) signaler(reception, EvenementProgres::Type::Progres, reception.enAttente);
  signaler(reception, EvenementProgres::Type::Fin, std::nullopt);
  return ReponseHttp{200, std::move(reception.corps)};
}

}  // namespace nivoka::miseajour
