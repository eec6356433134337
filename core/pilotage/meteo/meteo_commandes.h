#pragma once

namespace nivoka {

class TableCommandes;

// "meteo.*": the screen (`meteo.lire`), the requests to send (`meteo.requetePrevisions`,
// `meteo.requeteRecherche`), their answers as the host or the server received them
// (`meteo.recevoirPrevisions`, which stores the forecast, and `meteo.recevoirRecherche`), and the choice
// of a town (`meteo.choisirVille`).
void enregistrerCommandesMeteo(TableCommandes& table);

}  // namespace nivoka
