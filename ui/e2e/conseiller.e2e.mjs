// The smart advisor as a user reads it: nothing to analyse on a fresh installation, then the advice drawn
// from quality checks, in priority order, and the priority filter.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api } from './api.mjs';
import { attendre } from './pilotes.mjs';
import { ouvrirApplication } from './navigateur.mjs';
import { chiffreDeCarte, ouvrirModule } from './registres.mjs';

/**
 * Goes to the advisor from a register screen whose form, once saved, still counts as typed in: the shell
 * then asks before leaving it, and the user leaves.
 */
async function revenirAuConseiller(page) {
  await page
    .getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' })
    .getByRole('button', { name: 'Conseiller Intelligent', exact: true })
    .click();
  const question = page.getByRole('dialog', { name: 'Abandonner la saisie en cours ?' });
  const titre = page.getByRole('heading', { name: 'Conseiller Intelligent', level: 1 });
  await question.or(titre).waitFor();
  if (await question.isVisible()) {
    await question.getByRole('button', { name: 'Abandonner et changer de module' }).click();
  }
  await titre.waitFor();
}

test('conseiller : installation neuve, contrôles qualité, actualisation et filtre de priorité', async () => {
  const { page, adresse, fermer } = await ouvrirApplication();
  try {
    const appeler = api(adresse);
    await ouvrirModule(page, 'Conseiller Intelligent', 'Conseiller Intelligent');
    await page.getByText('100 % hors ligne · Lecture seule').waitFor();
    const recommandations = page.getByRole('region', { name: 'Recommandations et priorités' });
    const conseils = recommandations.getByRole('article');
    await conseils.first().waitFor();
    assert.deepEqual(await conseils.evaluateAll((cartes) => cartes.map((carte) => carte.ariaLabel)), [
      'Aucune donnée opérationnelle à analyser',
    ]);
    await conseils.first().getByText('INFORMATION').waitFor();
    await conseils.first().getByText('· Données').waitFor();
    await page.getByText('Qualité : 0 enregistrement(s)').waitFor();

    // A non-conforming check entered through the quality screen.
    await ouvrirModule(page, 'Qualité', 'Qualité et traçabilité');
    const formulaire = page.getByRole('region', { name: 'Nouveau contrôle qualité' });
    await formulaire.getByLabel('Produit / Lot').fill('Tilapia fumé – LOT-0001');
    await formulaire.getByLabel('Résultat du contrôle').selectOption('Non conforme');
    await formulaire.getByRole('button', { name: 'Enregistrer le contrôle' }).click();
    await formulaire.getByText('Contrôle qualité enregistré avec succès.').waitFor();
    await revenirAuConseiller(page);
    await recommandations.getByRole('article', { name: '1 contrôle(s) non conforme(s)' }).waitFor();

    // One more to verify, recorded while the advisor stays open: seen once the advice is asked again.
    await appeler('qualite.enregistrer', {
      controle: { date: '2025-03-04', produitLot: 'Clarias séché', resultat: 'À vérifier' },
    });
    await page.getByRole('button', { name: '↻ Actualiser les conseils' }).click();
    await recommandations.getByRole('article', { name: '1 contrôle(s) à vérifier' }).waitFor();
    // The store now holds records and was never backed up: the alert becomes advice, after the advisor's
    // own rules of the same priority.
    assert.deepEqual(await conseils.evaluateAll((cartes) => cartes.map((carte) => carte.ariaLabel)), [
      '1 contrôle(s) non conforme(s)',
      '1 contrôle(s) à vérifier',
      'Aucune sauvegarde des données',
    ]);
    assert.equal(
      await conseils.nth(2).getByText('Conseil :').locator('..').textContent(),
      'Conseil : Examiner la situation dans le module concerné.',
    );
    const urgent = conseils.nth(0);
    await urgent.getByText('URGENT').waitFor();
    await urgent.getByText('· Qualité').waitFor();
    assert.equal(
      await urgent.getByText('Constat :').locator('..').textContent(),
      'Constat : Le champ « résultat » indique « Non conforme » pour 1 contrôle(s).',
    );
    assert.equal(
      await urgent.getByText('Conseil :').locator('..').textContent(),
      'Conseil : Vérifier les contrôles concernés, documenter les actions correctives et appliquer les ' +
        'procédures qualité en vigueur.',
    );
    const attention = conseils.nth(1);
    await attention.getByText('ATTENTION').waitFor();
    assert.equal(
      await attention.getByText('Constat :').locator('..').textContent(),
      'Constat : 1 contrôle(s) présentent le résultat « À vérifier ».',
    );
    assert.equal(await chiffreDeCarte(page, 'Urgent'), '1');
    assert.equal(await chiffreDeCarte(page, 'Attention'), '2');
    assert.equal(await chiffreDeCarte(page, 'Information'), '0');
    assert.equal(await chiffreDeCarte(page, 'Enregistrements analysés'), '2');
    await page.getByText('Qualité : 2 enregistrement(s)').waitFor();

    // Filtering what was received.
    const priorite = page.getByLabel('Priorité :');
    assert.equal(await priorite.inputValue(), 'Toutes');
    // The core answers the chosen priority: the list changes once its answer has come.
    await priorite.selectOption('Urgent');
    const titres = () => conseils.evaluateAll((cartes) => cartes.map((carte) => carte.ariaLabel));
    await attendre(async () => ((await titres()).length === 1 ? true : undefined), 'les seuls conseils urgents');
    assert.deepEqual(await titres(), ['1 contrôle(s) non conforme(s)']);
    await priorite.selectOption('Information');
    await recommandations.getByText('Aucun conseil pour ce niveau de priorité.').waitFor();
    assert.equal(await conseils.count(), 0);
  } finally {
    await fermer();
  }
});
