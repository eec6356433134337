/*
 * Answers the processing-batch screen: the list with its counters and yields, the saving of a
 * typed batch, and the yield recomputed for a form still being filled in. Quantities are stored as
 * the typed text and converted to numbers only to be checked or to compute the yield. quantiteLue
 * does that conversion for both purposes, so the form's check and the displayed yield read a
 * quantity alike. Storage goes through the shared id-keyed functions, driven by kTransformation.
 */
#include "terrain/transformation/transformation.h"

#include <array>
#include <optional>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/nombres.h"
#include "stockage/saisie.h"
#include "terrain/registre_par_id.h"

namespace nivoka {

namespace {

// The listing has counters for the first three statuses only; see `cartes` in lister.
constexpr std::array<std::string_view, 4> kStatuts = {"Planifiée", "En cours", "Terminée", "Annulée"};
constexpr std::array<std::string_view, 5> kUnites = {"kg", "tonnes", "litres", "unités", "sacs"};
// The form's fields, in stored order before `id`.
constexpr std::array<std::string_view, 11> kChamps = {
    "date",  "reference", "matiere",     "produitFini", "quantiteEntree", "quantiteSortie",
    "unite", "atelier",   "responsable", "statut",      "observations"};

// The date, the quantities and the unit are not required here, nor is the status compared with
// kStatuts. A batch can therefore be listed without them, and lister has to cope with that.
bool estLot(const Json& element) {
  return champsTextes(element, {"id", "reference", "matiere", "produitFini", "statut"});
}

// A new batch goes to the front of the list, while a modified one stays where it was. The delete
// command keeps a reference to this object, hence its namespace scope.
const RegistreParId kTransformation{
    .cle = *cleDe("transformation"),
    .lisible = estLot,
    .nouveauxEnTete = true,
    .cree = "Lot de transformation enregistré avec succès.",
    .modifie = "Lot modifié avec succès.",
    .supprime = "Lot supprimé.",
    .echecEcriture = "Impossible d'enregistrer localement. Vérifiez l'espace disponible.",
    .echecSuppression = "Impossible d'enregistrer localement. Vérifiez l'espace disponible.",
    .illisible = "La liste enregistrée des transformations est illisible : elle n'est pas modifiée.",
};

// A typed quantity, every blank removed ("1 250", with a space or a no-break space between the thousands):
// an empty text reads 0; nullopt when it is not a finite number.
std::optional<double> quantiteLue(const std::string& saisie) {
  const std::string texte = sansAucunBlanc(saisie);
  // Zero is accepted by the form's check, so a batch can be saved before its quantities are known.
  if (texte.empty()) return 0.0;
  return lireNombreSaisi(texte);
}

std::string ouTiret(const std::string& texte) { return texte.empty() ? "—" : texte; }

Json lister(Contexte& contexte, const Json&) {
  const ListeTenue liste = lireRegistre(contexte.magasin, kTransformation);
  Json lots = Json::array();
  Json cartes = {{"total", 0}, {"Planifiée", 0}, {"En cours", 0}, {"Terminée", 0}};
  for (const Json& lot : liste.fiches()) {
    const std::string statut = lot["statut"];
    cartes["total"] = cartes["total"].get<int>() + 1;
    // The status may be one without a counter, and the test keeps the lookup from adding a key.
    // Such a batch still counts in the total: one "En cours" and one "Annulée" give total 2, "En
    // cours" 1 and the others 0.
    if (cartes.contains(statut)) cartes[statut] = cartes[statut].get<int>() + 1;
    // The date falls back to an empty text because estLot accepts a batch without one. With "500"
    // in, an empty output and "kg", `entreeSortie` reads "500 / — kg".
    lots.push_back({{"id", lot["id"]},
                    {"date", formatDateFr(lot.value("date", Json("")))},
                    {"reference", lot["reference"]},
                    {"matiere", lot["matiere"]},
                    {"produitFini", lot["produitFini"]},
                    {"entreeSortie", ouTiret(texteAffiche(lot, "quantiteEntree")) + " / " +
                                         ouTiret(texteAffiche(lot, "quantiteSortie")) + " " +
                                         texteAffiche(lot, "unite")},
                    {"rendement", rendementTransformation(lot)},
                    {"statut", statut},
                    {"formulaire", champsAffiches(lot, kChamps)}});
  }
  const Json modele = modeleRegistre(
      kChamps, {{"date", dateDuJour(contexte.horloge)}, {"unite", "kg"}, {"statut", "Planifiée"}});
  return reponseOk({{"lots", std::move(lots)},
                    {"cartes", std::move(cartes)},
                    {"statuts", listeJson(kStatuts)},
                    {"unites", listeJson(kUnites)},
                    {"modele", modele},
                    {"avertissement", avertissementRegistre(kTransformation, liste)}});
}

constexpr const char* kFicheIllisible = "La fiche du lot est illisible.";

Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("lot")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "lot");
  // Texts are stored as typed.
  Json lot = Json::object();
  // Every listed field is written, in the order of kChamps, so the checks below find each key
  // present.
  for (std::string_view champ : kChamps) lot[std::string(champ)] = texteAffiche(formulaire, champ);
  // Defaults replace only absent keys. An empty unit or status that was sent stays empty and is
  // refused further down.
  if (!formulaire.contains("unite")) lot["unite"] = "kg";
  if (!formulaire.contains("statut")) lot["statut"] = "Planifiée";
  const std::string date = lot["date"];
  // Blank texts are refused, but accepted ones keep their surrounding spaces because nothing is
  // trimmed here.
  if (date.empty() || estBlanc(lot["reference"].get<std::string>()) ||
      estBlanc(lot["matiere"].get<std::string>()) || estBlanc(lot["produitFini"].get<std::string>())) {
    return refus("Renseignez la date, la référence, la matière première et le produit fini.");
  }
  // The order of the checks decides which message is shown: a form with both a bad quantity and an
  // invalid date hears about the quantity first.
  const auto entree = quantiteLue(lot["quantiteEntree"]);
  if (!entree || *entree < 0) return refus("La quantité entrante doit être un nombre positif ou nul.");
  const auto sortie = quantiteLue(lot["quantiteSortie"]);
  if (!sortie || *sortie < 0) return refus("La quantité sortante doit être un nombre positif ou nul.");
  if (!estDateValide(date)) return refus("La date de production n'est pas une date valide.");
  if (!estParmi(kUnites, lot["unite"].get<std::string>()) ||
      !estParmi(kStatuts, lot["statut"].get<std::string>())) {
    return refus("Choisissez l'unité et le statut parmi ceux proposés.");
  }
  return enregistrerParId(contexte, kTransformation, texteAffiche(arguments, "id"),
                          [&](const std::string& id) {
                            Json fiche = lot;
                            // Adding the id last puts it after the form's fields in the stored
                            // record.
                            fiche["id"] = id;
                            return fiche;
                          });
}

// The form's yield as the user types.
Json rendement(Contexte&, const Json& arguments) {
  // The arguments use the same two field names as a batch, so they can be passed as one, and the
  // live figure follows the same formula as the list.
  return reponseOk({{"rendement", rendementTransformation(arguments)}});
}

}  // namespace

std::string rendementTransformation(const Json& lot) {
  const auto entree = quantiteLue(texteAffiche(lot, "quantiteEntree"));
  const auto sortie = quantiteLue(texteAffiche(lot, "quantiteSortie"));
  // Excluding an input of 0 avoids the division by zero, and covers an empty input too. An empty
  // output with a positive input still gives a yield, of zero.
  if (!entree || !sortie || *entree <= 0 || *sortie < 0) return "—";
  // 500 in and 425 out give 425 / 500 × 100 = 85. Nothing caps the result, so an output larger
  // than the input shows more than 100.
  return formatNombre(*sortie / *entree * 100, 2) + " %";
}

void enregistrerCommandesTransformation(TableCommandes& table) {
  enregistrerCommandesRegistre(table, "transformation", kTransformation, lister,
                               {"lot", kChamps, kFicheIllisible}, enregistrer);
  // This command comes on top of the three shared ones and takes the two quantities directly, not
  // wrapped in `lot`.
  table.enregistrer("transformation.rendement", {{texteTape("quantiteEntree"), texteTape("quantiteSortie")}},
                    rendement);
}

}  // namespace nivoka
