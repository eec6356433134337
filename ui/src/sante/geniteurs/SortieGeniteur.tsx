import { ChampDate, ChampListe, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { useSaisie } from '../../core/saisie';
import type { LigneGeniteur, VueGeniteurs } from './reponses';

interface Proprietes {
  ligne: LigneGeniteur;
  vue: VueGeniteurs;
  fermer: () => void;
  enregistre: (message: string) => void;
}

/** "Sortie": the breeder leaves the stock; its card and history stay. */
export function SortieGeniteur({ ligne, vue, fermer, enregistre }: Proprietes) {
  const { champs, modifier } = useSaisie({
    motif: vue.choix.motifsSortie[0]?.valeur ?? '',
    date: vue.modele.dateEntree,
    precisions: '',
  });
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  return (
    <Dialogue legende="SORTIE DU GÉNITEUR" titre={ligne.libelle} fermer={fermer}>
      <Formulaire
        libelleValider="Enregistrer la sortie"
        valider={() => void envoyer('geniteurs.sortie', { id: ligne.id, ...champs })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampListe libelle="Motif de sortie" valeur={champs.motif} modifier={modifier('motif')} choix={vue.choix.motifsSortie} />
        <ChampDate libelle="Date" valeur={champs.date} modifier={modifier('date')} requis />
        <ChampSaisie
          libelle="Précisions"
          valeur={champs.precisions}
          modifier={modifier('precisions')}
          placeholder="Ex. baisse de fécondité, maladie, vendu à une autre écloserie"
          pleineLargeur
        />
        <p class="texte-secondaire champ--pleine-largeur">La fiche et tout son historique sont conservés.</p>
      </Formulaire>
    </Dialogue>
  );
}
