/*
 * Describes the reports and gives each one its columns, summary lines and rows for a PDF or a CSV.
 * A caller finds a definition with rapportDe, then passes it to preparerRapport together with
 * figures that were computed beforehand; the same figures feed the card texts of descriptionCarte.
 * The report's id ties it all together: it selects the branch in contenu and in descriptionCarte,
 * and it begins the file name.
 */
#include "rapports/catalogue_rapports.h"

#include <cmath>
#include <vector>

#include "rapports/registres/registres.h"
#include "stockage/formats_fr.h"

namespace nivoka {

// The ids are compared as text further down, so an id changed here must be changed in contenu and
// descriptionCarte too; otherwise the report silently gets the general content. The size is part
// of the type: a fifteenth entry does not compile until the 14 is raised here and in the header,
// while a removed entry would leave an empty definition at the end.
const std::array<DefinitionRapport, 14> kRapports = {{
    {"rapport-general", "📊", "Rapport général", "Rapport général NIVOKA Pisciculture", "le rapport général"},
    {"pisciculteurs", "🧑🏾", "Pisciculteurs", "Rapport des pisciculteurs",
     "le registre des pisciculteurs"},
    {"fermes", "🏡", "Fermes piscicoles", "Rapport des fermes piscicoles", "le registre des fermes"},
    {"bassins", "🌊", "Bassins & cages", "Rapport des bassins", "le registre des bassins"},
    {"lots", "🐟", "Lots de poissons", "Rapport des lots de poissons", "le registre des lots de poissons"},
    {"sante", "💊", "Santé & mortalités", "Rapport sanitaire", "le registre sanitaire"},
    {"ecloserie", "🥚", "Écloserie", "Rapport d'écloserie", "le registre des pontes"},
    {"echantillonnages", "⚖️", "Échantillonnages", "Rapport des échantillonnages",
     "le registre des échantillonnages"},
    {"eau", "💧", "Qualité de l’eau", "Rapport de qualité de l'eau", "le registre de la qualité de l’eau"},
    {"recoltes", "🎣", "Récoltes", "Rapport des récoltes", "le registre des récoltes"},
    {"stocks", "📦", "Stocks", "Rapport des stocks", "le registre des stocks"},
    {"ventes", "🛒", "Ventes", "Rapport des ventes", "le registre des ventes"},
    {"achats", "🧾", "Achats", "Rapport des achats", "le registre des achats"},
    {"finances", "💰", "Finances", "Rapport financier", "le registre des finances"},
}};

namespace {

using std::string;

string n(std::int64_t nombre) { return std::to_string(nombre); }
// Two decimals are asked for unless the caller says otherwise; volumes and biomass pass 0.
string fr(double nombre, int decimales = 2) { return formatNombre(nombre, decimales); }
string fcfa(double montant) { return fr(montant) + " FCFA"; }

// What differs from one report to the next. The branches of contenu fill it by position, so the
// order of these members matters: the two lists have the same type, and swapping them would still
// compile.
struct Contenu {
  std::vector<string> colonnes;
  std::vector<string> resume;
  std::unique_ptr<SourceLignes> lignes;
};

// The rows of the general report, taken from the figures alone without reading a register. The CSV
// gets bare numbers with the unit in the label, so that a spreadsheet can calculate with them. The
// PDF gets formatted texts with the unit beside the value, and four more rows: volume, health
// interventions, harvested quantities and products in stock.
std::unique_ptr<SourceLignes> general(const ChiffresRapports& c, FormatRapport format) {
  // Turns a count into the same double that the other numeric cells hold; whole numbers stay exact
  // up to 2^53.
  const auto nombre = [](std::int64_t v) { return Cellule(static_cast<double>(v)); };
  if (format == FormatRapport::Csv) {
    // The biomass is rounded to the whole kilogram, halves upwards: floor(39.5 + 0.5) is 40 and
    // floor(39.4 + 0.5) is 39. The other numbers go out as they were computed.
    return std::make_unique<LignesFixes>(std::vector<Ligne>{
        {string("Pisciculteurs"), nombre(c.pisciculteurs)},
        {string("Fermes piscicoles"), nombre(c.fermes)},
        {string("Bassins actifs"), nombre(c.bassinsActifs)},
        {string("Lots en cours"), nombre(c.lotsEnCours)},
        {string("Poissons en bassin"), c.poissons},
        {string("Biomasse estimée (kg)"), std::floor(c.biomasse + 0.5)},
        {string("Répartition par espèce"), c.especes},
        {"Mortalités " + c.annee, c.mortalitesAnnee},
        {string("Valeur des récoltes (FCFA)"), c.valeurRecoltes},
        {string("Recettes (FCFA)"), c.recettes},
        {string("Dépenses (FCFA)"), c.depenses},
        {string("Solde (FCFA)"), c.solde()},
    });
  }
  return std::make_unique<LignesFixes>(std::vector<Ligne>{
      {string("Pisciculteurs"), nombre(c.pisciculteurs)},
      {string("Fermes piscicoles"), nombre(c.fermes)},
      {string("Bassins et cages actifs"), nombre(c.bassinsActifs)},
      {string("Volume en eau"), fr(c.volume, 0) + " m³"},
      {string("Lots en cours"), nombre(c.lotsEnCours)},
      {string("Poissons en bassin"), fr(c.poissons)},
      {string("Biomasse estimée"), fr(c.biomasse, 0) + " kg"},
      {string("Répartition par espèce"), c.especes},
      {"Mortalités " + c.annee, fr(c.mortalitesAnnee)},
      {string("Interventions sanitaires"), nombre(c.sante)},
      {string("Récoltes enregistrées"), c.quantitesRecoltees},
      {string("Valeur estimée des récoltes"), fcfa(c.valeurRecoltes)},
      {string("Produits en stock"), nombre(c.produitsDistincts)},
      {string("Recettes"), fcfa(c.recettes)},
      {string("Dépenses"), fcfa(c.depenses)},
      {string("Solde"), fcfa(c.solde())},
  });
}

// Chooses columns, summary and row source by id. The summary comes from the figures already in
// `c`, while the lignes… functions are given the store for the rows. Column titles are written
// here and the cells are produced elsewhere, so a column added, removed or moved must be matched
// in the row source. `aujourdhui` serves the ponds, and `structure` and `format` the general
// report; the other branches ignore them.
Contenu contenu(const Magasin& magasin, std::string_view id, FormatRapport format, const ChiffresRapports& c,
                const string& structure, const string& aujourdhui) {
  if (id == "pisciculteurs")
    return {{"Code", "Nom", "Téléphone", "Région", "Commune", "Village", "Espèce principale", "Statut"},
            {"Total : " + n(c.pisciculteurs)},
            lignesPisciculteurs(magasin)};
  if (id == "fermes")
    return {{"Code", "Ferme", "Pisciculteur", "Type / système", "Source d'eau", "Localisation",
             "Surface (ha)", "Orientation", "Bassins"},
            {"Total : " + n(c.fermes), "Surface : " + fr(c.surface) + " ha"},
            lignesFermes(magasin)};
  if (id == "bassins")
    return {{"Code", "Bassin", "Type", "Ferme", "Surface (m²)", "Profondeur (m)", "Volume (m³)",
             "Densité max (kg/m³)", "État"},
            {"Total : " + n(c.bassins)},
            lignesBassins(magasin, aujourdhui)};
  // The summary describes the running batches, since the fish, biomass and species figures are
  // added up from those alone.
  if (id == "lots")
    return {{"Code", "Lot", "Espèce / souche", "Bassin", "Empoissonnement", "Nombre initial", "Effectif",
             "Survie", "Poids moyen", "Biomasse", "Statut"},
            {"Poissons en bassin : " + fr(c.poissons), "Biomasse estimée : " + fr(c.biomasse, 0) + " kg",
             "Par espèce : " + c.especes},
            lignesLots(magasin)};
  // The two figures cover different periods: interventions are counted over the whole register,
  // deaths over the current year.
  if (id == "sante")
    return {{"Code", "Date", "Type", "Cible", "Morts", "Cause / motif", "Produit", "Intervenant", "Coût"},
            {"Interventions : " + n(c.sante), "Mortalités " + c.annee + " : " + fr(c.mortalitesAnnee)},
            lignesSante(magasin)};
  if (id == "ecloserie")
    return {{"Code", "Femelle", "Mâle / méthode", "Ponte", "Œufs", "Issue", "Larves", "Alevins", "Lot créé"},
            {"Pontes : " + n(c.pontes)},
            lignesEcloserie(magasin)};
  if (id == "echantillonnages")
    return {{"Code", "Lot", "Date", "Pesés", "Poids total (g)", "Poids moyen (g)", "Taille (cm)"},
            {"Échantillonnages : " + n(c.echantillonnages)},
            lignesEchantillonnages(magasin)};
  if (id == "eau")
    return {{"Code", "Bassin", "Date", "Temp. (°C)", "O2 (mg/L)", "pH", "Ammoniac (mg/L)", "Nitrites (mg/L)",
             "Secchi (cm)"},
            {"Relevés : " + n(c.releves)},
            lignesEau(magasin)};
  // The quantities are already a text with one part per unit, such as "150 kg · 5 000 unités", so
  // no formatting is applied here.
  if (id == "recoltes")
    return {{"Code", "Produit", "Pêche", "Lot", "Ferme", "Date", "Poissons", "Quantité", "Prix unitaire"},
            {"Quantités : " + c.quantitesRecoltees, "Valeur estimée : " + fcfa(c.valeurRecoltes)},
            lignesRecoltes(magasin)};
  if (id == "stocks")
    return {{"Code", "Produit", "Catégorie", "Quantité", "Unité", "Emplacement", "Seuil"},
            {"Lignes : " + n(c.stocks), "Alertes : " + n(c.alertesStock)},
            lignesStocks(magasin)};
  if (id == "ventes")
    return {{"Facture", "Date", "Client", "Objet", "Quantité", "Total TTC (FCFA)", "Encaissé (FCFA)"},
            {"Ventes : " + n(c.ventes)},
            lignesVentes(magasin)};
  if (id == "achats")
    return {{"Code", "Date", "Fournisseur", "Nature", "Objet", "Montant (FCFA)", "Écriture"},
            {"Achats : " + n(c.achats)},
            lignesAchats(magasin)};
  if (id == "finances")
    return {
        {"Code", "Date", "Type", "Libellé", "Catégorie", "Montant", "Paiement"},
        {"Recettes : " + fcfa(c.recettes), "Dépenses : " + fcfa(c.depenses), "Solde : " + fcfa(c.solde())},
        lignesFinances(magasin)};
  // Reached by "rapport-general", and by any id that has no branch above.
  return {{"Indicateur", "Valeur"}, {"Structure : " + structure}, general(c, format)};
}

}  // namespace

// Compares the id exactly, case included. The pointer leads into kRapports, which lives as long as
// the program, so the caller keeps it freely and never deletes it.
const DefinitionRapport* rapportDe(std::string_view id) {
  for (const DefinitionRapport& rapport : kRapports)
    if (rapport.id == id) return &rapport;
  return nullptr;
}

// For "rapport-general" in CSV: "rapport-general-pisciculture.csv". The id is turned into a
// std::string first because a string_view cannot be joined to a literal with +.
std::string nomFichierRapport(const DefinitionRapport& rapport, FormatRapport format) {
  return std::string(rapport.id) + "-pisciculture" + (format == FormatRapport::Pdf ? ".pdf" : ".csv");
}

// Puts the title, the organisation's name and the content together. The result owns its row source
// and its table merely points to it, so the RapportPret must outlive every use of the table.
// Moving it is fine: the source stays at the same address on the heap.
RapportPret preparerRapport(const Magasin& magasin, const DefinitionRapport& rapport, FormatRapport format,
                            const ChiffresRapports& chiffres, const std::string& structure,
                            const std::string& aujourdhui) {
  Contenu c = contenu(magasin, rapport.id, format, chiffres, structure, aujourdhui);
  // The table's row pointer starts as null, because the source gets its final owner in the same
  // statement.
  RapportPret pret{{string(rapport.titrePdf), structure, std::move(c.colonnes), std::move(c.resume), nullptr},
                   std::move(c.lignes)};
  // Taken from `pret`, not from `c`, whose pointer is null after the move.
  pret.tableau.lignes = pret.lignes.get();
  return pret;
}

// Reads nothing but the figures, so the cards of all the reports can be written from a single
// ChiffresRapports. With 4 running batches out of 6, the "lots" card says "4 lot(s) en cours sur
// 6.".
std::string descriptionCarte(const DefinitionRapport& rapport, const ChiffresRapports& c) {
  const std::string_view id = rapport.id;
  if (id == "pisciculteurs") return n(c.pisciculteurs) + " fiche(s) enregistrée(s).";
  if (id == "fermes") return n(c.fermes) + " ferme(s), " + fr(c.surface) + " ha.";
  if (id == "bassins") return n(c.bassins) + " bassin(s) et cage(s).";
  if (id == "lots") return n(c.lotsEnCours) + " lot(s) en cours sur " + n(c.lots) + ".";
  if (id == "sante") return n(c.sante) + " intervention(s) sanitaire(s).";
  if (id == "ecloserie") return n(c.pontes) + " ponte(s) enregistrée(s).";
  if (id == "echantillonnages") return n(c.echantillonnages) + " échantillonnage(s).";
  if (id == "eau") return n(c.releves) + " relevé(s).";
  if (id == "recoltes") return n(c.recoltes) + " récolte(s).";
  if (id == "stocks") return n(c.stocks) + " ligne(s), " + n(c.alertesStock) + " alerte(s).";
  if (id == "ventes") return n(c.ventes) + " vente(s).";
  if (id == "achats") return n(c.achats) + " achat(s).";
  // The one card that shows an amount instead of a number of records; it can be negative when
  // expenses exceed receipts.
  if (id == "finances") return "Solde : " + fr(c.solde()) + " FCFA.";
  // The general report's line, which an id without a branch would get as well.
  return "Synthèse des principaux indicateurs de la pisciculture.";
}

}  // namespace nivoka
