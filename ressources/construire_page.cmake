# Builds the page with Vite into DOSSIER_SORTIE. Installs the npm packages first when they are missing
# (from the pinned package-lock.json).
if(NOT EXISTS "${DOSSIER_UI}/node_modules/.package-lock.json")
  execute_process(COMMAND npm ci --no-audit --no-fund WORKING_DIRECTORY "${DOSSIER_UI}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "npm ci a échoué")
  endif()
endif()
execute_process(COMMAND npm run build -- --outDir "${DOSSIER_SORTIE}" --emptyOutDir
  WORKING_DIRECTORY "${DOSSIER_UI}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "la construction de la page a échoué")
endif()
