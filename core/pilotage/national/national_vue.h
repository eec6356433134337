#pragma once

namespace nivoka {

class TableCommandes;

// "national.lire" {secteur, region, departement, commune, espece}: the national dashboard in one answer:
// the sectors, the choices of the five selects, the figure cards, harvests by product and unit, fish by
// species, the eight regions' table and the stock vigilance, or the processing box. Only reads.
void enregistrerCommandesNational(TableCommandes& table);

}  // namespace nivoka
