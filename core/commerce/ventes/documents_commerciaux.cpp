/*
 * Builds a sale invoice, a purchase order and a payment receipt as complete HTML strings from JSON
 * records. Each page function opens its page with debutPage, appends the sections in printing
 * order and closes the body and html tags itself. Record values are formatted first and escaped
 * last, through e, champ, chiffre or montant, while fixed French labels are concatenated as they
 * are. The invoice has its own style sheet and an amounts block that changes with the presence of
 * a tax breakdown; the other two pages share a simpler sheet and a two-column table.
 */
#include "commerce/ventes/documents_commerciaux.h"

#include <algorithm>

#include "stockage/dates.h"
#include "stockage/formats_fr.h"
#include "stockage/saisie.h"

namespace nivoka {

namespace {

// Stands in for the structure's name on the three pages when the caller passes an empty
// `organisation`.
constexpr std::string_view kNomProduit = "NIVOKA Pisciculture Pro";

std::string e(std::string_view texte) { return echapperHtml(texte); }
std::string champ(const Json& objet, std::string_view nom) { return echapperHtml(texteAffiche(objet, nom)); }
// Escaping comes after formatting, so whatever formatMontant returns is made fit for HTML,
// including a value that was not a number.
std::string montant(const Json& valeur) { return echapperHtml(formatMontant(valeur)); }
// A quantity or a rate as every screen shows it: a stored number the French way ("1,5", "1 250"), a text
// as it was typed.
std::string chiffre(const Json& objet, std::string_view nom) {
  // The lookup goes through find because `objet` is const and the key may be absent; both an
  // absent key and a text value fall through to champ.
  const auto valeur = objet.find(nom);
  if (valeur != objet.end() && valeur->is_number()) return echapperHtml(formatNombre(*valeur, 3));
  return champ(objet, nom);
}

// Changes ASCII letters only: 'a' (97) becomes 'A' (65). The bytes of an accented UTF-8 letter lie
// above 'z' and stay as they are, so a multi-byte character is not broken, but "ç" keeps its
// lower-case form.
std::string enMajuscules(std::string_view mot) {
  std::string majuscules(mot);
  std::transform(majuscules.begin(), majuscules.end(), majuscules.begin(),
                 [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  return majuscules;
}

// On screen the sheet is limited to 190 mm; in print that limit is lifted and the @page margins
// decide, leaving 210 - 2 × 15 = 180 mm of an A4 width. The print rules also ask that blocks not
// be split across pages and that background colours be kept, since browsers may drop them on
// paper. The class names must match those written by pageFacture and blocMontants.
constexpr const char* kStyleFacture = R"(@page{size:A4 portrait;margin:14mm 15mm}
*{box-sizing:border-box}
body{margin:0;background:#fff;color:#173021;font:12px/1.45 Arial,Helvetica,sans-serif;overflow-wrap:anywhere}
.feuille{max-width:190mm;margin:0 auto;padding:8mm 0}
.entete{display:flex;justify-content:space-between;gap:16px;border-bottom:2px solid #087744;padding-bottom:10px}
.marque{color:#087744;font-size:21px;font-weight:bold}
.droite{text-align:right}
h1{color:#087744;font-size:22px;margin:0 0 4px}
.legende{font-size:10px;text-transform:uppercase;color:#6b7a70;letter-spacing:.04em}
.cartes{display:flex;gap:12px;margin:14px 0}
.carte{flex:1;border:1px solid #d5e2d9;border-radius:6px;padding:8px 10px}
.client{font-size:16px;font-weight:bold}
table{width:100%;border-collapse:collapse;margin:10px 0}
th{background:#e8f3ec;text-align:left;padding:6px 8px}
td{padding:6px 8px;border-bottom:1px solid #e3ebe5;vertical-align:top}
.nombre{text-align:right;white-space:nowrap}
.lot{display:block;color:#6b7a70;font-size:10px}
.montants{width:58%;margin-left:auto}
.ligne{display:flex;justify-content:space-between;padding:3px 0}
.ligne span:last-child{white-space:nowrap}
.note{color:#6b7a70;font-style:italic;margin:4px 0}
.total{display:flex;justify-content:space-between;background:#e8f3ec;border-top:2px solid #087744;padding:8px 10px;font-size:15px;font-weight:bold;margin-top:6px}
.total span:last-child{font-size:17px;white-space:nowrap}
.extra{margin:12px 0}
.pied{margin-top:18px;border-top:1px solid #d5e2d9;padding-top:8px;color:#6b7a70;font-size:10px}
@media print{.feuille{max-width:none;padding:0}.entete,.cartes,table,.montants,.extra,.pied{break-inside:avoid}body{-webkit-print-color-adjust:exact;print-color-adjust:exact}})";

// Shared by pageBonAchat and pageRecu. It styles cells by position, the first of a row being the
// grey label, so both pages must keep exactly a label and a value per row. The class `recu`
// enlarges the amount paid on either page.
constexpr const char* kStyleRecu = R"(@page{size:A4;margin:18mm}
body{max-width:680px;margin:35px auto 0;color:#173021;font:13px Arial,sans-serif;overflow-wrap:anywhere}
.entete{border-bottom:2px solid #087744;padding-bottom:8px;margin-bottom:12px}
h1{color:#087744;font-size:20px;margin:4px 0}
table{width:100%;border-collapse:collapse}
td{padding:10px;border-bottom:1px solid #e1e5e2;vertical-align:top}
td:first-child{color:#55645a;width:42%}
.recu{font-size:23px;font-weight:bold;color:#087744}
.pied{margin-top:18px;color:#6b7a70;font-size:10px})";

// Leaves the body element open for the caller to close. The title is escaped here, but `style` is
// inserted raw, because escaping would alter the CSS; pass it nothing but the constant sheets
// above.
std::string debutPage(std::string_view titre, const char* style, bool viewport) {
  std::string page = "<!doctype html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">";
  if (viewport) page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
  page += "<title>" + e(titre) + "</title><style>" + style + "</style></head><body>";
  return page;
}

// `libelle` is inserted without escaping, so a caller that builds it from record values must
// escape them first, as blocMontants does with champ and chiffre for the tax name and rate.
std::string ligneMontant(std::string_view libelle, const Json& valeur) {
  return "<div class=\"ligne\"><span>" + std::string(libelle) + "</span><span>" + montant(valeur) +
         "</span></div>";
}

// `fiscal` may be null, which selects the historical wording; when it is not null it must point to
// a JSON object, since value() throws on other types. pageFacture checks this before calling.
std::string blocMontants(const Json& vente, const Json* fiscal) {
  std::string bloc = "<div class=\"montants\">";
  if (fiscal) {
    bloc += ligneMontant("Montant hors taxes", fiscal->value("ht", Json()));
    // An absent `taxes` key gives an empty array, so the loop adds no row and the note about no
    // tax is printed instead.
    const Json taxes = fiscal->value("taxes", Json::array());
    for (const Json& taxe : taxes) {
      bloc += ligneMontant(champ(taxe, "nom") + " (" + chiffre(taxe, "taux") + " %)",
                           taxe.value("montant", Json()));
    }
    if (taxes.empty()) bloc += "<p class=\"note\">Aucune taxe appliquée à cette vente.</p>";
  } else {
    bloc +=
        "<p class=\"note\">Vente historique : aucune ventilation fiscale enregistrée. Montant d’origine "
        "conservé.</p>";
  }
  // The total comes from the sale's own `total` in both layouts and is not recomputed from the net
  // amount and the tax rows. With or without a breakdown, the printed figure is therefore the
  // stored one.
  bloc += "<div class=\"total\"><span>" + std::string(fiscal ? "TOTAL TTC" : "TOTAL HISTORIQUE") +
          "</span><span>" + montant(vente.value("total", Json())) + "</span></div></div>";
  return bloc;
}

}  // namespace

// Works in a single pass over the input, so the "&" it writes is not escaped again: "<" gives
// "&lt;", not "&amp;lt;". Call it once per value, because a second call would escape the first
// result. Accented letters pass through byte by byte, as no byte of a multi-byte UTF-8 character
// equals one of the five special characters.
std::string echapperHtml(std::string_view texte) {
  std::string sortie;
  // A starting size, not a limit: a single "&" grows from one byte to five, and the string then
  // reallocates as needed.
  sortie.reserve(texte.size());
  for (char c : texte) {
    switch (c) {
      case '&':
        sortie += "&amp;";
        break;
      case '<':
        sortie += "&lt;";
        break;
      case '>':
        sortie += "&gt;";
        break;
      case '"':
        sortie += "&quot;";
        break;
      case '\'':
        sortie += "&#039;";
        break;
      default:
        sortie += c;
    }
  }
  return sortie;
}

// The presence of a `fiscal` object decides the net amount column, the amounts block and the
// country and tax identifier lines, so these parts must keep testing the same pointer.
std::string pageFacture(const Json& vente, std::string_view mot, std::string_view organisation,
                        std::string_view libelleLot) {
  const std::string nom(organisation.empty() ? kNomProduit : organisation);
  const std::string code = champTexte(vente, "code");
  const std::string creeLe = champTexte(vente, "createdAt");
  // contains() must come first, because operator[] on a const object requires the key to exist. A
  // `fiscal` that is null or not an object counts as absent and gives the historical layout. The
  // pointer refers into `vente` and is valid no longer than it.
  const Json* fiscal = vente.contains("fiscal") && vente["fiscal"].is_object() ? &vente["fiscal"] : nullptr;
  // Changes the heading of the product column and nothing else; the batch line depends on
  // `libelleLot` alone.
  const bool vivants = champTexte(vente, "nature") == "Poissons vivants";

  std::string page = debutPage(std::string(mot) + " " + code, kStyleFacture, true);
  page += "<div class=\"feuille\"><header class=\"entete\"><div><div class=\"marque\">" + e(nom) +
          "</div><div>Document commercial établi hors connexion</div></div><div class=\"droite\"><h1>" +
          e(enMajuscules(mot)) + "</h1><strong>" + e(code) + "</strong><div>" + e(dateLocaleFr(creeLe)) +
          "</div></div></header>";
  page +=
      "<section class=\"cartes\"><div class=\"carte\"><div class=\"legende\">Client</div><div "
      "class=\"client\">" +
      champ(vente, "client") +
      "</div></div><div class=\"carte\"><div class=\"legende\">Référence et date</div><strong>" + e(code) +
      "</strong><div>" + e(dateHeureLocaleFr(creeLe)) + "</div></div></section>";
  // The four column widths add up to 100 % (39 + 16 + 23 + 22), so a new column must take its
  // share from the others.
  page +=
      "<table><colgroup><col style=\"width:39%\"><col style=\"width:16%\"><col style=\"width:23%\"><col "
      "style=\"width:22%\"></colgroup><thead><tr><th>" +
      std::string(vivants ? "Poissons vivants" : "Produit") +
      "</th><th>Quantité</th><th class=\"nombre\">Prix unitaire</th><th class=\"nombre\">Montant HT" +
      std::string(fiscal ? "" : " / initial") + "</th></tr></thead><tbody><tr><td>" + champ(vente, "produit");
  if (!libelleLot.empty()) page += "<span class=\"lot\">" + e(libelleLot) + "</span>";
  page += "</td><td>" + chiffre(vente, "quantite") + " " + champ(vente, "unite") +
          "</td><td class=\"nombre\">" + montant(vente.value("prixUnitaire", Json())) +
          "</td><td class=\"nombre\">" +
          montant(fiscal ? fiscal->value("ht", Json()) : vente.value("total", Json())) +
          "</td></tr></tbody></table>";
  page += blocMontants(vente, fiscal);
  page += "<section class=\"extra\"><div><strong>Mode de paiement déclaré :</strong> " +
          champ(vente, "paiement") + "</div>";
  if (fiscal) {
    page += "<div>Pays : " + champ(*fiscal, "pays") + "</div>";
    // The line is left out when no identifier was stored, rather than printed with an empty value.
    if (const std::string identifiant = champTexte(*fiscal, "identifiantFiscal"); !identifiant.empty()) {
      page += "<div>Identifiant fiscal déclaré lors de la vente : " + e(identifiant) + "</div>";
    }
  }
  page +=
      "</section><footer class=\"pied\">Document établi à partir de la vente " + e(code) +
      ". Il ne constitue pas une preuve d'encaissement et ne crée aucune écriture dans Finances. Document "
      "commercial non certifié SECeF/DGI. Les taxes déclarées doivent être vérifiées selon la "
      "réglementation applicable. Ne remplace pas une facture fiscale "
      "certifiée.</footer></div></body></html>";
  return page;
}

// Each row is built by the local helper in the order it is printed. The quantity and the
// observations are the two optional values: the first falls back to a dash, the second loses its
// row.
std::string pageBonAchat(const Json& achat, std::string_view organisation, std::string_view liens) {
  const std::string nom(organisation.empty() ? kNomProduit : organisation);
  const std::string code = champTexte(achat, "code");
  // `valeur` is inserted as HTML, which lets the amount carry its own span. Every value passed in
  // must therefore be escaped already.
  auto ligne = [](std::string_view libelle, const std::string& valeur) {
    return "<tr><td>" + std::string(libelle) + "</td><td>" + valeur + "</td></tr>";
  };
  // The dash stays unless the quantity reads as more than zero, so a purchase without a countable
  // quantity does not print "0" with a unit.
  std::string quantite = "—";
  if (nombreLu(achat, "quantite") > 0) quantite = chiffre(achat, "quantite") + " " + champ(achat, "unite");
  std::string page = debutPage("Bon d'achat " + code, kStyleRecu, false);
  page += "<header class=\"entete\"><strong>" + e(nom) + "</strong><h1>BON D’ACHAT</h1><div>" + e(code) +
          "</div></header><table>";
  page += ligne("Date de l’achat", e(formatDateFr(achat.value("date", Json()))));
  page += ligne("Fournisseur", champ(achat, "fournisseur"));
  page += ligne("Nature", champ(achat, "nature"));
  page += ligne("Objet", champ(achat, "libelle"));
  page += ligne("Quantité", quantite);
  page +=
      ligne("Montant payé", "<span class=\"recu\">" + montant(achat.value("montant", Json())) + "</span>");
  page += ligne("Mode de paiement", champ(achat, "modePaiement"));
  page += ligne("Écritures liées", e(liens));
  if (const std::string observations = champTexte(achat, "observations"); !observations.empty()) {
    page += ligne("Observations", e(observations));
  }
  page += "</table><footer class=\"pied\">Document établi à partir de l'achat " + e(code) +
          ", enregistré comme payé : la dépense correspondante figure dans Finances. Document interne non "
          "certifié SECeF/DGI.</footer></body></html>";
  return page;
}

// The balance is the one that held just after this payment, so reprinting an old receipt gives the
// same figure even when later payments exist.
std::string pageRecu(const Json& encaissement, const Json& vente, std::string_view organisation,
                     const Json& encaissements) {
  const std::string nom(organisation.empty() ? kNomProduit : organisation);
  const std::string code = champTexte(encaissement, "code");
  const std::string creeLe = champTexte(encaissement, "createdAt");
  const std::string venteId = champTexte(vente, "id");
  // Those of the same sale confirmed before this one, then this one.
  double cumule = nombreLu(encaissement, "montant");
  // Timestamps are compared as text, which follows time order because they share one fixed-width
  // ISO form: "2025-03-01T10:00:00.000Z" sorts before "2025-03-02T10:00:00.000Z". The order of the
  // list does not matter, and payments of other sales are skipped.
  for (const Json& autre : encaissements) {
    if (champTexte(autre, "venteId") == venteId && champTexte(autre, "createdAt") < creeLe) {
      cumule += nombreLu(autre, "montant");
    }
  }
  // For a total of 1000 with 400 paid earlier and 600 now, the balance is 0. The floor keeps
  // payments above the total from printing a negative balance.
  const double solde = std::max(0.0, nombreLu(vente, "total") - cumule);

  // Same contract as the helper in pageBonAchat: the value is inserted as HTML and must arrive
  // escaped.
  auto ligne = [](std::string_view libelle, const std::string& valeur) {
    return "<tr><td>" + std::string(libelle) + "</td><td>" + valeur + "</td></tr>";
  };
  std::string page = debutPage(code, kStyleRecu, false);
  page += "<header class=\"entete\"><strong>" + e(nom) + "</strong><h1>REÇU D’ENCAISSEMENT</h1><div>" +
          e(code) + "</div></header><table>";
  page += ligne("Facture liée", champ(vente, "code"));
  page += ligne("Client", champ(vente, "client"));
  page += ligne("Objet",
                champ(vente, "produit") + " · " + chiffre(vente, "quantite") + " " + champ(vente, "unite"));
  page += ligne("Date du versement", champ(encaissement, "date"));
  page += ligne("Mode", champ(encaissement, "mode"));
  page += ligne("Montant encaissé",
                "<span class=\"recu\">" + montant(encaissement.value("montant", Json())) + "</span>");
  page += ligne("Total de la facture", montant(vente.value("total", Json())));
  // `solde` is a double and is converted to a temporary Json number here, so that it gets the same
  // format as the stored amounts.
  page += ligne("Solde après ce versement", montant(solde));
  page += "</table><footer class=\"pied\">Reçu du versement " + e(code) +
          ", et non de la totalité de la facture sauf si son solde est nul. Document commercial non certifié "
          "SECeF/DGI.</footer></body></html>";
  return page;
}

}  // namespace nivoka
