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

// The date n days later (n rounded to the nearest whole day); empty text when the date is not
// YYYY-MM-DD or n is not finite. Computed on the calendar, so a daylight-saving change never moves it.
std::string ajouterJours(std::string_view date, double jours);

// Whole days from a to b, negative when b is before a; nullopt when either is not YYYY-MM-DD.
std::optional<long> ecartJours(std::string_view a, std::string_view b);

// 2025-03-04T09:15:02.123Z
std::string horodatageIso(Instant instant);

// Local date and hour of an instant, as the long French form uses them.
struct DateHeureLocale {
  int annee, mois, jour, heure, minute;
};
DateHeureLocale dateHeureLocale(Instant instant);

}  // namespace nivoka
