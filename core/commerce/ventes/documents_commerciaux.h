#pragma once

#include <string>
#include <string_view>

#include "stockage/json_texte.h"

namespace nivoka {

// The printable pages of the sales screen, each one self-contained French HTML page (its own style
// sheet, no external resource) that the host stores and opens for printing. Building one changes no
// record. Every value that comes from a record or from the user goes through echapperHtml.

// "&" → "&amp;", "<" → "&lt;", ">" → "&gt;", '"' → "&quot;", "'" → "&#039;".
std::string echapperHtml(std::string_view texte);

// The invoice of a sale: `mot` is the document word ("Facture"), `organisation` the structure's name
// ("" gives the product name), `libelleLot` the batch label of a live-fish sale or "".
std::string pageFacture(const Json& vente, std::string_view mot, std::string_view organisation,
                        std::string_view libelleLot);

// The receipt of one payment of a sale; `encaissements` are the sale's valid payments (the balance after
// this one counts those confirmed before it, whatever the order of printing).
std::string pageRecu(const Json& encaissement, const Json& vente, std::string_view organisation,
                     const Json& encaissements);

// The purchase order of a purchase: what was bought, from whom, for how much, and the records it
// created (`liens`: "FIN-0001 · STK-0003").
std::string pageBonAchat(const Json& achat, std::string_view organisation, std::string_view liens);

}  // namespace nivoka
