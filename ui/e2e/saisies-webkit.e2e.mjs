import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { api, preparerElevage } from './api.mjs';
import { demarrerNivoka } from './navigateur.mjs';
import { essayerSaisies } from './saisies.mjs';
import { ouvrirWebKit, piloteWebKit, webkitIndisponible } from './webkit.mjs';

// The same table in WebKitGTK, the engine of the desktop window: there "2,5" in an engine number field was
// refused by an English bubble.
const absent = webkitIndisponible();

test('saisies dans WebKitGTK : le même tableau que dans Chromium', { skip: absent ?? false }, async () => {
  const { adresse, arreter } = await demarrerNivoka();
  const webkit = await ouvrirWebKit().catch((erreur) => {
    arreter();
    throw erreur;
  });
  try {
    await webkit.appeler('POST', '/url', { url: adresse });
    const appeler = api(adresse);
    const ids = await preparerElevage(appeler);
    const ecarts = await essayerSaisies(piloteWebKit(webkit.appeler), appeler, ids).catch(async (erreur) => {
      // What the window showed when it stopped, for whoever reads the failure.
      const image = join(tmpdir(), 'nivoka-webkit-echec.png');
      writeFileSync(image, Buffer.from(await webkit.appeler('GET', '/screenshot'), 'base64'));
      throw new Error(erreur.message + ' (capture : ' + image + ')');
    });
    assert.deepEqual(ecarts, [], ecarts.join('\n'));
  } finally {
    await webkit.fermer();
    arreter();
  }
});
