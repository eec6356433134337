/*
 * Turns the text posted by the page into a MessagePage, and an answer into the script that
 * delivers it. Value count, nesting and length are measured on the raw text and decide between a
 * full parse and a first-level one, so a refused message keeps the id needed to answer it. On the
 * way out, the answer is validated, then line separators are escaped over the whole script.
 */
#include "message_pont.h"

#include <cmath>

#include "api/noyau.h"
#include "stockage/json_texte.h"

namespace nivoka {

namespace {

constexpr std::string_view kReponseIllisible =
    R"({"ok":false,"erreur":"La réponse de la commande est illisible."})";

// Invalid UTF-8 is written as U+FFFD; the default handler would throw instead.
std::string texteJson(const Json& valeur) {
  return valeur.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Keeps the first level of the message only (its id and command name): the parser walks nested values
// without building them and without recursing, so that a message too deep or too large is still
// answered.
bool premierNiveau(int profondeur, Json::parse_event_t evenement, Json&) {
  const bool imbrique =
      evenement == Json::parse_event_t::object_start || evenement == Json::parse_event_t::array_start;
  // Returning false drops the value. The root starts at depth 0 and is kept, while
  // {"id":9,"arguments":{"lot":1}} loses its arguments, which start at depth 1.
  return profondeur == 0 || !imbrique;
}

}  // namespace

std::optional<MessagePage> lireMessagePage(std::string_view texte, const TailleMaxMessage& tailleMax) {
  std::optional<std::string> motifRefus;
  if (Noyau::tropDeValeurs(texte)) {
    motifRefus = kRequeteTropVolumineuse;
  } else if (!imbricationAcceptable(texte)) {
    motifRefus = kImbricationTropProfonde;
  }
  const bool auDelaDuNoyau = texte.size() > Noyau::kTailleMaxArguments;
  Json racine = motifRefus || auDelaDuNoyau ? Json::parse(texte, premierNiveau, /*allow_exceptions=*/false)
                                            : Json::parse(texte, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error gives a discarded value.
  if (racine.is_discarded() || !racine.is_object()) return std::nullopt;
  if (!motifRefus && auDelaDuNoyau) {
    // Its command name decides whether so long a message is read at all.
    const auto commande = racine.find("commande");
    // The limit is inclusive and covers the whole message, not just its arguments. With no
    // tailleMax given, nothing beyond the core's size is allowed.
    const bool permis = tailleMax && commande != racine.end() && commande->is_string() &&
                        texte.size() <= tailleMax(commande->get_ref<const std::string&>());
    if (permis) {
      // Parsed again from the text, because the first pass dropped the nested values.
      racine = Json::parse(texte, nullptr, /*allow_exceptions=*/false);
    } else {
      motifRefus = kRequeteTropVolumineuse;
    }
  }

  const auto id = racine.find("id");
  if (id == racine.end()) return std::nullopt;
  // The id is written back into a script, so it must have a JSON form; a non-finite number has
  // none.
  const bool idUtilisable = id->is_string() || id->is_number_integer() ||
                            (id->is_number_float() && std::isfinite(id->get<double>()));
  if (!idUtilisable) return std::nullopt;

  MessagePage message;
  message.id = texteJson(*id);
  message.motifRefus = std::move(motifRefus);
  if (const auto commande = racine.find("commande"); commande != racine.end() && commande->is_string()) {
    message.commande = commande->get<std::string>();
  }
  // Null counts as absent and leaves the default empty object, as does an object dropped by the
  // first-level parse.
  if (const auto arguments = racine.find("arguments"); arguments != racine.end() && !arguments->is_null()) {
    message.arguments = std::move(*arguments);
  }
  return message;
}

std::string texteArguments(const MessagePage& message) { return texteJson(message.arguments); }

std::string echapperSeparateursLigne(std::string_view texte) {
  std::string resultat;
  resultat.reserve(texte.size());
  // Bytes are compared as unsigned because a plain char above 0x7F may be negative. A sequence cut
  // short at the end, such as E2 80, fails the length test and is copied unchanged.
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9 in UTF-8.
    if (i + 2 < texte.size() && static_cast<unsigned char>(texte[i]) == 0xE2 &&
        static_cast<unsigned char>(texte[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(texte[i + 2]) == 0xA8 ||
         static_cast<unsigned char>(texte[i + 2]) == 0xA9)) {
      resultat += static_cast<unsigned char>(texte[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      resultat += texte[i];
    }
  }
  return resultat;
}

std::string scriptReponse(std::string_view id, std::string_view reponseJson) {
  // accept wants the entire text to be one JSON value, so trailing code after a valid object makes
  // it fail.
  const std::string_view reponse = Json::accept(reponseJson) ? reponseJson : kReponseIllisible;
  std::string script = "window.__nivokaRepondre(";
  // Inserted as it is: it must already be JSON text, with its quotes if it is a string, as
  // lireMessagePage produces it.
  script += id;
  script += ", ";
  script += reponse;
  script += ");";
  return echapperSeparateursLigne(script);
}

}  // namespace nivoka
