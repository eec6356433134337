#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The text that crosses between the page and the host, without any window or thread: the page posts
// JSON.stringify({id, commande, arguments}); the host answers by running
// window.__nivokaRepondre(id, reponse).
namespace nivoka {

struct MessagePage {
  std::string id;  // the id as JSON text (a number or a string), written back as it came
  std::string commande;
  nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
  // Set when the message is answered with this refusal without running: it is larger or nested deeper
  // than any command reads, and only its first level (id, command name) was read.
  std::optional<std::string> motifRefus;
};

// The largest message read for a command; nothing given: the core's limit for every command.
using TailleMaxMessage = std::function<std::size_t(std::string_view commande)>;

// Reads one posted message. Answers nothing for text that is not a JSON object or has no usable id:
// without an id there is nobody to answer. A missing or non-text command name becomes "" so that
// the core refuses it as an unknown command and the page's call still ends. Size and nesting are
// checked before the message is parsed; a message larger than the core reads is parsed whole only when
// `tailleMax` allows its command that much.
std::optional<MessagePage> lireMessagePage(std::string_view texte, const TailleMaxMessage& tailleMax = {});

// The arguments as the core reads them (compact JSON, non-ASCII written as itself).
std::string texteArguments(const MessagePage& message);

// The script that hands one answer to the page. The answer is embedded as a JS expression, so it
// must be well-formed JSON: anything else is replaced by a refusal, never run as code.
std::string scriptReponse(std::string_view id, std::string_view reponseJson);

// U+2028 and U+2029 are valid inside JSON strings but end a line in older JS engines, breaking the
// script that carries them: they are written as \u2028 and \u2029 (JSON text stays equivalent).
std::string echapperSeparateursLigne(std::string_view texte);

}  // namespace nivoka
