// A small data set over two regions, for the screens that consolidate the registers: Aïcha Moussa's farm
// in Tillabéri (1 000 Tilapia of which 100 harvested as 2 tonnes of fresh fish harvested) and Issa Garba's in Dosso, typed in lower
// case (500 Clarias of which 100 smoked into 500 kg).
import { enregistrerRecolte, jourLocal } from './api.mjs';

// New records come first in their lists.
async function exploitation(appeler, { prenom, nom, region, departement, commune, superficie, espece, nombre }) {
  await appeler('pisciculteurs.enregistrer', { id: '', pisciculteur: { prenom, nom, region, commune } });
  const pisciculteurId = (await appeler('pisciculteurs.lister')).pisciculteurs[0].id;
  await appeler('fermes.enregistrer', {
    id: '',
    ferme: { nom: 'Ferme de ' + commune, pisciculteurId, region, departement, commune, superficie },
  });
  const fermeId = (await appeler('fermes.lister')).fermes[0].id;
  await appeler('bassins.enregistrer', {
    id: '',
    bassin: { nom: 'Étang ' + commune, fermeId, surface: '1000', profondeur: '1,2', densiteMax: '5', assecMinJours: '15' },
  });
  const bassinId = (await appeler('bassins.lister')).bassins[0].id;
  await appeler('lots.enregistrer', {
    id: '',
    lot: {
      nom: espece + ' ' + commune,
      espece,
      fermeId,
      bassinId,
      dateEmpoissonnement: jourLocal(-60),
      nombreInitial: String(nombre),
      poidsMoyenInitial: '5',
      poidsCible: '400',
    },
  });
  const lotId = (await appeler('lots.lister')).lots[0].id;
  return { pisciculteurId, fermeId, lotId };
}

export async function preparerDeuxRegions(appeler) {
  const say = await exploitation(appeler, {
    prenom: 'Aïcha',
    nom: 'Moussa',
    region: 'Tillabéri',
    departement: 'Say',
    commune: 'Say',
    superficie: '2',
    espece: 'Tilapia',
    nombre: 1000,
  });
  const gaya = await exploitation(appeler, {
    prenom: 'Issa',
    nom: 'Garba',
    region: 'dosso',
    departement: 'Gaya',
    commune: 'Gaya',
    superficie: '3,5',
    espece: 'Clarias',
    nombre: 500,
  });
  await enregistrerRecolte(appeler, say, { quantite: '2', unite: 'tonnes' });
  await enregistrerRecolte(appeler, gaya, { produit: 'Poisson fumé', quantite: '500' });
  return { say, gaya };
}
