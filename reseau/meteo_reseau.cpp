/*
 * Runs the two weather commands by alternating between the core and the network. The core turns
 * the arguments into a query string, the query is sent to the configured service, and what came
 * back, a status and body or an error, returns to the core, which produces the final envelope. A
 * refusal at the first step is passed on as it stands and nothing is sent. No state is kept here
 * between calls.
 */
#include "meteo_reseau.h"

#include "api/noyau.h"
#include "api/table_commandes.h"
#include "stockage/json_texte.h"

namespace nivoka::reseau {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kActualiser = "meteo.actualiser";
constexpr std::string_view kRechercher = "meteo.rechercher";

// What was received, as the core's reading commands take it.
Json reception(const Obtention& obtention) {
  // A failed download goes to the core as well, so that it words the error the screen shows.
  if (!obtention.erreur.empty()) return Json{{"erreur", obtention.erreur}};
  return Json{{"statut", obtention.statut}, {"corps", obtention.corps}};
}

// The core's answer to one step: its request, or its envelope when it refused.
struct Etape {
  std::string enveloppe;
  Json reponse;
  bool reussie = false;
};
// Succeeds only if the envelope is a JSON object with `ok` true and a text `requete`; adresse
// relies on that text being there.
Etape demander(Noyau& noyau, std::string_view commande, const Json& arguments) {
  Etape etape{noyau.executerLus(commande, arguments), {}, false};
  const auto lue = lireJson(etape.enveloppe);
  if (lue && lue->is_object() && lue->contains("ok") && (*lue)["ok"] == true &&
      (*lue)["requete"].is_string()) {
    etape.reponse = *lue;
    etape.reussie = true;
  }
  return etape;
}

std::string adresse(const std::string& service, const Json& reponse) {
  return service + "?" + reponse["requete"].get<std::string>();
}

}  // namespace

bool estCommandeMeteo(std::string_view commande) { return signatureMeteo(commande) != nullptr; }

const Signature* signatureMeteo(std::string_view commande) {
  static const Signature kActualisation{};
  // Another kind is answered as a text too short to search.
  static const Signature kRecherche{{texte("texte", "Saisissez au moins deux caractères.")}};
  if (commande == kActualiser) return &kActualisation;
  return commande == kRechercher ? &kRecherche : nullptr;
}

std::vector<std::string> commandesMeteo() { return {std::string(kActualiser), std::string(kRechercher)}; }

std::string executerMeteo(Noyau& noyau, const ReglagesMeteo& reglages, std::string_view commande,
                          const Json& recus) {
  const Signature* signature = signatureMeteo(commande);
  if (!signature) return versTexteJson(refus("Commande inconnue : " + std::string(commande)));
  const Resultat<Json> lus = lireArguments(*signature, recus);
  // Arguments of the wrong kind stop here, before the core or the network is involved.
  if (const Refus* refuse = refusDe(lus)) return versTexteJson(refus(refuse->message));
  const Json& arguments = std::get<Json>(lus);
  if (commande == kActualiser) {
    const Etape demande = demander(noyau, "meteo.requetePrevisions", Json::object());
    if (!demande.reussie) return demande.enveloppe;
    Json recue = reception(obtenir(adresse(reglages.adressePrevisions, demande.reponse), reglages.obtention));
    // The town and time come from the request step, so the answer is read against what was asked
    // for.
    recue["ville"] = demande.reponse["ville"];
    recue["demandeeLe"] = demande.reponse["demandeeLe"];
    return noyau.executerLus("meteo.recevoirPrevisions", recue);
  }
  const Etape demande = demander(noyau, "meteo.requeteRecherche", arguments);
  if (!demande.reussie) return demande.enveloppe;
  return noyau.executerLus(
      "meteo.recevoirRecherche",
      reception(obtenir(adresse(reglages.adresseRecherche, demande.reponse), reglages.obtention)));
}

ReglagesMeteo reglagesMeteoDeConstruction() {
  ReglagesMeteo reglages;
  // Both addresses are macros the build must define; `obtention` keeps its default limits.
  reglages.adressePrevisions = NIVOKA_METEO_PREVISIONS;
  reglages.adresseRecherche = NIVOKA_METEO_RECHERCHE;
  return reglages;
}

}  // namespace nivoka::reseau
