// One short season of a farm entered through every module's commands: the texts it stores stay exactly
// those of tests/cas/textes_stockes.json (what older versions, other tools and backups read), and the same
// texts brought back by a restored backup or written by a raw store give every screen the same figures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sante/interventions/essai_sante.h"
#include "stockage/cles.h"
#include "tests/outils/base64_essai.h"

namespace nivoka {
namespace {

using essais::base64;
using essais::EssaiNoyau;

// Identifiers are drawn at random: each becomes id-1, id-2… in the order it first appears over the keys
// in sorted order, so that two runs store the same texts.
std::map<std::string, std::string> sansIdentifiants(const std::map<std::string, std::string>& textes) {
  // Static, so the pattern is compiled once. It matches lower-case hexadecimal only: an identifier
  // written in capitals would stay as it is in the text.
  static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  // Shared by the texts of all keys, not reset for each one: a batch's identifier gets the same
  // number in its own record and in the records that refer to it, so a broken link between two
  // collections still shows as a difference.
  std::map<std::string, std::string> numeros;
  std::map<std::string, std::string> resultat;
  for (const auto& [cle, texte] : textes) {
    std::string sortie;
    auto debut = texte.cbegin();
    // `debut` marks the end of what has been copied so far. Each match first copies the text
    // before it, then writes the replacement, then moves `debut` past the identifier.
    for (std::sregex_iterator it(texte.begin(), texte.end(), uuid), fin; it != fin; ++it) {
      sortie.append(debut, (*it)[0].first);
      // The candidate name is built from the size before insertion, and try_emplace drops it when
      // the identifier is already known. With identifiers X, Y, X in that order: X gets id-1, Y
      // gets id-2, and the second X finds id-1 again.
      sortie += numeros.try_emplace(it->str(), "id-" + std::to_string(numeros.size() + 1)).first->second;
      debut = (*it)[0].second;
    }
    // What follows the last identifier. A text without any is copied whole here, since `debut` has
    // not moved from its beginning.
    sortie.append(debut, texte.cend());
    resultat[cle] = std::move(sortie);
  }
  return resultat;
}

// Reads the bytes as they are, with no conversion of line ends. A file that cannot be opened gives
// an empty text and no error, so the caller has to check what it parses from it.
std::string lireFichier(const char* chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  std::stringstream contenu;
  contenu << fichier.rdbuf();
  return contenu.str();
}

// One command with its arguments, kept together so that the same call can be sent to two cores.
struct Requete {
  std::string commande;
  Json arguments;
};

// GoogleTest builds a new fixture for each test, so each one enters the whole season again in its
// own folder and starts from fresh random identifiers. The tests then either compare the stored
// texts or carry them to `autre_` and compare the answers.
class ParcoursTextes : public EssaiNoyau {
 protected:
  void SetUp() override {
    saisirUneSaison();
    // A step refused leaves the following ones nothing to work on.
    ASSERT_FALSE(HasFailure());
  }

  // The id of the stored record of that collection whose `champ` is `valeur`.
  std::string idDe(std::string_view collection, const char* champ, const char* valeur) {
    // The collection must be one that cleDe knows, since its result is dereferenced unchecked. The
    // first matching record wins, so `champ` should be a field whose value is unique in the list,
    // such as a code.
    for (const Json& element : liste(*cleDe(collection))) {
      // A record without the field compares as null, which equals no text, so it is passed over
      // instead of throwing.
      if (element.is_object() && element.value(champ, Json()) == valeur) return element.value("id", "");
    }
    // Records the failure without stopping: the caller goes on with an empty id. During the
    // season's entry, the check at the end of SetUp then stops the test before its body runs.
    ADD_FAILURE() << collection << " : aucun " << champ << " = " << valeur;
    return "";
  }

  // From the farm's registration to the sale of its first harvest, as the page sends each form.
  void saisirUneSaison() {
    // The order of the steps below matters: later forms need the identifiers, codes and names that
    // earlier ones created. Figures are sent as typed text, with a decimal comma in places, so the
    // reading of French input is covered too.
    reussir("structure.enregistrer", {{"structure",
                                       {{"nom", "Coopérative piscicole de Say"},
                                        {"type", "Coopérative"},
                                        {"region", "Tillabéri"},
                                        {"commune", "Say"},
                                        {"responsable", "Mariama Issoufou"}}}});
    reussir("fiscalite.enregistrer", {{"pays", "Niger"}, {"identifiantFiscal", "NIF-40213"}});
    // The sale further down reads the tax list back to name a tax by its id, so this step has to
    // come before it.
    reussir("fiscalite.ajouterTaxe", {{"nom", "TVA"}, {"taux", "19"}});
    reussir("utilisateurs.enregistrer", {{"utilisateur",
                                          {{"prenom", "Mariama"},
                                           {"nom", "Issoufou"},
                                           {"identifiant", "missoufou"},
                                           {"fonction", "Gérante"},
                                           {"role", "Administrateur"}}}});

    // An empty id creates the record; the same command with an id, as in the next call, edits it.
    reussir("pisciculteurs.enregistrer",
            {{"id", ""},
             {"pisciculteur",
              {{"prenom", "Aïcha"}, {"nom", "Moussa"}, {"sexe", "Femme"}, {"telephone", "90 12 34 56"}}}});
    // The id is drawn at random, so it is found again through the code, which is predictable: the
    // first farmer entered gets PIS-0001.
    const std::string pisciculteur = idDe("pisciculteurs", "code", "PIS-0001");
    // The farmer's new number: an edit keeps the code and the other fields.
    reussir("pisciculteurs.enregistrer",
            {{"id", pisciculteur},
             {"pisciculteur",
              {{"prenom", "Aïcha"}, {"nom", "Moussa"}, {"sexe", "Femme"}, {"telephone", "96 12 34 56"}}}});
    reussir("fermes.enregistrer",
            {{"id", ""},
             {"ferme",
              {{"nom", "Ferme piscicole de Say"}, {"pisciculteurId", pisciculteur}, {"superficie", "2,5"}}}});
    const std::string ferme = idDe("fermes", "code", "FRM-0001");
    // Only the first element names std::pair: that fixes the list's type, and the plain braces
    // after it convert to it. The order counts as well, because codes are given in order of entry
    // and the lookups after the loop rely on them.
    for (const auto& [nom, surface] :
         {std::pair{"Étang A", "1000"}, {"Étang B", "800"}, {"Bac d’alevinage", "50"}}) {
      reussir("bassins.enregistrer", {{"id", ""},
                                      {"bassin",
                                       {{"nom", nom},
                                        {"fermeId", ferme},
                                        {"surface", surface},
                                        {"profondeur", "1,2"},
                                        {"densiteMax", "2"},
                                        {"assecMinJours", "15"},
                                        {"latitude", "13.10"},
                                        {"longitude", "2.36"}}}});
    }
    // BAS-0001 is Étang A, BAS-0002 Étang B and BAS-0003 the fry tank, as the loop entered them.
    // Inserting a pond before one of these would shift the codes and send later forms to the wrong
    // pond.
    const std::string etangA = idDe("bassins", "code", "BAS-0001");
    const std::string etangB = idDe("bassins", "code", "BAS-0002");
    const std::string bac = idDe("bassins", "code", "BAS-0003");
    // A GeoJSON square of 0.0003 degree a side around Étang A's code. The ring has five points for
    // four corners because the first is repeated to close it. The coordinate pairs start with a
    // number, so the JSON library reads those braces as arrays; a text in first place could turn
    // them into an object.
    const Json contour = {
        {"type", "FeatureCollection"},
        {"features",
         {{{"type", "Feature"},
           {"properties", {{"code", "BAS-0001"}, {"name", "Étang A"}}},
           {"geometry",
            {{"type", "Polygon"},
             {"coordinates",
              {{{2.36, 13.1}, {2.3603, 13.1}, {2.3603, 13.1003}, {2.36, 13.1003}, {2.36, 13.1}}}}}}}}}};
    // The map's content travels as base64 of the JSON text, not as a nested object.
    reussir("carte.importerContour", {{"contenu", base64(versTexteJson(contour))}});

    // The batch starts in Étang A with 5000 fish of mean weight 5, aiming at 350. Its start date
    // precedes the other dated events of its life, all entered below in terms of this batch.
    reussir("lots.enregistrer", {{"id", ""},
                                 {"lot",
                                  {{"nom", "Tilapia saison sèche"},
                                   {"espece", "Tilapia"},
                                   {"souche", ""},
                                   {"stade", "Grossissement"},
                                   {"fermeId", ferme},
                                   {"bassinId", etangA},
                                   {"origine", "Achat"},
                                   {"fournisseur", "Écloserie de Niamey"},
                                   {"dateEmpoissonnement", "2025-01-06"},
                                   {"nombreInitial", "5000"},
                                   {"poidsMoyenInitial", "5"},
                                   {"poidsCible", "350"},
                                   {"responsable", "Aïcha Moussa"},
                                   {"observations", ""}}}});
    const std::string lot = idDe("lots", "code", "LOT-0001");
    // From 15 February the batch is in Étang B, which is why the water reading below is taken
    // there and not in Étang A.
    reussir("lots.transferer", {{"id", lot},
                                {"versBassinId", etangB},
                                {"date", "2025-02-15"},
                                {"motif", "Passage en grossissement"}});
    // 2400 over 30 fish weighed is a mean of 80, a plausible step between the 5 at stocking and
    // the target of 350.
    reussir("echantillonnages.enregistrer", {{"echantillonnage",
                                              {{"lotId", lot},
                                               {"date", "2025-03-01"},
                                               {"nbPeses", "30"},
                                               {"poidsTotal", "2400"},
                                               {"tailleMoyenne", "14,5"},
                                               {"observations", ""}}}});
    reussir("eau.enregistrer", {{"releve",
                                 {{"bassinId", etangB},
                                  {"date", "2025-03-04"},
                                  {"heure", "06:30"},
                                  {"temperature", "27,5"},
                                  {"oxygene", "5,8"},
                                  {"ph", "7,2"},
                                  {"ammoniac", "0,2"},
                                  {"nitrites", "0,05"},
                                  {"transparence", "35"},
                                  {"renouvellement", "10"},
                                  {"observations", "Eau verte"}}}});

    // The feed item goes through several kinds of movement: 500 at the start, 2 out for a torn
    // bag, 12,5 fed to the batch and 250 bought, which add up to 735.5. A change in how any of
    // these modules writes its movement shows in the stored texts.
    reussir("stocks.enregistrer", {{"article",
                                    {{"produit", "Granulé 3 mm"},
                                     {"categorie", "Aliment"},
                                     {"quantite", "500"},
                                     {"unite", "kg"},
                                     {"emplacement", "Magasin à aliments"},
                                     {"seuilAlerte", "50"},
                                     {"observations", ""}}}});
    const std::string granule = idDe("stocks", "code", "STK-0001");
    reussir("stocks.mouvementer",
            {{"stockId", granule}, {"type", "Sortie"}, {"quantite", "2"}, {"motif", "Sac déchiré"}});
    reussir("alimentation.distribuer", {{"lotId", lot},
                                        {"stockId", granule},
                                        {"quantite", "12,5"},
                                        {"date", "2025-03-04"},
                                        {"observations", "2 repas"}});
    // The purchase names an existing item through `stockId`, so `nouvelArticle` stays empty. The
    // amount is typed with a space between thousands, as a user may write it.
    reussir("achats.enregistrer", {{"achat",
                                    {{"date", "2025-03-03"},
                                     {"fournisseur", "Provenderie de Say"},
                                     {"nature", "Aliments"},
                                     {"libelle", ""},
                                     {"montant", "87 500"},
                                     {"modePaiement", "Espèces"},
                                     {"observations", ""},
                                     {"stockId", granule},
                                     {"nouvelArticle", ""},
                                     {"uniteArticle", "kg"},
                                     {"quantite", "250"}}}});

    // Starts from the complete form given by the test helper and overwrites only the fields passed
    // in, so each call states just what differs. The answer is returned because a planned
    // intervention needs its id afterwards.
    auto sante = [&](Json champs) {
      Json intervention = essais::formulaireIntervention({{"lotId", lot}});
      intervention.update(champs);
      return reussir("sante.enregistrer",
                     {{"id", ""}, {"intervention", intervention}, {"comptabiliser", true}});
    };
    sante({{"type", "Mortalité"},
           {"date", "2025-03-02"},
           {"nbMorts", "25"},
           {"motif", "Manque d’oxygène à l’aube"}});
    // Entered as planned, then carried out by the next command: this covers the change of status
    // as well as the creation. The id comes from the answer, with no lookup in the store.
    const Json traitement = sante({{"type", "Traitement"},
                                   {"statut", "Planifié"},
                                   {"date", "2025-03-04"},
                                   {"motif", "Parasites sur les branchies"},
                                   {"produit", "Sel de cuisine"},
                                   {"dose", "3 g/L"},
                                   {"veterinaire", "Dr Hamani"},
                                   {"cout", "3500"}});
    reussir("sante.realiser", {{"id", traitement["intervention"]["id"]}});

    // A partial catch: 400 fish for 120 kg, or 300 g each, so the batch keeps most of its fish and
    // remains in use.
    reussir("production.enregistrer", {{"id", ""},
                                       {"recolte",
                                        {{"pisciculteurId", pisciculteur},
                                         {"fermeId", ferme},
                                         {"typePeche", "Pêche partielle"},
                                         {"lotId", lot},
                                         {"nombrePoissons", "400"},
                                         {"produit", "Poisson frais"},
                                         {"dateProduction", "2025-03-03"},
                                         {"quantite", "120"},
                                         {"unite", "kg"},
                                         {"prixUnitaire", "1800"},
                                         {"observations", ""}}}});
    // Needed before the sale: the stock item "Poisson frais", which the sale looks up by its
    // product name, comes from this step.
    reussir("production.entrerEnStock", {{"id", idDe("production", "code", "REC-0001")}});

    reussir("clients.enregistrer", {{"nom", "Restaurant Le Fleuve"}, {"telephone", "96 00 11 22"}});
    // With an empty list the sale is sent with an empty id, since indexing a constant empty array
    // would be undefined. Json("") gives both branches of the conditional the same type.
    const Json taxes = reussir("fiscalite.lire")["parametres"]["taxes"];
    const Json vente = reussir("ventes.vendre", {{"nature", "Produit"},
                                                 {"client", "Restaurant Le Fleuve"},
                                                 {"stockId", idDe("stocks", "produit", "Poisson frais")},
                                                 {"quantite", "20"},
                                                 {"prixUnitaire", "2000"},
                                                 {"paiement", "À crédit"},
                                                 {"taxes", {taxes.empty() ? Json("") : taxes[0]["id"]}}});
    // 20 kg at 2000 make 40 000 before taxes, so paying 20 000 leaves a balance on this credit
    // sale. That balance is what can fall due when the screens are read again at the later date.
    reussir("encaissements.confirmer", {{"venteId", vente["vente"]["id"]},
                                        {"montant", "20000"},
                                        {"date", "2025-03-04"},
                                        {"mode", "Mobile Money"}});

    // The same fuel bill entered twice: the copy is deleted.
    for (int fois = 0; fois < 2; ++fois) {
      reussir("finances.enregistrer", {{"operation",
                                        {{"type", "Dépense"},
                                         {"dateOperation", "2025-03-03"},
                                         {"libelle", "Carburant de la motopompe"},
                                         {"categorie", "Carburant"},
                                         {"montant", "15000"},
                                         {"modePaiement", "Espèces"},
                                         {"observations", ""}}}});
    }
    // The two bills were entered with identical fields, so idDe could not tell them apart: the
    // record is taken by its place, the first of the stored list.
    reussir("finances.supprimer", {{"id", liste(*cleDe("finances"))[0]["id"]}});

    // Registers one broodfish and returns its id, found by the identifier given, which must
    // therefore be different for each call. The other fields are the same for all.
    auto geniteur = [&](const char* identifiant, const char* espece, const char* sexe) {
      reussir("geniteurs.enregistrer", {{"id", ""},
                                        {"geniteur",
                                         {{"identifiant", identifiant},
                                          {"nom", ""},
                                          {"espece", espece},
                                          {"souche", ""},
                                          {"sexe", sexe},
                                          {"poids", "1200"},
                                          {"dateNaissance", "2023-06-01"},
                                          {"naissanceEstimee", true},
                                          {"origine", "Produit sur place"},
                                          {"fermeId", ferme},
                                          {"bassinId", ""},
                                          {"dateEntree", "2024-11-15"},
                                          {"signes", ""},
                                          {"observations", ""}}}});
      return idDe("geniteurs", "identifiant", identifiant);
    };
    const std::string femelle = geniteur("CL-F-001", "Clarias", "Femelle");
    const std::string male = geniteur("CL-M-001", "Clarias", "Mâle");
    // The inner call registers the fish before the outer command takes it out. It is a Tilapia,
    // apart from the Clarias pair, so its exit leaves the spawning below with both parents.
    reussir("geniteurs.sortie", {{"id", geniteur("TI-M-001", "Tilapia", "Mâle")},
                                 {"motif", "Mort"},
                                 {"date", "2025-03-01"},
                                 {"precisions", "Blessé à la pêche"}});
    // The spawning, the hatching and the stocking follow one another on 2, 3 and 4 March, and the
    // numbers only go down: 20 000 eggs, 15 000 larvae, 12 000 fry. Keep both orders when changing
    // these values.
    reussir("reproduction.enregistrer", {{"ponte",
                                          {{"femelleId", femelle},
                                           {"maleId", male},
                                           {"methode", "Reproduction induite (hormone)"},
                                           {"datePonte", "2025-03-02"},
                                           {"poidsOeufs", "150"},
                                           {"nbOeufs", "20000"},
                                           {"observations", ""}}}});
    const std::string ponte = idDe("reproduction", "code", "PON-0001");
    reussir("reproduction.eclosion", {{"id", ponte},
                                      {"dateEclosion", "2025-03-03"},
                                      {"issue", "Éclosion réussie"},
                                      {"nbLarves", "15000"}});
    // Adds a second batch, in the fry tank that has been empty until now. LOT-0001 still
    // designates the first one, which is what ecrans() looks up.
    reussir("reproduction.mettreEnLot", {{"id", ponte},
                                         {"lot",
                                          {{"nom", "Alevins Clarias PON-0001"},
                                           {"date", "2025-03-04"},
                                           {"nombre", "12000"},
                                           {"poidsMoyen", "0,5"},
                                           {"stade", "Alevinage"},
                                           {"bassinId", bac}}}});

    reussir("equipements.enregistrer", {{"equipement",
                                         {{"nom", "Motopompe 5 CV"},
                                          {"categorie", "pompage"},
                                          {"etat", "Disponible"},
                                          {"affectation", "Étang A"}}}});
    // Maintenance refers to the equipment by its code, not its id, so no lookup is needed. Its
    // date is after the last events entered, which keeps it a coming task until the clock moves
    // on.
    reussir("equipements.planifierMaintenance",
            {{"maintenance",
              {{"equipementCode", "EQP-0001"}, {"date", "2025-03-10"}, {"description", "Vidange"}}}});
    reussir("personnel.enregistrer", {{"employe",
                                       {{"matricule", "MAT-2025-001"},
                                        {"nom", "Issa Garba"},
                                        {"fonction", "gardien"},
                                        {"telephone", "91 22 33 44"},
                                        {"typeContrat", "CDI"},
                                        {"dateDebut", "2025-01-02"}}}});
    // Attendance is tied to the employee by `matricule`, which must match the one registered just
    // above.
    reussir("personnel.enregistrerPresence",
            {{"presence",
              {{"matricule", "MAT-2025-001"}, {"date", "2025-03-04"}, {"observation", "Arrivé à 7 h"}}}});
    reussir("formations.enregistrer", {{"session",
                                        {{"theme", "Qualité de l'eau"},
                                         {"formateur", "Awa Diallo"},
                                         {"lieu", "Say"},
                                         {"dateDebut", "2025-03-10"},
                                         {"dateFin", "2025-03-11"}}}});
    reussir(
        "qualite.enregistrer",
        {{"controle",
          {{"date", "2025-03-04"}, {"produitLot", "Poisson frais – LOT-0001"}, {"resultat", "Conforme"}}}});
    reussir("logistique.enregistrer", {{"livraison",
                                        {{"date", "2025-03-04"},
                                         {"reference", "BL-2025-001"},
                                         {"produit", "Poisson frais"},
                                         {"quantite", "20 kg"},
                                         {"origine", "Say"},
                                         {"destination", "Niamey"},
                                         {"transporteur", "Moussa Transport"}}}});
    reussir("transformation.enregistrer", {{"lot",
                                            {{"date", "2025-03-04"},
                                             {"reference", "TR-2025-001"},
                                             {"matiere", "Poisson frais"},
                                             {"produitFini", "Poisson fumé"},
                                             {"quantiteEntree", "50"},
                                             {"quantiteSortie", "18"}}}});
  }

  // Every storage key's text.
  std::map<std::string, std::string> textes() {
    // The map keeps its keys sorted, and sansIdentifiants numbers identifiers in that order: an
    // unsorted container would make the numbers vary. The keys come from the store itself, so a
    // key nobody expected is included, and each one has a text to dereference.
    std::map<std::string, std::string> resultat;
    for (const std::string& cle : magasin().cles()) resultat[cle] = *texte(cle);
    return resultat;
  }

  // What every screen of the season shows.
  std::vector<Requete> ecrans() {
    // The batch's id is read from this store but is valid on the other core too, since the copied
    // texts carry the same identifiers.
    std::vector<Requete> requetes = {{"lots.fiche", {{"id", idDe("lots", "code", "LOT-0001")}}},
                                     {"alertes.lire", {{"limite", 1000}}},
                                     {"lots.lister", {{"statut", "Tous"}}},
                                     {"geniteurs.lire", {{"statut", "Tous"}}}};
    for (const char* commande : {"pisciculteurs.lister",
                                 "fermes.lister",
                                 "bassins.lister",
                                 "echantillonnages.lister",
                                 "eau.lister",
                                 "alimentation.lire",
                                 "sante.lire",
                                 "production.lister",
                                 "stocks.lire",
                                 "finances.lire",
                                 "ventes.lire",
                                 "achats.lire",
                                 "reproduction.lire",
                                 "utilisateurs.lister",
                                 "equipements.lister",
                                 "personnel.lister",
                                 "formations.lister",
                                 "qualite.lister",
                                 "logistique.lister",
                                 "transformation.lister",
                                 "carte.vue",
                                 "fiscalite.lire",
                                 "structure.lire",
                                 "alertes.nombre",
                                 "tableauDeBord.lire"}) {
      // These commands get an empty object, so they answer with their default filters and page.
      requetes.push_back({commande, Json::object()});
    }
    return requetes;
  }

  // Each screen's answer from this store, then from another core on a store holding the same texts: on
  // the season's last day, and weeks later, when its sales, reminders and samplings have fallen due.
  void memesEcrans(Noyau& autre) {
    // The empty entry keeps the current date and must come first, because the date set afterwards
    // stays in force. `autre_` was built on this fixture's clock, so both cores change day
    // together.
    for (const char* jour : {"", "2025-04-20"}) {
      if (*jour) aujourdhui(jour);
      for (const Requete& requete : ecrans()) {
        const Json ici = reussir(requete.commande, requete.arguments);
        // The second core is called directly and its whole envelope is compared, so a refusal
        // there shows as a difference from the successful answer here.
        const auto ailleurs = lireJson(autre.executer(requete.commande, versTexteJson(requete.arguments)));
        ASSERT_TRUE(ailleurs.has_value()) << requete.commande;
        // Does not stop at the first difference: one run names all the screens that disagree, with
        // the date at which they do.
        EXPECT_EQ(*ailleurs, ici) << requete.commande << " " << jour;
      }
    }
  }

  // Declared before `autre_`, which takes its path: members are built in this order and destroyed
  // in the reverse one, so the folder outlives the core that uses it. The core writes nothing
  // until it is opened, which leaves a test free to put a database there first.
  essais::DossierTemporaire dossierAutre_;
  Noyau autre_{dossierAutre_.chemin(), horloge_};
};

TEST_F(ParcoursTextes, TextesStockesInchanges) {
  // Only the identifiers are masked. Codes, dates, field order and spacing are compared as stored,
  // because other readers of these texts depend on them.
  const auto stockes = sansIdentifiants(textes());
  // NIVOKA_ECRIRE_ATTENDUS=1 rewrites the expected file from this run instead of comparing: read it through
  // before committing it.
  if (const char* ecrire = std::getenv("NIVOKA_ECRIRE_ATTENDUS"); ecrire && std::string_view(ecrire) == "1") {
    // Reached only when the variable is exactly "1"; unset or with another value, the test
    // compares as usual.
    Json fichier = Json::object();
    for (const auto& [cle, texte] : stockes) fichier[cle] = texte;
    std::ofstream(NIVOKA_CAS_TEXTES, std::ios::binary) << fichier.dump(2) << '\n';
    // Ends the test here and reports it as skipped, so that a run which rewrote its own
    // expectations does not pass for a successful comparison.
    GTEST_SKIP() << "Attendus réécrits dans " << NIVOKA_CAS_TEXTES << " : rien n'a été comparé.";
  }
  const auto attendus = lireJson(lireFichier(NIVOKA_CAS_TEXTES));
  ASSERT_TRUE(attendus && attendus->is_object()) << NIVOKA_CAS_TEXTES;
  for (const auto& [cle, texte] : attendus->items()) {
    const auto stocke = stockes.find(cle);
    if (stocke == stockes.end()) {
      // A missing key is reported with its expected text and the loop goes on, so that one run
      // shows the complete list of differences.
      ADD_FAILURE() << cle << " : absente, attendue\n" << texte.get<std::string>();
    } else {
      // A reference to the text inside the document, without a copy. It throws when the expected
      // value is not a text, so the file must map each key to a string.
      const std::string& attendu = texte.get_ref<const std::string&>();
      EXPECT_EQ(stocke->second, attendu) << cle;
    }
  }
  // The other direction: the loop above walks the expected keys only and would not notice a key
  // that the season now stores in addition.
  for (const auto& [cle, texte] : stockes) {
    if (!attendus->contains(cle)) ADD_FAILURE() << cle << " : inattendue\n" << texte;
  }
}

TEST_F(ParcoursTextes, SauvegardeRestaureeDonneLesMemesEcrans) {
  const auto chemin = dossier_.chemin() / "sauvegarde.json";
  {
    // The braces around this stream matter: leaving them flushes and closes the file before the
    // other core reads it. Otherwise the end of the backup could still be in the buffer.
    std::ofstream fichier(chemin, std::ios::binary);
    // The callback's result is the state of the stream, so a failed write stops the backup, which
    // then answers nullopt and fails the assertion.
    ASSERT_TRUE(noyau_.sauvegarder(Instant{essais::kInstantEssai}, [&](std::string_view morceau) {
      return static_cast<bool>(fichier.write(morceau.data(), static_cast<std::streamsize>(morceau.size())));
    }));
  }
  const auto reponse =
      lireJson(autre_.executer("sauvegarde.remplacer", versTexteJson({{"chemin", chemin.string()}})));
  ASSERT_TRUE(reponse && reponse->value("ok", false)) << (reponse ? reponse->dump() : "");
  memesEcrans(autre_);
}

TEST_F(ParcoursTextes, TextesEcritsHorsDUneCommandeDonnentLesMemesEcrans) {
  {
    // Written through a bare store, with no command involved, under the file name the core uses in
    // its folder. The inner block closes this connection before `autre_` runs its first command
    // and discovers the texts.
    Magasin copie(dossierAutre_.chemin() / "nivoka-pisciculture.sqlite");
    for (const auto& [cle, texte] : textes()) {
      ASSERT_TRUE(essais::dansUneTransaction(copie, [&] { return copie.ecrire(cle, texte); })) << cle;
    }
  }
  memesEcrans(autre_);
}

// What a data folder written by an older store layout holds: the texts and the lists kept row by row, none
// of the derived tables, their bookkeeping, summaries or triggers.
void sansTablesDerivees(const std::filesystem::path& base) {
  // Works through SQLite directly, so that no code of the store can recreate what is being
  // removed. It returns void because the ASSERT macros need it; a failure only leaves this
  // function, and the caller has to check HasFailure.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(base.string().c_str(), &db), SQLITE_OK);
  std::vector<std::string> retraits;
  sqlite3_stmt* objets = nullptr;
  // Each row is a ready DROP statement, such as DROP TABLE "x". The descending order puts
  // 'trigger' before 'table': dropping a table also removes its triggers, and their own DROP would
  // then fail. For a trigger, `tbl_name` is the table it watches, so those on the four kept tables
  // are left out here and dropped by name below.
  ASSERT_EQ(
      sqlite3_prepare_v2(db,
                         "SELECT CASE WHEN type = 'table' THEN 'DROP TABLE \"' ELSE 'DROP TRIGGER \"' END"
                         " || name || '\"' FROM sqlite_master WHERE type IN ('table', 'trigger')"
                         " AND tbl_name NOT IN ('cles', 'elements', 'listes', 'textes_mis_de_cote')"
                         " AND name NOT LIKE 'sqlite_%' ORDER BY type DESC",
                         -1, &objets, nullptr),
      SQLITE_OK);
  while (sqlite3_step(objets) == SQLITE_ROW)
    retraits.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(objets, 0)));
  // The statements were collected first and the query is finished here because SQLite refuses to
  // drop a table while a SELECT is still running on the same connection.
  sqlite3_finalize(objets);
  // The triggers on the texts' own tables go too.
  ASSERT_EQ(sqlite3_exec(db,
                         "DROP TRIGGER perime_elements_ajout; DROP TRIGGER perime_elements_modif;"
                         "DROP TRIGGER perime_elements_retrait; DROP TRIGGER perime_cles_ajout;"
                         "DROP TRIGGER perime_cles_modif; DROP TRIGGER perime_cles_retrait;"
                         "DROP TRIGGER elements_illisibles_insert; DROP TRIGGER elements_illisibles_update;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  for (const std::string& retrait : retraits)
    EXPECT_EQ(sqlite3_exec(db, retrait.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << retrait;
  sqlite3_stmt* restants = nullptr;
  // Checks the result against the schema itself: a derived table or a trigger added later and not
  // removed above appears in this list and fails the test, instead of quietly making the copy less
  // old than it claims.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM sqlite_master WHERE type <> 'index'", -1,
                               &restants, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(restants), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(restants, 0)),
               "cles,textes_mis_de_cote,listes,elements");
  // A connection with an unfinished statement is not closed by sqlite3_close, so this has to come
  // first; the other core opens the file next.
  sqlite3_finalize(restants);
  sqlite3_close(db);
}

TEST_F(ParcoursTextes, DossierDUneAncienneDispositionDonneLesMemesEcrans) {
  const auto copie = dossierAutre_.chemin() / "nivoka-pisciculture.sqlite";
  // VACUUM INTO writes a consistent copy while the store stays open. It refuses a target that
  // already has content, so this must happen before `autre_` opens its folder.
  ASSERT_EQ(sqlite3_exec(magasin().connexion(), ("VACUUM INTO '" + copie.string() + "'").c_str(), nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sansTablesDerivees(copie);
  ASSERT_FALSE(HasFailure());
  // The preparation's progress, as the page asks it while the derived tables are rebuilt.
  autre_.ouvrirSansAttendre();
  std::vector<Json> etats;
  // Bounded: 10 000 tries with a pause of 1 ms give the preparation at least ten seconds, after
  // which the assertion below fails instead of the test hanging.
  for (int essai = 0; essai < 10'000; ++essai) {
    const auto etat = lireJson(autre_.executer("demarrage.preparation", "{}"));
    ASSERT_TRUE(etat && etat->value("ok", false));
    etats.push_back(*etat);
    // Leaves after the state is stored, so the last element is the one that announced the end.
    if (etat->value("prete", false)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(etats.back(), Json::parse(R"({"ok":true,"prete":true,"pourcentage":100})"));
  // Compares neighbouring states: a progress of 0, 40, 40, 100 passes, while 0, 40, 30 fails. A
  // preparation that ends before the first question gives a single state, and the loop then has
  // nothing to compare.
  for (size_t i = 1; i < etats.size(); ++i) {
    EXPECT_GE(etats[i]["pourcentage"], etats[i - 1]["pourcentage"]);
    EXPECT_LE(etats[i]["pourcentage"], 100);
  }
  memesEcrans(autre_);
}

}  // namespace
}  // namespace nivoka
