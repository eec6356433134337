#pragma once

#include <optional>
#include <string>
#include <string_view>

// The page's fixed origin and the rules about where it may go. The origin must never change from one
// version to the next: the web view binds its storage to it.
namespace nivoka::adresses {

inline constexpr std::string_view kSchema = "nivoka";
inline constexpr std::string_view kOrigine = "nivoka://app/";
inline constexpr std::string_view kPageDemarrage = "nivoka://app/index.html";
inline constexpr std::string_view kPageVide = "about:blank";

// True for an address of the application itself (nivoka://app/…).
bool estDansApplication(std::string_view url);

// The embedded-file path an application address asks for: "nivoka://app/assets/x.js?v=2" gives
// "/assets/x.js", the bare origin gives "/index.html". Nothing for any other address.
std::optional<std::string> cheminEmbarque(std::string_view url);

// The web view may show only the application (and the blank page it starts on).
bool navigationPermise(std::string_view url);

// Links that go to the system browser instead: http and https only, never file: or custom schemes.
bool estLienExterne(std::string_view url);

}  // namespace nivoka::adresses
