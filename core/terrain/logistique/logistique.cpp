/*
 * Lists and saves deliveries through the shared registry of records keyed by `id`, which
 * kLogistique describes. Listing turns each readable record into a display row and counts it by
 * status in the same pass; it also supplies a prefilled form for a new delivery. Saving builds the
 * record field by field from kChamps, checks it, and lets enregistrerParId supply the id.
 */
#include "terrain/logistique/logistique.h"

#include <array>

#include "api/ecran.h"
#include "api/table_commandes.h"
#include "stockage/cles.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"
#include "terrain/registre_par_id.h"

namespace nivoka {

namespace {

// These texts are also the keys of the counters in lister: a status added here needs a counter
// there.
constexpr std::array<std::string_view, 4> kStatuts = {"Planifiée", "En cours", "Livrée", "Annulée"};
// The form's fields, in stored order before `id`.
constexpr std::array<std::string_view, 9> kChamps = {"date",         "reference", "produit",
                                                     "quantite",     "origine",   "destination",
                                                     "transporteur", "statut",    "observations"};

// The status is compared last because get<std::string>() throws on a value that is not text.
bool estLivraison(const Json& element) {
  return champsTextes(element, {"id", "date", "reference", "produit", "quantite", "origine", "destination",
                                "transporteur", "observations", "statut"}) &&
         estParmi(kStatuts, element["statut"].get<std::string>());
}

const RegistreParId kLogistique{
    .cle = *cleDe("logistique"),
    .lisible = estLivraison,
    .cree = "Livraison enregistrée avec succès.",
    .modifie = "Livraison modifiée avec succès.",
    .supprime = "Livraison supprimée.",
    .echecEcriture = "Échec de l'enregistrement. Vérifiez l'espace de stockage disponible.",
    .echecSuppression = "La suppression n'a pas pu être enregistrée.",
    .illisible = "La liste enregistrée des livraisons est illisible : elle n'est pas modifiée.",
};

std::string ouTiret(const std::string& texte) { return texte.empty() ? "—" : texte; }

Json lister(Contexte& contexte, const Json&) {
  const ListeTenue liste = lireRegistre(contexte.magasin, kLogistique);
  Json livraisons = Json::array();
  // Every accepted status starts at 0. Without its entry, reading the counter as an int would
  // throw on a null value.
  Json cartes = {{"total", 0}, {"Planifiée", 0}, {"En cours", 0}, {"Livrée", 0}, {"Annulée", 0}};
  for (const Json& livraison : liste.fiches()) {
    const std::string statut = livraison["statut"];
    const std::string quantite = livraison["quantite"];
    cartes["total"] = cartes["total"].get<int>() + 1;
    cartes[statut] = cartes[statut].get<int>() + 1;
    // Empty parts are handled for display: "Aliment" with "20 sacs" gives "Aliment · 20 sacs", and
    // without a quantity just "Aliment". An empty origin becomes a dash before the arrow, while
    // the destination is shown as stored.
    livraisons.push_back(
        {{"id", livraison["id"]},
         {"date", formatDateFr(livraison["date"])},
         {"reference", livraison["reference"]},
         {"produitQuantite",
          livraison["produit"].get<std::string>() + (quantite.empty() ? "" : " · " + quantite)},
         {"trajet", ouTiret(livraison["origine"]) + " → " + livraison["destination"].get<std::string>()},
         {"transporteur", ouTiret(livraison["transporteur"])},
         {"statut", statut},
         {"formulaire", champsAffiches(livraison, kChamps)}});
  }
  // Cancelled deliveries lose their own card but stay in the total: with 5 deliveries of which 2
  // are cancelled, the total says 5 and the other three cards add up to 3.
  cartes.erase("Annulée");
  // A new form opens on the current day, taken from the context's clock, with the status
  // "Planifiée".
  const Json modele =
      modeleRegistre(kChamps, {{"date", dateDuJour(contexte.horloge)}, {"statut", "Planifiée"}});
  return reponseOk({{"livraisons", std::move(livraisons)},
                    {"cartes", std::move(cartes)},
                    {"statuts", listeJson(kStatuts)},
                    {"modele", modele},
                    {"avertissement", avertissementRegistre(kLogistique, liste)}});
}

constexpr const char* kFicheIllisible = "La fiche de la livraison est illisible.";

Json enregistrer(Contexte& contexte, const Json& arguments) {
  if (!arguments.contains("livraison")) return refus(kFicheIllisible);
  const Json& formulaire = objetSaisi(arguments, "livraison");
  Json livraison = Json::object();
  // Going through kChamps also sets the order in which the fields are stored.
  for (std::string_view champ : kChamps)
    livraison[std::string(champ)] = sansBlancs(texteAffiche(formulaire, champ));
  // Puts back the date as received, so that estDateValide judges the untrimmed text.
  livraison["date"] = texteAffiche(formulaire, "date");
  if (livraison["date"] == "" || livraison["reference"] == "" || livraison["produit"] == "" ||
      livraison["destination"] == "") {
    return refus("Veuillez renseigner la date, la référence, le produit et la destination.");
  }
  if (!estDateValide(livraison["date"].get<std::string>())) {
    return refus("La date de livraison n'est pas une date valide.");
  }
  // The loop has already filled `statut`, so absence is looked up in the form itself; a blank
  // status that was sent is refused next.
  if (!formulaire.contains("statut")) livraison["statut"] = "Planifiée";
  if (!estParmi(kStatuts, livraison["statut"].get<std::string>())) {
    return refus("Choisissez le statut de livraison parmi les quatre proposés.");
  }
  // The id is added to a copy, after the form's fields, which gives the stored order announced at
  // kChamps.
  return enregistrerParId(contexte, kLogistique, texteAffiche(arguments, "id"), [&](const std::string& id) {
    Json fiche = livraison;
    fiche["id"] = id;
    return fiche;
  });
}

}  // namespace

// Deletion is covered by the registry description; listing and saving are the two handlers given.
void enregistrerCommandesLogistique(TableCommandes& table) {
  enregistrerCommandesRegistre(table, "logistique", kLogistique, lister,
                               {"livraison", kChamps, kFicheIllisible}, enregistrer);
}

}  // namespace nivoka
