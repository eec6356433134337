import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { api, preparerElevage } from './api.mjs';
import { demarrerNivoka } from './navigateur.mjs';
import { essayerDates, preparerDates } from './dates.mjs';
import { coupures, ECRANS, horsCadre, remplir, tableauxRemplis } from './mise-en-page.mjs';
import { attendre } from './pilotes.mjs';
import { essayerSaisies } from './saisies.mjs';
import { ouvrirWebKit, piloteWebKit, webkitIndisponible } from './webkit.mjs';

// The same table in WebKitGTK, the engine of the desktop window: there "2,5" in an engine number field was
// refused by an English bubble.
const absent = webkitIndisponible();

/** Runs one table in a WebKitGTK session on a fresh server; answers its differences from the table. */
async function dansWebKit(essayer, taille = {}) {
  try {
    return await uneSessionWebKit(essayer, taille);
  } catch (erreur) {
    // On a loaded machine WebKitGTK's web process sometimes stops drawing and answering (a black window,
    // every WebDriver call an "unknown error"): the engine failed, not the page, so the table runs once
    // more in a fresh window on a fresh server. A difference in the table itself is never retried.
    if (!String(erreur.message).startsWith('WebDriver ')) throw erreur;
    console.error(`WebKitGTK ne répond plus, la table est rejouée une fois : ${erreur.message}`);
    return uneSessionWebKit(essayer, taille);
  }
}

async function uneSessionWebKit(essayer, taille) {
  const { adresse, arreter } = await demarrerNivoka();
  const webkit = await ouvrirWebKit(taille).catch((erreur) => {
    arreter();
    throw erreur;
  });
  try {
    await webkit.appeler('POST', '/url', { url: adresse });
    return await essayer(piloteWebKit(webkit.appeler), api(adresse), webkit.appeler).catch(async (erreur) => {
      // What the window showed when it stopped, for whoever reads the failure; a window that no longer
      // answers at all must not hide why the table stopped.
      const image = join(tmpdir(), 'nivoka-webkit-echec.png');
      const capture = await webkit.appeler('GET', '/screenshot').then(
        (png) => {
          writeFileSync(image, Buffer.from(png, 'base64'));
          return 'capture : ' + image;
        },
        (echec) => 'pas de capture : ' + echec.message,
      );
      throw new Error(erreur.message + ' (' + capture + ')');
    });
  } finally {
    await webkit.fermer();
    arreter();
  }
}

test('saisies dans WebKitGTK : le même tableau que dans Chromium', { skip: absent ?? false }, async () => {
  const ecarts = await dansWebKit(async (pilote, appeler) =>
    essayerSaisies(pilote, appeler, await preparerElevage(appeler)),
  );
  assert.deepEqual(ecarts, [], ecarts.join('\n'));
});

// There the engine's own date field showed 01/03/2027 for 3 January and an English calendar.
test('dates dans WebKitGTK : le même tableau que dans Chromium', { skip: absent ?? false }, async () => {
  const ecarts = await dansWebKit(async (pilote, appeler) => {
    const ids = await preparerElevage(appeler);
    await preparerDates(appeler);
    return essayerDates(pilote, appeler, ids);
  });
  assert.deepEqual(ecarts, [], ecarts.join('\n'));
});

// The layout checks of every built screen, in the desktop window's engine on an old laptop's screen: its
// line breaking is its own.
test('tableaux dans WebKitGTK à 1366 × 768 : aucune valeur coupée, rien hors cadre', { skip: absent ?? false }, async () => {
  const ecarts = await dansWebKit(
    async (pilote, appeler, webdriver) => {
      await remplir(appeler);
      await webdriver('POST', '/refresh', {});
      const dans = (verification) =>
        webdriver('POST', '/execute/sync', { script: `return (${verification.toString()})();`, args: [] });
      const defauts = [];
      for (const [module, titre, tableaux] of ECRANS) {
        await pilote.ouvrirModule(module, titre);
        // The screen's rows are there before they are measured.
        await attendre(async () => ((await dans(tableauxRemplis)) >= tableaux ? true : undefined), module);
        for (const defaut of [...(await dans(horsCadre)), ...(await dans(coupures))]) defauts.push(`${module} : ${defaut}`);
      }
      return defauts;
    },
    { largeur: 1366, hauteur: 768 },
  );
  assert.deepEqual(ecarts, [], ecarts.join('\n'));
});
