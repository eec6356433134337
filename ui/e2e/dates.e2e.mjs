import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api, preparerElevage } from './api.mjs';
import { DATES, essayerDates, preparerDates } from './dates.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { pilotePlaywright } from './pilotes.mjs';

test('dates : chaque champ date groupe les chiffres tapés, refuse le 31/02/2026 et garde AAAA-MM-JJ', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    const appeler = api(adresse);
    const ids = await preparerElevage(appeler);
    await preparerDates(appeler);
    const ecarts = await essayerDates(pilotePlaywright(page), appeler, ids);
    assert.deepEqual(ecarts, [], ecarts.join('\n'));
    assert.ok(DATES.length >= 16);
  } finally {
    await fermer();
  }
});

test('calendrier : mois et jours en français, semaines du lundi, clavier', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    await preparerElevage(api(adresse));
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    await menu.getByRole('button', { name: 'Qualité de l’eau', exact: true }).click();
    await page.getByRole('button', { name: '+ Nouveau relevé' }).click();
    const releve = page.getByRole('dialog', { name: 'Nouveau relevé' });
    const date = releve.getByLabel('Date', { exact: true });
    await date.fill('');
    await date.pressSequentially('03012027');
    assert.equal(await date.inputValue(), '03/01/2027');

    await releve.getByRole('button', { name: 'Ouvrir le calendrier' }).click();
    const calendrier = page.getByRole('dialog', { name: 'janvier 2027' });
    assert.deepEqual(await calendrier.getByRole('columnheader').allTextContents(), [
      'lun.',
      'mar.',
      'mer.',
      'jeu.',
      'ven.',
      'sam.',
      'dim.',
    ]);
    // 1 January 2027 is a Friday: the first week starts with four empty days.
    const premiereSemaine = calendrier.getByRole('row').nth(1);
    assert.deepEqual((await premiereSemaine.getByRole('gridcell').allTextContents()).slice(0, 5), ['', '', '', '', '1']);
    const focus = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
    assert.equal(await focus(), 'dimanche 3 janvier 2027');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focus(), 'lundi 4 janvier 2027');
    await page.keyboard.press('PageUp');
    await page.getByRole('dialog', { name: 'décembre 2026' }).waitFor();
    assert.equal(await focus(), 'vendredi 4 décembre 2026');
    await page.keyboard.press('End');
    assert.equal(await focus(), 'dimanche 6 décembre 2026');
    await page.keyboard.press('Enter');
    assert.equal(await date.inputValue(), '06/12/2026');

    // Escape closes the calendar only; the form stays open with its date.
    await releve.getByRole('button', { name: 'Ouvrir le calendrier' }).click();
    await page.getByRole('dialog', { name: 'décembre 2026' }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog', { name: 'décembre 2026' }).waitFor({ state: 'detached' });
    assert.equal(await date.inputValue(), '06/12/2026');
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('placeholder')), 'JJ/MM/AAAA');
    await releve.waitFor();
  } finally {
    await fermer();
  }
});
