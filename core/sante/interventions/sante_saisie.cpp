/*
 * Checks an intervention sent by the form, then adds it to the health register or edits the stored
 * one. enregistrerIntervention loads the batch, its records and the breeders, and verifier turns
 * the form into a Saisie or a refusal message. An empty id then leads to creer, which may book an
 * expense first, and any other id to modifier, which does not book one. Both write the fields
 * champsDe builds, with the number of fish treated worked out just before. Nothing is written
 * until the checks have passed.
 */
#include "sante/interventions/sante_saisie.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "api/table_commandes.h"
#include "commerce/finances/finances.h"
#include "production/enregistrements.h"
#include "production/indicateurs/donnees_lots.h"
#include "sante/interventions/interventions.h"
#include "sante/interventions/poissons_traites.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/lecture.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

constexpr const char* kInconnu = "Type, statut ou cible d’intervention inconnu.";
constexpr const char* kDateObligatoire = "Date obligatoire.";
constexpr const char* kDateInvalide = "Date invalide.";
constexpr const char* kFutur =
    "Une intervention réalisée ne peut pas être datée dans le futur : choisissez « Planifié ».";
constexpr const char* kChoisirLot = "Choisissez le lot concerné.";
constexpr const char* kChoisirGeniteur = "Choisissez le géniteur concerné.";
constexpr const char* kAvantEmpoissonnement = "Date antérieure à l’empoissonnement du lot.";
constexpr const char* kMortsInvalides = "Nombre de poissons morts invalide (entier positif).";
constexpr const char* kIndiquerMorts = "Indiquez le nombre de poissons morts.";
constexpr const char* kMortalitePlanifiee = "Une mortalité se constate : elle ne peut pas être planifiée.";
constexpr const char* kCoutDelai = "Coût et délai d’attente doivent être positifs.";
constexpr const char* kRappelInvalide = "Date de rappel invalide.";
constexpr const char* kRappelAvant = "Le rappel doit être postérieur à l’intervention.";
constexpr const char* kComptabilise =
    "Coût déjà comptabilisé dans Finances : montant et statut non modifiables.";
constexpr const char* kEcritureImpossible = "Écriture financière impossible : intervention non enregistrée.";

// What the form sent, read and checked; the record's fields are built from it.
struct Saisie {
  std::string type, statut, date, cible, lotId, geniteurId, motif, produit, dose, voie, veterinaire, rappel,
      observations;
  double nbMorts = 0, cout = 0, delai = 0;
  // Points into the batches given to verifier, so that array must live as long as this is used;
  // null when the target is a breeder.
  const Json* lot = nullptr;
};

template <class Liste>
bool parmi(const Liste& liste, std::string_view valeur) {
  return std::find(liste.begin(), liste.end(), valeur) != liste.end();
}

// What the checks read besides the form.
struct References {
  // Held by reference only: the caller's variables must outlive the checks.
  const Json& lots;
  const Json& geniteurs;
  const Json& sante;
  const std::string& aujourdhui;
  const std::string& id;  // the record being edited, "" for a new one
};

// The form's checks in their fixed order: the record to build, or the first refusal's message.
std::variant<Saisie, std::string> verifier(const Magasin& magasin, const Json& f, const References& r) {
  Saisie s;
  s.type = champTexte(f, "type");
  s.statut = champTexte(f, "statut");
  s.cible = champTexte(f, "cible");
  // From here on the three values are known to be in the fixed lists, which the comparisons with
  // constants below rely on.
  if (!parmi(kTypesIntervention, s.type) || !parmi(kStatutsIntervention, s.statut) ||
      !parmi(kCibles, s.cible))
    return kInconnu;
  s.date = champTexte(f, "date");
  // A date made of blanks only is reported as missing, not as invalid.
  if (sansBlancs(s.date).empty()) return kDateObligatoire;
  if (!estDateValide(s.date)) return kDateInvalide;
  const bool realise = s.statut == kRealise;
  const bool surLot = s.cible == kCibleLot;
  // Today is accepted for a done record; a planned one may have any valid date, even a past one.
  if (realise && s.date > r.aujourdhui) return kFutur;
  // Only the id of the chosen target is read. The other stays empty, so editing a record from a
  // batch to a breeder also clears its stored lotId.
  if (surLot) {
    s.lotId = champTexte(f, "lotId");
    s.lot = enregistrementParId(r.lots, s.lotId);
    if (!s.lot) return kChoisirLot;
  } else {
    s.geniteurId = champTexte(f, "geniteurId");
    if (s.geniteurId.empty() || !trouverParId(r.geniteurs, s.geniteurId)) return kChoisirGeniteur;
  }
  // The stocking day itself is accepted, and an empty stocking date refuses nothing, as no text
  // sorts before an empty one.
  if (surLot && s.date < champTexte(*s.lot, "dateEmpoissonnement")) return kAvantEmpoissonnement;
  // A breeder never counts dead fish.
  const auto morts = surLot ? nombreFormulaire(f, "nbMorts", 0.0) : std::optional<double>(0);
  // Refuses an unreadable number, a negative one and a fraction: for 2.5, floor gives 2, which
  // differs.
  if (!morts || *morts < 0 || std::floor(*morts) != *morts) return kMortsInvalides;
  s.nbMorts = *morts;
  if (surLot && s.type == kMortalite && s.nbMorts < 1) return kIndiquerMorts;
  if (surLot) {
    const double poissons = poissonsDuLotSans(magasin, *s.lot, r.sante, r.id);
    // Losing the whole batch is allowed: with 120 fish, 120 dead pass and 121 are refused.
    if (s.nbMorts > poissons)
      return "Mortalité supérieure à l’effectif du lot (" + formatNombre(poissons, 0) + " poissons).";
  }
  // Holds for every type, so a planned treatment with 2 dead is refused too. A planned mortality
  // on a batch cannot pass: with 0 dead it stops at the minimum of one above, with more it stops
  // here.
  if (!realise && s.nbMorts > 0) return kMortalitePlanifiee;
  const auto cout = nombreFormulaire(f, "cout", 0.0);
  const auto delai = nombreFormulaire(f, "delaiAttenteJours", 0.0);
  // Zero is valid for both; one message serves whichever of the two is unreadable or negative.
  if (!cout || *cout < 0 || !delai || *delai < 0) return kCoutDelai;
  if (depasse(*cout, kBorneMontant)) return messageBorne("Coût", kBorneMontant);
  if (depasse(*delai, kBorneJours)) return messageBorne("Délai d’attente", kBorneJours);
  s.cout = *cout;
  s.delai = *delai;
  s.rappel = champTexte(f, "prochainRappel");
  if (!s.rappel.empty() && !estDateValide(s.rappel)) return kRappelInvalide;
  // The reminder must fall on a later day: one on the day of the intervention is refused.
  if (!s.rappel.empty() && s.rappel <= s.date) return kRappelAvant;
  // These three go through sansBlancs, so a motif of blanks counts as empty when the expense label
  // is built; dose, mode and observations are kept as typed.
  s.motif = sansBlancs(champTexte(f, "motif"));
  s.produit = sansBlancs(champTexte(f, "produit"));
  s.veterinaire = sansBlancs(champTexte(f, "veterinaire"));
  s.dose = champTexte(f, "dose");
  s.voie = champTexte(f, "voie");
  s.observations = champTexte(f, "observations");
  return s;
}

// The record's fields from the form, in stored order; identity and financeId are added by the caller.
Json champsDe(const Saisie& s, double nbTraites) {
  return {{"date", s.date},
          {"type", s.type},
          {"cible", s.cible},
          {"lotId", s.lotId},
          {"geniteurId", s.geniteurId},
          {"nbMorts", s.nbMorts},
          {"motif", s.motif},
          {"produit", s.produit},
          {"dose", s.dose},
          {"voie", s.voie},
          {"veterinaire", s.veterinaire},
          {"cout", s.cout},
          {"delaiAttenteJours", s.delai},
          {"prochainRappel", s.rappel},
          {"statut", s.statut},
          {"observations", s.observations},
          {"nbTraites", nbTraites}};
}

double traites(const Magasin& magasin, const Saisie& s, const Json& sante, const std::string& id) {
  // The count is given only the record's id and target kind, plus the batch found by verifier. In
  // creer the id is therefore made before this call.
  return nombreTraites(magasin, {{"id", id}, {"cible", s.cible}}, s.lot, sante);
}

Json modifier(Contexte& contexte, const Saisie& s, const Json& sante, const std::string& id) {
  // The function passed in works on the stored record: a returned message refuses the edit,
  // nullopt accepts it.
  const Modification modification = modifierEnregistrement(
      contexte.magasin, contexte.horloge, *cleDe("sante"), id,
      [&](Json& stockee) -> std::optional<std::string> {
        // Once an expense is linked, its amount and the done status are frozen: a record booked at
        // 150 can be saved again at 150, but not at 160 or as planned. The test comes before the
        // update, while the stored values can still be compared. Other fields stay editable.
        if (!champTexte(stockee, "financeId").empty() &&
            (nombreLu(stockee, "cout") != s.cout || champTexte(stockee, "statut") != s.statut)) {
          return kComptabilise;
        }
        // id, code, createdAt, financeId and fields this version does not know stay as stored.
        stockee.update(champsDe(s, traites(contexte.magasin, s, sante, id)));
        return std::nullopt;
      });
  // The three messages stand for an unreadable register, a record not found and a failed save, in
  // that order.
  return reponseModification(
      modification, {kSanteIllisible, kInterventionIntrouvable, kEchecSauvegardeSante},
      [](const Json& intervention) {
        return reponseOk({{"intervention", intervention}, {"message", "Intervention modifiée."}});
      });
}

Json ecritureFinance(const Saisie& s, const std::string& code) {
  return {{"type", "Dépense"},
          {"dateOperation", s.date},
          {"libelle", s.type + " " + code + (s.motif.empty() ? "" : " · " + s.motif)},
          {"categorie", "Santé et traitements"},
          {"montant", std::floor(s.cout + 0.5)},
          {"modePaiement", "Espèces"},
          {"observations",
           "Écriture créée par le module Santé & mortalités (" +
               (s.veterinaire.empty() ? std::string("intervenant non précisé") : s.veterinaire) + ")"},
          {"origine", "Santé " + code}};
}

Json creer(Contexte& contexte, const Saisie& s, const Json& sante, bool comptabiliser) {
  // Taken first because the expense quotes this code in its label and its origin.
  const std::string code = codeSuivantStocke(contexte.magasin, *cleDe("sante"), "SAN");
  std::string financeId;
  // A planned or free intervention books nothing. Its financeId stays empty, which is what lets
  // modifier change its cost and status later.
  if (comptabiliser && s.statut == kRealise && s.cout > 0) {
    // Booked before the record is stored, since the record must carry the id of its expense. A
    // refusal here returns before the register is touched.
    auto ecriture = ajouterEcritureFinance(contexte, ecritureFinance(s, code));
    if (refusDe(ecriture)) return refus(kEcritureImpossible);
    financeId = champTexte(std::get<Json>(ecriture), "id");
  }
  const std::string id = nouvelIdentifiant();
  Json intervention = {
      {"id", id}, {"code", code}, {"createdAt", horodatageIso(contexte.horloge.maintenant())}};
  intervention.update(champsDe(s, traites(contexte.magasin, s, sante, id)));
  // Set for every new record, as an empty text when no expense was booked.
  intervention["financeId"] = financeId;
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("sante"), intervention))
    return refus(kEchecSauvegardeSante);
  std::string message = s.type == kMortalite ? "Mortalité de " + formatNombre(s.nbMorts, 0) + " poisson(s) " +
                                                   code + " enregistrée"
                                             : "Intervention " + code + " enregistrée";
  // The full stop is added only in the reply, so this ending can still be joined to either
  // message.
  if (!financeId.empty()) message += " et dépense ajoutée dans Finances";
  return reponseOk({{"intervention", intervention}, {"message", message + "."}});
}

}  // namespace

Json enregistrerIntervention(Contexte& contexte, const Json& arguments) {
  // Stops before any other read or write when the register cannot be read.
  if (listeIllisible(contexte.magasin, *cleDe("sante"))) return refus(kSanteIllisible);
  // The checks and the fish treated look at the one batch the form names and at its own records.
  const Json formulaire = arguments.value("intervention", Json::object());
  const std::string lotId = champTexte(formulaire, "lotId");
  Json lots = Json::array();
  // The array holds one batch at most. When the id matches none it stays empty, and verifier
  // refuses a batch target with the message asking to choose one.
  if (auto lot = enregistrementStocke(contexte.magasin, "lots", lotId)) lots.push_back(std::move(*lot));
  const Json sante = interventionsDuLotStockees(contexte.magasin, lotId);
  const Json geniteurs = lireCollection(contexte.magasin, *cleDe("geniteurs"));
  const std::string aujourdhui = dateDuJour(contexte.horloge);
  const std::string id = champTexte(arguments, "id");
  // The braces fill References with these local variables, and the resulting Saisie points into
  // `lots`: all of them must stay alive until the record is written.
  auto verifiee = verifier(contexte.magasin, formulaire, {lots, geniteurs, sante, aujourdhui, id});
  if (auto* message = std::get_if<std::string>(&verifiee)) return refus(*message);
  const Saisie& saisie = std::get<Saisie>(verifiee);
  // An edit leaves here, so the `comptabiliser` option has no effect on an existing record.
  if (!id.empty()) return modifier(contexte, saisie, sante, id);
  // The option is ticked unless the form says otherwise.
  const bool comptabiliser = !(arguments.contains("comptabiliser") && arguments["comptabiliser"] == false);
  return creer(contexte, saisie, sante, comptabiliser);
}

}  // namespace nivoka
