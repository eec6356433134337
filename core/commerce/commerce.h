#pragma once

namespace nivoka {

class TableCommandes;

// The stock register, the cash book, the tax settings and sales: stocks.*, finances.*, fiscalite.*,
// ventes.*, clients.*, encaissements.*.
void enregistrerCommandesCommerce(TableCommandes& table);

}  // namespace nivoka
