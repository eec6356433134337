import { ChampDate, ChampListe, ChampNombre, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { textes, useSaisie } from '../../core/saisie';
import type { OperationFinanciere } from '../../core/types';
import type { TextesOperation, VueFinances } from './reponses';

interface Proprietes {
  /** The entry being edited, and the texts its form starts from as the core answers them; absent for a new one. */
  operation?: OperationFinanciere;
  formulaire?: TextesOperation;
  nouvelle: VueFinances['nouvelle'];
  choix: VueFinances['choix'];
  fermer: () => void;
  enregistre: (message: string) => void;
}

const CHAMPS = ['type', 'dateOperation', 'libelle', 'categorie', 'montant', 'modePaiement', 'observations'] as const;

/** Income or expense typed by the user; entries written by other modules never come here. */
export function FormulaireOperation({ operation, formulaire, nouvelle, choix, fermer, enregistre }: Proprietes) {
  const { champs, modifier } = useSaisie(formulaire ?? textes(nouvelle, CHAMPS));
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () =>
    envoyer('finances.enregistrer', { ...(operation ? { id: operation.id } : {}), operation: champs });

  return (
    <Dialogue
      legende="MODULE FINANCES"
      titre={operation ? 'Modifier l’opération' : 'Nouvelle opération'}
      fermer={fermer}
    >
      <Formulaire
        libelleValider={operation ? 'Enregistrer les modifications' : 'Créer l’opération'}
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampListe libelle="Type" valeur={champs.type} modifier={modifier('type')} choix={choix.types} />
        <ChampDate
          libelle="Date"
          valeur={champs.dateOperation}
          modifier={modifier('dateOperation')}
          requis
        />
        <ChampSaisie
          libelle="Libellé"
          valeur={champs.libelle}
          modifier={modifier('libelle')}
          placeholder="Ex. salaire du gardien, carburant de la pompe, cotisation"
          requis
          pleineLargeur
        />
        <ChampListe
          libelle="Catégorie"
          valeur={champs.categorie}
          modifier={modifier('categorie')}
          choix={choix.categories}
        />
        <ChampNombre
          entier
          libelle="Montant (FCFA)"
          valeur={champs.montant}
          modifier={modifier('montant')}
          requis
        />
        <ChampListe
          libelle="Mode de paiement"
          valeur={champs.modePaiement}
          modifier={modifier('modePaiement')}
          choix={choix.modesPaiement}
        />
        <ChampSaisie
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Facultatif"
        />
      </Formulaire>
    </Dialogue>
  );
}
