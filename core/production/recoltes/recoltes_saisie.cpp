/*
 * Checks, writes and deletes harvests, and keeps the end of a batch in step with the total harvest
 * that closed it. A save goes through the form, the date, the stored harvest when editing, then
 * the batch; the first check that fails gives the answer and nothing has been written by then. The
 * harvest is written before its batch, so a batch is not closed for a harvest that was refused.
 * The link between the two is not stored on the batch: it is recognised by its status and by an
 * end date equal to the harvest's date.
 */
#include "production/recoltes/recoltes_saisie.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <variant>

#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/recoltes/recoltes.h"
#include "production/references/references.h"
#include "sante/interventions/interventions.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kRecolteInvalide =
    "Récolte invalide : contrôlez les quantités et le rattachement pisciculteur/ferme";
constexpr const char* kDateFuture = "La date de récolte ne peut pas être dans le futur";
constexpr const char* kDejaEntree =
    "Récolte entrée en stock : modification bloquée pour préserver la traçabilité";
constexpr const char* kChoisirLot = "Choisissez le lot pêché";
constexpr const char* kAutreFerme = "Lot rattaché à une autre ferme";
constexpr const char* kDejaCloture = "Ce lot est déjà clôturé";
constexpr const char* kAvantEmpoissonnement = "Récolte antérieure à l’empoissonnement du lot";
constexpr const char* kIndiquerNombre = "Indiquez le nombre de poissons pêchés";
constexpr const char* kSuppressionRefusee = "Suppression refusée : récolte liée à une entrée en stock";
// Stored in the batch and compared by fermePar: with another text here, batches already closed
// would no longer be recognised as closed by their harvest.
constexpr const char* kLotRecolte = "Récolté";

std::string_view cleRecoltes() { return *cleDe("production"); }

// The form's fields once check 1 passed; kind, batch and count are settled by the batch checks.
struct Saisie {
  // typePeche and lotId start as the form's; an edit replaces them with the stored harvest's
  // before the batch checks run.
  std::string pisciculteurId, fermeId, typePeche, lotId, produit, date, unite, observations;
  double quantite = 0, prix = 0;
};

// A new harvest takes its kind from the form; an edit keeps the stored one.
std::variant<Saisie, std::string> lireSaisie(const Magasin& magasin, const Json& formulaire, bool creation) {
  Saisie saisie;
  saisie.pisciculteurId = sansBlancs(champTexte(formulaire, "pisciculteurId"));
  saisie.fermeId = sansBlancs(champTexte(formulaire, "fermeId"));
  saisie.typePeche = champTexte(formulaire, "typePeche");
  saisie.lotId = champTexte(formulaire, "lotId");
  // A product made of blanks becomes empty here and is refused below.
  saisie.produit = sansBlancs(champTexte(formulaire, "produit"));
  saisie.date = champTexte(formulaire, "dateProduction");
  saisie.unite = champTexte(formulaire, "unite");
  saisie.observations = champTexte(formulaire, "observations");
  // No default is given, so an empty quantity is refused, like one that is not a number.
  const auto quantite = nombreFormulaire(formulaire, "quantite");
  // The price is optional: left empty, the harvest is valued at 0.
  const auto prix = nombreFormulaire(formulaire, "prixUnitaire", 0.0);
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  const Json* ferme = trouverParId(fermes, saisie.fermeId);
  // The farm must exist and belong to the farmer chosen. The test for an empty farmer matters
  // because a farm stored without one would otherwise match it.
  const bool rattachee = ferme && !saisie.pisciculteurId.empty() &&
                         champTexte(*ferme, "pisciculteurId") == saisie.pisciculteurId;
  // The order counts: each number is tested for presence before it is read. The kind is checked on
  // creation only, since an edit drops the form's kind for the stored one.
  if (!quantite || *quantite <= 0 || !prix || *prix < 0 || !estDateValide(saisie.date) ||
      saisie.produit.empty() || !rattachee || !estParmi(unitesRecolte, saisie.unite) ||
      (creation && !estParmi(typesPeche, saisie.typePeche))) {
    return kRecolteInvalide;
  }
  // Kept apart from the test above so that a number that is merely too large gets its own message:
  // a quantity of 1e308 is told the limit, while 0 is told the harvest is invalid.
  if (depasse(*quantite, kBorneQuantite)) return messageBorne("Quantité récoltée", kBorneQuantite);
  if (depasse(*prix, kBorneMontant)) return messageBorne("Prix unitaire", kBorneMontant);
  saisie.quantite = *quantite;
  saisie.prix = *prix;
  return saisie;
}

// The batch checks: the count the harvest takes out, or the refusal.
std::variant<double, std::string> nombrePeche(const Magasin& magasin, const Saisie& saisie,
                                              const Json& formulaire, const Json* stockee) {
  // Outside a batch there is nothing to count out: a typed count is dropped without a word, and no
  // batch is read.
  if (saisie.typePeche == kHorsLot) return 0.0;
  // The one batch and its own health records, not the registers.
  const std::optional<Json> lu =
      saisie.lotId.empty() ? std::nullopt : enregistrementStocke(magasin, "lots", saisie.lotId);
  // A missing batch has two possible causes, and the user can act on only one of them: when the
  // stored list cannot be read, choosing another batch would not help.
  if (!lu) return listeIllisible(magasin, *cleDe("lots")) ? kLotsIllisibles : kChoisirLot;
  const Json* lot = &*lu;
  // The farm the batch names, and the one its pond brings.
  if (champTexte(*lot, "fermeId") != saisie.fermeId || fermeDuLot(magasin, *lot) != saisie.fermeId)
    return kAutreFerme;
  // Tested for a new harvest only. A stored total harvest has closed its own batch, so the same
  // test on an edit would block any change to it.
  if (!stockee && !estEnCours(*lot)) return kDejaCloture;
  // Both dates are year-month-day texts, so comparing them as texts follows the calendar. A
  // harvest on the stocking day itself passes, and a batch without a stocking date sets no lower
  // limit.
  if (saisie.date < champTexte(*lot, "dateEmpoissonnement")) return kAvantEmpoissonnement;
  const Json sante = interventionsDuLotStockees(magasin, saisie.lotId);
  // The live count already leaves out the fish of the harvest being edited, so they are added
  // back: with 650 fish left and 200 taken by this harvest, the edit may go up to 850.
  const double disponibles = indicateursLot(magasin, *lot, sante, Json::array()).effectif +
                             (stockee ? nombreLu(*stockee, "nombrePoissons") : 0);
  // A total harvest takes what there is, whatever count was typed, and 0 is accepted so that a
  // batch with no fish left can still be closed.
  if (saisie.typePeche == kPecheTotale) return disponibles;
  // Left empty, the count is 0: the partial harvest then asks for it.
  const auto nombre = nombreFormulaire(formulaire, "nombrePoissons", 0.0);
  // Fish are counted whole: 2.5 differs from its floor, 2, and is refused. The message gives the
  // highest count the batch allows.
  if (!nombre || *nombre < 0 || std::floor(*nombre) != *nombre || *nombre > disponibles) {
    return "Nombre de poissons invalide : " + formatNombre(disponibles, 0) + " poisson(s) dans le lot";
  }
  // Only 0 can still be below 1 at this point, negatives and fractions being refused above; it
  // gets a request for the count rather than the message about an invalid one.
  if (*nombre < 1) return kIndiquerNombre;
  return *nombre;
}

// Holds the form's fields and nothing else. An edit merges this object into the stored harvest, so
// a key added here would overwrite the stored value, as it would for the id, the code or the
// creation time.
Json champsRecolte(const Saisie& saisie, double nombre) {
  return {{"pisciculteurId", saisie.pisciculteurId},
          {"fermeId", saisie.fermeId},
          {"typePeche", saisie.typePeche},
          {"lotId", saisie.typePeche == kHorsLot ? "" : saisie.lotId},
          {"nombrePoissons", nombre},
          {"produit", saisie.produit},
          {"dateProduction", saisie.date},
          {"quantite", saisie.quantite},
          {"unite", saisie.unite},
          {"prixUnitaire", saisie.prix},
          {"observations", saisie.observations}};
}

// Ignoree covers a batch that was not found or that `accepter` turned down, which callers may
// accept; NonEcrite is a write that failed.
enum class FinLot { Changee, Ignoree, NonEcrite };

// Sets the end of the batch of that id in its row, the others untouched, when `accepter` takes the batch
// as stored (`code` then holds its code); a batch not found or not accepted is left as it is.
FinLot changerFinLot(Contexte& contexte, std::string_view lotId, std::string_view statut,
                     std::string_view dateFin, const std::function<bool(const Json&)>& accepter,
                     std::string* code = nullptr) {
  const Modification modification =
      modifierEnregistrement(contexte.magasin, contexte.horloge, *cleDe("lots"), lotId,
                             [&](Json& lot) -> std::optional<std::string> {
                               // Returning a text is what stops the change. This one is not shown
                               // to anyone: the caller gets Ignoree.
                               if (!aUnNom(lot) || !accepter(lot)) return std::string("ignoré");
                               // Copied out here because the caller holds only the batch's id and
                               // names the batch by its code in its message.
                               if (code) *code = champTexte(lot, "code");
                               lot["statut"] = statut;
                               lot["dateFin"] = dateFin;
                               lot["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
                               return std::nullopt;
                             });
  if (modification.etat == Modification::Etat::Faite) return FinLot::Changee;
  return modification.etat == Modification::Etat::NonEcrite ? FinLot::NonEcrite : FinLot::Ignoree;
}

// The batch its total harvest closed on `dateFin`, while nothing closed it again since.
std::function<bool(const Json&)> fermePar(std::string dateFin) {
  // The returned function outlives the parameter, so it takes the date over and owns it.
  return [dateFin = std::move(dateFin)](const Json& lot) {
    return champTexte(lot, "statut") == kLotRecolte && champTexte(lot, "dateFin") == dateFin;
  };
}

Json modifier(Contexte& contexte, const Json& stockee, const Json& champs) {
  // The batch still carries this date as its end, so it is needed to recognise the batch after the
  // harvest has moved to its new date.
  const std::string ancienneDate = champTexte(stockee, "dateProduction");
  // In its row, the other harvests untouched.
  const Modification modification =
      modifierEnregistrement(contexte.magasin, contexte.horloge, cleRecoltes(), champTexte(stockee, "id"),
                             [&](Json& recolte) -> std::optional<std::string> {
                               // A merge, not a replacement: stored fields the form does not know
                               // stay as they were.
                               recolte.update(champs);
                               return std::nullopt;
                             });
  if (modification.etat != Modification::Etat::Faite) return refus(kEnregistrementImpossible);
  // The batch ends on the day of the total harvest that closed it: its pond dries from that day on, and
  // deleting the harvest later finds the batch by that date.
  const Json& modifiee = modification.enregistrement;
  const std::string nouvelleDate = champTexte(modifiee, "dateProduction");
  // The batch follows only if it still ends on the old date. For a harvest moved from 2024-03-08
  // to 2024-03-02, a batch ending on 2024-03-08 moves too, while one since closed on 2024-03-09 is
  // left alone, and that is no failure.
  if (typePecheDe(modifiee) == kPecheTotale && nouvelleDate != ancienneDate &&
      changerFinLot(contexte, champTexte(modifiee, "lotId"), kLotRecolte, nouvelleDate,
                    fermePar(ancienneDate)) == FinLot::NonEcrite) {
    return refus(kEnregistrementImpossible);
  }
  return reponseOk({{"message", "Récolte modifiée"}});
}

Json creer(Contexte& contexte, Json recolte) {
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  recolte["id"] = nouvelIdentifiant();
  // Follows on from the codes already stored: after REC-0041 comes REC-0042.
  recolte["code"] = codeSuivantChiffresStocke(contexte.magasin, cleRecoltes(), "REC");
  recolte["createdAt"] = maintenant;
  // Has to come before the batch is touched: when this write is refused, the batch goes on
  // running.
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, cleRecoltes(), recolte))
    return refus(kEnregistrementImpossible);

  const bool totale = champTexte(recolte, "typePeche") == kPecheTotale;
  bool lotNonCloture = false;
  std::string codeLot;
  if (totale) {
    // Any batch is accepted here, nombrePeche having just found it running. Unlike in an edit, an
    // ignored batch also counts as not closed, since the user was promised its closing.
    lotNonCloture =
        changerFinLot(
            contexte, champTexte(recolte, "lotId"), kLotRecolte, champTexte(recolte, "dateProduction"),
            [](const Json&) { return true; }, &codeLot) != FinLot::Changee;
  }
  std::string message = "Récolte enregistrée";
  const std::string fin = finDelaiRecolte(contexte.magasin, recolte);
  // One message is shown, the most pressing first. A batch that stayed open comes before a
  // withdrawal period, and that comes before the news of the closing, so a total harvest of fish
  // under treatment does not mention that its batch was closed.
  if (lotNonCloture) {
    message = "Récolte enregistrée, mais le lot n’a pas pu être clôturé";
  } else if (!fin.empty()) {
    message = "Récolte enregistrée · délai d'attente jusqu'au " + formatDateFr(fin) +
              " : poisson à écarter de la vente";
  } else if (totale) {
    message = "Récolte enregistrée · lot " + codeLot + " clôturé, bassin en assec";
  }
  return reponseOk({{"message", message}});
}

}  // namespace

Json enregistrerRecolte(Contexte& contexte, const Json& arguments) {
  // Comes before anything else, so that a list that cannot be read is never written over.
  if (listeIllisible(contexte.magasin, cleRecoltes())) return refus(kRecoltesIllisibles);
  const Json& formulaire = objetSaisi(arguments, "recolte");
  const std::string id = champTexte(arguments, "id");
  // An empty id means a new harvest.
  auto lue = lireSaisie(contexte.magasin, formulaire, id.empty());
  if (auto* message = std::get_if<std::string>(&lue)) return refus(*message);
  Saisie& saisie = std::get<Saisie>(lue);
  // Today is the UTC day. This comes after the form's checks, so a future date with a quantity of
  // 0 is answered as an invalid harvest.
  if (saisie.date > dateDuJourUtc(contexte.horloge)) return refus(kDateFuture);

  // The harvest edited, found by its id without reading the others.
  std::optional<Json> stockee;
  if (!id.empty()) {
    auto trouvees = enregistrementsAuxIds(contexte.magasin, cleRecoltes(), {id});
    if (auto trouvee = trouvees.find(id); trouvee != trouvees.end()) stockee = std::move(trouvee->second);
    if (!stockee) return refus(kRecolteIntrouvable);
    // Once entered into stock, the harvest must keep matching its posting, so it is closed to
    // edits whatever the change.
    if (entreeDeRecolte(lireEntrees(contexte.magasin), id)) return refus(kDejaEntree);
    // The kind and the batch of a harvest never change: its fish are already counted out of that batch.
    saisie.typePeche = typePecheDe(*stockee);
    saisie.lotId = champTexte(*stockee, "lotId");
  }
  auto nombre = nombrePeche(contexte.magasin, saisie, formulaire, stockee ? &*stockee : nullptr);
  if (auto* message = std::get_if<std::string>(&nombre)) return refus(*message);

  Json champs = champsRecolte(saisie, std::get<double>(nombre));
  if (stockee) return modifier(contexte, *stockee, champs);
  return creer(contexte, std::move(champs));
}

Signature argumentsEnregistrerRecolte() {
  // Each refusal message here is the one the save's own check gives for that field, so the user
  // reads the same sentence whichever stage stops the form. The observations are free text and
  // have none.
  return {{texte("id"), objet("recolte",
                              {texte("pisciculteurId", kRecolteInvalide), texte("fermeId", kRecolteInvalide),
                               texte("typePeche", kRecolteInvalide), texte("lotId", kChoisirLot),
                               texte("produit", kRecolteInvalide), texte("dateProduction", kRecolteInvalide),
                               texte("unite", kRecolteInvalide), texte("observations"),
                               nombre("quantite", kRecolteInvalide), nombre("prixUnitaire", kRecolteInvalide),
                               nombre("nombrePoissons", kIndiquerNombre)},
                              kRecolteInvalide)}};
}

Json supprimerRecolte(Contexte& contexte, const Json& arguments) {
  const std::string id = champTexte(arguments, "id");
  const Modification suppression = supprimerEnregistrement(
      contexte.magasin, contexte.horloge, cleRecoltes(), id, [&](const Json&) -> std::optional<std::string> {
        // Looked up while the deletion is under way; returning a message leaves the harvest in
        // place.
        if (entreeDeRecolte(lireEntrees(contexte.magasin), id)) return kSuppressionRefusee;
        return std::nullopt;
      });
  if (suppression.etat != Modification::Etat::Faite) {
    return reponseModification(suppression,
                               {kRecoltesIllisibles, kRecolteIntrouvable, kEnregistrementImpossible},
                               [](const Json&) { return reponseOk(); });
  }
  // The harvest as it was before it was removed: its kind, batch and date are still needed to find
  // the batch to reopen.
  const Json& recolte = suppression.enregistrement;
  // A batch closed again on another date stays closed; a failure to reopen it is not reported.
  if (typePecheDe(recolte) == kPecheTotale) {
    // Undoes the closing by clearing the end date along with the status, provided the batch still
    // ends on this harvest's date.
    changerFinLot(contexte, champTexte(recolte, "lotId"), kLotEnCours, "",
                  fermePar(champTexte(recolte, "dateProduction")));
  }
  return reponseOk({{"message", "Récolte supprimée"}});
}

}  // namespace nivoka
