/*
 * Turns a hatched spawning into a batch of fry. The handler checks the stored spawning, its female
 * and the pond, then the form, and only afterwards builds the batch record. It writes the batch
 * list first and the spawning register second, with the fry count and the batch id set on the
 * spawning. The two writes belong together: either one failing refuses the command.
 */
#include "sante/ecloserie/ecloserie_lot.h"

#include <algorithm>
#include <cmath>

#include "api/table_commandes.h"
#include "production/bassins/bassins.h"
#include "production/enregistrements.h"
#include "production/lots/lots.h"
#include "production/lots/lots_index.h"
#include "production/references/references.h"
#include "sante/ecloserie/ecloserie.h"
#include "sante/ecloserie/ecloserie_saisie.h"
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

constexpr const char* kAucunLot = "Enregistrement impossible : aucun lot créé.";

// The form's values once checked; mettreEnLot fills the numbers only after their tests have
// passed.
struct SaisieLot {
  std::string nom, date, stade;
  double nombre = 0, poidsMoyen = 0;
};

// Builds the record without writing it, and expects a checked `saisie`. Species and strain come
// from the female, the place from the pond.
Json nouveauLot(Contexte& contexte, const Json& ponte, const Json& femelle, const Json& bassin,
                const SaisieLot& saisie) {
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  // The batch stores this entry's code rather than the female's own value, so `espece` and
  // `poidsCible` come from the same species.
  const Espece& espece = especeDe(femelle.value("espece", Json()));
  // The pond's farm wins; the female's is used only when the pond names none.
  std::string fermeId = champTexte(bassin, "fermeId");
  if (fermeId.empty()) fermeId = champTexte(femelle, "fermeId");
  const std::string codePonte = champTexte(ponte, "code");
  return {{"id", nouvelIdentifiant()},
          {"code", codeSuivantStocke(contexte.magasin, *cleDe("lots"), "LOT")},
          {"nom", saisie.nom.empty() ? "Alevins " + codePonte : saisie.nom},
          {"espece", espece.code},
          {"souche", champTexte(femelle, "souche")},
          {"stade", saisie.stade},
          {"fermeId", fermeId},
          {"bassinId", champTexte(bassin, "id")},
          {"origine", "Écloserie interne"},
          {"fournisseur", ""},
          {"dateEmpoissonnement", saisie.date},
          {"nombreInitial", saisie.nombre},
          {"poidsMoyenInitial", saisie.poidsMoyen},
          {"poidsCible", espece.poidsCible},
          {"statut", kLotEnCours},
          {"dateFin", ""},
          {"transferts", Json::array()},
          {"reproductionId", champTexte(ponte, "id")},
          {"responsable", ""},
          {"observations", "Issu de la ponte " + codePonte + " (" + libelleGeniteur(&femelle) + ")"},
          {"createdAt", maintenant},
          {"updatedAt", maintenant}};
}

}  // namespace

Json mettreEnLot(Contexte& contexte, const Json& arguments) {
  const Json& formulaire = objetSaisi(arguments, "lot");
  auto pontes = lirePontesModifiables(contexte.magasin);
  if (!pontes) return refus(kEchecSauvegardeEcloserie);
  // Read again here, never trusted from the form: a second submission (double click, stale form, second
  // tab) must not create a second batch from the same fry.
  Json* ponte = trouverParId(*pontes, champTexte(arguments, "id"));
  if (!ponte) return refus(kPonteIntrouvable);
  if (aUnLot(*ponte)) return refus("Ponte déjà mise en lot.");
  if (!estEclose(*ponte)) return refus("Ponte sans éclosion réussie ou faible : mise en lot impossible.");

  // `femelle` points into this array, which must stay alive and unchanged until nouveauLot has
  // read it.
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const Json* femelle = trouverParId(geniteurs, champTexte(*ponte, "femelleId"));
  // Without her the batch would have no species, strain or fallback farm, so a spawning whose
  // female is gone cannot be put in a batch.
  if (!femelle) return refus("Femelle introuvable.");
  const std::string bassinId = champTexte(formulaire, "bassinId");
  // An empty id skips the lookup and gets the same refusal as an unknown or inactive pond. Past
  // that test `bassin` holds a value.
  const auto bassin =
      bassinId.empty() ? std::nullopt : enregistrementStocke(contexte.magasin, "bassins", bassinId);
  if (!bassin || champTexte(*bassin, "statut") != kBassinActif)
    return refus("Choisissez un bassin actif pour les alevins.");
  SaisieLot saisie;
  saisie.date = champTexte(formulaire, "date");
  // The earliest date allowed is the hatching, or the laying when no hatching date is stored. Both
  // ends are included: hatched on 2025-03-04 with today 2025-03-10, the batch may be dated from
  // the 4th to the 10th. The comparison is on text, so it needs dates whose text order is their
  // time order.
  std::string depuis = champTexte(*ponte, "dateEclosion");
  if (depuis.empty()) depuis = champTexte(*ponte, "datePonte");
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  if (!estDateValide(saisie.date) || saisie.date > aujourdhui || saisie.date < depuis)
    return refus("Date invalide.");
  const auto nombre = nombreFormulaire(formulaire, "nombre");
  const double larves = nombreLu(*ponte, "nbLarves");
  // `!nombre` must come first because the other tests dereference it. The larvae count is a
  // ceiling only when it is above zero: with 1200 larvae, 1200 fry pass while 1201 and 10.5 are
  // refused; with 0 recorded only the general bound below applies.
  if (!nombre || *nombre < 1 || std::floor(*nombre) != *nombre || (larves > 0 && *nombre > larves))
    return refus("Nombre d’alevins invalide (au plus le nombre de larves).");
  if (depasse(*nombre, kBorneEffectif)) return refus(messageBorne("Alevins comptés", kBorneEffectif));
  const auto poids = nombreFormulaire(formulaire, "poidsMoyen");
  if (!poids || *poids <= 0) return refus("Poids moyen des alevins invalide.");
  if (depasse(*poids, kBornePoidsMoyen)) return refus(messageBorne("Poids moyen", kBornePoidsMoyen));
  // An active `statut` is not enough: the pond's state is worked out from its occupations as of
  // today, not as of the batch date, and a dry pond is refused with the detail.
  const EtatBassin etat =
      etatBassin(*bassin, OccupationsBassins::lire(contexte.magasin).de(bassinId), aujourdhui);
  if (etat.libelle == kEnAssec) return refus("Bassin en assec : " + etat.detail + ".");
  saisie.nombre = *nombre;
  saisie.poidsMoyen = *poids;
  saisie.nom = sansBlancs(champTexte(formulaire, "nom"));
  saisie.stade = champTexte(formulaire, "stade");
  // An unknown or empty stage is not refused; it becomes the first of `stades`.
  if (std::find(stades.begin(), stades.end(), saisie.stade) == stades.end()) saisie.stade = stades[0];

  // An unreadable batch list is never replaced by one holding only this batch.
  if (lotsIllisibles(contexte.magasin)) return refus(kAucunLot);
  // Kept in a local because its id goes into the spawning's `lotId` and its code into the final
  // message.
  const Json lot = nouveauLot(contexte, *ponte, *femelle, *bassin, saisie);
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("lots"), lot)) return refus(kAucunLot);
  (*ponte)["nbAlevins"] = saisie.nombre;
  (*ponte)["lotId"] = lot["id"];
  // Refusing rolls the batch write back with the rest of the command.
  if (!ecrirePontes(contexte, *pontes)) return refus(kEchecSauvegardeEcloserie);
  return reponseOk({{"message", champTexte(*ponte, "code") + " : lot " + champTexte(lot, "code") +
                                    " créé avec " + formatNombre(saisie.nombre, 0) + " alevins dans " +
                                    champTexte(*bassin, "nom") + "."}});
}

}  // namespace nivoka
