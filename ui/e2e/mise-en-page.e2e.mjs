import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { api, jourLocal, preparerElevage } from './api.mjs';
import { ouvrirApplication } from './navigateur.mjs';

// Ten records of every built module, each holding long texts: a sentence that wraps and a single word of
// 10 000 letters that only breaks anywhere.
const MOT = 'Tillabéri'.repeat(1112);
const PHRASE = 'Observation notée par le technicien de la coopérative au bord de l’étang, '.repeat(6);
const long = (rang) => `${rang} ${MOT}`;

async function remplir(appeler) {
  const { pisciculteurId, fermeId, bassinId, lotId } = await preparerElevage(appeler);
  const stock = (await appeler('stocks.lire')).articles[0].article.id;
  const lots = [lotId];
  for (let rang = 1; rang <= 10; rang += 1) {
    await appeler('pisciculteurs.enregistrer', {
      id: '',
      pisciculteur: { prenom: long(rang), nom: PHRASE, telephone: MOT, village: MOT, commune: PHRASE },
    });
    await appeler('fermes.enregistrer', {
      id: '',
      ferme: { nom: long(rang), pisciculteurId, superficie: '12345,67', village: MOT, departement: PHRASE },
    });
    await appeler('bassins.enregistrer', {
      id: '',
      bassin: { nom: long(rang), fermeId, surface: '123456', profondeur: '1,5', region: MOT, village: PHRASE },
    });
    await appeler('lots.enregistrer', {
      id: '',
      lot: {
        nom: long(rang),
        fermeId,
        bassinId,
        dateEmpoissonnement: jourLocal(-30),
        nombreInitial: '123456',
        poidsMoyenInitial: '5',
        poidsCible: '400',
        souche: MOT,
        observations: PHRASE,
      },
    });
  }
  lots.push(...(await appeler('lots.lister')).lots.map((lot) => lot.id).filter((id) => id !== lotId));
  for (let rang = 1; rang <= 10; rang += 1) {
    const lot = lots[rang - 1];
    await appeler('echantillonnages.enregistrer', {
      echantillonnage: { lotId: lot, date: jourLocal(-rang), nbPeses: '30', poidsTotal: '4500', observations: MOT },
    });
    await appeler('eau.enregistrer', {
      releve: {
        bassinId,
        date: jourLocal(-rang),
        heure: '06:30',
        oxygene: '1,5',
        temperature: '31',
        observations: MOT,
      },
    });
    await appeler('alimentation.distribuer', {
      lotId,
      stockId: stock,
      quantite: '1,5',
      date: jourLocal(-rang),
      observations: MOT,
    });
    await appeler('production.enregistrer', {
      id: '',
      recolte: {
        pisciculteurId,
        fermeId,
        typePeche: 'Pêche partielle',
        lotId: lot,
        nombrePoissons: '10',
        produit: 'Poisson fumé',
        dateProduction: jourLocal(-rang),
        quantite: '123456,78',
        unite: 'kg',
        prixUnitaire: '1234567',
        observations: MOT,
      },
    });
    await appeler('stocks.enregistrer', {
      article: {
        produit: long(rang),
        categorie: 'Production',
        quantite: '123456,78',
        unite: 'kg',
        emplacement: MOT,
        seuilAlerte: '0',
        observations: PHRASE,
      },
    });
    await appeler('finances.enregistrer', {
      operation: {
        type: rang % 2 ? 'Recette' : 'Dépense',
        dateOperation: jourLocal(-rang),
        libelle: long(rang),
        categorie: 'Autre',
        montant: '123456789',
        modePaiement: 'Mobile Money',
        observations: MOT,
      },
    });
    await appeler('sante.enregistrer', {
      id: '',
      comptabiliser: false,
      intervention: {
        type: 'Traitement',
        statut: 'Planifié',
        date: jourLocal(rang),
        cible: 'Lot',
        lotId: lot,
        geniteurId: '',
        nbMorts: '0',
        motif: long(rang),
        produit: MOT,
        dose: PHRASE,
        voie: 'Bain',
        delaiAttenteJours: '10',
        prochainRappel: '',
        veterinaire: MOT,
        cout: '1234567',
        observations: PHRASE,
      },
    });
  }
  await appeler('fiscalite.ajouterTaxe', { nom: MOT, taux: '18' });
  await appeler('structure.enregistrer', {
    structure: { nom: PHRASE, type: 'Coopérative', region: MOT, commune: PHRASE, responsable: MOT.slice(0, 300) },
  });
}

// Module label in the sidebar, and the screen's title.
const ECRANS = [
  ['Pisciculteurs', 'Pisciculteurs'],
  ['Fermes piscicoles', 'Fermes piscicoles'],
  ['Bassins & cages', 'Bassins & cages'],
  ['Lots de poissons', 'Lots de poissons'],
  ['Santé & mortalités', 'Santé & mortalités'],
  ['Échantillonnages', 'Échantillonnages & croissance'],
  ['Récoltes', 'Récoltes'],
  ['Alimentation', 'Alimentation'],
  ['Qualité de l’eau', 'Qualité de l’eau'],
  ['Stocks', 'Stocks'],
  ['Finances', 'Finances'],
  ['Paramètres', 'Paramètres'],
];

/** What does not fit: the page scrolling sideways, elements beyond its right edge, row buttons out of sight. */
function horsCadre() {
  const largeur = document.documentElement.clientWidth;
  const defauts = [];
  if (document.documentElement.scrollWidth > largeur) {
    defauts.push(`la page défile de côté (${document.documentElement.scrollWidth} > ${largeur})`);
  }
  const nom = (e) => e.tagName.toLowerCase() + (e.textContent ?? '').trim().slice(0, 40);
  for (const element of document.body.querySelectorAll('*')) {
    const rect = element.getBoundingClientRect();
    if (rect.width === 0 || rect.height === 0) continue;
    if (rect.right > largeur + 0.5 || rect.left < -0.5)
      defauts.push(`trop large : ${nom(element)} (${Math.round(rect.right)})`);
  }
  for (const bouton of document.querySelectorAll('tbody tr button')) {
    const rect = bouton.getBoundingClientRect();
    let visible = rect.width > 0 && rect.left >= 0 && rect.right <= largeur + 0.5;
    // Nor hidden by a card that would scroll or clip it.
    for (let parent = bouton.parentElement; visible && parent; parent = parent.parentElement) {
      if (getComputedStyle(parent).overflowX === 'visible') continue;
      const cadre = parent.getBoundingClientRect();
      visible = rect.left >= cadre.left - 0.5 && rect.right <= cadre.right + 0.5;
    }
    if (!visible) defauts.push(`bouton de ligne caché : ${bouton.textContent}`);
  }
  return defauts.slice(0, 12);
}

/** Header buttons whose label breaks onto a second line. */
function boutonsSurDeuxLignes() {
  const coupes = [];
  for (const bouton of document.querySelectorAll('main header button')) {
    const texte = document.createRange();
    texte.selectNodeContents(bouton);
    const lignes = new Set([...texte.getClientRects()].map((r) => Math.round(r.top)));
    if (lignes.size > 1) coupes.push(bouton.textContent);
  }
  return coupes;
}

for (const [largeur, hauteur] of [
  [1440, 900],
  [1000, 700],
]) {
  test(`mise en page ${largeur} × ${hauteur} : tout tient, rien ne défile de côté, les actions restent visibles`, async () => {
    const { page, adresse, fermer } = await ouvrirApplication({ largeur, hauteur });
    try {
      await remplir(api(adresse));
      // The profile is read when the page starts.
      await page.reload();
      const menu = page.getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' });
      for (const [module, titre] of ECRANS) {
        await menu.getByRole('button', { name: module, exact: true }).click();
        await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
        // Every table of the screen holds its ten records before it is measured.
        for (const tableau of await page.getByRole('main').getByRole('table').all()) {
          await tableau.getByRole('row').nth(1).waitFor();
        }
        assert.deepEqual(await page.evaluate(horsCadre), [], `${module} à ${largeur} × ${hauteur}`);
        if (largeur === 1440) assert.deepEqual(await page.evaluate(boutonsSurDeuxLignes), [], module);
        // Kept for a person to look at when asked (NIVOKA_CAPTURES names a folder).
        if (process.env.NIVOKA_CAPTURES) {
          await page.screenshot({
            path: join(process.env.NIVOKA_CAPTURES, `${largeur}-${module}.png`),
            fullPage: true,
          });
        }
      }
    } finally {
      await fermer();
    }
  });
}
