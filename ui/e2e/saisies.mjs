// Every number field of every built module, typed the way a French user types, through the page: "1,5"
// (a decimal comma), "7abc" (a slip), "-1", "" (left empty) and "1e308" (a huge value). Each field gives the
// value the core stored, read back through its own query — an edit form's texts show it the French way,
// "1,5" — or the exact French refusal shown in the form.
// The table is driven by a "pilote" so that the same cases run in Chromium and in WebKitGTK, the engine of
// the desktop window.

import { dernier, jourLocal } from './api.mjs';

export const SAISIES = ['1,5', '7abc', '-1', '', '1e308'];

const F = '\u202F';
const stocke = (valeur) => ({ stocke: valeur });

// What a form shows about its batch and its farm: the choices start with their code.
const LOT = 'LOT-0001';
const FERME = 'FRM-0001';

const RECOLTE_INVALIDE = 'Récolte invalide : contrôlez les quantités et le rattachement pisciculteur/ferme';
const NOMBRE_RECOLTE = /^Nombre de poissons invalide : [\d\u202F]+ poisson\(s\) dans le lot$/;
const LOTS = 'Nombre de poissons (entier) et poids moyen (g) positifs obligatoires.';
const BASSIN_DENSITE = 'Densité maximale et durée d’assec doivent être des nombres positifs.';
const STOCK = 'Vérifiez le produit et les quantités.';
const SANTE_COUT = 'Coût et délai d’attente doivent être positifs.';

/** A form of a module: how to open it, what else it needs, how to send it and read back what it stored. */
export function formulaire(proprietes) {
  return { autres: () => [], ...proprietes };
}

const ACHAT = 'Achat refusé : fournisseur, date ou montant invalide';
const ACHAT_QUANTITE = 'Indiquez la quantité achetée';

/** The purchase form with the other fields it needs; what it stored is read from the newest purchase. */
export function achat(autres) {
  return formulaire({
    module: 'Ventes & achats',
    ouvrir: [{ cliquer: '+ Nouvel achat' }],
    dialogue: 'Nouvel achat',
    valider: 'Enregistrer l’achat',
    autres: (champ) => autres.filter(([libelle]) => libelle !== champ),
    lire: async (appeler, cle) => dernier((await appeler('achats.lire')).achats)?.[cle],
  });
}

const bassin = formulaire({
  module: 'Bassins & cages',
  ouvrir: [{ cliquer: '+ Nouveau bassin' }],
  dialogue: 'Nouveau bassin',
  valider: 'Enregistrer',
  autres: (champ) =>
    [
      ['Nom', 'Étang essai'],
      ['Surface en eau (m²)', '100'],
      ['Profondeur moyenne (m)', '1'],
    ].filter(([libelle]) => libelle !== champ),
  lire: async (appeler, cle) => dernier((await appeler('bassins.lister')).bassins).formulaire[cle],
});

export const lot = formulaire({
  module: 'Lots de poissons',
  ouvrir: [{ cliquer: '+ Nouveau lot (empoissonnement)' }],
  dialogue: 'Nouvel empoissonnement',
  valider: 'Enregistrer l’empoissonnement',
  autres: (champ) =>
    [
      ['Nom du lot', 'Lot essai'],
      ['Bassin', { choix: 'BAS-0001' }],
      ['Nombre de poissons', '500'],
      ['Poids moyen à l’empoissonnement (g)', '5'],
      ['Poids moyen visé à la récolte (g)', '400'],
    ].filter(([libelle]) => libelle !== champ),
  lire: async (appeler, cle) => dernier((await appeler('lots.lister')).lots).formulaire[cle],
});

// Each sampling of the batch on its own day: two on one day are refused.
let jourEchantillon = 0;
export const echantillonnage = formulaire({
  module: 'Échantillonnages',
  titre: 'Échantillonnages & croissance',
  ouvrir: [{ cliquer: '+ Nouvel échantillonnage' }],
  dialogue: 'Nouvel échantillonnage',
  valider: 'Enregistrer',
  autres: (champ) =>
    [
      ['Lot', { choix: LOT }],
      ['Date', { date: jourLocal(-++jourEchantillon) }],
      ['Nombre de poissons pesés', '1'],
      ['Poids total de l’échantillon (g)', '300'],
    ].filter(([libelle]) => libelle !== champ),
  lire: async (appeler, cle, { lotId }) => dernier((await appeler('echantillonnages.courbe', { lotId })).lignes)[cle],
});

export const releve = formulaire({
  module: 'Qualité de l’eau',
  ouvrir: [{ cliquer: '+ Nouveau relevé' }],
  dialogue: 'Nouveau relevé',
  valider: 'Enregistrer le relevé',
  autres: (champ) => [
    ['Bassin', { choix: 'BAS-0001' }],
    champ === 'Température (°C)' ? ['Oxygène dissous (mg/L)', '6'] : ['Température (°C)', '28'],
  ],
  lire: async (appeler, cle, { bassinId }) => dernier((await appeler('eau.historique', { bassinId })).lignes)[cle],
});

export const recolte = formulaire({
  module: 'Récoltes',
  ouvrir: [{ cliquer: '+ Nouvelle récolte' }],
  dialogue: 'Nouvelle récolte',
  valider: 'Enregistrer la récolte',
  autres: (champ) =>
    [
      ['Ferme', { choix: FERME }],
      ['Lot pêché', { choix: LOT }],
      ['Nombre de poissons pêchés', '1'],
      ['Quantité récoltée', '2'],
      ['Prix unitaire (FCFA)', '1500'],
    ].filter(([libelle]) => libelle !== champ),
  lire: async (appeler, cle) => dernier((await appeler('production.lister')).recoltes).formulaire[cle],
});

const article = formulaire({
  module: 'Stocks',
  ouvrir: [{ cliquer: '+ Nouveau stock' }],
  dialogue: 'Nouveau stock',
  valider: 'Créer le stock',
  autres: () => [['Produit', 'Sel de cuisine']],
  lire: async (appeler, cle) =>
    dernier((await appeler('stocks.lire')).articles, (ligne) => ligne.article.code).article[cle],
});

const VENTE_PRODUIT = 'Vente refusée : client, quantité, prix ou stock invalide';
const VENTE_PRIX = 'Vente refusée : client ou prix invalide';
const VENTE_VIVANTS = /^Vente refusée : [\d\u202F]+ poisson\(s\) disponible\(s\) dans LOT-0001$/;

const venteProduit = formulaire({
  module: 'Ventes & achats',
  ouvrir: [{ cliquer: '+ Vendre un produit' }],
  dialogue: 'Vente de produit',
  valider: 'Valider la vente et sortir du stock',
  autres: (champ) =>
    [
      ['Client', 'Awa'],
      ['Article du stock', { choix: 'STK-0001' }],
      ['Quantité', '1'],
      ['Prix unitaire (FCFA)', '10'],
    ].filter(([libelle]) => libelle !== champ),
  lire: async (appeler, cle) => dernier((await appeler('ventes.lire')).ventes)[cle],
});

export const sante = (bouton, dialogue) =>
  formulaire({
    module: 'Santé & mortalités',
    ouvrir: [{ cliquer: bouton }],
    dialogue,
    valider: 'Enregistrer',
    autres: (champ) =>
      [
        ['Lot de poissons', { choix: LOT }],
        ['Poissons morts constatés', '1'],
      ].filter(([libelle]) => libelle !== champ),
    lire: async (appeler, cle) => dernier((await appeler('sante.lire')).interventions).formulaire[cle],
  });

// Each card its own identifier: one is never given twice.
let numeroGeniteur = 0;
export const geniteur = formulaire({
  module: 'Géniteurs',
  ouvrir: [{ cliquer: '+ Nouveau géniteur' }],
  dialogue: 'Nouveau géniteur',
  valider: 'Créer la fiche',
  autres: () => [['Identifiant (marque, étiquette, puce)', `ESSAI-${++numeroGeniteur}`]],
  lire: async (appeler, cle) => dernier((await appeler('geniteurs.lire', { statut: 'Tous' })).geniteurs).formulaire[cle],
});

/** Water readings: a value the form accepts is listed in the pond's history as the screen writes it. */
function parametreEau(libelle, cle, { accepte, trop }) {
  return {
    ...releve,
    champ: libelle,
    cle,
    attendu: {
      '1,5': stocke(accepte),
      '7abc': libelle + ' : valeur invalide.',
      '-1': libelle + ' : valeur invalide.',
      '': stocke('—'),
      '1e308': trop,
    },
  };
}

export const CHAMPS = [
  {
    ...formulaire({
      module: 'Fermes piscicoles',
      ouvrir: [{ cliquer: '+ Ajouter une ferme' }],
      dialogue: 'Nouvelle ferme',
      valider: 'Créer la ferme',
      autres: () => [['Nom de la ferme', 'Ferme essai']],
      lire: async (appeler, cle) => dernier((await appeler('fermes.lister')).fermes).formulaire[cle],
    }),
    champ: 'Surface totale du site (ha)',
    cle: 'superficie',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': 'Surface totale du site invalide (en hectares).',
      '-1': 'La surface totale du site ne peut pas être négative.',
      '': stocke('0'),
      '1e308': `Surface totale du site : valeur trop élevée (100${F}000 ha au plus).`,
    },
  },
  {
    ...bassin,
    champ: 'Surface en eau (m²)',
    cle: 'surface',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': 'Nom et surface en eau positive obligatoires.',
      '-1': 'Nom et surface en eau positive obligatoires.',
      '': 'Nom et surface en eau positive obligatoires.',
      '1e308': `Surface en eau : valeur trop élevée (10${F}000${F}000 m² au plus).`,
    },
  },
  {
    ...bassin,
    champ: 'Profondeur moyenne (m)',
    cle: 'profondeur',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': 'Profondeur moyenne invalide (en mètres).',
      '-1': 'Profondeur moyenne invalide (en mètres).',
      '': 'Profondeur moyenne invalide (en mètres).',
      '1e308': 'Profondeur moyenne invalide (en mètres).',
    },
  },
  {
    ...bassin,
    champ: 'Densité maximale (kg/m³)',
    cle: 'densiteMax',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': BASSIN_DENSITE,
      '-1': BASSIN_DENSITE,
      '': stocke('0'),
      '1e308': `Densité maximale : valeur trop élevée (1${F}000 kg/m³ au plus).`,
    },
  },
  {
    ...bassin,
    champ: 'Assec minimal entre deux cycles (jours)',
    cle: 'assecMinJours',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': BASSIN_DENSITE,
      '-1': BASSIN_DENSITE,
      '': stocke('0'),
      '1e308': `Assec minimal entre deux cycles : valeur trop élevée (3${F}650 jours au plus).`,
    },
  },
  {
    ...lot,
    champ: 'Nombre de poissons',
    cle: 'nombreInitial',
    attendu: {
      '1,5': LOTS,
      '7abc': LOTS,
      '-1': LOTS,
      '': LOTS,
      '1e308': 'Nombre de poissons : valeur trop élevée (10⁹ poissons au plus).',
    },
  },
  {
    ...lot,
    champ: 'Poids moyen à l’empoissonnement (g)',
    cle: 'poidsMoyenInitial',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': LOTS,
      '-1': LOTS,
      '': LOTS,
      '1e308': `Poids moyen à l’empoissonnement : valeur trop élevée (100${F}000 g au plus).`,
    },
  },
  {
    ...lot,
    champ: 'Poids moyen visé à la récolte (g)',
    cle: 'poidsCible',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': LOTS,
      '-1': LOTS,
      '': LOTS,
      '1e308': `Poids moyen visé à la récolte : valeur trop élevée (100${F}000 g au plus).`,
    },
  },
  {
    ...echantillonnage,
    champ: 'Nombre de poissons pesés',
    cle: 'peses',
    attendu: {
      '1,5': 'Nombre de poissons pesés invalide.',
      '7abc': 'Nombre de poissons pesés invalide.',
      '-1': 'Nombre de poissons pesés invalide.',
      '': 'Nombre de poissons pesés invalide.',
      '1e308': 'Nombre de poissons pesés : valeur trop élevée (10⁹ poissons au plus).',
    },
  },
  {
    ...echantillonnage,
    champ: 'Poids total de l’échantillon (g)',
    cle: 'poids',
    attendu: {
      '1,5': stocke('1,5 g'),
      '7abc': 'Poids total de l’échantillon invalide (en grammes).',
      '-1': 'Poids total de l’échantillon invalide (en grammes).',
      '': 'Poids total de l’échantillon invalide (en grammes).',
      '1e308': 'Poids total de l’échantillon : valeur trop élevée (10⁹ g au plus).',
    },
  },
  {
    ...echantillonnage,
    champ: 'Taille moyenne (cm, facultatif)',
    cle: 'taille',
    attendu: {
      '1,5': stocke('1,5 cm'),
      '7abc': 'Taille moyenne invalide.',
      '-1': 'Taille moyenne invalide.',
      '': stocke('—'),
      '1e308': `Taille moyenne : valeur trop élevée (1${F}000 cm au plus).`,
    },
  },
  parametreEau('Température (°C)', 'temperature', { accepte: '1,5', trop: 'Température invalide.' }),
  parametreEau('Oxygène dissous (mg/L)', 'oxygene', {
    accepte: '1,5',
    trop: 'Oxygène dissous (mg/L) : valeur trop élevée (100 mg/L au plus).',
  }),
  parametreEau('pH', 'ph', { accepte: '1,5', trop: 'Le pH va de 0 à 14.' }),
  parametreEau('Ammoniac total (mg/L)', 'ammoniac', {
    accepte: '1,5',
    trop: `Ammoniac total (mg/L) : valeur trop élevée (1${F}000 mg/L au plus).`,
  }),
  parametreEau('Nitrites (mg/L)', 'nitrites', {
    accepte: '1,5',
    trop: `Nitrites (mg/L) : valeur trop élevée (1${F}000 mg/L au plus).`,
  }),
  parametreEau('Transparence (cm, disque de Secchi)', 'transparence', {
    accepte: '2',
    trop: `Transparence (cm, disque de Secchi) : valeur trop élevée (10${F}000 cm au plus).`,
  }),
  parametreEau('Eau renouvelée (% du volume)', 'renouvellement', {
    accepte: '2 %',
    trop: 'Renouvellement invalide.',
  }),
  {
    ...formulaire({
      module: 'Alimentation',
      ouvrir: [{ cliquer: '+ Distribuer une ration' }],
      dialogue: 'Distribuer une ration',
      valider: 'Distribuer et sortir du stock',
      autres: () => [
        ['Lot de poissons', { choix: LOT }],
        ['Aliment', { choix: 'STK-0001' }],
      ],
      lire: async (appeler, cle) => dernier((await appeler('alimentation.lire')).distributions)[cle],
    }),
    champ: 'Quantité distribuée',
    cle: 'quantite',
    attendu: {
      '1,5': stocke('1,5 kg'),
      '7abc': 'Ration refusée : lot, aliment ou quantité invalide (stock insuffisant ?)',
      '-1': 'Ration refusée : lot, aliment ou quantité invalide (stock insuffisant ?)',
      '': 'Ration refusée : lot, aliment ou quantité invalide (stock insuffisant ?)',
      '1e308': 'Ration refusée : lot, aliment ou quantité invalide (stock insuffisant ?)',
    },
  },
  {
    ...recolte,
    champ: 'Nombre de poissons pêchés',
    cle: 'nombrePoissons',
    attendu: {
      '1,5': NOMBRE_RECOLTE,
      '7abc': NOMBRE_RECOLTE,
      '-1': NOMBRE_RECOLTE,
      '': 'Indiquez le nombre de poissons pêchés',
      '1e308': NOMBRE_RECOLTE,
    },
  },
  {
    ...recolte,
    champ: 'Quantité récoltée',
    cle: 'quantite',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': RECOLTE_INVALIDE,
      '-1': RECOLTE_INVALIDE,
      '': RECOLTE_INVALIDE,
      '1e308': 'Quantité récoltée : valeur trop élevée (10⁹ au plus).',
    },
  },
  {
    ...recolte,
    champ: 'Prix unitaire (FCFA)',
    cle: 'prixUnitaire',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': RECOLTE_INVALIDE,
      '-1': RECOLTE_INVALIDE,
      '': stocke('0'),
      '1e308': 'Prix unitaire : valeur trop élevée (10¹² FCFA au plus).',
    },
  },
  {
    ...article,
    champ: 'Quantité initiale (modifications via « Mouvement »)',
    cle: 'quantite',
    attendu: {
      '1,5': stocke(1.5),
      '7abc': STOCK,
      '-1': STOCK,
      '': STOCK,
      '1e308': 'Quantité initiale : valeur trop élevée (10⁹ au plus).',
    },
  },
  {
    ...article,
    champ: 'Seuil d’alerte',
    cle: 'seuilAlerte',
    attendu: {
      '1,5': stocke(1.5),
      '7abc': STOCK,
      '-1': STOCK,
      '': STOCK,
      '1e308': 'Seuil d’alerte : valeur trop élevée (10⁹ au plus).',
    },
  },
  {
    ...formulaire({
      module: 'Stocks',
      ouvrir: [{ ligne: 'STK-0001', cliquer: 'Mouvement' }],
      dialogue: 'Mouvement : Granulé 2 mm',
      valider: 'Enregistrer le mouvement',
      autres: () => [['Motif obligatoire', 'Réception']],
      lire: async (appeler) => (await appeler('stocks.lire')).mouvements[0].mouvement.quantite,
    }),
    champ: 'Quantité',
    attendu: {
      '1,5': stocke(1.5),
      '7abc': 'Quantité invalide',
      '-1': 'Quantité invalide',
      '': 'Quantité invalide',
      '1e308': 'Quantité : valeur trop élevée (10⁹ au plus).',
    },
  },
  {
    ...formulaire({
      module: 'Finances',
      ouvrir: [{ cliquer: '+ Nouvelle opération' }],
      dialogue: 'Nouvelle opération',
      valider: 'Créer l’opération',
      autres: () => [['Libellé', 'Carburant de la pompe']],
      lire: async (appeler) =>
        dernier((await appeler('finances.lire')).operations, (ligne) => ligne.operation.code).operation.montant,
    }),
    champ: 'Montant (FCFA)',
    attendu: {
      '1,5': 'Le montant doit être un nombre entier de FCFA.',
      '7abc': 'Libellé et montant positif obligatoires',
      '-1': 'Libellé et montant positif obligatoires',
      '': 'Libellé et montant positif obligatoires',
      '1e308': 'Montant : valeur trop élevée (10¹² FCFA au plus).',
    },
  },
  {
    // The tax settings stay open after a tax is added: the new tax is read back instead.
    ...formulaire({
      module: 'Ventes & achats',
      ouvrir: [{ cliquer: '⚙ Fiscalité' }],
      dialogue: 'Paramètres fiscaux',
      valider: '+ Ajouter cette taxe',
      resteOuvert: true,
      autres: () => [['Nom de taxe', 'Taxe locale']],
      lire: async (appeler) => {
        const { taxes } = (await appeler('fiscalite.lire')).parametres;
        return taxes.length === 0 ? undefined : taxes[taxes.length - 1].taux;
      },
    }),
    champ: 'Taux (%)',
    attendu: {
      '1,5': stocke(1.5),
      '7abc': 'Nom ou taux invalide',
      '-1': 'Nom ou taux invalide',
      '': 'Nom ou taux invalide',
      '1e308': 'Nom ou taux invalide',
    },
  },
  {
    ...venteProduit,
    champ: 'Quantité',
    cle: 'quantite',
    attendu: {
      '1,5': stocke('1,5 kg'),
      '7abc': VENTE_PRODUIT,
      '-1': VENTE_PRODUIT,
      '': VENTE_PRODUIT,
      '1e308': VENTE_PRODUIT,
    },
  },
  {
    ...venteProduit,
    champ: 'Prix unitaire (FCFA)',
    cle: 'total',
    attendu: {
      '1,5': VENTE_PRIX,
      '7abc': VENTE_PRIX,
      '-1': VENTE_PRIX,
      '': VENTE_PRIX,
      '1e308': 'Prix unitaire : valeur trop élevée (10¹² FCFA au plus).',
    },
  },
  {
    ...formulaire({
      module: 'Ventes & achats',
      ouvrir: [{ cliquer: '+ Vendre des poissons vivants' }],
      dialogue: 'Vente de poissons vivants',
      valider: 'Valider la vente et sortir du lot',
      autres: () => [
        ['Client', 'Awa'],
        ['Lot de poissons', { choix: LOT }],
        ['Prix par poisson (FCFA)', '10'],
      ],
      lire: async (appeler, cle) => dernier((await appeler('ventes.lire')).ventes)[cle],
    }),
    champ: 'Nombre de poissons',
    cle: 'quantite',
    attendu: Object.fromEntries(SAISIES.map((saisie) => [saisie, VENTE_VIVANTS])),
  },
  {
    // The sale of 1,5 kg above is the one paid.
    ...formulaire({
      module: 'Ventes & achats',
      ouvrir: [{ ligne: 'VTE-0001', cliquer: '+ Encaisser' }],
      dialogue: 'Confirmer un versement',
      valider: 'Confirmer l’encaissement réel',
      lire: async (appeler) => (await appeler('ventes.lire')).recus.length || undefined,
    }),
    champ: 'Montant réellement reçu (FCFA)',
    attendu: Object.fromEntries(SAISIES.map((saisie) => [saisie, 'Montant refusé : vérifiez le solde restant'])),
  },
  {
    ...achat([
      ['Nature de l’achat', { choix: 'Matériel' }],
      ['Fournisseur', 'Quincaillerie'],
      ['Libellé', 'Filet de pêche'],
    ]),
    champ: 'Montant total payé (FCFA)',
    cle: 'montant',
    attendu: {
      // A purchase is paid in whole francs: 1,5 rounds to 2.
      '1,5': stocke('2 FCFA'),
      '7abc': ACHAT,
      '-1': ACHAT,
      '': ACHAT,
      '1e308': ACHAT,
    },
  },
  {
    ...achat([
      ['Article de stock', { choix: 'Nouvel article' }],
      ['Fournisseur', 'Provenderie'],
      ['Montant total payé (FCFA)', '100'],
      ['Nom du nouvel article', 'Granulé'],
    ]),
    champ: 'Quantité achetée',
    cle: 'objet',
    attendu: {
      '1,5': stocke('Granulé (1.5 kg)'),
      '7abc': ACHAT_QUANTITE,
      '-1': ACHAT_QUANTITE,
      '': ACHAT_QUANTITE,
      '1e308': 'Quantité achetée : valeur trop élevée (10⁹ au plus).',
    },
  },
  {
    ...sante('+ Déclarer une mortalité', 'Déclarer une mortalité'),
    champ: 'Poissons morts constatés',
    cle: 'nbMorts',
    attendu: {
      '1,5': 'Nombre de poissons morts invalide (entier positif).',
      '7abc': 'Nombre de poissons morts invalide (entier positif).',
      '-1': 'Nombre de poissons morts invalide (entier positif).',
      '': 'Indiquez le nombre de poissons morts.',
      '1e308': /^Mortalité supérieure à l’effectif du lot \([\d\u202F]+ poissons\)\.$/,
    },
  },
  {
    ...sante('+ Traitement', 'Nouvelle intervention'),
    champ: 'Délai d’attente avant récolte (jours)',
    cle: 'delaiAttenteJours',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': SANTE_COUT,
      '-1': SANTE_COUT,
      '': stocke('0'),
      '1e308': `Délai d’attente : valeur trop élevée (3${F}650 jours au plus).`,
    },
  },
  {
    ...sante('+ Traitement', 'Nouvelle intervention'),
    champ: 'Coût (FCFA)',
    cle: 'cout',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': SANTE_COUT,
      '-1': SANTE_COUT,
      '': stocke('0'),
      '1e308': 'Coût : valeur trop élevée (10¹² FCFA au plus).',
    },
  },
  {
    ...geniteur,
    champ: 'Poids (g)',
    cle: 'poids',
    attendu: {
      '1,5': stocke('1,5'),
      '7abc': 'Poids invalide.',
      '-1': 'Poids invalide.',
      '': stocke('0'),
      '1e308': `Poids : valeur trop élevée (100${F}000 g au plus).`,
    },
  },
];

/**
 * Types each case into its field through the pilote and checks the outcome; answers the cases whose outcome
 * differs from the table, so that one run names every broken field at once.
 */
export async function essayerSaisies(pilote, appeler, ids) {
  const ecarts = [];
  let moduleOuvert = null;
  for (const entree of CHAMPS) {
    if (entree.module !== moduleOuvert) {
      await pilote.ouvrirModule(entree.module, entree.titre ?? entree.module);
      moduleOuvert = entree.module;
    }
    for (const saisie of SAISIES) {
      const attendu = entree.attendu[saisie];
      const nom = `${entree.module} · ${entree.champ} · "${saisie}"`;
      const avant = entree.resteOuvert ? await entree.lire(appeler, entree.cle, ids) : undefined;
      for (const etape of entree.ouvrir) await pilote.cliquer(etape.cliquer, { ligne: etape.ligne });
      await pilote.attendreDialogue(entree.dialogue);
      for (const [libelle, valeur] of entree.autres(entree.champ)) {
        await pilote.saisir(entree.dialogue, libelle, valeur);
      }
      // A text field with the decimal keyboard: an engine number field would change "1,5" before the core saw it.
      const genre = await pilote.genre(entree.dialogue, entree.champ);
      if (genre.type !== 'text' || !['decimal', 'numeric'].includes(genre.inputmode)) {
        ecarts.push(`${nom} : champ ${JSON.stringify(genre)}, attendu un texte au clavier décimal`);
      }
      await pilote.saisir(entree.dialogue, entree.champ, saisie);
      await pilote.cliquer(entree.valider, { dialogue: entree.dialogue });
      const issue = await pilote.issue(entree.dialogue, async () =>
        entree.resteOuvert ? (await entree.lire(appeler, entree.cle, ids)) !== avant : false,
      );
      if (issue.refus !== undefined) {
        const conforme = attendu instanceof RegExp ? attendu.test(issue.refus) : attendu === issue.refus;
        if (!conforme)
          ecarts.push(
            `${nom} : refusé « ${issue.refus} », attendu ${JSON.stringify(attendu?.stocke ?? String(attendu))}`,
          );
        await pilote.echap(entree.dialogue);
        continue;
      }
      if (entree.resteOuvert) await pilote.echap(entree.dialogue);
      if (attendu?.stocke === undefined) {
        ecarts.push(`${nom} : accepté, attendu le refus « ${attendu} »`);
        continue;
      }
      const lu = await entree.lire(appeler, entree.cle, ids);
      if (lu !== attendu.stocke)
        ecarts.push(`${nom} : enregistré ${JSON.stringify(lu)}, attendu ${JSON.stringify(attendu.stocke)}`);
    }
  }
  return ecarts;
}
