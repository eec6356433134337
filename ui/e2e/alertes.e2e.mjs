import assert from 'node:assert/strict';
import { test } from 'node:test';
import { api, jourLocal } from './api.mjs';
import { ouvrirModule } from './elevage.mjs';
import { ouvrirApplication } from './navigateur.mjs';

const titreAccueil = 'Pilotez vos bassins et vos lots de poissons';

test('alertes : un bassin sans relevé, un lot trop dense, un aliment au seuil et une facture impayée', async () => {
  const { page, adresse, fermer, relancerServeur } = await ouvrirApplication();
  try {
    const principal = page.getByRole('main');
    const panneau = (titre) => principal.getByRole('region', { name: titre, exact: true });

    // A fresh installation: nothing to follow.
    await page.getByRole('heading', { name: titreAccueil, level: 1 }).waitFor();
    await panneau('Alertes prioritaires').getByText('Aucune alerte urgente').waitFor();
    await ouvrirModule(page, 'Alertes');
    await principal.getByRole('heading', { name: 'Aucune alerte' }).waitFor();

    // A farm whose pond of 100 m² × 1 m takes 10 kg/m³ holds 1 300 Tilapia of 1 kg (1 300 kg, above 1,2
    // times its 1 000 kg), last read 8 days ago; a feed item under its threshold; a smoked fish item.
    let appeler = api(adresse);
    await appeler('pisciculteurs.enregistrer', { id: '', pisciculteur: { prenom: 'Mariama', nom: 'Hama' } });
    const pisciculteurId = (await appeler('pisciculteurs.lister')).pisciculteurs[0].id;
    await appeler('fermes.enregistrer', { id: '', ferme: { nom: 'Ferme de Kollo', pisciculteurId, superficie: '1' } });
    const fermeId = (await appeler('fermes.lister')).fermes[0].id;
    await appeler('bassins.enregistrer', {
      id: '',
      bassin: { nom: 'Bac dense', fermeId, surface: '100', profondeur: '1', densiteMax: '10', assecMinJours: '15' },
    });
    const bassinId = (await appeler('bassins.lister')).bassins[0].id;
    await appeler('lots.enregistrer', {
      id: '',
      lot: {
        nom: 'Gros tilapias',
        espece: 'Tilapia',
        fermeId,
        bassinId,
        dateEmpoissonnement: jourLocal(-100),
        nombreInitial: '1300',
        poidsMoyenInitial: '1000',
        poidsCible: '0',
      },
    });
    await appeler('eau.enregistrer', { releve: { bassinId, date: jourLocal(-8), heure: '06:30', oxygene: '5' } });
    const article = (produit, categorie, quantite, seuilAlerte) => ({
      article: { produit, categorie, quantite, unite: 'kg', emplacement: 'Magasin', seuilAlerte, observations: '' },
    });
    await appeler('stocks.enregistrer', article('Granulé 4 mm', 'Aliment', '50', '100'));
    await appeler('stocks.enregistrer', article('Tilapia fumé', 'Production', '20', '0'));
    const fume = (await appeler('stocks.lire')).articles.find((ligne) => ligne.article.produit === 'Tilapia fumé');

    // Sold on credit 31 days ago, never paid.
    appeler = api(await relancerServeur({ decalageJours: -31 }));
    await appeler('ventes.vendre', {
      nature: 'Produit',
      client: 'Restaurant du Fleuve',
      stockId: fume.article.id,
      quantite: '2',
      prixUnitaire: '3000',
      paiement: 'À crédit',
      taxes: [],
    });
    appeler = api(await relancerServeur());
    // A backup made today: no backup alert (browser mode makes no automatic one).
    await appeler('sauvegarde.creer', { motif: 'manuelle' });

    // Priority first, then the order of the rules; the badge counts what is not "Information".
    await ouvrirModule(page, 'Alertes');
    const cartes = principal.getByRole('region', { name: 'Alertes', exact: true }).getByRole('article');
    await cartes.first().waitFor();
    const titres = await cartes.getByRole('heading').allTextContents();
    assert.deepEqual(titres, [
      'Surdensité : Bac dense',
      'Stock au seuil d’alerte',
      '1 facture(s) non soldée(s) depuis plus de 30 jours',
      'Relevé d’eau à faire',
      'Échantillonnage à faire',
      '1 lot(s) sans ration enregistrée depuis 3 jours',
    ]);
    assert.equal(await cartes.first().locator('p').first().textContent(), 'URGENT · BASSINS');
    await cartes.first().getByText('13 kg/m³ pour 10 kg/m³ maximum · dédoubler le lot ou récolter partiellement').waitFor();
    await cartes.nth(2).getByText('VTE-0001 · Restaurant du Fleuve').waitFor();
    await cartes.nth(3).getByText('Bac dense : dernier relevé le ' + jourLocal(-8).split('-').reverse().join('/')).waitFor();
    const carte = (libelle) =>
      principal.getByRole('article').filter({ has: page.getByRole('heading', { name: libelle, exact: true }) });
    assert.equal(await carte('Urgentes').locator('p').first().textContent(), '1');
    assert.equal(await carte('À surveiller').locator('p').first().textContent(), '2');
    assert.equal(await carte('Informations').locator('p').first().textContent(), '3');
    await page
      .getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' })
      .getByRole('img', { name: '3 alerte(s) à suivre' })
      .waitFor();

    // The two filters, in French order, and back.
    const filtres = principal.getByRole('region', { name: 'Filtres' });
    assert.deepEqual(await filtres.getByLabel('Domaine').locator('option').allTextContents(), [
      'Tous',
      'Alimentation',
      'Bassins',
      'Croissance',
      'Qualité de l’eau',
      'Ventes',
    ]);
    await filtres.getByLabel('Domaine').selectOption('Alimentation');
    await cartes.getByRole('heading', { name: 'Stock au seuil d’alerte' }).waitFor();
    await page.waitForFunction(() => document.querySelectorAll('main .carte-alerte').length === 2);
    await filtres.getByLabel('Priorité').selectOption('Urgent');
    await principal.getByRole('heading', { name: 'Aucune alerte dans ce filtre' }).waitFor();
    await filtres.getByRole('button', { name: 'Réinitialiser' }).click();
    await page.waitForFunction(() => document.querySelectorAll('main .carte-alerte').length === 6);

    // The home screen shows the first five to follow; a row opens its module.
    await ouvrirModule(page, 'Tableau de bord', titreAccueil);
    const prioritaires = panneau('Alertes prioritaires');
    await prioritaires.getByText('3 à suivre').waitFor();
    await prioritaires.getByRole('button', { name: 'Voir toutes les alertes (6)' }).waitFor();
    await prioritaires.getByRole('button', { name: /Surdensité : Bac dense/ }).click();
    await page.getByRole('heading', { name: 'Bassins & cages', level: 1 }).waitFor();

    // A reading at dawn with 1,5 mg/L of oxygen, typed in the water screen: the badge is counted again as
    // soon as it is saved, and the pond's reminder goes.
    await ouvrirModule(page, 'Qualité de l’eau');
    await principal.getByRole('row', { name: /Bac dense/ }).getByRole('button', { name: 'Relever' }).click();
    const releve = page.getByRole('dialog', { name: 'Nouveau relevé' });
    await releve.getByLabel('Oxygène dissous (mg/L)').fill('1,5');
    await releve.getByRole('button', { name: 'Enregistrer le relevé' }).click();
    await releve.waitFor({ state: 'detached' });
    await page.getByRole('img', { name: '4 alerte(s) à suivre' }).waitFor();
    await ouvrirModule(page, 'Alertes');
    await cartes.getByRole('heading', { name: 'Eau dangereuse : Bac dense' }).waitFor();
    assert.equal(await cartes.getByRole('heading', { name: 'Relevé d’eau à faire' }).count(), 0);
    await cartes.first().getByRole('button', { name: 'Ouvrir le module' }).click();
    await page.getByRole('heading', { name: 'Qualité de l’eau', level: 1 }).waitFor();

    // The advisor turns every alert into advice, with what to do for its domain.
    await ouvrirModule(page, 'Conseiller Intelligent');
    const conseils = page.getByRole('region', { name: 'Recommandations et priorités' }).getByRole('article');
    await conseils.first().waitFor();
    assert.deepEqual(await conseils.evaluateAll((liste) => liste.map((conseil) => conseil.ariaLabel)), [
      'Eau dangereuse : Bac dense',
      'Surdensité : Bac dense',
      'Stock au seuil d’alerte',
      '1 facture(s) non soldée(s) depuis plus de 30 jours',
      'Échantillonnage à faire',
      '1 lot(s) sans ration enregistrée depuis 3 jours',
    ]);
    assert.equal(
      await conseils.nth(1).getByText('Conseil :').locator('..').textContent(),
      'Conseil : Récolter une partie du lot ou le dédoubler dans un autre bassin, ou renforcer l’aération et le ' +
        'renouvellement d’eau.',
    );
  } finally {
    await fermer();
  }
});
