/*
 * Turns the batch form into a stored batch, either a new one or changes to an existing one.
 * enregistrerLot has lireSaisie check the form by itself, then checks the pond, the register and
 * the farm against the store. With an id, the entry goes to modifier, which tests it against the
 * batch's follow-up and history; without one, the pond's state is checked and nouveauLot builds
 * the record. The first failing check ends the call, so their order decides which message is
 * shown. biomasseDepart stands apart and stores nothing.
 */
#include "production/lots/lots_saisie.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/lots/lots_index.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/codes.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Also attached to the arguments in the signature, so a refusal there reads the same as one from
// lireSaisie.
constexpr const char* kObligatoires = "Nom, ferme et bassin sont obligatoires.";
constexpr const char* kNombres = "Nombre de poissons (entier) et poids moyen (g) positifs obligatoires.";
constexpr const char* kDate = "Date d’empoissonnement invalide.";
constexpr const char* kBassinIntrouvable = "Bassin introuvable.";
constexpr const char* kLotIntrouvable = "Lot introuvable : modification refusée.";
constexpr const char* kNombreInitial =
    "Nombre initial inférieur aux poissons déjà morts, récoltés ou vendus.";
constexpr const char* kHorsService = "Bassin hors service.";

// The text fields of the form, in stored order.
constexpr std::array<std::string_view, 11> kTextes = {"nom",         "espece",      "souche",
                                                      "stade",       "fermeId",     "bassinId",
                                                      "origine",     "fournisseur", "dateEmpoissonnement",
                                                      "responsable", "observations"};

// `champs` is what gets merged into the batch; the members beside it are the checked values the
// later steps compare or look up.
struct Saisie {
  Json champs = Json::object();  // the fields to store: texts as sent, numbers as numbers
  std::string nom, fermeId, bassinId, date;
  double nombre = 0;
};

// Returns the checked entry, or the message of the first rule broken. Needs nothing from the
// store, so it can run before any lookup.
std::variant<Saisie, std::string> lireSaisie(const Json& formulaire, std::string_view aujourdhui) {
  Saisie saisie;
  for (std::string_view champ : kTextes) {
    // Copies a field only when the form has it. An absent field then keeps its stored value in an
    // edit, or its default in a new batch, instead of being emptied.
    if (formulaire.is_object() && formulaire.contains(champ))
      saisie.champs[std::string(champ)] = champTexte(formulaire, champ);
  }
  saisie.nom = sansBlancs(champTexte(formulaire, "nom"));
  saisie.fermeId = sansBlancs(champTexte(formulaire, "fermeId"));
  saisie.bassinId = sansBlancs(champTexte(formulaire, "bassinId"));
  if (saisie.nom.empty() || saisie.fermeId.empty() || saisie.bassinId.empty()) return kObligatoires;
  const auto nombre = nombreFormulaire(formulaire, "nombreInitial");
  const auto poids = nombreFormulaire(formulaire, "poidsMoyenInitial");
  const auto cible = nombreFormulaire(formulaire, "poidsCible");
  // The floor test refuses fractions such as 10.5. The average weight must be above 0, while a
  // target weight of 0 is accepted; a missing or unreadable number is refused for all three.
  if (!nombre || *nombre < 1 || std::floor(*nombre) != *nombre || !poids || *poids <= 0 || !cible ||
      *cible < 0) {
    return kNombres;
  }
  // Comes after the sign and whole-number checks: 1e308 passes those and gets the message about
  // the limit here.
  if (depasse(*nombre, kBorneEffectif)) return messageBorne("Nombre de poissons", kBorneEffectif);
  if (depasse(*poids, kBornePoidsMoyen))
    return messageBorne("Poids moyen à l’empoissonnement", kBornePoidsMoyen);
  if (depasse(*cible, kBornePoidsMoyen))
    return messageBorne("Poids moyen visé à la récolte", kBornePoidsMoyen);
  saisie.date = champTexte(formulaire, "dateEmpoissonnement");
  // Comparing dates as text gives calendar order because a valid date is written year, month, day.
  // Validity is therefore tested first; today itself is accepted.
  if (!estDateValide(saisie.date) || saisie.date > aujourdhui) return kDate;
  saisie.nombre = *nombre;
  // Replaces the raw texts copied above, so the name is stored trimmed and the quantities as
  // numbers.
  saisie.champs["nom"] = saisie.nom;
  saisie.champs["nombreInitial"] = *nombre;
  saisie.champs["poidsMoyenInitial"] = *poids;
  saisie.champs["poidsCible"] = *cible;
  return saisie;
}

// The stocking date must not come after the batch's moves or its end: its history would start before it.
bool precedeSonHistoire(const Json& lot, const std::string& date) {
  // An empty end date means there is no end to compare with. Equal dates pass: a batch may be
  // stocked and ended on the same day.
  const std::string fin = champTexte(lot, "dateFin");
  if (!fin.empty() && date > fin) return false;
  const Json& transferts = transfertsDe(lot);
  return std::none_of(transferts.begin(), transferts.end(),
                      [&](const Json& transfert) { return date > champTexte(transfert, "date"); });
}

// The batch of that id changed in its row: checked against its own follow-up (deaths, harvests, sales),
// not against whole registers.
Json modifier(Contexte& contexte, const std::string& id, Saisie saisie) {
  // Without this, the merge below would move the batch with no transfer recorded and no drying
  // period for the pond left.
  saisie.champs.erase("bassinId");
  // The callback returns a message to refuse the change, or nullopt to have the altered batch
  // stored.
  const Modification modification = modifierEnregistrement(
      contexte.magasin, contexte.horloge, *cleDe("lots"), id, [&](Json& lot) -> std::optional<std::string> {
        // A stored batch without a name is answered as if it did not exist.
        if (!aUnNom(lot)) return kLotIntrouvable;
        const std::vector<std::string> ids = {id};
        const IndicateursLot indicateurs = indicateursLot(lot, DonneesLots::lire(contexte.magasin, &ids));
        // With 120 dead and 300 harvested, 420 is accepted and 400 refused; a lower number would
        // leave the batch with fewer than zero fish.
        if (saisie.nombre < indicateurs.morts + indicateurs.recoltes + indicateurs.vendus)
          return kNombreInitial;
        if (!precedeSonHistoire(lot, saisie.date)) return kDate;
        // Fields this version does not know stay as they were stored.
        lot.update(saisie.champs);
        lot["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
        return std::nullopt;
      });
  return reponseModification(modification, {kLotsIllisibles, kLotIntrouvable, kEchecSauvegardeLots},
                             [](const Json&) {
                               return reponseOk({{"message", "Lot modifié."}});
                             });
}

// Lays down the full set of fields with their defaults, then the form's values over them. Listing
// them all here also sets the order in which they are stored.
Json nouveauLot(Contexte& contexte, const Saisie& saisie) {
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  Json lot = {{"id", nouvelIdentifiant()},
              {"code", codeSuivantStocke(contexte.magasin, *cleDe("lots"), "LOT")},
              {"nom", ""},
              {"espece", "Tilapia"},
              {"souche", ""},
              {"stade", "Grossissement"},
              {"fermeId", ""},
              {"bassinId", ""},
              {"origine", "Achat"},
              {"fournisseur", ""},
              {"dateEmpoissonnement", ""},
              {"nombreInitial", 0},
              {"poidsMoyenInitial", 0},
              {"poidsCible", 0},
              {"statut", kLotEnCours},
              {"dateFin", ""},
              {"transferts", Json::array()},
              {"responsable", ""},
              {"observations", ""}};
  // A default such as "Tilapia" holds only when the form omits the field; one sent empty replaces
  // it with an empty text.
  lot.update(saisie.champs);
  // Puts the trimmed id, the one used to look up the pond, over the raw text from the form.
  lot["bassinId"] = saisie.bassinId;
  lot["createdAt"] = maintenant;
  lot["updatedAt"] = maintenant;
  return lot;
}

}  // namespace

Json enregistrerLot(Contexte& contexte, const Json& arguments) {
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  auto lue = lireSaisie(objetSaisi(arguments, "lot"), aujourdhui);
  if (auto* message = std::get_if<std::string>(&lue)) return refus(*message);
  Saisie& saisie = std::get<Saisie>(lue);
  // The pond and the batch by id, the pond's occupation from the batches' derived rows: never whole
  // registers, whatever their length.
  const auto bassin = enregistrementStocke(contexte.magasin, "bassins", saisie.bassinId);
  // Applies to an edit as well, although its pond is then ignored: the form must still name a
  // stored pond.
  if (!bassin) return refus(kBassinIntrouvable);
  if (lotsIllisibles(contexte.magasin)) return refus(kLotsIllisibles);

  // A new batch takes the farm of the pond it is stocked in; an edit, which keeps its pond, the farm the
  // form names. Either must be a stored farm.
  const std::string id = champTexte(arguments, "id");
  // The null pointer tells fermeApportee that no pond brings its farm, which leaves the farm named
  // by the form.
  const std::string ferme = fermeApportee(contexte.magasin, id.empty() ? &*bassin : nullptr, saisie.fermeId);
  if (ferme.empty()) return refus(kFermeInconnue);
  saisie.champs["fermeId"] = ferme;
  // An edit leaves here, so a batch can still be corrected while its pond is drying or out of
  // service.
  if (!id.empty()) return modifier(contexte, id, std::move(saisie));
  // Occupation does not block stocking: a pond already in production may take another batch.
  const EtatBassin etat =
      etatBassin(*bassin, OccupationsBassins::lire(contexte.magasin).de(saisie.bassinId), aujourdhui);
  // Tested before the status, so an inactive pond that is still drying gets the message with its
  // ready date.
  if (etat.libelle == kEnAssec)
    return refus("Bassin en assec : " + etat.detail + ". Choisissez un autre bassin.");
  if (champTexte(*bassin, "statut") != kBassinActif) return refus(kHorsService);
  const Json lot = nouveauLot(contexte, saisie);
  // New batches go to the head of the register, ahead of the older ones.
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("lots"), lot))
    return refus(kEchecSauvegardeLots);
  return reponseOk(
      {{"message", "Lot " + champTexte(lot, "code") + " empoissonné : " + formatNombre(saisie.nombre, 0) +
                       " poissons dans " + champTexte(*bassin, "nom") + "."}});
}

// Describes the arguments of lots.enregistrer, reusing kTextes so that the fields declared here
// and those read by lireSaisie stay the same.
Signature argumentsEnregistrerLot() {
  std::vector<Argument> champs = champsTextes(kTextes);
  for (Argument& champ : champs) {
    if (champ.nom == "nom" || champ.nom == "fermeId" || champ.nom == "bassinId") champ.refus = kObligatoires;
    if (champ.nom == "dateEmpoissonnement") champ.refus = kDate;
  }
  for (const char* nombreSaisi : {"nombreInitial", "poidsMoyenInitial", "poidsCible"})
    champs.push_back(nombre(nombreSaisi, kNombres));
  return {{texte("id", kLotIntrouvable), objet("lot", std::move(champs), kObligatoires)}};
}

Json biomasseDepart(Contexte&, const Json& arguments) {
  // An empty field counts as 0 through the default, and an unreadable one through value_or, so
  // half-typed input gives a result rather than a refusal.
  const double nombre = nombreFormulaire(arguments, "nombreInitial", 0.0).value_or(0);
  const double poids = nombreFormulaire(arguments, "poidsMoyenInitial", 0.0).value_or(0);
  // Grams to kilograms: 1000 fish of 5 g make 5 kg.
  const double biomasse = nombre * poids / 1000;
  // No upper limit is applied here, so huge values can overflow to infinity; a dash is shown then.
  return reponseOk({{"biomasse", std::isfinite(biomasse) ? formatNombre(biomasse, 2) + " kg" : "—"}});
}

}  // namespace nivoka
