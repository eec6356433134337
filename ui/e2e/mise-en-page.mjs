// What the layout tests share, in Chromium and in WebKitGTK: a season of records with long texts in every
// built module, the screens, and the checks run in the page.
import { enregistrerRecolte, jourLocal, preparerElevage } from './api.mjs';

// Ten records of every built module, each holding long texts within the lengths the core takes: a name
// of 160 characters made of real words, a run of 153 letters (longer than any word: it may only break at
// the cell's width), observations of 1 500 characters, and the figures, amounts and dates of a season.
const MOT = 'Tillabéri'.repeat(17);
const PHRASE = 'Observation notée par le technicien de la coopérative au bord de l’étang, ';
const NOM = 'Coopérative des pisciculteurs partiellement comptabilisée de Tillabéri et Kollo';
const OBSERVATIONS = PHRASE.repeat(20);
const COURT = (PHRASE + PHRASE).slice(0, 150);
const long = (rang) => `${rang} ${MOT}`;

export async function remplir(appeler) {
  const { pisciculteurId, fermeId, bassinId, lotId } = await preparerElevage(appeler);
  const stock = (await appeler('stocks.lire')).articles[0].article.id;
  const lots = [lotId];
  for (let rang = 1; rang <= 10; rang += 1) {
    await appeler('pisciculteurs.enregistrer', {
      id: '',
      pisciculteur: { prenom: long(rang), nom: COURT, telephone: MOT, village: MOT, commune: COURT },
    });
    await appeler('fermes.enregistrer', {
      id: '',
      ferme: { nom: long(rang), pisciculteurId, superficie: '12345,67', village: MOT, departement: COURT },
    });
    await appeler('bassins.enregistrer', {
      id: '',
      bassin: { nom: long(rang), fermeId, surface: '123456', profondeur: '1,5', region: MOT, village: COURT },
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
        observations: OBSERVATIONS,
      },
    });
  }
  lots.push(...(await appeler('lots.lister')).lots.map((lot) => lot.id).filter((id) => id !== lotId));
  for (let rang = 1; rang <= 10; rang += 1) {
    const lot = lots[rang - 1];
    await appeler('echantillonnages.enregistrer', {
      echantillonnage: { lotId: lot, date: jourLocal(-rang), nbPeses: '30', poidsTotal: '4500', observations: OBSERVATIONS },
    });
    await appeler('eau.enregistrer', {
      releve: {
        bassinId,
        date: jourLocal(-rang),
        heure: '06:30',
        oxygene: '1,5',
        temperature: '31',
        ph: '7,8',
        observations: OBSERVATIONS,
      },
    });
    await appeler('alimentation.distribuer', {
      lotId,
      stockId: stock,
      quantite: '1,5',
      date: jourLocal(-rang),
      observations: OBSERVATIONS,
    });
    await enregistrerRecolte(
      appeler,
      { pisciculteurId, fermeId, lotId: lot },
      {
        nombrePoissons: '10',
        produit: 'Poisson fumé',
        dateProduction: jourLocal(-rang),
        quantite: '123456,78',
        prixUnitaire: '1234567',
        observations: OBSERVATIONS,
      },
    );
    await appeler('stocks.enregistrer', {
      article: {
        produit: long(rang),
        categorie: 'Production',
        quantite: '123456,78',
        unite: 'kg',
        emplacement: MOT,
        seuilAlerte: '0',
        observations: OBSERVATIONS,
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
        observations: OBSERVATIONS,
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
        dose: COURT,
        voie: 'Bain',
        delaiAttenteJours: '10',
        prochainRappel: '',
        veterinaire: MOT,
        cout: '1234567',
        observations: OBSERVATIONS,
      },
    });
  }
  await appeler('fiscalite.ajouterTaxe', { nom: MOT, taux: '18' });
  await appeler('structure.enregistrer', {
    structure: { nom: NOM, type: 'Coopérative', region: MOT, commune: COURT, responsable: MOT },
  });
  await remplirCommerceEtTerrain(appeler, stock);
}

/** Sales partly paid, purchases, and the field registers, ten each. */
async function remplirCommerceEtTerrain(appeler, stockId) {
  for (let rang = 1; rang <= 10; rang += 1) {
    await appeler('ventes.vendre', {
      nature: 'Produit',
      client: `${rang} ${NOM}`,
      stockId,
      quantite: '1,5',
      prixUnitaire: '16667',
      paiement: 'À crédit',
      taxes: [],
    });
    await appeler('achats.enregistrer', {
      achat: {
        nature: 'Matériel',
        fournisseur: long(rang),
        libelle: NOM,
        montant: '123456789',
        date: jourLocal(-rang),
        modePaiement: 'Espèces',
        observations: OBSERVATIONS,
      },
    });
    await appeler('equipements.enregistrer', {
      code: '',
      equipement: { nom: long(rang), categorie: NOM, etat: 'En service', affectation: COURT },
    });
    await appeler('personnel.enregistrer', {
      matricule: '',
      employe: { matricule: `MAT-2026-${rang}`, nom: long(rang), fonction: NOM, affectation: COURT, telephone: MOT },
    });
    await appeler('formations.enregistrer', {
      id: '',
      session: { theme: NOM, formateur: 'Awa Diallo', lieu: COURT, dateDebut: jourLocal(rang), dateFin: jourLocal(rang + 2) },
    });
    await appeler('qualite.enregistrer', {
      id: '',
      controle: { date: jourLocal(-rang), produitLot: long(rang), observations: OBSERVATIONS },
    });
    await appeler('logistique.enregistrer', {
      id: '',
      livraison: {
        date: jourLocal(rang),
        reference: `BL-2026-${rang}`,
        produit: long(rang),
        quantite: '25 000 têtes',
        origine: COURT,
        destination: NOM,
        transporteur: MOT,
        observations: OBSERVATIONS,
      },
    });
    await appeler('transformation.enregistrer', {
      id: '',
      lot: {
        date: jourLocal(-rang),
        reference: `TR-2026-${rang}`,
        matiere: long(rang),
        produitFini: NOM,
        quantiteEntree: '12 500',
        quantiteSortie: '3 125,5',
        atelier: COURT,
        responsable: MOT,
        observations: OBSERVATIONS,
      },
    });
    await appeler('utilisateurs.enregistrer', {
      id: '',
      utilisateur: { nom: long(rang), prenom: NOM, identifiant: `agent${rang}`, fonction: COURT, structure: MOT },
    });
  }
  const { ventes } = await appeler('ventes.lire');
  for (const vente of ventes.slice(0, 5)) {
    await appeler('encaissements.confirmer', { venteId: vente.id, montant: '10000', date: jourLocal(-1), mode: 'Espèces' });
  }
  const { equipements } = await appeler('equipements.lister');
  await appeler('equipements.planifierMaintenance', {
    maintenance: { equipementCode: equipements[0].code, date: jourLocal(3), statut: 'Prévue', description: OBSERVATIONS },
  });
  await appeler('personnel.enregistrerPresence', {
    presence: { matricule: 'MAT-2026-1', date: jourLocal(-1), statut: 'Présent', observation: OBSERVATIONS },
  });
}

// Every built screen: its label in the sidebar, its title, and how many of its tables hold rows once its
// answer has come.
export const ECRANS = [
  ['Tableau de bord', 'Pilotez vos bassins et vos lots de poissons', 0],
  ['Alertes', 'Alertes', 0],
  ['Pisciculteurs', 'Pisciculteurs', 1],
  ['Fermes piscicoles', 'Fermes piscicoles', 1],
  ['Bassins & cages', 'Bassins & cages', 1],
  ['Carte SIG', 'Carte SIG', 1],
  ['Lots de poissons', 'Lots de poissons', 1],
  ['Géniteurs', 'Géniteurs', 0],
  ['Santé & mortalités', 'Santé & mortalités', 2],
  ['Écloserie', 'Écloserie', 0],
  ['Échantillonnages', 'Échantillonnages & croissance', 1],
  ['Récoltes', 'Récoltes', 1],
  ['Alimentation', 'Alimentation', 3],
  ['Qualité de l’eau', 'Qualité de l’eau', 1],
  ['Stocks', 'Stocks', 2],
  ['Ventes & achats', 'Ventes & achats', 3],
  ['Finances', 'Finances', 1],
  ['Équipements', 'Équipements & maintenance', 2],
  ['Ressources humaines', 'Ressources humaines', 2],
  ['Logistique', 'Logistique et livraisons', 1],
  ['Formations', '🎓 Formations en pisciculture', 1],
  ['Qualité', 'Qualité et traçabilité', 1],
  ['Transformation', 'Transformation et production', 1],
  ['Conseiller Intelligent', 'Conseiller Intelligent', 0],
  ['Utilisateurs', 'Utilisateurs et permissions', 1],
  ['Paramètres', 'Paramètres', 0],
];

/**
 * Cells whose text breaks inside a word, a number, an amount or a date: each run of characters between
 * spaces or after a hyphen (the narrow no-break space inside a number belongs to it) stands on one line, and a figure's cell
 * on one line whole. A run longer than the words of the screens (18 characters) may break where it must.
 */
export function coupures() {
  const defauts = [];
  const lignes = (plage) => new Set([...plage.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
  for (const cellule of document.querySelectorAll('main td, main th')) {
    const marcheur = document.createTreeWalker(cellule, NodeFilter.SHOW_TEXT);
    for (let noeud = marcheur.nextNode(); noeud; noeud = marcheur.nextNode()) {
      const plage = document.createRange();
      if (cellule.classList.contains('tableau__nombre') && noeud.textContent.trim()) {
        plage.selectNodeContents(noeud);
        if (lignes(plage).size > 1) defauts.push(`chiffre coupé : « ${noeud.textContent.trim()} »`);
      }
      // A line may break after a hyphen, as after a space (LOT-0001, LOT-0002 in a list of codes).
      for (const mot of noeud.textContent.matchAll(/[^ \t\n\r-]+-?/g)) {
        if (mot[0].length > 18) continue;
        plage.setStart(noeud, mot.index);
        plage.setEnd(noeud, mot.index + mot[0].length);
        if (lignes(plage).size > 1) defauts.push(`coupé : « ${mot[0]} »`);
      }
    }
  }
  return [...new Set(defauts)].slice(0, 12);
}

/** What does not fit: the page scrolling sideways, elements beyond its right edge, row buttons out of sight. */
export function horsCadre() {
  const largeur = document.documentElement.clientWidth;
  const defauts = [];
  if (document.documentElement.scrollWidth > largeur) {
    defauts.push(`la page défile de côté (${document.documentElement.scrollWidth} > ${largeur})`);
  }
  const nom = (e) => e.tagName.toLowerCase() + (e.textContent ?? '').trim().slice(0, 40);
  // What scrolls inside its card is in reach: only the cards themselves must fit.
  const dansUneCarteQuiDefile = (element) => {
    for (let parent = element.parentElement; parent; parent = parent.parentElement) {
      if (getComputedStyle(parent).overflowX !== 'visible') return true;
    }
    return false;
  };
  for (const element of document.body.querySelectorAll('*')) {
    const rect = element.getBoundingClientRect();
    if (rect.width === 0 || rect.height === 0 || dansUneCarteQuiDefile(element)) continue;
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
export function boutonsSurDeuxLignes() {
  const coupes = [];
  for (const bouton of document.querySelectorAll('main header button')) {
    const texte = document.createRange();
    texte.selectNodeContents(bouton);
    const lignes = new Set([...texte.getClientRects()].map((r) => Math.round(r.top)));
    if (lignes.size > 1) coupes.push(bouton.textContent);
  }
  return coupes;
}


/** How many tables of the screen hold rows beyond their head. */
export function tableauxRemplis() {
  return [...document.querySelectorAll('main table')].filter((tableau) => tableau.rows.length > 1).length;
}
