// The core's commands called the way the page calls them in browser mode, for what a test sets up before
// it clicks and for reading back what a form stored.

export function api(adresse) {
  const url = new URL(adresse);
  const jeton = url.searchParams.get('jeton');
  return async (commande, args = {}) => {
    const reponse = await fetch(new URL('/api/' + commande, url.origin), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Nivoka-Jeton': jeton },
      body: JSON.stringify(args),
    });
    const enveloppe = await reponse.json();
    if (!enveloppe.ok) throw new Error(commande + ' : ' + enveloppe.erreur);
    return enveloppe;
  };
}

/** The record with the highest code: the one a form created last. */
export function dernier(lignes, code = (ligne) => ligne.code) {
  return lignes.reduce(
    (meilleur, ligne) => (meilleur === null || code(ligne) > code(meilleur) ? ligne : meilleur),
    null,
  );
}

/** YYYY-MM-DD of the local day `jours` days from today. */
export function jourLocal(jours = 0) {
  const date = new Date();
  date.setDate(date.getDate() + jours);
  const deux = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${deux(date.getMonth() + 1)}-${deux(date.getDate())}`;
}

/**
 * A farmer, his farm FRM-0001, pond BAS-0001 "Étang A" holding batch LOT-0001 of 100 000 fish stocked 60
 * days ago, and a feed item "Granulé 2 mm" of 1 000 kg. Answers the identifiers the tests read back with.
 */
export async function preparerElevage(appeler) {
  await appeler('pisciculteurs.enregistrer', { id: '', pisciculteur: { prenom: 'Aïcha', nom: 'Moussa' } });
  const { pisciculteurs } = await appeler('pisciculteurs.lister');
  const pisciculteurId = pisciculteurs[0].id;
  await appeler('fermes.enregistrer', { id: '', ferme: { nom: 'Ferme de Say', pisciculteurId, superficie: '2' } });
  const { fermes } = await appeler('fermes.lister');
  const fermeId = fermes[0].id;
  await appeler('bassins.enregistrer', {
    id: '',
    bassin: { nom: 'Étang A', fermeId, surface: '1000', profondeur: '1,2', densiteMax: '2', assecMinJours: '15' },
  });
  const { bassins } = await appeler('bassins.lister');
  const bassinId = bassins[0].id;
  await appeler('lots.enregistrer', {
    id: '',
    lot: {
      nom: 'Tilapia saison sèche',
      espece: 'Tilapia',
      fermeId,
      bassinId,
      dateEmpoissonnement: jourLocal(-60),
      nombreInitial: '100000',
      poidsMoyenInitial: '5',
      poidsCible: '400',
    },
  });
  const { lots } = await appeler('lots.lister');
  const lotId = lots[0].id;
  await appeler('stocks.enregistrer', {
    article: {
      produit: 'Granulé 2 mm',
      categorie: 'Aliment',
      quantite: '1000',
      unite: 'kg',
      emplacement: 'Magasin à aliments',
      seuilAlerte: '0',
      observations: '',
    },
  });
  return { pisciculteurId, fermeId, bassinId, lotId };
}

/** A partial harvest of that batch, as the harvest form sends it, dated yesterday; `champs` changes the form. */
export async function enregistrerRecolte(appeler, { pisciculteurId, fermeId, lotId }, champs = {}) {
  await appeler('production.enregistrer', {
    id: '',
    recolte: {
      pisciculteurId,
      fermeId,
      typePeche: 'Pêche partielle',
      lotId,
      nombrePoissons: '100',
      produit: 'Poisson frais',
      dateProduction: jourLocal(-1),
      quantite: '25',
      unite: 'kg',
      prixUnitaire: '1000',
      observations: '',
      ...champs,
    },
  });
}
