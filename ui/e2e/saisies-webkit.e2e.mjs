import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { api, preparerElevage } from './api.mjs';
import { demarrerNivoka } from './navigateur.mjs';
import { essayerDates, preparerDates } from './dates.mjs';
import { essayerSaisies } from './saisies.mjs';
import { ouvrirWebKit, piloteWebKit, webkitIndisponible } from './webkit.mjs';

// The same table in WebKitGTK, the engine of the desktop window: there "2,5" in an engine number field was
// refused by an English bubble.
const absent = webkitIndisponible();

/** Runs one table in a WebKitGTK session on a fresh server; answers its differences from the table. */
async function dansWebKit(essayer) {
  const { adresse, arreter } = await demarrerNivoka();
  const webkit = await ouvrirWebKit().catch((erreur) => {
    arreter();
    throw erreur;
  });
  try {
    await webkit.appeler('POST', '/url', { url: adresse });
    return await essayer(piloteWebKit(webkit.appeler), api(adresse)).catch(async (erreur) => {
      // What the window showed when it stopped, for whoever reads the failure.
      const image = join(tmpdir(), 'nivoka-webkit-echec.png');
      writeFileSync(image, Buffer.from(await webkit.appeler('GET', '/screenshot'), 'base64'));
      throw new Error(erreur.message + ' (capture : ' + image + ')');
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
