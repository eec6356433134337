import { ChampDate, ChampListe, ChampNombre, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { useSaisie } from '../../core/saisie';
import type { ChoixAlimentation, VueAlimentation } from './reponses';

interface Proprietes {
  vue: VueAlimentation & ChoixAlimentation;
  fermer: () => void;
  /** Called with the core's message once the ration is recorded. */
  distribue: (message: string) => void;
}

/** The ration form: stays open on a refusal; disabled while no feed item holds anything. */
export function FormulaireRation({ vue, fermer, distribue }: Proprietes) {
  const { champs, modifier } = useSaisie(vue.modele);
  const { occupe, refus, envoyer } = useEnvoi(distribue);
  const lot = Object.hasOwn(vue.conseils, champs.lotId) ? vue.conseils[champs.lotId] : undefined;

  return (
    <Dialogue legende="MODULE ALIMENTATION" titre="Distribuer une ration" fermer={fermer}>
      <Formulaire
        libelleValider="Distribuer et sortir du stock"
        valider={() => void envoyer('alimentation.distribuer', { ...champs })}
        annuler={fermer}
        occupe={occupe || !vue.distribuable}
        message={refus}
      >
        <ChampListe
          libelle="Lot de poissons"
          valeur={champs.lotId}
          modifier={modifier('lotId')}
          choix={vue.choix.lots}
          requis
        />
        <ChampListe
          libelle="Aliment"
          valeur={champs.stockId}
          modifier={modifier('stockId')}
          choix={vue.choix.aliments}
          requis
        />
        <ChampNombre
          libelle="Quantité distribuée"
          valeur={champs.quantite}
          modifier={modifier('quantite')}
          requis
        />
        <ChampDate libelle="Date" valeur={champs.date} modifier={modifier('date')} requis />
        <ChampSaisie
          libelle="Observations"
          valeur={champs.observations}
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
