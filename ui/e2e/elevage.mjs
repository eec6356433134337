// What most end-to-end flows need first, clicked through as a user would: a farmer, a farm, a pond
// and a batch stocked in it.

import { choisir } from './pilotes.mjs';

/** Opens a module from the sidebar and waits for its title. */
export async function ouvrirModule(page, module, titre = module) {
  await page
    .getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' })
    .getByRole('button', { name: module, exact: true })
    .click();
  await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
}

/** The local calendar date `jours` days from today as DD/MM/YYYY, as the core computes "today". */
export function dateFrDans(jours) {
  const date = new Date();
  date.setDate(date.getDate() + jours);
  const deuxChiffres = (n) => String(n).padStart(2, '0');
  return `${deuxChiffres(date.getDate())}/${deuxChiffres(date.getMonth() + 1)}/${date.getFullYear()}`;
}

/** A pond of farm FRM-0001 "Ferme piscicole de Say", created from the ponds screen. */
export async function creerBassin(page, { nom, surface, profondeur }) {
  await ouvrirModule(page, 'Bassins & cages');
  await page.getByRole('button', { name: '+ Nouveau bassin' }).click();
  const bassin = page.getByRole('dialog', { name: 'Nouveau bassin' });
  await bassin.getByLabel('Nom', { exact: true }).fill(nom);
  await choisir(bassin, 'Ferme', 'FRM-0001 · Ferme piscicole de Say');
  await bassin.getByLabel('Surface en eau (m²)').fill(surface);
  await bassin.getByLabel('Profondeur moyenne (m)').fill(profondeur);
  await bassin.getByRole('button', { name: 'Enregistrer' }).click();
  await bassin.waitFor({ state: 'detached' });
}

/** Farmer "Aïcha Moussa", farm FRM-0001 "Ferme piscicole de Say", pond BAS-0001 "Étang A" of 100 m², and
 * batch LOT-0001 in it. */
export async function preparerLot(
  page,
  { nomLot = 'Tilapia saison sèche', dateEmpoissonnement, nombre = '2000', profondeur = '1.2' } = {},
) {
  await ouvrirModule(page, 'Pisciculteurs');
  await page.getByRole('button', { name: '+ Ajouter un pisciculteur' }).click();
  const pisciculteur = page.getByRole('dialog', { name: 'Nouveau pisciculteur' });
  await pisciculteur.getByLabel('Prénom').fill('Aïcha');
  await pisciculteur.getByLabel('Nom', { exact: true }).fill('Moussa');
  await pisciculteur.getByRole('button', { name: 'Créer le pisciculteur' }).click();
  await pisciculteur.waitFor({ state: 'detached' });

  await ouvrirModule(page, 'Fermes piscicoles');
  await page.getByRole('button', { name: '+ Ajouter une ferme' }).click();
  const ferme = page.getByRole('dialog', { name: 'Nouvelle ferme' });
  await ferme.getByLabel('Nom de la ferme').fill('Ferme piscicole de Say');
  await ferme.getByLabel('Surface totale du site (ha)').fill('2');
  await ferme.getByRole('button', { name: 'Créer la ferme' }).click();
  await ferme.waitFor({ state: 'detached' });

  await creerBassin(page, { nom: 'Étang A', surface: '100', profondeur });

  await ouvrirModule(page, 'Lots de poissons');
  await page.getByRole('button', { name: '+ Nouveau lot (empoissonnement)' }).click();
  const stockage = page.getByRole('dialog', { name: 'Nouvel empoissonnement' });
  await stockage.getByLabel('Nom du lot').fill(nomLot);
  await choisir(stockage, 'Bassin', 'BAS-0001 · Étang A · Disponible');
  if (dateEmpoissonnement) await stockage.getByLabel('Date d’empoissonnement').fill(dateEmpoissonnement);
  await stockage.getByLabel('Nombre de poissons').fill(nombre);
  await stockage.getByRole('button', { name: 'Enregistrer l’empoissonnement' }).click();
  await stockage.waitFor({ state: 'detached' });
}
