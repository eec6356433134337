# Writes the C++ source holding the bytes of the reduced Liberation Sans files (NORMALE, GRASSE) into
# SORTIE, for the PDF writer to embed the glyphs a report uses.
function(tableau_octets fichier nom resultat)
  file(READ ${fichier} hex HEX)
  string(LENGTH "${hex}" longueur)
  math(EXPR taille "${longueur} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," octets "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" octets "${octets}")
  set(${resultat} "const unsigned char ${nom}[] = {\n${octets}\n};\nconst std::size_t kTaille${nom}_ = ${taille};\n" PARENT_SCOPE)
endfunction()

tableau_octets(${NORMALE} kLiberationNormale normale)
tableau_octets(${GRASSE} kLiberationGrasse grasse)
string(REPLACE "kTaillekLiberationNormale_" "kTailleLiberationNormale" normale "${normale}")
string(REPLACE "kTaillekLiberationGrasse_" "kTailleLiberationGrasse" grasse "${grasse}")
file(WRITE ${SORTIE} "// Generated at build time from Debian's fonts-liberation2: do not edit.\n"
  "#include \"rapports/pdf/polices_embarquees.h\"\n\nnamespace nivoka::polices_embarquees {\n\n"
  "${normale}\n${grasse}\n}  // namespace nivoka::polices_embarquees\n")
