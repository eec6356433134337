/*
 * Routes each host command to its answer: the platform name is produced on the spot and everything
 * else goes to the file services. The object keeps no state besides those services.
 */
#include "commandes_hote.h"

#include <utility>

#include "plateforme.h"

namespace nivoka {

namespace {

constexpr std::string_view kNomPlateforme = "platform_name";

}  // namespace

CommandesHote::CommandesHote(ReglagesFichiers reglages) : fichiers_(std::move(reglages)) {}

bool CommandesHote::connait(std::string_view commande) const {
  return commande == kNomPlateforme || fichiers_.connait(commande);
}

// platform_name is left out on purpose: it touches no file, so it may be answered on the window's
// thread.
bool CommandesHote::ecritDesFichiers(std::string_view commande) const { return fichiers_.connait(commande); }

std::string CommandesHote::executer(std::string_view commande,
                                    const nlohmann::ordered_json& arguments) const {
  if (commande == kNomPlateforme) return enveloppeValeur(plateforme::nomPlateforme());
  // Answers unknown names too, as the core does.
  return fichiers_.executer(commande, arguments);
}

}  // namespace nivoka
