import { useState } from 'preact/hooks';
import { ChampDate, ChampNombre, ChampSaisie, ChampZoneTexte } from '../../core/Champs';
import { ChampRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { useSaisie } from '../../core/saisie';
import type { VueEau } from './vues';

interface Proprietes {
  vue: VueEau;
  /** The pond of the row used; the core's default otherwise. */
  bassinId?: string;
  fermer: () => void;
  enregistre: (message: string) => void;
  refuse: (message: string) => void;
}

/** "Nouveau relevé": the parameters measured in a pond at a date and hour. */
export function FormulaireReleve({ vue, bassinId, fermer, enregistre, refuse }: Proprietes) {
  const { champs, modifier } = useSaisie({ ...vue.modele, bassinId: bassinId ?? vue.modele.bassinId });
  const { occupe, refus, envoyer } = useEnvoi(enregistre, refuse);
  // The species whose thresholds judge the reading: the chosen pond's.
  const [espece, setEspece] = useState('—');
  return (
    <Dialogue legende="MODULE QUALITÉ DE L’EAU" titre="Nouveau relevé" fermer={fermer} large>
      <Formulaire
        libelleValider="Enregistrer le relevé"
        valider={() => void envoyer('eau.enregistrer', { releve: champs })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampRecherche
          libelle="Bassin"
          commande="eau.options"
          valeur={champs.bassinId}
          modifier={modifier('bassinId')}
          suivre={(option) => setEspece(typeof option?.espece === 'string' ? option.espece : '—')}
          invite="Choisir un bassin"
        />
        <ChampDate libelle="Date" valeur={champs.date} modifier={modifier('date')} />
        <ChampSaisie libelle="Heure" valeur={champs.heure} modifier={modifier('heure')} placeholder="06:30" />
        {vue.parametres.map((parametre) => (
          <ChampNombre
            key={parametre.cle}
            libelle={parametre.libelle}
            valeur={champs[parametre.cle]}
            modifier={modifier(parametre.cle)}
            placeholder="non mesuré"
          />
        ))}
        <ChampZoneTexte
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Ex. couleur de l’eau, poissons en surface, odeur, pluie récente"
        />
        <p class="texte-secondaire champ--pleine-largeur">
          {'Laissez vide un paramètre non mesuré. Seuils appliqués : ceux de l’espèce du lot en cours dans le bassin (' +
            espece +
            ').'}
        </p>
      </Formulaire>
    </Dialogue>
  );
}
