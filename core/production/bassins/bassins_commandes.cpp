/*
 * Handles the pond commands: saving, checking a deletion, deleting and computing a volume. A save
 * goes through bassinSaisi, which turns the form into typed fields or a refusal; enregistrer then
 * merges those fields into the stored list and writes the whole list back. Deletion and its prior
 * check share refusSuppression, so both give the same reason for the same store. Refusals are
 * decided before the write, and the user sees their message. The last function ties each command
 * name to its arguments and handler.
 */
#include "production/bassins/bassins_commandes.h"

#include <algorithm>
#include <array>

#include "api/resultat.h"
#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/bassins/bassins_vue.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/lots/lots.h"
#include "production/references/references.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kNomSurface = "Nom et surface en eau positive obligatoires.";
constexpr const char* kProfondeur = "Profondeur moyenne invalide (en mètres).";
constexpr const char* kDensiteAssec = "Densité maximale et durée d’assec doivent être des nombres positifs.";
constexpr const char* kGps = "Coordonnées GPS invalides : latitude -90 à 90, longitude -180 à 180.";
constexpr const char* kIntrouvableModification = "Bassin introuvable : modification refusée.";
constexpr const char* kRefusEnProduction =
    "Bassin en production : récoltez ou transférez d’abord ses lots (module Lots de poissons).";
constexpr const char* kEchec =
    "Erreur : impossible de sauvegarder. Les modifications n’ont pas été appliquées.";
constexpr const char* kIntrouvable = "Bassin introuvable.";

// The text fields of the form; the four numbers are always read and checked.
constexpr std::array<std::string_view, 11> kTextes = {"nom",       "type",    "fermeId",     "aeration",
                                                      "region",    "commune", "village",     "latitude",
                                                      "longitude", "statut",  "observations"};

// A GPS coordinate in decimal degrees; a decimal comma is not one (it would be read as a list).
std::optional<double> coordonnee(const std::string& texte, double limite) {
  if (texte.find(',') != std::string::npos) return std::nullopt;
  auto valeur = lireNombreSaisi(texte);
  if (!valeur || *valeur < -limite || *valeur > limite) return std::nullopt;
  return valeur;
}

// Two empty texts mean a pond without a position. With only one filled, the empty one does not
// read as a coordinate, so "13.5" with a blank longitude is refused.
bool gpsValide(const std::string& latitude, const std::string& longitude) {
  if (latitude.empty() && longitude.empty()) return true;
  return coordonnee(latitude, 90) && coordonnee(longitude, 180);
}

// The form's fields, checked in order and ready to store: numbers as numbers, name and GPS trimmed.
// An empty number field counts 0 (the form converts as it is typed), so an empty density or drying
// period stores 0 while an empty surface or depth is refused by its range.
Resultat<Json> bassinSaisi(const Json& formulaire, const Json& fermes) {
  // Only the text fields present in the form are copied, so an absent one keeps its stored value
  // on an edit and the value of modeleBassin on a creation. The name, the GPS texts and the four
  // numbers are set at the end in any case.
  Json saisie = Json::object();
  for (std::string_view champ : kTextes) {
    if (formulaire.contains(champ)) saisie[std::string(champ)] = texteAffiche(formulaire, champ);
  }
  const auto surface = nombreFormulaire(formulaire, "surface", 0.0);
  const auto profondeur = nombreFormulaire(formulaire, "profondeur", 0.0);
  const auto densite = nombreFormulaire(formulaire, "densiteMax", 0.0);
  const auto assec = nombreFormulaire(formulaire, "assecMinJours", 0.0);
  const std::string nom = sansBlancs(texteAffiche(formulaire, "nom"));
  // The order of these checks decides which message the user sees: a blank name with a depth of 40
  // reports the name. A number that cannot be read is empty here and is refused like one out of
  // range.
  if (nom.empty() || !surface || *surface <= 0) return Refus{kNomSurface};
  // 30 m itself is accepted, 30.5 is not.
  if (!profondeur || *profondeur <= 0 || *profondeur > 30) return Refus{kProfondeur};
  if (!densite || *densite < 0 || !assec || *assec < 0) return Refus{kDensiteAssec};
  // The upper limits come after the sign checks and before the farm, so a surface of 1e308 with an
  // unknown farm is reported as too high.
  if (depasse(*surface, kBorneSurfaceBassin))
    return Refus{messageBorne("Surface en eau", kBorneSurfaceBassin)};
  if (depasse(*densite, kBorneDensite)) return Refus{messageBorne("Densité maximale", kBorneDensite)};
  if (depasse(*assec, kBorneJours))
    return Refus{messageBorne("Assec minimal entre deux cycles", kBorneJours)};
  const std::string ferme = texteAffiche(formulaire, "fermeId");
  // A pond may belong to no farm; only a non-empty id has to match a known one.
  if (!ferme.empty() && !trouverParId(fermes, ferme)) return Refus{kFermeInconnue};
  const std::string latitude = sansBlancs(texteAffiche(formulaire, "latitude"));
  const std::string longitude = sansBlancs(texteAffiche(formulaire, "longitude"));
  if (!gpsValide(latitude, longitude)) return Refus{kGps};
  // These replace the raw texts copied by the loop with their trimmed form.
  saisie["nom"] = nom;
  saisie["latitude"] = latitude;
  saisie["longitude"] = longitude;
  saisie["surface"] = *surface;
  saisie["profondeur"] = *profondeur;
  saisie["densiteMax"] = *densite;
  saisie["assecMinJours"] = *assec;
  return saisie;
}

// Replaces the whole pond list, so `lignes` must hold every pond to keep, not just the changed
// one. A false result means the write failed.
bool ecrire(Contexte& contexte, const Json& lignes) {
  return ecrireCollection(contexte.magasin, contexte.horloge, *cleDe("bassins"), lignes);
}

// Taking a pond out of service while it holds running batches would hide them from every rule.
bool quitteLeServiceEnProduction(const Json& stocke, const Json& saisie, const Json& lots) {
  // Only a change from active to something else matters: a pond already out of service, or a form
  // without a status, passes without looking at the batches.
  if (champTexte(stocke, "statut") != kBassinActif || !saisie.contains("statut")) return false;
  if (saisie["statut"] == kBassinActif) return false;
  const std::string id = champTexte(stocke, "id");
  for (const Json& lot : lots) {
    if (estEnCours(lot) && champTexte(lot, "bassinId") == id) return true;
  }
  return false;
}

// An empty id creates a pond; any other must match a stored one. The form is checked first, so its
// errors are reported before the pond list is even read.
Json enregistrer(Contexte& contexte, const Json& arguments) {
  const Json fermes = lireCollection(contexte.magasin, *cleDe("fermes"));
  auto saisie = bassinSaisi(objetSaisi(arguments, "bassin"), fermes);
  if (const Refus* refuse = refusDe(saisie)) return refus(refuse->message);
  Json& champs = std::get<Json>(saisie);
  EnregistrementsLus bassins = lireEnregistrements(contexte.magasin, "bassins");
  // The save rewrites the whole list, so going on from an unreadable one would destroy what is
  // stored.
  if (bassins.illisible) return refus(kBassinsIllisibles);
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  const std::string id = texteAffiche(arguments, "id");
  if (id.empty()) {
    // The order of the merges matters: the model gives the defaults and the key order, then the
    // form's fields overwrite them. The model's numbers are texts such as "15", and bassinSaisi
    // always supplies all four as numbers, so no text number is stored.
    Json fiche = {{"id", nouvelIdentifiant()}, {"code", codeSuivant(bassins.lignes, "BAS")}};
    fiche.update(modeleBassin());
    fiche.update(champs);
    fiche["createdAt"] = maintenant;
    fiche["updatedAt"] = maintenant;
    bassins.lignes.insert(bassins.lignes.begin(), std::move(fiche));
  } else {
    // Points into bassins.lignes, so the edits below change the list that is written at the end.
    // Do not insert into or remove from the list while it is in use.
    Json* stocke = enregistrementParId(bassins.lignes, id);
    if (!stocke) return refus(kIntrouvableModification);
    if (quitteLeServiceEnProduction(*stocke, champs,
                                    lireEnregistrements(contexte.magasin, "lots").utilises)) {
      return refus(kRefusEnProduction);
    }
    // Fields this version does not know stay as they were stored.
    stocke->update(champs);
    (*stocke)["updatedAt"] = maintenant;
  }
  // Until this point only the copy in memory has changed, so a failed write leaves the stored
  // ponds as they were.
  if (!ecrire(contexte, bassins.lignes)) return refus(kEchec);
  return reponseOk({{"message", "Enregistrement effectué."}});
}

// The batches whose record names the pond anywhere (its pond or a transfer), read alone: the texts are
// searched for its id in SQL and only those that hold it are parsed.
Json lotsNommant(const Magasin& magasin, std::string_view id) {
  const std::string_view cle = *cleDe("lots");
  // Without a list kept row by row and its index, the SQL search cannot be used and the full batch
  // list is returned. That is still correct, since the caller counts the exact links itself.
  if (!magasin.estListeEnLignes(cle) || !magasin.indexDe(cle)) return lireLignes(magasin, cle).lignes;
  // The text search is only a first filter: for a pond with id "A" it also keeps a batch named
  // "Lot A". It may return too many batches, and liensBassin then decides which ones really point
  // to the pond.
  Lecture lecture(magasin, "SELECT rang FROM elements WHERE cle = ?1 AND instr(texte, ?2) > 0 ORDER BY rang");
  lecture.lier(1, cle).lier(2, id);
  std::vector<long long> rangs;
  while (lecture.suivante()) rangs.push_back(lecture.entier(0));
  return lireElementsAuxRangs(magasin, cle, rangs);
}

// Why the pond may not go, counted from the store now; nullopt when nothing points to it.
std::optional<std::string> refusSuppression(const Magasin& magasin, std::string_view id) {
  // An unreadable list must refuse the deletion: counted as empty, it would let a pond go while
  // batches may still point to it.
  if (listeIllisible(magasin, *cleDe("lots")))
    return "Suppression refusée : la liste enregistrée des lots est illisible.";
  const auto releves = nombreOuColonneVaut(magasin, *cleDe("eau"), "bassin_id", id);
  if (!releves) return "Suppression refusée : la liste enregistrée des relevés d’eau est illisible.";
  // The readings were already counted in SQL, so an empty list is passed for them and only
  // liens.lots is used. A batch moved from A to B still counts for A, which gives "1 lot(s) et 0
  // relevé(s)".
  const LiensBassin liens = liensBassin(id, lotsNommant(magasin, id), Json::array());
  if (liens.lots == 0 && *releves == 0) return std::nullopt;
  return "Suppression refusée : " + std::to_string(liens.lots) + " lot(s) et " + std::to_string(*releves) +
         " relevé(s) d’eau liés.";
}

// Changes nothing and reserves nothing: a batch or reading added afterwards can still make
// supprimer refuse.
Json verifierSuppression(Contexte& contexte, const Json& arguments) {
  const std::string id = texteAffiche(arguments, "id");
  if (!enregistrementStocke(contexte.magasin, "bassins", id)) return refus(kIntrouvable);
  if (auto raison = refusSuppression(contexte.magasin, id)) return refus(std::move(*raison));
  return reponseOk();
}

Json supprimer(Contexte& contexte, const Json& arguments) {
  // Taken out of its row, the other ponds untouched.
  const Modification suppression = supprimerEnregistrement(
      contexte.magasin, contexte.horloge, *cleDe("bassins"), texteAffiche(arguments, "id"),
      [&](const Json& bassin) -> std::optional<std::string> {
        // A record without a name is treated as if it did not exist. The links are then counted
        // again, whatever verifierSuppression answered earlier.
        if (!aUnNom(bassin)) return std::string(kIntrouvable);
        return refusSuppression(contexte.magasin, champTexte(bassin, "id"));
      });
  return reponseModification(suppression, {kBassinsIllisibles, kIntrouvable, kEchec}, [](const Json&) {
    return reponseOk({{"message", "Bassin supprimé."}});
  });
}

// "Volume calculé" of the values being typed: what the rule of the stored pond gives for them.
Json volume(Contexte&, const Json& arguments) {
  // Unreadable text counts 0 instead of being refused, because the user may still be typing: 12.5
  // by 2 gives "25 m³", "abc" by 1 gives "0 m³".
  const Json bassin = {{"surface", nombreFormulaire(arguments, "surface", 0.0).value_or(0)},
                       {"profondeur", nombreFormulaire(arguments, "profondeur", 0.0).value_or(0)}};
  return reponseOk({{"volume", formatNombre(volumeBassin(&bassin), 1) + " m³"}});
}

}  // namespace

// The type and density come from the first entry of typesBassin, so reordering that list changes
// what a new pond starts with. The surface of "0" is refused on saving, which makes the user enter
// one.
Json modeleBassin() {
  const TypeBassin& etang = typesBassin.front();
  return {{"nom", ""},         {"type", etang.type},    {"fermeId", ""},
          {"surface", "0"},    {"profondeur", "1"},     {"densiteMax", nombreJs(etang.densiteMax)},
          {"aeration", "Non"}, {"assecMinJours", "15"}, {"region", ""},
          {"commune", ""},     {"village", ""},         {"latitude", ""},
          {"longitude", ""},   {"statut", "Actif"},     {"observations", ""}};
}

void enregistrerCommandesBassins(TableCommandes& table) {
  table.enregistrer("bassins.lister", {{texte("recherche"), nombre("limite")}}, listerBassins);
  table.enregistrer("bassins.choix", choixBassins);
  table.enregistrer("bassins.volume", {{nombre("surface"), nombre("profondeur")}}, volume);
  std::vector<Argument> champs = champsTapes(kTextes, kRequeteInvalide);
  // The name, farm and GPS fields swap the general message for the one bassinSaisi gives for the
  // same field, so keep the two in step.
  for (Argument& champ : champs) {
    if (champ.nom == "nom") champ.refus = kNomSurface;
    if (champ.nom == "fermeId") champ.refus = kFermeInconnue;
    if (champ.nom == "latitude" || champ.nom == "longitude") champ.refus = kGps;
  }
  champs.push_back(nombre("surface", kNomSurface));
  champs.push_back(nombre("profondeur", kProfondeur));
  champs.push_back(nombre("densiteMax", kDensiteAssec));
  champs.push_back(nombre("assecMinJours", kDensiteAssec));
  table.enregistrer("bassins.enregistrer", {{texte("id"), objet("bassin", std::move(champs), kNomSurface)}},
                    enregistrer);
  table.enregistrer("bassins.verifierSuppression", {{texte("id")}}, verifierSuppression);
  table.enregistrer("bassins.supprimer", {{texte("id")}}, supprimer);
}

}  // namespace nivoka
