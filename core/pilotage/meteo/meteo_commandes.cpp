/*
 * Splits each exchange with the weather service into a command that builds the query and another
 * that takes back what the network side received. The forecast pair is tied together by the town
 * and the `demandeeLe` stamp: the first command hands both out, the second requires both, and
 * depassee weighs them against the store before anything is written. The chosen town and the last
 * forecast are the state kept there; the two search commands leave it alone. Malformed arguments
 * are refused, whereas a network failure is a successful answer that carries a message.
 */
#include "pilotage/meteo/meteo_commandes.h"

#include <array>
#include <vector>

#include "api/table_commandes.h"
#include "pilotage/meteo/meteo.h"
#include "pilotage/meteo/meteo_vue.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kVilleIllisible =
    "Ville illisible : un nom, une latitude et une longitude sont attendus.";
constexpr const char* kReponseIllisible = "Réponse du service illisible.";
constexpr const char* kSansConnexion = "Connexion météo impossible.";
constexpr const char* kTropCourt = "Saisissez au moins deux caractères.";
// A town as the geocoding service describes it fits in far less.
constexpr size_t kTailleMaxVille = 4096;

// The town a command was given: an object with a name and finite coordinates, of a town's size.
std::optional<Json> villeDonnee(const Json& arguments) {
  const Json& ville = membreMeteo(arguments, "ville");
  // The town is stored with its extra fields, so the limit applies to its whole serialised text
  // and not just to the name.
  if (champTexte(ville, "name").empty() || versTexteJson(ville).size() > kTailleMaxVille) return std::nullopt;
  return villeLisible(ville);
}

// What the network side received: the failure's text, or the answer's status and body.
struct Reception {
  std::string erreur;
  long statut = 0;
  std::string corps;
};
std::optional<Reception> reception(const Json& arguments) {
  Reception lue;
  // A non-null failure wins: status and body are then not looked at.
  if (const Json& erreur = membreMeteo(arguments, "erreur"); !erreur.is_null()) {
    if (!erreur.is_string()) return std::nullopt;
    lue.erreur = sansBlancs(texteDe(erreur));
    // A blank failure gets a default text because callers take an empty `erreur` to mean that an
    // answer arrived.
    if (lue.erreur.empty()) lue.erreur = kSansConnexion;
    return lue;
  }
  const auto statut = nombreSaisiDe(arguments, "statut");
  const Json& corps = membreMeteo(arguments, "corps");
  // The status must be a whole number, so 200 passes and 200.5 does not. The body must be text but
  // may be empty, as with a bare 502.
  if (!statut || *statut != static_cast<long>(*statut) || !corps.is_string()) return std::nullopt;
  lue.statut = static_cast<long>(*statut);
  lue.corps = texteDe(corps);
  return lue;
}

Json lire(Contexte& contexte, const Json&) { return reponseOk(ecranMeteo(contexte.magasin, "")); }

// The stamp is the moment of asking, not of answering, which is what lets depassee put overlapping
// requests in order.
Json demandePrevisions(Contexte& contexte, const Json&) {
  const Json ville = villeChoisie(contexte.magasin);
  return reponseOk({{"requete", requetePrevisions(ville)},
                    {"ville", ville},
                    {"demandeeLe", horodatageIso(contexte.horloge.maintenant())}});
}

// A later request (another town chosen since, or a newer forecast stored) supersedes this one.
bool depassee(const Magasin& magasin, const Json& ville, const std::string& demandeeLe) {
  if (!memeLieu(villeChoisie(magasin), ville)) return true;
  const auto cache = lireObjet(magasin, *cleDe("meteoCache"));
  if (!cache) return false;
  // A forecast cached for another town does not count as newer. ISO stamps of the same shape sort
  // as text in time order, so 09:20 cached beats a request of 09:16. The comparison is strict: an
  // answer bearing the cached stamp is still accepted.
  return memeLieu(membreMeteo(*cache, "ville"), ville) && champTexte(*cache, "date") > demandeeLe;
}

Json recevoirPrevisions(Contexte& contexte, const Json& arguments) {
  const auto ville = villeDonnee(arguments);
  if (!ville) return refus(kVilleIllisible);
  const std::string demandeeLe = champTexte(arguments, "demandeeLe");
  const auto recue = reception(arguments);
  if (!instantIso(demandeeLe) || !recue) return refus(kReponseIllisible);
  // Tested before the failure text, so a late failure for a town no longer chosen does not put an
  // error on the current screen.
  if (depassee(contexte.magasin, *ville, demandeeLe)) {
    Json ecran = ecranMeteo(contexte.magasin, "");
    ecran["depassee"] = true;
    return reponseOk(std::move(ecran));
  }
  if (!recue->erreur.empty()) return reponseOk(ecranMeteo(contexte.magasin, recue->erreur));
  LecturePrevisions lue = lirePrevisions(recue->statut, recue->corps);
  if (!lue.meteo) return reponseOk(ecranMeteo(contexte.magasin, lue.erreur));
  // Dated by the request, since depassee compares this field with the stamp of later arrivals.
  const Json cache = {{"ville", *ville}, {"meteo", std::move(*lue.meteo)}, {"date", demandeeLe}};
  // A failed write still answers with the screen, built from the store and carrying the message,
  // so the forecast just received is not passed on to it.
  if (!ecrireObjet(contexte.magasin, contexte.horloge, *cleDe("meteoCache"), cache)) {
    return reponseOk(
        ecranMeteo(contexte.magasin, "La prévision n'a pas pu être enregistrée sur cet ordinateur."));
  }
  return reponseOk(ecranMeteo(contexte.magasin, ""));
}

Json demandeRecherche(Contexte&, const Json& arguments) {
  const std::string texte = sansBlancs(champTexte(arguments, "texte"));
  size_t caracteres = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx): "Né" is
  // three bytes but two characters, and passes.
  for (const char c : texte) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (caracteres < 2) return refus(kTropCourt);
  return reponseOk({{"requete", requeteVilles(texte)}});
}

Json recevoirRecherche(Contexte&, const Json& arguments) {
  const auto recue = reception(arguments);
  if (!recue) return refus(kReponseIllisible);
  LectureRecherche lue;
  if (!recue->erreur.empty()) {
    // The search shows this fixed text in place of the failure's own.
    lue.message = "Recherche impossible hors connexion. Réessayez lorsque le réseau est disponible.";
  } else {
    lue = lireRecherche(recue->statut, recue->corps);
  }
  Json villes = Json::array();
  for (Json& ville : lue.villes) {
    // The label has to be built before the town is moved into the answer.
    const std::string libelle = libelleResultat(ville);
    villes.push_back({{"ville", std::move(ville)}, {"libelle", libelle}});
  }
  return reponseOk(
      {{"villes", std::move(villes)}, {"message", lue.message.empty() ? Json(nullptr) : Json(lue.message)}});
}

Json choisirVille(Contexte& contexte, const Json& arguments) {
  const auto ville = villeDonnee(arguments);
  if (!ville) return refus(kVilleIllisible);
  // Leaves the cached forecast as it is, so the screen may go on showing the previous town's data
  // until a new forecast is stored.
  if (!ecrireObjet(contexte.magasin, contexte.horloge, *cleDe("meteoVille"), *ville)) {
    return refus("La ville choisie n'a pas pu être enregistrée : rien n'a été enregistré.");
  }
  return reponseOk(ecranMeteo(contexte.magasin, ""));
}

// A town as the geocoding service describes it (the page hands back the one it chose): its fields are
// kept as they came.
Argument ville() {
  constexpr std::array kTextes = {"name",   "feature_code", "country_code", "timezone", "country",
                                  "admin1", "admin2",       "admin3",       "admin4"};
  constexpr std::array kNombres = {"id",        "latitude",  "longitude", "elevation",  "admin1_id",
                                   "admin2_id", "admin3_id", "admin4_id", "population", "country_id"};
  // The fields share one message, so a wrong type in one of them is reported as an unreadable
  // town.
  std::vector<Argument> champs = champsTextes(kTextes, kVilleIllisible);
  for (const char* nom : kNombres) champs.push_back(nombre(nom, kVilleIllisible));
  champs.push_back(textes("postcodes", kVilleIllisible));
  return objet("ville", std::move(champs), kVilleIllisible);
}

// What the network side received: the failure's text, or the answer's status and body.
std::vector<Argument> reponseRecue() { return {texte("erreur"), nombre("statut"), texte("corps")}; }

}  // namespace

void enregistrerCommandesMeteo(TableCommandes& table) {
  table.enregistrer("meteo.lire", lire);
  table.enregistrer("meteo.requetePrevisions", demandePrevisions);
  // The town keeps its own message, while the stamp and the reception fields, which declare none
  // themselves in reponseRecue, answer with kReponseIllisible.
  table.enregistrer(
      "meteo.recevoirPrevisions",
      {joindre({ville(), texte("demandeeLe", kReponseIllisible)}, reponseRecue()), kReponseIllisible},
      recevoirPrevisions);
  table.enregistrer("meteo.requeteRecherche", {{texte("texte", kTropCourt)}}, demandeRecherche);
  table.enregistrer("meteo.recevoirRecherche", {reponseRecue(), kReponseIllisible}, recevoirRecherche);
  table.enregistrer("meteo.choisirVille", {{ville()}, kVilleIllisible}, choisirVille);
}

}  // namespace nivoka
