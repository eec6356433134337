import { ChampSaisie } from '../core/ChampSaisie';
import { Dialogue } from '../core/Dialogue';
import { ChampChoix, Formulaire } from '../core/Formulaire';
import { useEnvoi } from '../core/envoi';
import type { OperationFinanciere } from '../core/types';
import type { VueFinances } from './reponses';
import { useSaisie } from './saisie';

interface Proprietes {
  /** The entry being edited; absent for a new one. */
  operation?: OperationFinanciere;
  nouvelle: VueFinances['nouvelle'];
  choix: VueFinances['choix'];
  fermer: () => void;
  enregistre: (message: string) => void;
}

const CHAMPS = ['type', 'dateOperation', 'libelle', 'categorie', 'montant', 'modePaiement', 'observations'] as const;

/** Income or expense typed by the user; entries written by other modules never come here. */
export function FormulaireOperation({ operation, nouvelle, choix, fermer, enregistre }: Proprietes) {
  const { saisie, modifier } = useSaisie(operation ?? nouvelle, CHAMPS);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () =>
    envoyer('finances.enregistrer', { ...(operation ? { id: operation.id } : {}), operation: saisie });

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
        <ChampChoix libelle="Type" valeur={saisie.type} modifier={modifier('type')} options={choix.types} />
        <ChampSaisie
          libelle="Date"
          type="date"
          valeur={saisie.dateOperation}
          modifier={modifier('dateOperation')}
          requis
        />
        <ChampSaisie
          libelle="Libellé"
          valeur={saisie.libelle}
          modifier={modifier('libelle')}
          placeholder="Ex. salaire du gardien, carburant de la pompe, cotisation"
          requis
          pleineLargeur
        />
        <ChampChoix
          libelle="Catégorie"
          valeur={saisie.categorie}
          modifier={modifier('categorie')}
          options={choix.categories}
        />
        <ChampSaisie
          libelle="Montant (FCFA)"
          type="number"
          valeur={saisie.montant}
          modifier={modifier('montant')}
          min={0}
          pas={1}
          requis
        />
        <ChampChoix
          libelle="Mode de paiement"
          valeur={saisie.modePaiement}
          modifier={modifier('modePaiement')}
          options={choix.modesPaiement}
        />
        <ChampSaisie
          libelle="Observations"
          valeur={saisie.observations}
          modifier={modifier('observations')}
          placeholder="Facultatif"
        />
      </Formulaire>
    </Dialogue>
  );
}
