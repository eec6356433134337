// Every date field of the built forms, typed the way a French user types a date: its digits alone. Each
// groups them as they are typed ("31022026" shows "31/02/2026"); a day that does not exist is refused with
// the form's own French message, and a real day is stored YYYY-MM-DD. Driven by a "pilote", as the number
// table, so that the same cases run in Chromium and in WebKitGTK.

import { jourLocal } from './api.mjs';
import { attendre } from './pilotes.mjs';
import { achat, echantillonnage, formulaire, geniteur, lot, recolte, releve, sante } from './saisies.mjs';

const IMPOSSIBLE = '31022026';
const ACCUEIL = 'Pilotez vos bassins et vos lots de poissons';

/** What a register drawn in the page needs: it stays on screen, its message line tells the outcome. */
function registre(proprietes) {
  return formulaire({ ouvrir: [], enPage: true, ...proprietes });
}

export const DATES = [
  {
    ...lot,
    champ: 'Date d’empoissonnement',
    refus: 'Date d’empoissonnement invalide.',
    lire: async (appeler) => (await appeler('lots.lister')).lots.map((ligne) => ligne.formulaire.dateEmpoissonnement),
  },
  {
    ...echantillonnage,
    autres: (champ) => echantillonnage.autres(champ).filter(([libelle]) => libelle !== 'Date'),
    champ: 'Date',
    refus: 'La date ne peut pas être dans le futur.',
    // The curve's lines show the day the French way.
    attendu: (iso, affiche) => affiche,
    lire: async (appeler, { lotId }) => (await appeler('echantillonnages.courbe', { lotId })).lignes.map((ligne) => ligne.date),
  },
  {
    ...releve,
    champ: 'Date',
    refus: 'La date du relevé ne peut pas être dans le futur.',
    attendu: (iso, affiche) => affiche + ' 06:30',
    lire: async (appeler, { bassinId }) => (await appeler('eau.historique', { bassinId })).lignes.map((ligne) => ligne.date),
  },
  {
    ...recolte,
    champ: 'Date de récolte',
    refus: 'Récolte invalide : contrôlez les quantités et le rattachement pisciculteur/ferme',
    lire: async (appeler) => (await appeler('production.lister')).recoltes.map((ligne) => ligne.formulaire.dateProduction),
  },
  {
    ...sante('+ Traitement', 'Nouvelle intervention'),
    champ: 'Date',
    refus: 'Date invalide.',
    lire: async (appeler) => (await appeler('sante.lire')).interventions.map((ligne) => ligne.formulaire.date),
  },
  {
    ...sante('+ Traitement', 'Nouvelle intervention'),
    champ: 'Prochain rappel',
    refus: 'Date de rappel invalide.',
    futur: true,
    lire: async (appeler) => (await appeler('sante.lire')).interventions.map((ligne) => ligne.formulaire.prochainRappel),
  },
  {
    ...geniteur,
    champ: 'Date d’entrée',
    refus: 'Date d’entrée invalide.',
    lire: async (appeler) =>
      (await appeler('geniteurs.lire', { statut: 'Tous' })).geniteurs.map((ligne) => ligne.formulaire.dateEntree),
  },
  {
    ...formulaire({
      module: 'Finances',
      ouvrir: [{ cliquer: '+ Nouvelle opération' }],
      dialogue: 'Nouvelle opération',
      valider: 'Créer l’opération',
      autres: () => [
        ['Libellé', 'Carburant de la pompe'],
        ['Montant (FCFA)', '2500'],
      ],
    }),
    champ: 'Date',
    refus: 'Date de l’opération invalide',
    lire: async (appeler) => (await appeler('finances.lire')).operations.map((ligne) => ligne.operation.dateOperation),
  },
  {
    ...achat([
      ['Nature de l’achat', { choix: 'Matériel' }],
      ['Fournisseur', 'Quincaillerie'],
      ['Libellé', 'Filet de pêche'],
      ['Montant total payé (FCFA)', '100'],
    ]),
    champ: 'Date',
    refus: 'Achat refusé : fournisseur, date ou montant invalide',
    attendu: (iso, affiche) => affiche,
    lire: async (appeler) => (await appeler('achats.lire')).achats.map((ligne) => ligne.date),
  },
  {
    ...registre({
      module: 'Formations',
      titre: '🎓 Formations en pisciculture',
      dialogue: 'Nouvelle session de formation',
      valider: '+ Enregistrer la session',
      autres: (champ) =>
        [
          ['Thème *', 'Alimentation'],
          ['Formateur *', 'Awa Diallo'],
          ['Lieu *', 'Say'],
          ['Date de début *', '01/01/2020'],
          ['Date de fin *', '31/12/2030'],
        ].filter(([libelle]) => libelle !== champ),
    }),
    champ: 'Date de début *',
    refus: 'Les dates de formation sont invalides.',
    lire: async (appeler) => (await appeler('formations.lister')).sessions.map((ligne) => ligne.formulaire.dateDebut),
  },
  {
    ...registre({
      module: 'Qualité',
      titre: 'Qualité et traçabilité',
      dialogue: 'Nouveau contrôle qualité',
      valider: 'Enregistrer le contrôle',
      autres: () => [['Produit / Lot', 'Tilapia frais – LOT-0003']],
    }),
    champ: 'Date du contrôle',
    refus: "La date du contrôle n'est pas une date valide.",
    lire: async (appeler) => (await appeler('qualite.lister')).controles.map((ligne) => ligne.formulaire.date),
  },
  {
    ...registre({
      module: 'Logistique',
      titre: 'Logistique et livraisons',
      dialogue: 'Nouvelle livraison',
      valider: 'Enregistrer la livraison',
      autres: () => [
        ['Référence / Bon de livraison', 'BL-2026-001'],
        ['Poissons ou produits transportés', 'Alevins de tilapia'],
        ['Destination', 'Marché de Niamey'],
      ],
    }),
    champ: 'Date de livraison',
    refus: "La date de livraison n'est pas une date valide.",
    lire: async (appeler) => (await appeler('logistique.lister')).livraisons.map((ligne) => ligne.formulaire.date),
  },
  {
    ...registre({
      module: 'Transformation',
      titre: 'Transformation et production',
      dialogue: 'Nouveau lot de transformation',
      valider: 'Enregistrer le lot',
      autres: () => [
        ['Référence du lot', 'TR-2026-001'],
        ['Matière première', 'Clarias frais'],
        ['Produit fini', 'Poisson fumé'],
        ['Quantité entrante', '100'],
        ['Quantité sortante', '30'],
      ],
    }),
    champ: 'Date de production',
    refus: "La date de production n'est pas une date valide.",
    lire: async (appeler) => (await appeler('transformation.lister')).lots.map((ligne) => ligne.formulaire.date),
  },
  {
    ...registre({
      module: 'Équipements',
      titre: 'Équipements & maintenance',
      dialogue: 'Planifier une maintenance',
      valider: 'Enregistrer la maintenance',
      autres: () => [
        ['Équipement *', { choix: 'EQP-0001' }],
        ['Description *', 'Joint à changer'],
      ],
    }),
    champ: 'Date de maintenance *',
    refus: "Choisissez un équipement, une date de maintenance et décrivez l'intervention.",
    lire: async (appeler) => (await appeler('equipements.lister')).maintenances.map((ligne) => ligne.date),
  },
  {
    ...registre({
      module: 'Ressources humaines',
      dialogue: 'Nouvelle fiche du personnel',
      valider: "Enregistrer l'employé",
      autres: (_champ, rang) => [
        ['Matricule *', `MAT-ESSAI-${rang}`],
        ['Nom complet *', 'Issa Garba'],
        ['Fonction / Poste *', 'gardien'],
      ],
    }),
    champ: 'Date de début',
    refus: 'Les dates du contrat doivent être des dates valides.',
    lire: async (appeler) => (await appeler('personnel.lister')).employes.map((ligne) => ligne.formulaire.dateDebut),
  },
  {
    ...registre({
      module: 'Ressources humaines',
      dialogue: 'Suivi des présences',
      valider: 'Enregistrer la présence',
      autres: () => [['Employé', { choix: 'Aminata' }]],
    }),
    champ: 'Date',
    refus: 'Sélectionnez un employé et une date.',
    lire: async (appeler) => (await appeler('personnel.lister')).presences.map((ligne) => ligne.date),
  },
];

/** DD/MM/YYYY of a day, and its digits as a user types them. */
function jourFrancais(iso) {
  const [annee, mois, jour] = iso.split('-');
  return { affiche: `${jour}/${mois}/${annee}`, tape: `${jour}${mois}${annee}` };
}

/** A register drawn in the page, opened afresh: stored, or its message line says why not. */
function issueEnPage(pilote, entree, stocke) {
  return attendre(async () => {
    if (await stocke()) return { ferme: false };
    const [message] = await pilote.messages(entree.dialogue);
    return message === undefined ? undefined : { refus: message };
  }, 'issue de ' + entree.dialogue);
}

/** What the field registers need before their forms: an employee and a piece of equipment. */
export async function preparerDates(appeler) {
  await appeler('personnel.enregistrer', {
    matricule: '',
    employe: { matricule: 'MAT-0001', nom: 'Aminata Issa', fonction: 'gardienne' },
  });
  await appeler('equipements.enregistrer', {
    code: '',
    equipement: { nom: 'Aérateur', categorie: 'aération', etat: 'En service', affectation: '' },
  });
}

/**
 * Types the impossible day, then a real one, into each date field through the pilote; answers every case
 * whose outcome differs from the table.
 */
export async function essayerDates(pilote, appeler, ids) {
  const ecarts = [];
  let rang = 0;
  let moduleOuvert = null;
  // A register refused keeps what was typed: leaving its module asks first.
  let saisieLaissee = false;
  for (const entree of DATES) {
    for (const jour of [null, jourLocal(entree.futur ? 3 + rang : -3 - rang)]) {
      rang += 1;
      const nom = `${entree.module} · ${entree.champ} · ${jour ?? '31/02/2026'}`;
      // A register in the page keeps its last message: it is opened afresh for each case.
      if (entree.module !== moduleOuvert || entree.enPage) {
        if (entree.enPage && moduleOuvert === entree.module) {
          await pilote.ouvrirModule('Tableau de bord', ACCUEIL, { abandonner: saisieLaissee });
          saisieLaissee = false;
        }
        await pilote.ouvrirModule(entree.module, entree.titre ?? entree.module, { abandonner: saisieLaissee });
        saisieLaissee = false;
        moduleOuvert = entree.module;
      }
      for (const etape of entree.ouvrir) await pilote.cliquer(etape.cliquer, { ligne: etape.ligne });
      await pilote.attendreDialogue(entree.dialogue);
      for (const [libelle, valeur] of entree.autres(entree.champ, rang)) {
        await pilote.saisir(entree.dialogue, libelle, valeur);
      }
      const genre = await pilote.genre(entree.dialogue, entree.champ);
      if (genre.type !== 'text' || genre.inputmode !== 'numeric') {
        ecarts.push(`${nom} : champ ${JSON.stringify(genre)}, attendu un texte au clavier numérique`);
      }
      const { affiche, tape } = jour ? jourFrancais(jour) : { affiche: '31/02/2026', tape: IMPOSSIBLE };
      await pilote.saisir(entree.dialogue, entree.champ, tape);
      const lu = await pilote.valeur(entree.dialogue, entree.champ);
      if (lu !== affiche) ecarts.push(`${nom} : « ${tape} » tapé se lit « ${lu} », attendu « ${affiche} »`);
      const avant = (await entree.lire(appeler, ids)).length;
      await pilote.cliquer(entree.valider, { dialogue: entree.dialogue });
      const issue = entree.enPage
        ? await issueEnPage(pilote, entree, async () => (await entree.lire(appeler, ids)).length > avant)
        : await pilote.issue(entree.dialogue, async () => false);
      if (jour === null) {
        if (issue.refus === undefined) ecarts.push(`${nom} : accepté, attendu le refus « ${entree.refus} »`);
        else if (issue.refus !== entree.refus) ecarts.push(`${nom} : refusé « ${issue.refus} », attendu « ${entree.refus} »`);
        if (issue.refus !== undefined && !entree.enPage) await pilote.echap(entree.dialogue);
        saisieLaissee = entree.enPage && issue.refus !== undefined;
        continue;
      }
      if (issue.refus !== undefined) {
        ecarts.push(`${nom} : refusé « ${issue.refus} »`);
        if (!entree.enPage) await pilote.echap(entree.dialogue);
        saisieLaissee = entree.enPage;
        continue;
      }
      const stockes = await entree.lire(appeler, ids);
      // Most forms are read back as stored; a few lists only show the day the French way.
      const attendu = entree.attendu ? entree.attendu(jour, affiche) : jour;
      if (!stockes.includes(attendu)) {
        ecarts.push(`${nom} : enregistrés ${JSON.stringify(stockes)}, attendu ${JSON.stringify(attendu)} parmi eux`);
      }
    }
  }
  return ecarts;
}
