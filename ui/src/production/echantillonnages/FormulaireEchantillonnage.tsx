import { ChampDate, ChampLecture, ChampNombre, ChampZoneTexte } from '../../core/Champs';
import { ChampRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { useApercu } from '../../core/requete';
import { useSaisie } from '../../core/saisie';
import type { VueEchantillonnages } from './vues';

interface Proprietes {
  vue: VueEchantillonnages;
  /** The batch of the row used; the core's default otherwise. */
  lotId?: string;
  fermer: () => void;
  enregistre: (message: string) => void;
  refuse: (message: string) => void;
}

/** "Nouvel échantillonnage": a weighing of a running batch. */
export function FormulaireEchantillonnage({ vue, lotId, fermer, enregistre, refuse }: Proprietes) {
  const { champs, modifier } = useSaisie({ ...vue.modele, lotId: lotId ?? vue.modele.lotId });
  const { occupe, refus, envoyer } = useEnvoi(enregistre, refuse);
  const apercu = useApercu(
    'echantillonnages.apercu',
    { lotId: champs.lotId, nbPeses: champs.nbPeses, poidsTotal: champs.poidsTotal },
    'texte',
  );
  return (
    <Dialogue legende="MODULE ÉCHANTILLONNAGES" titre="Nouvel échantillonnage" fermer={fermer} large>
      <Formulaire
        libelleValider="Enregistrer"
        valider={() => void envoyer('echantillonnages.enregistrer', { echantillonnage: champs })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampRecherche
          libelle="Lot"
          commande="echantillonnages.options"
          valeur={champs.lotId}
          modifier={modifier('lotId')}
          invite="Choisir un lot"
        />
        <ChampDate libelle="Date" valeur={champs.date} modifier={modifier('date')} />
        <ChampNombre
          entier
          libelle="Nombre de poissons pesés"
          valeur={champs.nbPeses}
          modifier={modifier('nbPeses')}
        />
        <ChampNombre
          libelle="Poids total de l’échantillon (g)"
          valeur={champs.poidsTotal}
          modifier={modifier('poidsTotal')}
        />
        <ChampNombre
          libelle="Taille moyenne (cm, facultatif)"
          valeur={champs.tailleMoyenne}
          modifier={modifier('tailleMoyenne')}
        />
        <ChampLecture libelle="Poids moyen calculé" valeur={apercu} />
        <ChampZoneTexte
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Ex. poissons homogènes, quelques individus chétifs, appétit"
        />
      </Formulaire>
    </Dialogue>
  );
}
