// The service's own registers: users, staff and attendance, training sessions, pond outlines.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "ecriture.h"
#include "registres_genere.h"
#include "stockage/texte_fr.h"
#include "terrain/carte/contours.h"

namespace nivoka::generation {

namespace {

// Fills the users, staff, attendance, training and pond outline collections from a decade whose
// farms and ponds already exist and are only read here. Each step builds its records in memory,
// hands them to the writer as a whole and keeps the returned count in the `Bilan`. Staff and
// sessions are drawn in any date order and then sorted, whereas users get their dates from their
// rank. Attendance is derived from the finished staff list, so both are made in the same step. A
// single stream of chance runs through all the steps.
struct Role {
  std::string_view role, fonction;
  double part;  // cumulated share of the users
};
// A draw takes the first role whose bound exceeds it: 0.5 passes 0.03 and 0.18 and stops at 0.70,
// a field agent, whose real share is therefore 52%. The bounds must rise and end at 1.0, because
// the search result is dereferenced without a check.
constexpr std::array<Role, 6> kRoles = {{{"Administrateur", "Administrateur du système", 0.03},
                                         {"Responsable", "Chef de service régional", 0.18},
                                         {"Agent de terrain", "Agent de vulgarisation", 0.70},
                                         {"Vétérinaire", "Vétérinaire", 0.80},
                                         {"Comptable", "Comptable", 0.93},
                                         {"Consultant", "Consultant", 1.0}}};
constexpr std::array<std::string_view, 7> kFonctions = {
    "Ouvrier piscicole", "Nourrisseur", "Gardien",  "Technicien aquacole",
    "Chef d'équipe",     "Magasinier",  "Chauffeur"};
constexpr std::array<std::string_view, 4> kContrats = {"CDI", "CDD", "Saisonnier", "Journalier"};
constexpr std::array<std::string_view, 8> kThemes = {"Conduite de l'alimentation et indice de conversion",
                                                     "Qualité de l'eau : oxygène, pH et ammoniac",
                                                     "Reproduction artificielle du clarias",
                                                     "Prévention des maladies et biosécurité",
                                                     "Fumage amélioré et hygiène du poisson",
                                                     "Gestion d'une coopérative piscicole",
                                                     "Tenue du registre et des comptes de la ferme",
                                                     "Construction et entretien des étangs"};

std::string nomComplet(Alea& alea) {
  return std::string(alea.choisir(kPrenoms)) + " " + std::string(alea.choisir(kNoms));
}

// The lower bound guarantees seven digits without padding, so the number has eight after the
// country code.
std::string telephone(Alea& alea) { return "+227 9" + std::to_string(alea.entier(1000000, 9999999)); }

void utilisateurs(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  const long nombre = decennie.nombre(decennie.options.volumes.utilisateurs);
  Json creations = Json::array();
  for (long i = 0; i < nombre; ++i) {
    const std::string prenom(alea.choisir(kPrenoms)), nom(alea.choisir(kNoms));
    // The first user skips the draw and gets 0, which falls on the first role: a set with at least
    // one user has an administrator, and the status test below keeps that one active.
    const double tirage = i == 0 ? 0 : alea.reel(0, 1);
    const Role& role =
        *std::find_if(kRoles.begin(), kRoles.end(), [&](const Role& r) { return tirage < r.part; });
    const Lieu& lieu = alea.choisir(kLieux);
    // Spreads the accounts evenly from the first day: over 3,650 days with 10 users, user 3
    // arrives on day 1,095. Multiplying first keeps the integer division from giving zero each
    // time. With no users the loop, and so the division, never runs.
    const int jour =
        decennie.premierJour + static_cast<int>((decennie.dernierJour - decennie.premierJour) * i / nombre);
    // The rank at the end of `identifiant` tells apart users who drew the same names.
    creations.push_back(
        {{"nom", nom},
         {"prenom", prenom},
         {"identifiant", minusculesFr(prenom.substr(0, 1)) + minusculesFr(nom) + std::to_string(i + 1)},
         {"fonction", role.fonction},
         {"structure", "Direction régionale de la pêche de " + std::string(lieu.region)},
         {"role", role.role},
         {"id", identifiantDe(alea.brut())},
         {"statut", i > 0 && alea.chance(0.08) ? "Suspendu" : "Actif"},
         {"createdAt", instantDe(jour, i)}});
  }
  bilan.utilisateurs = ecriture.ecrireCreations("utilisateurs", std::move(creations));
}

// The staff hired over the decade, in the order they were entered, and the attendance of the last days
// for those still employed, a day's sheet after the other.
void personnel(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  // Keeps the hiring day as a number beside the record, so that sorting needs no date parsing.
  struct Employe {
    int debut;
    Json fiche;
  };
  std::vector<Employe> employes;
  const long nombre = decennie.nombre(decennie.options.volumes.personnel);
  for (long i = 0; i < nombre; ++i) {
    // Nobody is hired in the last 30 days, so the recent attendance sheets have staff to list.
    const int debut = static_cast<int>(alea.entier(decennie.premierJour, decennie.dernierJour - 30));
    const std::string_view contrat = alea.choisir(kContrats);
    const double tirage = alea.reel(0, 1);
    // One draw splits into 85% active, 5% on leave and 10% gone.
    const std::string_view statut = tirage < 0.85 ? "Actif" : tirage < 0.9 ? "En congé" : "Inactif";
    std::string fin;
    // The end date follows the status: someone who left has one between hiring and the eve of the
    // last day, a current contract other than CDI ends 10 days or more after the last day, and a
    // current CDI has none.
    if (statut == "Inactif") {
      fin = dateDe(static_cast<int>(alea.entier(debut, decennie.dernierJour - 1)));
    } else if (contrat != "CDI") {
      fin = dateDe(decennie.dernierJour + static_cast<int>(alea.entier(10, 365)));
    }
    employes.push_back({debut,
                        {{"matricule", ""},
                         {"nom", nomComplet(alea)},
                         {"fonction", alea.choisir(kFonctions)},
                         {"affectation", alea.choisir(decennie.fermes).nom},
                         {"telephone", telephone(alea)},
                         {"statut", statut},
                         {"typeContrat", contrat},
                         {"dateDebut", dateDe(debut)},
                         {"dateFin", fin}}});
  }
  std::stable_sort(employes.begin(), employes.end(),
                   [](const Employe& a, const Employe& b) { return a.debut < b.debut; });
  Json fiches = Json::array();
  std::vector<const Json*> presents;
  for (Employe& employe : employes) {
    // The number could not be given earlier: it is the rank by hiring date, known only after the
    // sort.
    employe.fiche["matricule"] = codeDe("MAT", static_cast<long>(fiches.size()) + 1);
    fiches.push_back(std::move(employe.fiche));
  }
  // Pointers are taken in a second loop, once `fiches` has stopped growing, because an insertion
  // could move its elements. For the same reason `fiches` is handed to the writer only after the
  // attendance is built.
  for (const Json& fiche : fiches) {
    if (fiche["statut"] != "Inactif") presents.push_back(&fiche);
  }
  const long total = decennie.nombre(decennie.options.volumes.presences);
  Json presences = Json::array();
  if (!presents.empty()) {
    // Rounded up so that the days can hold the total: 100 records for 30 people need 4 days. The
    // loop goes from the oldest day to the last, so if everyone was already hired the first three
    // sheets are full and the last has 10 lines.
    const long jours = (total + static_cast<long>(presents.size()) - 1) / static_cast<long>(presents.size());
    for (long j = jours - 1; j >= 0 && static_cast<long>(presences.size()) < total; --j) {
      const int jour = decennie.dernierJour - static_cast<int>(j);
      const std::string date = dateDe(jour);
      for (const Json* fiche : presents) {
        if (static_cast<long>(presences.size()) >= total) break;
        // Someone not yet hired that day is skipped. Comparing as text relies on year-month-day
        // dates, whose alphabetical order is the order of time.
        if ((*fiche)["dateDebut"].get<std::string>() > date) continue;
        const bool conge = (*fiche)["statut"] == "En congé";
        const double tirage = alea.reel(0, 1);
        // Leave in the staff record overrides the draw; for the others it gives 92% present, 6%
        // absent and 2% on leave.
        const std::string_view statut = conge           ? "Congé"
                                        : tirage < 0.92 ? "Présent"
                                        : tirage < 0.98 ? "Absent"
                                                        : "Congé";
        presences.push_back({{"code", identifiantDe(alea.brut())},
                             {"matricule", (*fiche)["matricule"]},
                             {"date", date},
                             {"statut", statut},
                             {"observation", statut == "Absent" && alea.chance(0.5) ? "Malade" : ""}});
      }
    }
  }
  bilan.personnel = ecriture.ecrireDansLOrdre("personnel", std::move(fiches));
  bilan.presences = ecriture.ecrireDansLOrdre("presences", std::move(presences));
}

// Sessions over the decade, in the order they were planned: the past ones done, a few running today
// and some planned in the next two months.
void formations(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  struct Session {
    int debut;
    Json fiche;
  };
  std::vector<Session> sessions;
  const int dernier = decennie.dernierJour;
  // Three at least, so that each status is there at the smallest scales too.
  const long total = std::max(3L, decennie.nombre(decennie.options.volumes.formations));
  for (long k = 0; k < total; ++k) {
    // Starting at least 6 days before the end and adding at most 4 days, a past session is over
    // before the last day, which makes "Terminée" true.
    int debut = static_cast<int>(alea.entier(decennie.premierJour + 30, dernier - 6));
    const int duree = static_cast<int>(alea.entier(0, 4));
    std::string_view statut = "Terminée";
    // Session 0 is planned, session 1 is running and session 2 is done, which is why a total of
    // three shows every status. The two tests never compete: multiples of 15 end in 0 or 5, and
    // the running ones in 1 or 6.
    if (k % 15 == 0) {
      debut = dernier + static_cast<int>(alea.entier(1, 60));
      statut = "Planifiée";
    } else if (k % 25 == 1) {
      // Going back no further than the duration keeps the last day inside the session: one of
      // duration 3 begun 2 days ago ends tomorrow.
      debut = dernier - static_cast<int>(alea.entier(0, duree));
      statut = "En cours";
    }
    const Lieu& lieu = alea.choisir(kLieux);
    sessions.push_back({debut,
                        {{"id", identifiantDe(alea.brut())},
                         {"theme", alea.choisir(kThemes)},
                         {"formateur", nomComplet(alea)},
                         {"lieu", "Centre de formation de " + std::string(lieu.commune)},
                         {"dateDebut", dateDe(debut)},
                         {"dateFin", dateDe(debut + duree)},
                         {"statut", statut}}});
  }
  // The callback-free write below keeps the order it is given, so the sort by start day decides
  // the order of the records.
  std::stable_sort(sessions.begin(), sessions.end(),
                   [](const Session& a, const Session& b) { return a.debut < b.debut; });
  Json fiches = Json::array();
  for (Session& session : sessions) fiches.push_back(std::move(session.fiche));
  bilan.formations = ecriture.ecrireDansLOrdre("formations", std::move(fiches));
}

// A surveyed outline, as its GeoJSON import keeps it, for the first ponds: a quadrilateral of the pond's
// surface around its position, a little skewed as a GPS survey is.
void contours(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  // Capped by the number of ponds, since the loop index is used directly in `bassins`.
  const long nombre = std::min(decennie.nombre(decennie.options.volumes.contours),
                               static_cast<long>(decennie.bassins.size()));
  Json liste = Json::array();
  for (long b = 0; b < nombre; ++b) {
    const Bassin& bassin = decennie.bassins[static_cast<size_t>(b)];
    // The outline starts from a square of the same area: 400 m² gives sides of 20 m.
    const double cote = std::sqrt(bassin.surface);
    const double parDegreLatitude = 111'320;
    // A degree of longitude shrinks with the cosine of the latitude: at 13.5° it measures about
    // 108,200 m instead of 111,320. Without this the ponds would come out too narrow from east to
    // west.
    const double parDegreLongitude = parDegreLatitude * std::cos(bassin.latitude * std::numbers::pi / 180);
    Json ring = Json::array();
    // Corners in fractions of the side, going round from the south-west; following the edge in
    // order keeps the sides from crossing.
    constexpr std::array<std::array<double, 2>, 4> kCoins = {
        {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}};
    for (const auto& coin : kCoins) {
      // Each corner moves by at most 8% of the side, 1.6 m for a 20 m pond, too little for it to
      // pass a neighbouring corner.
      const double x = (coin[0] + alea.reel(-0.08, 0.08)) * cote;
      const double y = (coin[1] + alea.reel(-0.08, 0.08)) * cote;
      // GeoJSON puts longitude before latitude. Seven decimals keep about a centimetre.
      ring.push_back(Json::array({std::round((bassin.longitude + x / parDegreLongitude) * 1e7) / 1e7,
                                  std::round((bassin.latitude + y / parDegreLatitude) * 1e7) / 1e7}));
    }
    // A GeoJSON ring must end on its first position, so four corners give five points.
    ring.push_back(ring.front());
    liste.push_back(
        {{"code", bassin.code}, {"name", bassin.nom}, {"ring", std::move(ring)}, {"source", kSourceContour}});
  }
  bilan.contours = ecriture.ecrireDansLOrdre("contoursSig", std::move(liste));
}

}  // namespace

// The order of these calls matters for a given seed: a draw added to or removed from one step
// changes what the following steps receive.
void ecrireRegistresDuService(EcritureGeneree& ecriture, const Decennie& decennie, Bilan& bilan, Alea& alea) {
  utilisateurs(ecriture, decennie, bilan, alea);
  personnel(ecriture, decennie, bilan, alea);
  formations(ecriture, decennie, bilan, alea);
  contours(ecriture, decennie, bilan, alea);
}

}  // namespace nivoka::generation
