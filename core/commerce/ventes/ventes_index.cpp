/*
 * Declares the tables derived from the sales and payments lists, and the SQL that keeps a running
 * paid amount beside each sale. Inserting a sale row creates its balance row, inserting a payment
 * row raises the amount paid, and deletions undo both. Either table can be rebuilt alone, in
 * either order, because a sale sums the payments present and a rebuilt payments table starts again
 * from zero.
 */
#include "commerce/ventes/ventes_index.h"

#include <array>
#include <string>

#include "commerce/ventes/ventes.h"
#include "production/indicateurs/suivi_lots.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

using Sorte = ColonneDerivee::Sorte;

// Written as 1 or 0 so that SQL can filter on it. A sale stored without `nature` gives 0, in line
// with the "Produit" default of lireVentes.
ValeurDerivee vivants(const Json& vente) {
  return champTexte(vente, "nature") == "Poissons vivants" ? 1.0 : 0.0;
}

constexpr std::array<ColonneDerivee, 7> kColonnesVentes = {{
    {"lot_id", Sorte::Texte, "lotId"},
    {"vivants", Sorte::Calcul, {}, &vivants},
    {"quantite", Sorte::Nombre, "quantite"},
    {"code", Sorte::Texte, "code"},
    {"client", Sorte::Texte, "client"},
    {"date", Sorte::Texte, "date"},
    {"total", Sorte::Nombre, "total"},
}};
// `client`: the sales each client made, counted without reading the sales.
constexpr std::array<std::string_view, 2> kRequetesVentes = {"lot_id", "client"};

ValeurDerivee valide(const Json& encaissement) { return encaissementValide(encaissement) ? 1.0 : 0.0; }

// `valide`: the payments a sale counts as paid and the receipts panel lists.
constexpr std::array<ColonneDerivee, 4> kColonnesEncaissements = {{
    {"finance_id", Sorte::Texte, "financeId"},
    {"vente_id", Sorte::Texte, "venteId"},
    {"montant", Sorte::Nombre, "montant"},
    {"valide", Sorte::Calcul, {}, &valide},
}};
constexpr std::array<std::string_view, 3> kRequetesEncaissements = {"finance_id", "vente_id, valide",
                                                                    "valide"};

// Both scripts below include this text and either may run first, hence IF NOT EXISTS. The partial
// index holds only rows with paye < total, so a settled sale drops out of it by itself.
constexpr const char* kTableSoldes =
    "CREATE TABLE IF NOT EXISTS ventes_soldes (rang INTEGER PRIMARY KEY, id TEXT, code TEXT NOT NULL,"
    " client TEXT NOT NULL, date TEXT NOT NULL, total REAL NOT NULL, paye REAL NOT NULL);"
    "CREATE INDEX IF NOT EXISTS ventes_soldes_id ON ventes_soldes (id);"
    "CREATE INDEX IF NOT EXISTS ventes_soldes_impayees ON ventes_soldes (date) WHERE paye < total;";

// A sale's row is written with what the payments already stored add up to for it.
std::string sqlVentes() {
  // The SQLite function total() gives 0.0 when no payment matches, where sum() would give NULL and
  // break the NOT NULL on paye. The inserted values follow the column order of kTableSoldes.
  return sqlSuiviVentes() + kTableSoldes +
         "DELETE FROM ventes_soldes;"
         "CREATE TRIGGER index_ventes_solde_ajout AFTER INSERT ON index_ventes WHEN NEW.objet = 1 BEGIN"
         " INSERT INTO ventes_soldes VALUES (NEW.rang, NEW.id, NEW.code, NEW.client, NEW.date, NEW.total,"
         " (SELECT total(montant) FROM index_encaissements WHERE vente_id = NEW.id AND objet = 1)); END;"
         "CREATE TRIGGER index_ventes_solde_retrait AFTER DELETE ON index_ventes WHEN OLD.objet = 1 BEGIN"
         " DELETE FROM ventes_soldes WHERE rang = OLD.rang; END;";
}

// A payments table made anew holds none yet: its rows add themselves back as they are derived.
std::string sqlEncaissements() {
  // Two payments of 600 and 586 take paye from 0 to 600, then 1186. A payment naming an unknown
  // sale updates no row; if that sale is added later, its own insert trigger counts the payment.
  return std::string(kTableSoldes) +
         "UPDATE ventes_soldes SET paye = 0;"
         "CREATE TRIGGER index_encaissements_solde_ajout AFTER INSERT ON index_encaissements WHEN NEW.objet "
         "= 1"
         " BEGIN UPDATE ventes_soldes SET paye = paye + NEW.montant WHERE id = NEW.vente_id; END;"
         "CREATE TRIGGER index_encaissements_solde_retrait AFTER DELETE ON index_encaissements WHEN "
         "OLD.objet ="
         " 1 BEGIN UPDATE ventes_soldes SET paye = paye - OLD.montant WHERE id = OLD.vente_id; END;";
}

}  // namespace

const IndexListe kIndexVentes{"ventes", "index_ventes", kColonnesVentes, kRequetesVentes, 2, &sqlVentes};
const IndexListe kIndexEncaissements{
    "encaissements",  "index_encaissements", kColonnesEncaissements, kRequetesEncaissements, 3,
    &sqlEncaissements};

}  // namespace nivoka
