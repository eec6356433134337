import { useState } from 'preact/hooks';
import { ChampListe } from '../../core/ChampListe';
import { ChampSaisie } from '../../core/ChampSaisie';
import { Dialogue } from '../../core/Dialogue';
import { Formulaire } from '../../core/Formulaire';
import { useEnvoi } from '../../core/envoi';
import type { SaisieRation, VueAlimentation } from './reponses';

interface Proprietes {
  vue: VueAlimentation;
  fermer: () => void;
  /** Called with the core's message once the ration is recorded. */
  distribue: (message: string) => void;
}

/** The ration form: stays open on a refusal; disabled while no feed item holds anything. */
export function FormulaireRation({ vue, fermer, distribue }: Proprietes) {
  const [saisie, setSaisie] = useState<SaisieRation>(vue.modele);
  const { occupe, refus, envoyer } = useEnvoi(distribue);
  const modifier = (champ: keyof SaisieRation) => (valeur: string) =>
    setSaisie((avant) => ({ ...avant, [champ]: valeur }));
  const lot = vue.rations.find((ration) => ration.id === saisie.lotId);

  return (
    <Dialogue legende="MODULE ALIMENTATION" titre="Distribuer une ration" fermer={fermer}>
      <Formulaire
        libelleValider="Distribuer et sortir du stock"
        valider={() => void envoyer('alimentation.distribuer', { ...saisie })}
        annuler={fermer}
        occupe={occupe || !vue.distribuable}
        message={refus}
      >
        <ChampListe
          libelle="Lot de poissons"
          valeur={saisie.lotId}
          modifier={modifier('lotId')}
          choix={vue.choix.lots}
          requis
        />
        <ChampListe
          libelle="Aliment"
          valeur={saisie.stockId}
          modifier={modifier('stockId')}
          choix={vue.choix.aliments}
          requis
        />
        <ChampSaisie
          libelle="Quantité distribuée"
          type="number"
          valeur={saisie.quantite}
          modifier={modifier('quantite')}
          min={0.01}
          pas="any"
          requis
        />
        <ChampSaisie libelle="Date" type="date" valeur={saisie.date} modifier={modifier('date')} requis />
        <ChampSaisie
          libelle="Observations"
          valeur={saisie.observations}
          modifier={modifier('observations')}
          placeholder="Ex. 2 repas, appétit faible, eau chaude"
          pleineLargeur
        />
        {lot && (
          <p class="champ--pleine-largeur alimentation-conseil">
            {'Ration conseillée : '}
            <strong>{lot.ration}</strong>
            {lot.conseil}
          </p>
        )}
      </Formulaire>
    </Dialogue>
  );
}
