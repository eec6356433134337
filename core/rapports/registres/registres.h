#pragma once

#include <memory>
#include <string>

#include "rapports/tableau.h"

namespace nivoka {

class Magasin;

// The rows of the thirteen register reports, read from the stored registers at export time, in the
// registers' stored order (newest first), with the cells of the reports screen: what each record
// points to (a farmer, a farm, a pond, a batch, a breeder) is named for its page of records only.
// `aujourdhui` (YYYY-MM-DD, local) is the day a pond's state is judged on.

std::unique_ptr<SourceLignes> lignesPisciculteurs(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesFermes(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesBassins(const Magasin& magasin, const std::string& aujourdhui);
std::unique_ptr<SourceLignes> lignesLots(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesSante(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesEcloserie(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesEchantillonnages(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesEau(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesRecoltes(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesStocks(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesVentes(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesAchats(const Magasin& magasin);
std::unique_ptr<SourceLignes> lignesFinances(const Magasin& magasin);

}  // namespace nivoka
