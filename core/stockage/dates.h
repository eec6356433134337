#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stockage/horloge.h"

namespace nivoka {

// Calendar dates are texts YYYY-MM-DD; an empty text means "no date".
bool estDateIso(std::string_view date);

// Today's local calendar date (process time zone).
std::string dateDuJour(const Horloge& horloge);
// Today's date on the UTC clock (default date of several forms held by the shell).
std::string dateDuJourUtc(const Horloge& horloge);

// The calendar years a date may name; outside them no farm record is real, and date arithmetic stays far
// from any overflow.
inline constexpr int kPremiereAnnee = 1900;
inline constexpr int kDerniereAnnee = 2100;

// The date n days later (n rounded to the nearest whole day); empty text when the date is not
// YYYY-MM-DD, n is not finite, or the result falls outside the years kPremiereAnnee to kDerniereAnnee.
// Computed on the calendar, so a daylight-saving change never moves it.
std::string ajouterJours(std::string_view date, double jours);

// Whole days from a to b, negative when b is before a; nullopt when either is not YYYY-MM-DD.
std::optional<long> ecartJours(std::string_view a, std::string_view b);

// 2025-03-04T09:15:02.123Z
std::string horodatageIso(Instant instant);

// Local date and hour of an instant, as the long French form uses them.
struct DateHeureLocale {
  int annee, mois, jour, heure, minute, seconde;
};
DateHeureLocale dateHeureLocale(Instant instant);

// The instant a stored timestamp names (2025-03-04T09:15:02.123Z, the milliseconds optional, as
// horodatageIso writes it); nullopt for any other text.
std::optional<Instant> instantIso(std::string_view texte);

// The local date of a stored timestamp as DD/MM/YYYY, and with its time as DD/MM/YYYY HH:MM:SS; the text
// unchanged when it is not a timestamp.
std::string dateLocaleFr(std::string_view horodatage);
std::string dateHeureLocaleFr(std::string_view horodatage);

}  // namespace nivoka
