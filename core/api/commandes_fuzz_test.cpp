// Random arguments of every kind sent to every command of the table, through the text entry the host
// and the server use: no crash, one answer envelope each time, and every stored list still readable.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "api/commandes.h"
#include "api/table_commandes.h"
#include "production/essai_production.h"
#include "stockage/cles.h"
#include "stockage/collections.h"

namespace nivoka {
namespace {

// Field names the forms and commands read, so that random values reach the checks behind the first.
constexpr const char* kChamps[] = {"aeration",
                                   "aliment",
                                   "article",
                                   "assecMinJours",
                                   "bassin",
                                   "bassinId",
                                   "categorie",
                                   "cible",
                                   "code",
                                   "commune",
                                   "comptabiliser",
                                   "cout",
                                   "date",
                                   "dateEmpoissonnement",
                                   "dateFin",
                                   "dateOperation",
                                   "dateProduction",
                                   "deBassinId",
                                   "delaiAttenteJours",
                                   "densiteMax",
                                   "dose",
                                   "echantillonnage",
                                   "emplacement",
                                   "espece",
                                   "ferme",
                                   "fermeId",
                                   "financeId",
                                   "fournisseur",
                                   "heure",
                                   "id",
                                   "identifiantFiscal",
                                   "intervention",
                                   "issue",
                                   "latitude",
                                   "libelle",
                                   "limite",
                                   "longitude",
                                   "lot",
                                   "lotId",
                                   "montant",
                                   "motif",
                                   "nbMorts",
                                   "nbPeses",
                                   "nom",
                                   "nombreInitial",
                                   "nombrePoissons",
                                   "observations",
                                   "operation",
                                   "origine",
                                   "pays",
                                   "ph",
                                   "oxygene",
                                   "temperature",
                                   "pisciculteur",
                                   "pisciculteurId",
                                   "poidsCible",
                                   "poidsMoyenInitial",
                                   "poidsTotal",
                                   "prenom",
                                   "prixUnitaire",
                                   "produit",
                                   "profondeur",
                                   "quantite",
                                   "recherche",
                                   "recolte",
                                   "region",
                                   "releve",
                                   "seuilAlerte",
                                   "stade",
                                   "statut",
                                   "stockId",
                                   "structure",
                                   "surface",
                                   "tailleMoyenne",
                                   "taux",
                                   "taxes",
                                   "telephone",
                                   "type",
                                   "typePeche",
                                   "unite",
                                   "versBassinId",
                                   "veterinaire",
                                   "village"};

// Texts that mean something to some check: stored ids, dates, numbers as users type them, choices.
constexpr const char* kTextes[] = {
    "f1",         "B1",         "B2",         "L1",           "A1",
    "S1",         "F1",         "P1",         "R1",           "E1",
    "p1",         "2024-03-10", "2024-02-30", "2024-01-10",   "9999-12-31",
    "7,5",        "0",          "-1",         "1e308",        "Infinity",
    "NaN",        "",           "  ",         "Tous",         "Actif",
    "En cours",   "Récolté",    "Perdu",      "Entrée",       "Sortie",
    "Ajustement", "Recette",    "Dépense",    "Lot",          "Mortalité",
    "Traitement", "Planifié",   "Réalisé",    "Pêche totale", "Pêche partielle",
    "kg",         "Niger",      "08:30",      "99:99"};

// Writes random JSON text (not a Json value, so that it may hold bytes no serializer would write).
class Generateur {
 public:
  // The seed decides everything the generator writes: the same seed in the same build gives the
  // same sequence of arguments.
  explicit Generateur(unsigned graine) : hasard_(graine) {}

  // Writes one object of 0 to 6 fields, for example {"date":"7,5","lot":null}; zero fields give
  // {}. Names are drawn independently, so the same one can appear twice in an object.
  std::string arguments() {
    std::string texte = "{";
    const int champs = entier(0, 6);
    for (int i = 0; i < champs; ++i) {
      if (i) texte += ',';
      texte += '"' + std::string(choisir(kChamps)) + "\":" + valeur(0);
    }
    return texte + "}";
  }

 private:
  // Both ends are included: entier(0, 1) is a coin toss. min must not exceed max.
  int entier(int min, int max) { return std::uniform_int_distribution<int>(min, max)(hasard_); }
  // Taking the array by reference lets the compiler supply its length N, so the tables can grow
  // without touching this. The last index is N - 1 because entier includes its upper end.
  template <class T, size_t N>
  T choisir(T (&tableau)[N]) {
    return tableau[entier(0, static_cast<int>(N) - 1)];
  }

  // Draws one kind of value and writes it as JSON text. Objects and lists call back into this
  // method with a depth one higher, and that depth is what ends the recursion.
  std::string valeur(int profondeur) {
    // Above depth 3 the draw goes to 13, where 10 and 11 are objects and 12 and 13 lists. At depth
    // 3 it stops at 9, so no further call is made. Texts from kTextes hold four of the numbers (3,
    // 4, 5 and 9) and therefore come up more often than the other kinds.
    switch (entier(0, profondeur < 3 ? 13 : 9)) {
      case 0:
        return "null";
      case 1:
        return entier(0, 1) ? "true" : "false";
      case 2: {
        // Numbers at the edges: negative zero, an integer of 30 digits that no 64-bit type holds,
        // 1e-320 below the normal range of a double and 1e400 above its largest value.
        constexpr const char* kNombres[] = {
            "0",     "-0", "1", "-1", "2.5", "1e308", "-1e308", "1e-320", "123456789012345678901234567890",
            "1e400", "0.1"};
        return choisir(kNombres);
      }
      case 3:
      case 4:
      case 5:
        return '"' + std::string(choisir(kTextes)) + '"';
      case 6:
        // A text of 1 to 20000 characters, for fields whose length is checked or stored.
        return '"' + std::string(static_cast<size_t>(entier(1, 20000)), 'x') + '"';
      case 7: {
        // Some entries put raw bytes straight into the text; those with a doubled backslash reach
        // the parser as a JSON escape. The letters a and b around them keep the string from being
        // empty or made of that piece alone.
        constexpr const char* kOctets[] = {"\xff",    "\xc3",    "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                           "\\ud800", "\\u0000", "\xe2\x80\xa8", "é"};
        return "\"a" + std::string(choisir(kOctets)) + "b\"";
      }
      case 8: {
        // Nesting around the limit: just under it is read, beyond it is refused unread.
        const int niveaux = entier(1, 80);
        // Opening and closing brackets are equal in number, so depth is the one unusual thing: 3
        // levels give [[[1]]]. The argument object and any container around the value add their
        // own levels to this.
        return std::string(static_cast<size_t>(niveaux), '[') + "1" +
               std::string(static_cast<size_t>(niveaux), ']');
      }
      case 9:
        return '"' + std::string(choisir(kTextes)) + '"';
      case 10:
      case 11: {
        std::string objet = "{";
        // Up to 8 fields here against 6 at the top, with the same names, so nested forms also
        // carry fields that the commands look for.
        const int champs = entier(0, 8);
        for (int i = 0; i < champs; ++i) {
          if (i) objet += ',';
          objet += '"' + std::string(choisir(kChamps)) + "\":" + valeur(profondeur + 1);
        }
        return objet + "}";
      }
      // Numbers 12 and 13: a list of 0 to 4 values of mixed kinds, the empty list included.
      default: {
        std::string liste = "[";
        const int elements = entier(0, 4);
        for (int i = 0; i < elements; ++i) {
          if (i) liste += ',';
          liste += valeur(profondeur + 1);
        }
        return liste + "]";
      }
    }
  }

  // Each draw moves this engine on, so adding a draw or an entry to a table changes what a given
  // seed produces from there on.
  std::mt19937 hasard_;
};

// Starts every test with a small linked farm: a fish farmer, two ponds, a batch in the first pond
// and a feed stock. Their ids p1, B1, B2, L1 and A1 all appear in kTextes, so random arguments can
// name records that exist and get past the lookups.
class CommandesAuHasard : public essais::EssaiProduction {
 protected:
  void SetUp() override {
    // The base class goes first: the writes below need the store it prepares.
    EssaiProduction::SetUp();
    ecrire("nivoka-pisci-pisciculteurs-v1",
           Json::array({{{"id", "p1"}, {"code", "PIS-0001"}, {"nom", "Awa"}}}));
    // The batch is placed in B1, which leaves B2 as another pond for the commands that take two.
    ecrire(essais::kCleBassins, Json::array({essais::bassinEssai("B1", "BAS-0001", "Étang 1"),
                                             essais::bassinEssai("B2", "BAS-0002", "Étang 2")}));
    ecrire(essais::kCleLots, Json::array({essais::lotEssai("L1", "LOT-0001", "B1")}));
    ecrire(essais::kCleStocks, Json::array({{{"id", "A1"},
                                             {"code", "STK-0001"},
                                             {"produit", "Granulé 2 mm"},
                                             {"categorie", "Aliment"},
                                             {"quantite", 100},
                                             {"unite", "kg"}}}));
    semerSuiviDeL1();
  }
};

// Sends the commands in turn with random arguments, checks the form of each answer, then reads the
// whole store back. The records are not reset between sends, so what one command saves is what the
// next ones find.
TEST_F(CommandesAuHasard, ToujoursUneEnveloppeEtDesListesLisibles) {
  // This table serves for the names alone; the commands themselves go through noyau_.
  TableCommandes table;
  enregistrerToutesLesCommandes(table);
  const std::vector<std::string> commandes = table.noms();
  ASSERT_FALSE(commandes.empty());

  const char* graineDonnee = std::getenv("NIVOKA_GRAINE");
  // NIVOKA_GRAINE replaces the default seed. strtoul gives 0 for text that is not a number, so
  // such a value runs with seed 0. The trace below prints the seed with any failure, so that the
  // same run can be repeated.
  const unsigned graine =
      graineDonnee ? static_cast<unsigned>(std::strtoul(graineDonnee, nullptr, 10)) : 20250304u;
  SCOPED_TRACE("NIVOKA_GRAINE=" + std::to_string(graine));
  Generateur generateur(graine);
  // Bounded in time as well, so that a slower build (sanitizers) still ends within its minute.
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int envois = 0;
  int acceptes = 0;
  std::map<std::string, int> refus;
  // Stops at 30000 sends or at the time limit, whichever comes first. envois is declared outside
  // the loop because the checks after it use the number reached.
  for (; envois < 30000 && std::chrono::steady_clock::now() < fin; ++envois) {
    // Goes round the table instead of drawing a name, so every command gets its share: with 200
    // commands, send 205 uses the one at index 5.
    const std::string& commande = commandes[static_cast<size_t>(envois) % commandes.size()];
    const std::string arguments = generateur.arguments();
    const auto reponse = lireJson(noyau_.executer(commande, arguments));
    // The order of the tests matters: the answer must have been parsed before it is dereferenced,
    // and be an object before its ok field is looked up. The arguments are cut to 300 characters
    // in the message since a single text can hold 20000.
    ASSERT_TRUE(reponse && reponse->is_object() && reponse->contains("ok") && (*reponse)["ok"].is_boolean())
        << commande << " " << arguments.substr(0, 300);
    if ((*reponse)["ok"] == false) {
      // If erreur were missing, operator[] would insert a null, which fails is_string, so the
      // missing field is reported like an empty one.
      ASSERT_TRUE((*reponse)["erreur"].is_string() && !(*reponse)["erreur"].get<std::string>().empty())
          << commande << " " << arguments.substr(0, 300);
      // Counted by message, so that the number of different refusals can be checked after the
      // loop.
      ++refus[(*reponse)["erreur"].get<std::string>()];
    } else {
      ++acceptes;
    }
  }
  // Fewer sends than commands would mean that the time ran out before the table had been gone
  // through once.
  EXPECT_GE(envois, static_cast<int>(commandes.size()));
  // The arguments went past the first check of many commands, and the nesting limit was met.
  EXPECT_GT(acceptes, envois / 10);
  // If each command always stopped at one single check, there could be at most as many messages as
  // commands. More than that shows that several checks were reached.
  EXPECT_GT(refus.size(), commandes.size());
  // The text must match the core's message to the letter; any difference makes the lookup return 0
  // and the check fail.
  EXPECT_GT(refus["Requête refusée : imbrication trop profonde."], 0);

  // Goes through the declared storage keys after all the sends. A key never written is skipped;
  // any other must hold readable JSON, and those declared as lists must also pass both list
  // readers.
  for (const CleStockage& cle : clesStockage) {
    const auto stocke = texte(cle.cle);
    if (!stocke) continue;
    EXPECT_TRUE(lireJson(*stocke)) << cle.cle;
    if (cle.valeur == ValeurCle::Liste) {
      EXPECT_FALSE(listeIllisible(magasin(), cle.cle)) << cle.cle;
      EXPECT_FALSE(lireLignes(magasin(), cle.cle).erreur) << cle.cle;
    }
  }
}

}  // namespace
}  // namespace nivoka
