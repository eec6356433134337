#pragma once

namespace nivoka {

class TableCommandes;

// The stock register, the cash book and the tax settings: stocks.*, finances.*, fiscalite.*.
void enregistrerCommandesCommerce(TableCommandes& table);

}  // namespace nivoka
