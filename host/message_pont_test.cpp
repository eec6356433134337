/*
 * Tests the text exchanged with the page in both directions. The reading tests go from ordinary
 * messages to ones that get no answer, then to ones refused for depth, size or number of values,
 * which must still give back their id and command. The writing tests check that an answer reaches
 * the page as data and that escaping leaves its value unchanged. Messages are built as raw text,
 * so malformed and huge ones can be tried too.
 */
#include "message_pont.h"

#include <gtest/gtest.h>

namespace nivoka {
namespace {

TEST(MessagePont, LitUnMessageComplet) {
  const auto message =
      lireMessagePage(R"({"id":7,"commande":"lots.enregistrer","arguments":{"nom":"Étang 2","b":1,"a":2}})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->id, "7");
  EXPECT_EQ(message->commande, "lots.enregistrer");
  // Field order and non-ASCII text reach the core as the page wrote them.
  EXPECT_EQ(texteArguments(*message), R"({"nom":"Étang 2","b":1,"a":2})");
}

TEST(MessagePont, IdentifiantTexteGardeSaForme) {
  const auto message = lireMessagePage(R"({"id":"a\"b","commande":"x"})");
  ASSERT_TRUE(message);
  // The id stays JSON text, quotes and escape included, so it can be put back into a script
  // unchanged.
  EXPECT_EQ(message->id, R"("a\"b")");
  EXPECT_EQ(texteArguments(*message), "{}");
}

TEST(MessagePont, ArgumentsAbsentsOuNulsDeviennentUnObjetVide) {
  EXPECT_EQ(texteArguments(*lireMessagePage(R"({"id":1,"commande":"x","arguments":null})")), "{}");
  EXPECT_EQ(texteArguments(*lireMessagePage(R"({"id":1,"commande":"x"})")), "{}");
}

TEST(MessagePont, CommandeAbsenteDevientUnNomVide) {
  // A number is no command name, yet the id is usable, so the message is kept.
  const auto message = lireMessagePage(R"({"id":3,"commande":12})");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->commande, "");
}

TEST(MessagePont, MessagesSansReponsePossibleIgnores) {
  // Three reasons are mixed here: text that is not a JSON object, an id that is missing or neither
  // number nor string, and broken JSON, with an unclosed object and a byte that is invalid in
  // UTF-8.
  const char* cas[] = {
      "",
      "pas du json",
      "[1,2]",
      "\"texte\"",
      R"({"commande":"platform_name"})",
      R"({"id":null,"commande":"platform_name"})",
      R"({"id":{"a":1},"commande":"platform_name"})",
      R"({"id":true,"commande":"platform_name"})",
      R"({"id":1,"commande":"x")",
      "{\"id\":1,\"commande\":\"\xff\"}",
  };
  for (const char* texte : cas) EXPECT_FALSE(lireMessagePage(texte)) << texte;
}

// Brackets nested far beyond what a command reads are answered with a refusal, never parsed: a reader
// or a copy that recursed once per level would run out of stack.
TEST(MessagePont, MessageTropImbriqueOuTropGrandRefuseSansEtreLu) {
  auto milleObjets = [](int milliers) {
    std::string objets;
    for (int i = 0; i < milliers * 1000; ++i) objets += "{},";
    return objets;
  };
  // The envelope and the arguments object add two levels of their own: 63 lists make 65 levels and
  // are refused, 62 make 64 and pass.
  auto imbrique = [](int niveaux, const char* ouvrant, char fermant) {
    std::string arguments;
    for (int i = 0; i < niveaux; ++i) arguments += ouvrant;
    arguments += "1";
    arguments.append(static_cast<size_t>(niveaux), fermant);
    return R"({"id":9,"commande":"lots.enregistrer","arguments":{"lot":)" + arguments + "}}";
  };
  struct Cas {
    const char* nom;
    std::string texte;
    const char* motif;
  };
  // The first two cases also show that nesting is the reason given while the number of values
  // stays acceptable. The 300 000 empty objects take about 900 kB, so their count is what refuses
  // them, not their length. The last "{}" follows the final comma to keep the list valid JSON.
  const Cas cas[] = {
      {"65 000 listes", imbrique(65000, "[", ']'), "Requête refusée : imbrication trop profonde."},
      {"105 000 objets", imbrique(105000, R"({"a":)", '}'), "Requête refusée : imbrication trop profonde."},
      {"65 niveaux", imbrique(63, "[", ']'), "Requête refusée : imbrication trop profonde."},
      {"plus de 16 Mo",
       R"({"id":9,"commande":"lots.enregistrer","arguments":{"nom":")" + std::string(16 * 1024 * 1024, 'x') +
           R"("}})",
       "Requête trop volumineuse."},
      {"300 000 objets vides",
       R"({"id":9,"commande":"lots.enregistrer","arguments":{"lot":[)" + milleObjets(300) + "{}]}}",
       "Requête trop volumineuse."},
  };
  for (const auto& c : cas) {
    const auto message = lireMessagePage(c.texte);
    ASSERT_TRUE(message) << c.nom;
    EXPECT_EQ(message->id, "9") << c.nom;
    EXPECT_EQ(message->commande, "lots.enregistrer") << c.nom;
    EXPECT_EQ(message->motifRefus, c.motif) << c.nom;
    // The nested arguments were dropped, which leaves the default empty object.
    EXPECT_EQ(texteArguments(*message), "{}") << c.nom;
  }
  // The deepest arguments a command reads go through.
  const auto permis = lireMessagePage(imbrique(62, "[", ']'));
  ASSERT_TRUE(permis);
  EXPECT_FALSE(permis->motifRefus);
}

// A file command reads more than the core (a PDF's Base64): a long message is read whole for it alone.
TEST(MessagePont, MessageLongLuPourLaCommandeQuiLePermet) {
  // 24 MiB is 25 165 824 bytes, so a message of 20 million characters falls between the general 16
  // MiB (16 777 216) and this command's limit.
  const std::size_t pdfMax = 24 * 1024 * 1024;
  const auto tailleMax = [pdfMax](std::string_view commande) {
    return commande == "save_report_pdf" ? pdfMax : std::size_t{16 * 1024 * 1024};
  };
  auto message = [](const char* commande, std::size_t longueur) {
    return std::string(R"({"id":9,"commande":")") + commande + R"(","arguments":{"contentB64":")" +
           std::string(longueur, 'A') + R"("}})";
  };
  const std::string vingtMillions = message("save_report_pdf", 20'000'000);
  const auto lu = lireMessagePage(vingtMillions, tailleMax);
  ASSERT_TRUE(lu);
  EXPECT_FALSE(lu->motifRefus);
  EXPECT_EQ(lu->arguments["contentB64"].get_ref<const std::string&>().size(), 20'000'000u);
  struct Cas {
    const char* nom;
    std::string texte;
    bool avecLimites;
  };
  // The second case has exactly pdfMax characters of content, and the envelope around it takes the
  // message over the limit. The third is the text accepted above, refused once no limits are
  // given.
  const Cas cas[] = {
      {"autre commande", message("lots.enregistrer", 20'000'000), true},
      {"au-delà de sa limite", message("save_report_pdf", pdfMax), true},
      {"sans limites données", vingtMillions, false},
  };
  for (const auto& c : cas) {
    const auto refuse = c.avecLimites ? lireMessagePage(c.texte, tailleMax) : lireMessagePage(c.texte);
    ASSERT_TRUE(refuse) << c.nom;
    EXPECT_EQ(refuse->motifRefus, "Requête trop volumineuse.") << c.nom;
    EXPECT_EQ(texteArguments(*refuse), "{}") << c.nom;
  }
}

TEST(MessagePont, ScriptDeReponse) {
  EXPECT_EQ(scriptReponse("4", R"({"ok":true,"valeur":"linux / x86_64"})"),
            R"(window.__nivokaRepondre(4, {"ok":true,"valeur":"linux / x86_64"});)");
}

TEST(MessagePont, ReponseIllisibleJamaisExecutee) {
  // Pasted unchecked, this text would close the call and run alert as a statement of its own.
  const std::string script = scriptReponse("4", R"({"ok":true}); alert(1); ({)");
  EXPECT_EQ(script.find("alert"), std::string::npos);
  EXPECT_NE(script.find(R"("ok":false)"), std::string::npos);
  // The call still names id 4, so the page's request ends with a refusal instead of waiting.
  EXPECT_TRUE(script.starts_with("window.__nivokaRepondre(4, {"));
}

TEST(MessagePont, SeparateursDeLigneEchappes) {
  // The literal is cut after each separator because "b" and "c" are hexadecimal digits and would
  // otherwise extend the \x escape before them.
  const std::string reponse =
      "{\"ok\":true,\"valeur\":\"a\xE2\x80\xA8"
      "b\xE2\x80\xA9"
      "c é\"}";
  const std::string script = scriptReponse("1", reponse);
  EXPECT_EQ(script, "window.__nivokaRepondre(1, {\"ok\":true,\"valeur\":\"a\\u2028b\\u2029c é\"});");
  // Still the same JSON value once escaped.
  const std::string echappe = echapperSeparateursLigne(reponse);
  EXPECT_EQ(nlohmann::json::parse(echappe), nlohmann::json::parse(reponse));
}

TEST(MessagePont, AutresCaracteresNonAsciiIntacts) {
  // A7 and AA are the last bytes just before and after the two escaped ones, and the text ends on
  // an incomplete sequence; a looser comparison would alter one of them.
  EXPECT_EQ(echapperSeparateursLigne("\xE2\x80\xA7\xE2\x80\xAA é \xE2\x80"),
            "\xE2\x80\xA7\xE2\x80\xAA é \xE2\x80");
}

}  // namespace
}  // namespace nivoka
