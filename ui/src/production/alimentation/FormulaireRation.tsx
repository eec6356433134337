import { useState } from 'preact/hooks';
import { ChampDate, ChampNombre, ChampSaisie } from '../../core/Champs';
import { ChampRecherche, type OptionRecherche } from '../../core/ChampRecherche';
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
  // The chosen batch's advised ration, as its option carries it.
  const [lot, setLot] = useState<OptionRecherche | null>(null);

  return (
    <Dialogue legende="MODULE ALIMENTATION" titre="Distribuer une ration" fermer={fermer}>
      <Formulaire
        libelleValider="Distribuer et sortir du stock"
        valider={() => void envoyer('alimentation.distribuer', { ...champs })}
        annuler={fermer}
        occupe={occupe || !vue.distribuable}
        message={refus}
      >
        <ChampRecherche
          libelle="Lot de poissons"
          commande="alimentation.options"
          valeur={champs.lotId}
          modifier={modifier('lotId')}
          suivre={setLot}
          invite="Choisir un lot"
          requis
        />
        <ChampRecherche
          libelle="Aliment"
          commande="alimentation.options"
          arguments={{ champ: 'stockId' }}
          valeur={champs.stockId}
          modifier={modifier('stockId')}
          invite="Choisir un aliment"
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
            <strong>{String(lot.ration)}</strong>
            {String(lot.conseil)}
          </p>
        )}
      </Formulaire>
    </Dialogue>
  );
}
