#pragma once

namespace nivoka {

class TableCommandes;

// "previsions.lire" {baisse, hausse, limite}: the forecasts screen in one answer: the four sources'
// row counts, the four simulations at the two percentages, and each running batch's projected harvest
// date with the feed it needs (a page of `limite` batches and of feed items). Only reads.
void enregistrerCommandesPrevisions(TableCommandes& table);

}  // namespace nivoka
