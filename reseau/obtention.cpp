/*
 * Performs one blocking HTTPS GET with libcurl and turns every outcome into an Obtention. The
 * options are set first, then curl_easy_perform feeds the body piece by piece to the write
 * callback, which shares a Reception on the caller's stack with the function that started the
 * request. A failure leaves status 0 and a French sentence, and any part of the body already
 * received is dropped.
 */
#include "obtention.h"

#include <curl/curl.h>

#include <memory>

namespace nivoka::reseau {

namespace {

struct LibererCurl {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Reception {
  std::size_t tailleMax = 0;
  std::string corps;
  bool tropGrand = false;
};

std::size_t recevoir(char* donnees, std::size_t taille, std::size_t nombre, void* contexte) {
  auto& reception = *static_cast<Reception*>(contexte);
  const std::size_t longueur = taille * nombre;
  // Subtracting from the limit avoids an overflowing sum, and cannot wrap because corps never
  // grows past tailleMax. With a limit of 10 and 8 bytes held, 2 more are accepted and 3 are
  // refused.
  if (longueur > reception.tailleMax - reception.corps.size()) {
    reception.tropGrand = true;
    // Returning a count other than the one offered makes curl abort the transfer.
    return 0;
  }
  reception.corps.append(donnees, longueur);
  return longueur;
}

std::string raison(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Adresse du service introuvable (pas de connexion Internet ?).";
    case CURLE_COULDNT_CONNECT:
      return "Service injoignable.";
    case CURLE_OPERATION_TIMEDOUT:
      return "Le service n'a pas répondu à temps.";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return "Le certificat du service n'est pas reconnu.";
    case CURLE_SSL_CONNECT_ERROR:
      return "La connexion sécurisée a échoué.";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "Seules les adresses https sont acceptées.";
    case CURLE_TOO_MANY_REDIRECTS:
      return "Trop de redirections.";
    case CURLE_URL_MALFORMAT:
      return "Adresse du service mal formée.";
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return "La connexion a été interrompue.";
    default:
      return "Erreur réseau (code " + std::to_string(static_cast<int>(code)) + ").";
  }
}

}  // namespace

Obtention obtenir(const std::string& url, const ReglagesObtention& reglages) {
  const std::unique_ptr<CURL, LibererCurl> curl(curl_easy_init());
  if (!curl) return {0, {}, "La requête n'a pas pu être préparée."};
  Reception reception;
  reception.tailleMax = reglages.tailleMax;
  CURL* c = curl.get();
  bool prete = true;
  // After one failed option the && skips the rest, so a single test of prete covers them all. The
  // value goes on to a variadic C function, so its type must be exactly what curl reads: hence 1L
  // and the casts.
  auto regler = [&](CURLoption option, auto valeur) {
    prete = prete && curl_easy_setopt(c, option, valeur) == CURLE_OK;
  };
  regler(CURLOPT_URL, url.c_str());
  // Only https, on the first request and on every redirect.
  regler(CURLOPT_PROTOCOLS_STR, "https");
  regler(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  regler(CURLOPT_FOLLOWLOCATION, 1L);
  regler(CURLOPT_MAXREDIRS, 5L);
  regler(CURLOPT_SSL_VERIFYPEER, 1L);
  regler(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!reglages.autorites.empty()) regler(CURLOPT_CAINFO, reglages.autorites.c_str());
  // Signals would be unsafe here: requests run on worker threads.
  regler(CURLOPT_NOSIGNAL, 1L);
  regler(CURLOPT_TIMEOUT_MS, static_cast<long>(reglages.delai.count()));
  regler(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(reglages.tailleMax));
  regler(CURLOPT_USERAGENT, reglages.agent.c_str());
  regler(CURLOPT_WRITEFUNCTION, &recevoir);
  regler(CURLOPT_WRITEDATA, &reception);
  if (!prete) return {0, {}, "La requête n'a pas pu être préparée."};

  const CURLcode code = curl_easy_perform(c);
  // Tested before the general failure: a stop by recevoir reaches here as a write error, which
  // raison would report only as a numbered network error. The other code means curl itself found
  // the size over the limit.
  if (reception.tropGrand || code == CURLE_FILESIZE_EXCEEDED)
    return {0, {}, "La réponse du service est trop volumineuse."};
  if (code != CURLE_OK) return {0, {}, raison(code)};
  long statut = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &statut);
  // An HTTP error such as 404 also ends here, with its body and an empty erreur; callers must look
  // at statut.
  return {statut, std::move(reception.corps), {}};
}

}  // namespace nivoka::reseau
