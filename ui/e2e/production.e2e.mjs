import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ouvrirApplication } from './navigateur.mjs';
import { choisir } from './pilotes.mjs';

// Local calendar dates, as the core computes "today" in the same time zone.
const deuxChiffres = (n) => String(n).padStart(2, '0');
const dateFr = (date) => `${deuxChiffres(date.getDate())}/${deuxChiffres(date.getMonth() + 1)}/${date.getFullYear()}`;
const dansJours = (jours) => {
  const date = new Date();
  date.setDate(date.getDate() + jours);
  return date;
};

test('production : deux bassins, un lot empoissonné, transféré puis clôturé', async () => {
  const { page, fermer } = await ouvrirApplication();
  try {
    const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
    const ouvrir = async (module) => {
      await menu.getByRole('button', { name: module, exact: true }).click();
      await page.getByRole('heading', { name: module, level: 1 }).waitFor();
    };
    const message = (texte) => page.getByText(texte, { exact: true }).waitFor();

    // A farmer and the farm the ponds and the batch hang from.
    await ouvrir('Pisciculteurs');
    await page.getByRole('button', { name: '+ Ajouter un pisciculteur' }).click();
    const pisciculteur = page.getByRole('dialog', { name: 'Nouveau pisciculteur' });
    await pisciculteur.getByLabel('Prénom').fill('Aïcha');
    await pisciculteur.getByLabel('Nom', { exact: true }).fill('Moussa');
    await pisciculteur.getByRole('button', { name: 'Créer le pisciculteur' }).click();
    await pisciculteur.waitFor({ state: 'detached' });
    await ouvrir('Fermes piscicoles');
    await page.getByRole('button', { name: '+ Ajouter une ferme' }).click();
    const ferme = page.getByRole('dialog', { name: 'Nouvelle ferme' });
    await ferme.getByLabel('Nom de la ferme').fill('Ferme piscicole de Say');
    await ferme.getByLabel('Surface totale du site (ha)').fill('2');
    await ferme.getByRole('button', { name: 'Créer la ferme' }).click();
    await ferme.waitFor({ state: 'detached' });

    // Two ponds; the form computes the volume as it is typed.
    await ouvrir('Bassins & cages');
    await page.getByText('Aucun bassin enregistré').waitFor();
    for (const [nom, surface] of [
      ['Étang A', '100'],
      ['Étang B', '250'],
    ]) {
      await page.getByRole('button', { name: '+ Nouveau bassin' }).click();
      const formulaire = page.getByRole('dialog', { name: 'Nouveau bassin' });
      await formulaire.getByLabel('Nom', { exact: true }).fill(nom);
      await choisir(formulaire, 'Ferme', 'FRM-0001 · Ferme piscicole de Say');
      await formulaire.getByLabel('Surface en eau (m²)').fill(surface);
      await formulaire.getByLabel('Profondeur moyenne (m)').fill('1.2');
      await formulaire
        .getByLabel('Volume calculé')
        .getByText(surface === '100' ? '120 m³' : '300 m³')
        .waitFor();
      await formulaire.getByRole('button', { name: 'Enregistrer' }).click();
      await formulaire.waitFor({ state: 'detached' });
      await message('Enregistrement effectué.');
    }
    const bassins = page.getByRole('table', { name: 'Liste des bassins' });
    const bassinA = bassins.getByRole('row', { name: /BAS-0001/ });
    await bassinA.getByText('Jamais empoissonné').waitFor();

    // Stocking into the first pond.
    await ouvrir('Lots de poissons');
    await page.getByText('Aucun lot de poissons').waitFor();
    await page.getByRole('button', { name: '+ Nouveau lot (empoissonnement)' }).click();
    const stockage = page.getByRole('dialog', { name: 'Nouvel empoissonnement' });
    await stockage.getByLabel('Nom du lot').fill('Tilapia saison sèche');
    await choisir(stockage, 'Bassin', 'BAS-0001 · Étang A · Disponible');
    // The pond brings its farm.
    assert.equal(
      await stockage.getByRole('combobox', { name: 'Ferme', exact: true }).inputValue(),
      'FRM-0001 · Ferme piscicole de Say',
    );
    await stockage.getByLabel('Nombre de poissons').fill('2000');
    await stockage.getByLabel('Biomasse de départ').getByText('10 kg').waitFor();
    await stockage.getByRole('button', { name: 'Enregistrer l’empoissonnement' }).click();
    await stockage.waitFor({ state: 'detached' });
    await message('Lot LOT-0001 empoissonné : 2\u202f000 poissons dans Étang A.');
    const lots = page.getByRole('table', { name: 'Liste des lots' });
    const lot = lots.getByRole('row', { name: /LOT-0001/ });
    await lot.getByText('Étang A').waitFor();
    await lot.getByText('sur 2\u202f000 au départ').waitFor();

    // Transfer to the second pond: the first one starts its drying period today.
    await lot.getByRole('button', { name: 'Transférer' }).click();
    const transfert = page.getByRole('dialog', { name: 'Transférer LOT-0001' });
    await transfert.getByText('Bassin actuel : Étang A. L’ancien bassin passera en assec.').waitFor();
    assert.equal(await transfert.getByRole('button', { name: 'Transférer' }).isDisabled(), true);
    await choisir(transfert, 'Bassin de destination', 'BAS-0002 · Étang B · Disponible');
    await transfert.getByLabel('Motif').fill('Passage en grossissement');
    await transfert.getByRole('button', { name: 'Transférer' }).click();
    await transfert.waitFor({ state: 'detached' });
    await message('LOT-0001 transféré vers Étang B.');
    await lot.getByText('Étang B').waitFor();

    await ouvrir('Bassins & cages');
    await bassinA.getByText('En assec').waitFor();
    await bassinA.getByText('prêt le ' + dateFr(dansJours(15))).waitFor();
    await bassins
      .getByRole('row', { name: /BAS-0002/ })
      .getByText('LOT-0001')
      .waitFor();

    // Closing: the running filter hides it, "Tous" shows it again with its sheet.
    await ouvrir('Lots de poissons');
    await lot.getByRole('button', { name: 'Clôturer' }).click();
    const cloture = page.getByRole('dialog', { name: 'Clôturer LOT-0001' });
    await cloture.getByLabel('Motif').fill('Inondation');
    await cloture.getByRole('button', { name: 'Clôturer le lot' }).click();
    await cloture.waitFor({ state: 'detached' });
    await message('LOT-0001 clôturé (perdu). Le bassin passe en assec.');
    await page.getByText('Aucun lot pour ces filtres').waitFor();
    await page.getByLabel('Statut').selectOption('Tous');
    await lot.getByText('Perdu', { exact: true }).waitFor();

    await lot.getByRole('button', { name: 'Fiche' }).click();
    const fiche = page.getByRole('dialog', { name: 'LOT-0001 · Tilapia saison sèche' });
    await fiche.getByText('Tilapia du Nil · Grossissement · Achat · 0 jour(s) en bassin').waitFor();
    await fiche.getByText('0 récolté(s) · 0 vendu(s) vivant(s)').waitFor();
    await fiche.getByText('au ' + dateFr(new Date())).waitFor();
    await fiche.getByText('Lot perdu le ' + dateFr(new Date()) + '.').waitFor();
    const successifs = fiche.getByRole('table', { name: 'Bassins successifs' });
    await successifs.getByText('Empoissonnement · Étang A').waitFor();
    await successifs
      .getByRole('row', { name: /Étang A → Étang B/ })
      .getByText('Passage en grossissement')
      .waitFor();
    await fiche.getByRole('heading', { name: 'Mortalités (0)' }).waitFor();
    await fiche.getByText('Aucune mortalité enregistrée.').waitFor();
    await fiche.getByRole('button', { name: 'Fermer', exact: true }).last().click();
    await fiche.waitFor({ state: 'detached' });
  } finally {
    await fermer();
  }
});
