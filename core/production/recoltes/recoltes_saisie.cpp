#include "production/recoltes/recoltes_saisie.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "api/table_commandes.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "production/indicateurs/indicateurs.h"
#include "production/lots/lots.h"
#include "production/recoltes/recoltes.h"
#include "production/references/references.h"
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
constexpr const char* kLotRecolte = "Récolté";

std::string_view cleRecoltes() { return *cleDe("production"); }

// The form's fields once check 1 passed; kind, batch and count are settled by the batch checks.
struct Saisie {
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
  saisie.produit = sansBlancs(champTexte(formulaire, "produit"));
  saisie.date = champTexte(formulaire, "dateProduction");
  saisie.unite = champTexte(formulaire, "unite");
  saisie.observations = champTexte(formulaire, "observations");
  const auto quantite = nombreFormulaire(formulaire, "quantite");
  // The price is optional: left empty, the harvest is valued at 0.
  const auto prix = nombreFormulaire(formulaire, "prixUnitaire", 0.0);
  const Json fermes = lireCollection(magasin, *cleDe("fermes"));
  const Json* ferme = trouverParId(fermes, saisie.fermeId);
  const bool rattachee = ferme && !saisie.pisciculteurId.empty() &&
                         champTexte(*ferme, "pisciculteurId") == saisie.pisciculteurId;
  if (!quantite || *quantite <= 0 || !prix || *prix < 0 || !estDateValide(saisie.date) ||
      saisie.produit.empty() || !rattachee || !estParmi(unitesRecolte, saisie.unite) ||
      (creation && !estParmi(typesPeche, saisie.typePeche))) {
    return kRecolteInvalide;
  }
  if (depasse(*quantite, kBorneQuantite)) return messageBorne("Quantité récoltée", kBorneQuantite);
  if (depasse(*prix, kBorneMontant)) return messageBorne("Prix unitaire", kBorneMontant);
  saisie.quantite = *quantite;
  saisie.prix = *prix;
  return saisie;
}

// The batch checks: the count the harvest takes out, or the refusal.
std::variant<double, std::string> nombrePeche(const Magasin& magasin, const Saisie& saisie,
                                              const Json& formulaire, const Json* stockee) {
  if (saisie.typePeche == kHorsLot) return 0.0;
  const EnregistrementsLus lots = lireEnregistrements(magasin, "lots");
  const Json* lot = saisie.lotId.empty() ? nullptr : enregistrementParId(lots.lignes, saisie.lotId);
  if (!lot) return lots.illisible ? kLotsIllisibles : kChoisirLot;
  // The farm the batch names, and the one its pond brings.
  if (champTexte(*lot, "fermeId") != saisie.fermeId || fermeDuLot(magasin, *lot) != saisie.fermeId)
    return kAutreFerme;
  if (!stockee && !estEnCours(*lot)) return kDejaCloture;
  if (saisie.date < champTexte(*lot, "dateEmpoissonnement")) return kAvantEmpoissonnement;
  const Json sante = lireCollection(magasin, *cleDe("sante"));
  const double disponibles = indicateursLot(magasin, *lot, sante, Json::array()).effectif +
                             (stockee ? nombreLu(*stockee, "nombrePoissons") : 0);
  if (saisie.typePeche == kPecheTotale) return disponibles;
  // Left empty, the count is 0: the partial harvest then asks for it.
  const auto nombre = nombreFormulaire(formulaire, "nombrePoissons", 0.0);
  if (!nombre || *nombre < 0 || std::floor(*nombre) != *nombre || *nombre > disponibles) {
    return "Nombre de poissons invalide : " + formatNombre(disponibles, 0) + " poisson(s) dans le lot";
  }
  if (*nombre < 1) return kIndiquerNombre;
  return *nombre;
}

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

// The batch its total harvest closed on `dateFin`, while nothing closed it again since; nullptr otherwise.
Json* lotFermePar(Json& lots, std::string_view lotId, std::string_view dateFin) {
  Json* lot = enregistrementParId(lots, lotId);
  if (!lot || champTexte(*lot, "statut") != kLotRecolte || champTexte(*lot, "dateFin") != dateFin)
    return nullptr;
  return lot;
}

// Sets the end of a batch and writes the batch collection; false when it could not be written.
bool changerFinLot(Contexte& contexte, Json& lots, Json& lot, std::string_view statut,
                   std::string_view dateFin) {
  lot["statut"] = statut;
  lot["dateFin"] = dateFin;
  lot["updatedAt"] = horodatageIso(contexte.horloge.maintenant());
  return ecrireCollection(contexte.magasin, contexte.horloge, *cleDe("lots"), lots);
}

Json modifier(Contexte& contexte, Json& recoltes, Json& stockee, const Json& champs) {
  const std::string ancienneDate = champTexte(stockee, "dateProduction");
  stockee.update(champs);
  if (!ecrireCollection(contexte.magasin, contexte.horloge, cleRecoltes(), recoltes))
    return refus(kEnregistrementImpossible);
  // The batch ends on the day of the total harvest that closed it: its pond dries from that day on, and
  // deleting the harvest later finds the batch by that date.
  const std::string nouvelleDate = champTexte(stockee, "dateProduction");
  if (typePecheDe(stockee) == kPecheTotale && nouvelleDate != ancienneDate) {
    Json lots = lireEnregistrements(contexte.magasin, "lots").lignes;
    if (Json* lot = lotFermePar(lots, champTexte(stockee, "lotId"), ancienneDate)) {
      if (!changerFinLot(contexte, lots, *lot, kLotRecolte, nouvelleDate))
        return refus(kEnregistrementImpossible);
    }
  }
  return reponseOk({{"message", "Récolte modifiée"}});
}

Json creer(Contexte& contexte, Json recolte) {
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  recolte["id"] = nouvelIdentifiant();
  recolte["code"] = codeSuivantChiffresStocke(contexte.magasin, cleRecoltes(), "REC");
  recolte["createdAt"] = maintenant;
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, cleRecoltes(), recolte))
    return refus(kEnregistrementImpossible);

  const bool totale = champTexte(recolte, "typePeche") == kPecheTotale;
  bool lotNonCloture = false;
  std::string codeLot;
  if (totale) {
    Json lots = lireEnregistrements(contexte.magasin, "lots").lignes;
    Json* lot = enregistrementParId(lots, champTexte(recolte, "lotId"));
    codeLot = lot ? champTexte(*lot, "code") : "";
    lotNonCloture =
        !lot || !changerFinLot(contexte, lots, *lot, kLotRecolte, champTexte(recolte, "dateProduction"));
  }
  std::string message = "Récolte enregistrée";
  const std::string fin = finDelaiRecolte(contexte.magasin, recolte);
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
  Lignes recoltes = lireElements(contexte.magasin, cleRecoltes());
  if (recoltes.erreur) return refus(kRecoltesIllisibles);
  const Json& formulaire = objetSaisi(arguments, "recolte");
  const std::string id = champTexte(arguments, "id");
  auto lue = lireSaisie(contexte.magasin, formulaire, id.empty());
  if (auto* message = std::get_if<std::string>(&lue)) return refus(*message);
  Saisie& saisie = std::get<Saisie>(lue);
  if (saisie.date > dateDuJourUtc(contexte.horloge)) return refus(kDateFuture);

  Json* stockee = nullptr;
  if (!id.empty()) {
    stockee = trouverParId(recoltes.lignes, id);
    if (!stockee) return refus(kRecolteIntrouvable);
    if (entreeDeRecolte(lireEntrees(contexte.magasin), id)) return refus(kDejaEntree);
    // The kind and the batch of a harvest never change: its fish are already counted out of that batch.
    saisie.typePeche = typePecheDe(*stockee);
    saisie.lotId = champTexte(*stockee, "lotId");
  }
  auto nombre = nombrePeche(contexte.magasin, saisie, formulaire, stockee);
  if (auto* message = std::get_if<std::string>(&nombre)) return refus(*message);

  Json champs = champsRecolte(saisie, std::get<double>(nombre));
  if (stockee) return modifier(contexte, recoltes.lignes, *stockee, champs);
  return creer(contexte, std::move(champs));
}

Signature argumentsEnregistrerRecolte() {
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
  Lignes recoltes = lireElements(contexte.magasin, cleRecoltes());
  if (recoltes.erreur) return refus(kRecoltesIllisibles);
  const std::string id = champTexte(arguments, "id");
  const Json* stockee = trouverParId(recoltes.lignes, id);
  if (!stockee) return refus(kRecolteIntrouvable);
  if (entreeDeRecolte(lireEntrees(contexte.magasin), id)) return refus(kSuppressionRefusee);

  const Json recolte = *stockee;
  auto& lignes = recoltes.lignes;
  lignes.erase(
      std::find_if(lignes.begin(), lignes.end(), [&](const Json& ligne) { return &ligne == stockee; }));
  if (!ecrireCollection(contexte.magasin, contexte.horloge, cleRecoltes(), lignes))
    return refus(kEnregistrementImpossible);
  if (typePecheDe(recolte) == kPecheTotale) {
    Json lots = lireEnregistrements(contexte.magasin, "lots").lignes;
    // A batch closed again on another date stays closed; a failure to reopen it is not reported.
    if (Json* lot = lotFermePar(lots, champTexte(recolte, "lotId"), champTexte(recolte, "dateProduction"))) {
      changerFinLot(contexte, lots, *lot, kLotEnCours, "");
    }
  }
  return reponseOk({{"message", "Récolte supprimée"}});
}

}  // namespace nivoka
