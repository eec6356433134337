#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nivoka {

using InstantNano = std::chrono::sys_time<std::chrono::nanoseconds>;

// Everything the file services take from the machine, so that tests can give their own: a home folder,
// a temporary folder, a clock, a process id and a program that opens files.
struct ReglagesFichiers {
  // One environment variable (HOME, XDG_CONFIG_HOME), read at each command; nullopt when unset.
  std::function<std::optional<std::string>(const std::string& nom)> environnement;
  // Linux desktops name the downloads folder in ~/.config/user-dirs.dirs (~/Téléchargements on a French
  // one); elsewhere it is ~/Downloads.
  bool telechargementsXdg = false;
  // The system's temporary folder, asked at each command; an empty path when there is none.
  std::function<std::filesystem::path()> dossierTemporaire;
  // File names carry the instant to the nanosecond, so that two files never share a name.
  std::function<InstantNano()> horloge;
  // Names of files written to the shared temporary folder carry the process id as well.
  long long pid = 0;
  // Opens a file with the user's default application, given the path as its only argument (looked up
  // in PATH when it holds no slash). Empty: no program, so nothing is ever opened.
  std::string ouvreur;
};

// This machine's: the process environment, the system's temporary folder and clock, this process and
// the system's opener.
ReglagesFichiers reglagesDuSysteme();

// `xdg-open` on Linux, `open` on macOS.
std::string ouvreurDuSysteme();

}  // namespace nivoka
