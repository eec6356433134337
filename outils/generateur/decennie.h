#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generateur.h"
#include "production/references/references.h"

namespace nivoka::generation {

// What the parts of a generated decade share: the network of farms, ponds and batches drawn first, on
// which sales, broodstock, health follow-ups and field registers are then built, and the helpers that
// give every record its code and creation instant.

inline constexpr std::array<std::string_view, 16> kPrenoms = {
    "Aïcha",    "Moussa",  "Fatouma", "Issa",    "Mariama",  "Abdou",  "Hadiza",   "Ibrahim",
    "Zeinabou", "Oumarou", "Rakia",   "Hamidou", "Safiatou", "Souley", "Balkissa", "Amadou"};
inline constexpr std::array<std::string_view, 12> kNoms = {"Maïga",    "Issoufou", "Garba", "Moussa",
                                                           "Hama",     "Diallo",   "Abdou", "Seyni",
                                                           "Boubacar", "Tahirou",  "Sani",  "Kountché"};
// Places of Niger's eight regions where fish are farmed: region, department, commune. The river regions
// come more than once, as farms crowd along the Niger.
struct Lieu {
  std::string_view region, departement, commune;
};
inline constexpr std::array<Lieu, 26> kLieux = {{{"Tillabéri", "Say", "Say"},
                                                 {"Tillabéri", "Kollo", "Kollo"},
                                                 {"Tillabéri", "Tillabéri", "Tillabéri"},
                                                 {"Tillabéri", "Tillabéri", "Sinder"},
                                                 {"Tillabéri", "Téra", "Téra"},
                                                 {"Tillabéri", "Kollo", "Karma"},
                                                 {"Dosso", "Gaya", "Gaya"},
                                                 {"Dosso", "Boboye", "Birni N'Gaouré"},
                                                 {"Dosso", "Dosso", "Garankédey"},
                                                 {"Niamey", "Ville de Niamey", "Niamey V"},
                                                 {"Niamey", "Ville de Niamey", "Niamey IV"},
                                                 {"Tahoua", "Birni N'Konni", "Konni"},
                                                 {"Tahoua", "Madaoua", "Madaoua"},
                                                 {"Tahoua", "Tahoua", "Kalfou"},
                                                 {"Maradi", "Madarounfa", "Madarounfa"},
                                                 {"Maradi", "Guidan Roumdji", "Tibiri"},
                                                 {"Maradi", "Tessaoua", "Tessaoua"},
                                                 {"Zinder", "Mirriah", "Mirriah"},
                                                 {"Zinder", "Gouré", "Gouré"},
                                                 {"Zinder", "Magaria", "Magaria"},
                                                 {"Diffa", "Bosso", "Bosso"},
                                                 {"Diffa", "N'Guigmi", "N'Guigmi"},
                                                 {"Diffa", "Diffa", "Chétimari"},
                                                 {"Agadez", "Arlit", "Arlit"},
                                                 {"Agadez", "Tchirozérine", "Dabaga"},
                                                 {"Agadez", "Aderbissinat", "Aderbissinat"}}};
inline constexpr std::array<std::string_view, 10> kVillages = {
    "Tondibia", "Karma", "Boubon", "Kirtachi", "Gothèye", "Namaro", "Bengou", "Yelou", "Dolé", "Kouassi"};

// The feed every farm keeps in one item of its store.
inline constexpr std::string_view kAliment = "Granulé flottant 3 mm";

struct Ferme {
  std::string id, code, nom;
  size_t pisciculteur;
  std::string article;  // id of its feed item
  std::string codeArticle;
  double aliment = 0;  // kg in store, followed through the decade
  std::string pisciculteurId;
};

struct Bassin {
  std::string id, code, nom;
  size_t ferme;
  double volume;
  double surface = 0, latitude = 0, longitude = 0;  // m², degrees
};

// A batch and what happens to it, in days since 1970.
struct Lot {
  std::string id, code, nom;
  size_t bassin;
  const Espece* espece;
  int debut, fin;  // fin: closing day, or the last day of the decade while it runs
  bool enCours, perdu;
  long initial;
  double poidsInitial, gainJournalier;
  long morts = 0;
  std::string achat = {};  // the code of the purchase of its fingerlings, when it has one
  double poids(int jour) const { return poidsInitial + gainJournalier * (jour - debut); }
};

// The days of a withdrawal period, from the treatment to its end, both included.
struct Attente {
  int debut, fin;
};

// The drawn network, seen by the parts built on it.
struct Decennie {
  const Options& options;
  int premierJour, dernierJour;
  const std::vector<Ferme>& fermes;
  const std::vector<Bassin>& bassins;
  const std::vector<Lot>& lots;
  const std::vector<std::vector<Attente>>& attentes;  // per batch, in the order of `lots`

  long nombre(double volume) const;  // a volume at the decade's scale, at least 1
  bool enAttente(size_t lot, int jour) const;
};

// "LOT-0007": the prefix and the number on at least four digits.
std::string codeDe(std::string_view prefixe, long numero);
// An ISO instant of that day during working hours (07:00 to 17:00), the second of day drawn from
// `seconde`; instantDuSoir gives one after 18:00, later than every record of the day's working hours.
std::string instantDe(int jour, long seconde);
std::string instantDuSoir(int jour, long seconde);
long compte(double valeur, double echelle);

}  // namespace nivoka::generation
