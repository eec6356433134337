// achats.enregistrer: one purchase with its expense and, by nature, its stock entry or its new batch.
#include <cmath>
#include <variant>

#include "api/table_commandes.h"
#include "commerce/achats/achats.h"
#include "commerce/finances/finances.h"
#include "commerce/stocks/stock_regles.h"
#include "commerce/ventes/ventes.h"
#include "production/bassins/bassins.h"
#include "production/enregistrements.h"
#include "production/lots/lots.h"
#include "production/references/references.h"
#include "stockage/bornes.h"
#include "stockage/cles.h"
#include "stockage/collections.h"
#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/identifiants.h"
#include "stockage/magasin.h"
#include "stockage/saisie.h"
#include "stockage/texte_fr.h"

namespace nivoka {

namespace {

// One text for three fields: the user is not told which of supplier, date or amount was wrong.
constexpr const char* kEnTeteInvalide = "Achat refusé : fournisseur, date ou montant invalide";
constexpr const char* kNatureInvalide = "Nature d’achat invalide";
constexpr const char* kQuantiteAchetee = "Indiquez la quantité achetée";
constexpr const char* kArticleOuNom = "Choisissez un article existant ou nommez le nouvel article";
constexpr const char* kNombrePoissons = "Nombre de poissons invalide";
constexpr const char* kPoidsMoyen = "Poids moyen des alevins invalide (en grammes)";
constexpr const char* kBassin = "Choisissez le bassin d’empoissonnement";
constexpr const char* kFerme = "Choisissez la ferme de destination";
constexpr const char* kStadeInvalide = "Stade invalide";
constexpr const char* kObjet = "Décrivez l'objet de l'achat";
// Inclusive bound: 10 000 000 fish pass, 10 000 001 are refused.
constexpr double kPoissonsAuPlus = 10'000'000;

// The fields every nature shares. Once lireEnTete returns it, the supplier is trimmed and not
// empty, and the amount is a whole number above zero. Only `libelle` and `observations` may still
// be empty.
struct EnTeteAchat {
  std::string date, fournisseur, nature, libelle, modePaiement, observations;
  double montant = 0;
};

// Reads and checks the shared fields without writing anything. The string alternative is the
// refusal to show, so the order of the checks decides which message wins when several fields are
// wrong.
std::variant<EnTeteAchat, std::string> lireEnTete(const Json& saisie, const std::string& aujourdhuiUtc) {
  EnTeteAchat entete;
  entete.fournisseur = sansBlancs(champTexte(saisie, "fournisseur"));
  entete.date = champTexte(saisie, "date");
  const auto montant = nombreFormulaire(saisie, "montant");
  // Amounts are kept whole: "0,4" rounds to 0 and is refused below, while 12500.4 would become
  // 12500. A missing or unreadable amount becomes NaN, which is not `<= 0`, so estEntierExact is
  // the test that has to stop it.
  const double arrondi = montant ? std::round(*montant) : NAN;
  // The dates are compared as text, which follows the calendar only for year-month-day strings;
  // estDateValide therefore has to come before the comparison. Today is accepted, tomorrow is not.
  if (entete.fournisseur.empty() || !estDateValide(entete.date) || entete.date > aujourdhuiUtc ||
      !estEntierExact(arrondi) || arrondi <= 0) {
    return std::string(kEnTeteInvalide);
  }
  // The bound is checked on the rounded amount, the one that gets stored.
  if (depasse(arrondi, kBorneMontant)) return messageBorne("Montant total payé", kBorneMontant);
  entete.montant = arrondi;
  entete.nature = champTexte(saisie, "nature");
  // completer relies on this check: a nature it has no branch for is taken as a plain expense.
  if (!estParmi(kNaturesAchat, entete.nature)) return std::string(kNatureInvalide);
  entete.modePaiement = champTexte(saisie, "modePaiement");
  if (!estParmi(kModesPaiement, entete.modePaiement)) return std::string(kModePaiementInvalide);
  // An empty label is not refused here, because stock and fish purchases build their own;
  // completer refuses it for the other natures.
  entete.libelle = sansBlancs(champTexte(saisie, "libelle"));
  entete.observations = sansBlancs(champTexte(saisie, "observations"));
  return entete;
}

// What the nature adds to the purchase record, and to the success message.
struct Complement {
  // `stockId` and `movementId` are filled by a stock entry, `lotId` by a new batch. Those that do
  // not apply stay empty and are stored empty in the purchase.
  std::string stockId, movementId, lotId, unite, libelle, suite;
  double quantite = 0;
};

using Etape = std::variant<Complement, std::string>;

// The written quantity as the purchase's label shows it: 25, 2.5.
std::string commeEcrit(double valeur) { return texteAffiche(Json(valeur)); }

// Adds the bought quantity to the chosen item, or creates the item with that quantity. The
// quantity and the name are checked before either call, so a refusal from these checks leaves the
// stock unwritten.
Etape entrerEnStock(Contexte& contexte, const Json& saisie, const EnTeteAchat& entete,
                    const std::string& code) {
  const std::string_view categorie = categorieStockAchat(entete.nature);
  const auto quantite = nombreFormulaire(saisie, "quantite");
  if (!quantite || *quantite <= 0) return std::string(kQuantiteAchetee);
  if (depasse(*quantite, kBorneQuantite)) return messageBorne("Quantité achetée", kBorneQuantite);

  const std::string stockId = champTexte(saisie, "stockId");
  std::optional<Json> existant = articleStocke(contexte.magasin, stockId);
  // An item of another category counts as not chosen. With salt (`Santé`) picked for a feed
  // purchase, the code falls through to the new item's name and refuses if that is empty.
  if (existant && champTexte(*existant, "categorie") != categorie) existant.reset();
  const std::string motif = "Achat " + code + " · " + entete.fournisseur;
  std::variant<StockEcrit, RefusStock> ecrit;
  // A matching item wins over the form: a name typed in `nouvelArticle` is then ignored.
  if (existant) {
    ecrit = mouvementerStock(contexte, {.stockId = stockId,
                                        .type = TypeMouvement::Entree,
                                        .quantite = *quantite,
                                        .motif = motif,
                                        .horodatage = ""});
  } else {
    const std::string nom = sansBlancs(champTexte(saisie, "nouvelArticle"));
    if (nom.empty()) return std::string(kArticleOuNom);
    std::string unite = champTexte(saisie, "uniteArticle");
    // An unknown unit is not refused, it becomes "kg".
    if (!estParmi(kUnitesArticleAchete, unite)) unite = kUnitesArticleAchete[0];
    NouvelArticle nouvel;
    nouvel.champs = {{"produit", nom},
                     {"categorie", categorie},
                     {"unite", unite},
                     {"emplacement", categorie == "Aliment" ? "Magasin à aliments" : "Pharmacie piscicole"},
                     {"seuilAlerte", 0},
                     {"observations", "Créé par l'achat " + code}};
    // The opening quantity travels beside the fields, with its reason, so that creation also
    // yields a stock movement: 25 kg bought gives a movement from 0 to 25.
    nouvel.quantite = *quantite;
    nouvel.motif = motif;
    ecrit = creerArticleStock(contexte, nouvel);
  }
  // The stock module's own reason is replaced by the general message.
  if (std::holds_alternative<RefusStock>(ecrit)) return std::string(kAucunAchat);
  // Product and unit are read from the written item, not from the form. An existing item keeps its
  // unit whatever `uniteArticle` says, and the label follows it, as in "Sel (2.5 kg)".
  const StockEcrit& stock = std::get<StockEcrit>(ecrit);
  Complement complement;
  complement.stockId = champTexte(stock.article, "id");
  complement.movementId = champTexte(stock.mouvement, "id");
  complement.quantite = *quantite;
  complement.unite = champTexte(stock.article, "unite");
  complement.libelle =
      champTexte(stock.article, "produit") + " (" + commeEcrit(*quantite) + " " + complement.unite + ")";
  complement.suite = " · entrée en stock";
  return complement;
}

// Checks the fish, then the pond, then the farm, and stores the batch last. Nothing is written
// before ajouterEnTete, so each earlier return leaves the batches as they were.
Etape empoissonner(Contexte& contexte, const Json& saisie, const EnTeteAchat& entete,
                   const std::string& code) {
  const auto nombre = nombreFormulaire(saisie, "nombre");
  // The empty value is tested first because the other conditions dereference it. The comparison
  // with floor refuses fractions such as 12.5.
  if (!nombre || std::floor(*nombre) != *nombre || *nombre < 1 || *nombre > kPoissonsAuPlus) {
    return std::string(kNombrePoissons);
  }
  const auto poids = nombreFormulaire(saisie, "poidsMoyen");
  if (!poids || *poids <= 0) return std::string(kPoidsMoyen);
  if (depasse(*poids, kBornePoidsMoyen)) return messageBorne("Poids moyen", kBornePoidsMoyen);
  const std::string stade = champTexte(saisie, "stade");
  if (!estParmi(stades, stade)) return std::string(kStadeInvalide);

  const std::string bassinId = champTexte(saisie, "bassinId");
  // An empty id skips the lookup and gets the same "choose a pond" answer as an unknown or
  // inactive pond.
  const auto bassin =
      bassinId.empty() ? std::nullopt : enregistrementStocke(contexte.magasin, "bassins", bassinId);
  if (!bassin || champTexte(*bassin, "statut") != kBassinActif) return std::string(kBassin);
  // Every batch from the derived table: the running ones and each pond's last emptying.
  const OccupationsBassins occupations = OccupationsBassins::lire(contexte.magasin);
  // The pond is judged on the clock's current day, not on the purchase date, so a back-dated
  // purchase does not get round a drying period still running.
  const EtatBassin etat = etatBassin(*bassin, occupations.de(bassinId), dateDuJour(contexte.horloge));
  // Only drying blocks the purchase; a pond that already holds a running batch is accepted.
  // Emptied on 2025-03-01 with 15 days of drying, a pond is refused with "prêt le 16/03/2025".
  if (etat.libelle == kEnAssec) return "Bassin en assec : " + etat.detail;
  if (champTexte(*bassin, "fermeId").empty() && sansBlancs(champTexte(saisie, "fermeId")).empty())
    return std::string(kFerme);
  // The pond brings its farm, which must be stored.
  const std::string fermeId = fermeApportee(contexte.magasin, &*bassin, champTexte(saisie, "fermeId"));
  // A farm that was named but is not found gets its own message, distinct from the one asking for
  // a choice.
  if (fermeId.empty()) return std::string(kFermeInconnue);

  const std::string_view espece = normaliserEspece(Json(champTexte(saisie, "espece")));
  const std::string souche = sansBlancs(champTexte(saisie, "souche"));
  std::string nom = sansBlancs(champTexte(saisie, "nomLot"));
  // Without a typed name the batch takes one from its species and purchase code, such as "Tilapia
  // acheté ACH-0001".
  if (nom.empty()) nom = std::string(espece) + " acheté " + code;
  const std::string maintenant = horodatageIso(contexte.horloge.maintenant());
  // The batch starts on the purchase date, while its two timestamps share one reading of the
  // clock. The target weight comes from the species, not from the form: 350 for tilapia.
  const Json lot = {{"id", nouvelIdentifiant()},
                    {"code", codeSuivantStocke(contexte.magasin, *cleDe("lots"), "LOT")},
                    {"nom", nom},
                    {"espece", espece},
                    {"souche", souche},
                    {"stade", stade},
                    {"fermeId", fermeId},
                    {"bassinId", bassinId},
                    {"origine", "Achat"},
                    {"fournisseur", entete.fournisseur},
                    {"dateEmpoissonnement", entete.date},
                    {"nombreInitial", *nombre},
                    {"poidsMoyenInitial", *poids},
                    {"poidsCible", especeDe(Json(espece)).poidsCible},
                    {"statut", kLotEnCours},
                    {"dateFin", ""},
                    {"transferts", Json::array()},
                    {"responsable", ""},
                    {"observations", "Acheté à " + entete.fournisseur + " (" + code + ")"},
                    {"createdAt", maintenant},
                    {"updatedAt", maintenant}};
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("lots"), lot))
    return std::string(kAucunAchat);

  Complement complement;
  complement.lotId = champTexte(lot, "id");
  complement.quantite = *nombre;
  complement.unite = "poisson(s)";
  // Only the stage "Alevinage" gives "alevins"; every other stage gives "juvéniles". The strain is
  // appended when there is one: "1 000 alevins de tilapia Souche GIFT".
  complement.libelle = formatNombre(*nombre, 0) + " " + (stade == "Alevinage" ? "alevins" : "juvéniles") +
                       " de " + minusculesFr(espece) + (souche.empty() ? "" : " " + souche);
  complement.suite = " · lot " + champTexte(lot, "code") + " empoissonné";
  return complement;
}

// Picks the extra write by nature. Equipment and other purchases write nothing here, and since no
// item or batch can name them, their label becomes mandatory.
Etape completer(Contexte& contexte, const Json& saisie, const EnTeteAchat& entete, const std::string& code) {
  if (entete.nature == kNatureAliments || entete.nature == kNatureSante)
    return entrerEnStock(contexte, saisie, entete, code);
  if (entete.nature == kNatureAlevins) return empoissonner(contexte, saisie, entete, code);
  if (entete.libelle.empty()) return std::string(kObjet);
  return Complement{};
}

// The lists a purchase of that nature writes: an unreadable one is never replaced.
bool unDesRegistresIllisible(const Magasin& magasin, std::string_view nature) {
  // These two lists are written whatever the nature. The additions below must match what
  // entrerEnStock and empoissonner write, so a new write there needs its list here.
  std::vector<std::string_view> collections = {"finances", "achats"};
  if (nature == kNatureAliments || nature == kNatureSante) {
    collections.insert(collections.end(), {"stocks", "mouvements"});
  }
  if (nature == kNatureAlevins) collections.push_back("lots");
  for (std::string_view collection : collections) {
    if (listeIllisible(magasin, *cleDe(collection))) return true;
  }
  return false;
}

}  // namespace

// The result is also compared with the stored item's `categorie`, so these words must stay equal
// to the ones stock items carry.
std::string_view categorieStockAchat(std::string_view nature) {
  if (nature == kNatureAliments) return "Aliment";
  if (nature == kNatureSante) return "Santé";
  return "";
}

// Expense categories are a separate vocabulary from stock ones: health products are "Santé" in
// stock but "Santé et traitements" in the finances.
std::string_view categorieDepenseAchat(std::string_view nature) {
  if (nature == kNatureAlevins) return "Achat d'alevins";
  if (nature == kNatureAliments) return "Aliment";
  if (nature == kNatureSante) return "Santé et traitements";
  if (nature == "Matériel") return "Matériel";
  return "Autre";
}

// Each message given here is the one the checks above return for the same field, so both places
// must change together.
Signature argumentsEnregistrerAchat() {
  return {{objet("achat",
                 {texte("date", kEnTeteInvalide), texte("fournisseur", kEnTeteInvalide),
                  nombre("montant", kEnTeteInvalide), texte("nature", kNatureInvalide),
                  texte("modePaiement", kModePaiementInvalide), texte("libelle"), texte("observations"),
                  texte("stockId"), texte("nouvelArticle", kArticleOuNom), texte("uniteArticle"),
                  nombre("quantite", kQuantiteAchetee), nombre("nombre", kNombrePoissons), texte("espece"),
                  texte("souche"), texte("stade", kStadeInvalide), nombre("poidsMoyen", kPoidsMoyen),
                  texte("nomLot"), texte("bassinId", kBassin), texte("fermeId", kFerme)},
                 kEnTeteInvalide)}};
}

// Writes in order of dependence: stock entry or batch, then the expense, whose label may come from
// the first step, then the purchase, which stores the ids of both. Each refusal returns at once.
Json enregistrerAchat(Contexte& contexte, const Json& arguments) {
  const Json& saisie = objetSaisi(arguments, "achat");
  const auto lue = lireEnTete(saisie, dateDuJourUtc(contexte.horloge));
  if (const auto* message = std::get_if<std::string>(&lue)) return refus(*message);
  const EnTeteAchat& entete = std::get<EnTeteAchat>(lue);
  // Needs the checked nature to know which lists count, and must run before the first write.
  if (unDesRegistresIllisible(contexte.magasin, entete.nature)) return refus(kAucunAchat);

  // Taken before anything is written because the stock reason, the batch's name and notes and the
  // expense all quote it; the purchase is stored under the same code at the end.
  const std::string code = codeSuivantChiffresStocke(contexte.magasin, *cleDe("achats"), "ACH");
  // The stock entry or the batch is written here; a later refusal rolls it back with the command.
  const Etape etape = completer(contexte, saisie, entete, code);
  if (const auto* message = std::get_if<std::string>(&etape)) return refus(*message);
  const Complement& complement = std::get<Complement>(etape);
  // A typed label wins over the one built from the item or the fish.
  const std::string libelle = entete.libelle.empty() ? complement.libelle : entete.libelle;

  // `origine` and `libelle` carry the purchase code, which ties the expense back to its purchase;
  // the purchase points the other way through `financeId` and `financeCode`.
  const Json ecriture = {{"type", "Dépense"},
                         {"dateOperation", entete.date},
                         {"libelle", "Achat " + code + " · " + libelle + " · " + entete.fournisseur},
                         {"categorie", categorieDepenseAchat(entete.nature)},
                         {"montant", entete.montant},
                         {"modePaiement", entete.modePaiement},
                         {"observations", "Écriture créée par l'achat " + code + " — écriture protégée"},
                         {"origine", "Achat " + code}};
  const Resultat<Json> finance = ajouterEcritureFinance(contexte, ecriture);
  if (refusDe(finance)) return refus(kAucunAchat);
  const Json& operation = std::get<Json>(finance);

  const Json achat = {{"id", nouvelIdentifiant()},
                      {"code", code},
                      {"date", entete.date},
                      {"fournisseur", entete.fournisseur},
                      {"nature", entete.nature},
                      {"libelle", libelle},
                      {"quantite", complement.quantite},
                      {"unite", complement.unite},
                      {"montant", entete.montant},
                      {"modePaiement", entete.modePaiement},
                      {"financeId", champTexte(operation, "id")},
                      {"financeCode", champTexte(operation, "code")},
                      {"stockId", complement.stockId},
                      {"movementId", complement.movementId},
                      {"lotId", complement.lotId},
                      {"observations", entete.observations},
                      {"createdAt", horodatageIso(contexte.horloge.maintenant())}};
  // Last write of the command. If it fails, the refusal also undoes the stock entry or batch and
  // the expense made above.
  if (!ajouterEnTete(contexte.magasin, contexte.horloge, *cleDe("achats"), achat)) return refus(kAucunAchat);
  // The suffix is empty for a plain expense, so the message then ends at the expense code; a feed
  // purchase reads "Achat ACH-0001 enregistré · dépense FIN-0001 · entrée en stock".
  const std::string message =
      "Achat " + code + " enregistré · dépense " + champTexte(operation, "code") + complement.suite;
  return reponseOk({{"achat", achat}, {"message", message}});
}

}  // namespace nivoka
