import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api, preparerElevage } from './api.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { pilotePlaywright } from './pilotes.mjs';
import { CHAMPS, essayerSaisies, SAISIES } from './saisies.mjs';

test('saisies : chaque champ nombre lit "1,5", "7abc", "-1", "" et "1e308" comme le cœur les juge', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    // The engine's own refusals would show here (an English bubble) instead of the product's.
    const bulles = [];
    await page.exposeFunction('nivokaBulle', (message) => bulles.push(message));
    await page.evaluate(() =>
      document.addEventListener('invalid', (e) => window.nivokaBulle(e.target.validationMessage), true),
    );
    const appeler = api(adresse);
    const ids = await preparerElevage(appeler);
    const ecarts = await essayerSaisies(pilotePlaywright(page), appeler, ids);
    assert.deepEqual(ecarts, [], ecarts.join('\n'));
    assert.deepEqual(bulles, []);
    assert.ok(CHAMPS.length * SAISIES.length >= 150);
  } finally {
    await fermer();
  }
});
