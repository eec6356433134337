import { ChampDate, ChampLecture, ChampListe, ChampNombre, ChampSaisie, ChampZoneTexte, type Choix } from '../../core/Champs';
import { ChampRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { useSaisie } from '../../core/saisie';
import type {
  Calculs,
  FormulaireEclosion,
  FormulaireEclosionPonte,
  FormulaireLot,
  FormulairePonte,
  LignePonte,
  VueEcloserie,
} from './reponses';

interface Communes {
  vue: VueEcloserie;
  fermer: () => void;
  enregistre: (message: string) => void;
}

/** The core's read-only lines for the values being typed. */
function useCalculs(args: Record<string, string>): Calculs | null {
  return useRequete<Calculs & object>('reproduction.calculs', args).donnees;
}

/** "Nouvelle ponte". */
export function NouvellePonte({ vue, fermer, enregistre }: Communes) {
  const { champs, setChamps, modifier } = useSaisie<FormulairePonte>(vue.modele);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const calculs = useCalculs({ femelleId: champs.femelleId, datePonte: champs.datePonte });
  const femelle = vue.choix.femelles.find((f) => f.valeur === champs.femelleId) as (Choix & { males?: Choix[] }) | undefined;
  const males = femelle?.males ?? vue.choix.males;
  return (
    <Dialogue legende="MODULE ÉCLOSERIE" titre="Nouvelle ponte" fermer={fermer} large>
      {vue.sansFemelle && <LigneMessage ton="erreur">{vue.sansFemelle}</LigneMessage>}
      <Formulaire
        libelleValider="Enregistrer la ponte"
        valider={() => void envoyer('reproduction.enregistrer', { ponte: champs })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampListe
          libelle="Femelle"
          valeur={champs.femelleId}
          // The male must be of the new female's species.
          modifier={(femelleId) => setChamps((avant) => ({ ...avant, femelleId, maleId: '' }))}
          choix={vue.choix.femelles}
        />
        <ChampListe libelle="Méthode" valeur={champs.methode} modifier={modifier('methode')} choix={vue.choix.methodes} />
        <ChampListe libelle="Mâle" valeur={champs.maleId} modifier={modifier('maleId')} choix={males} />
        <ChampDate libelle="Date de ponte" valeur={champs.datePonte} modifier={modifier('datePonte')} requis />
        <ChampNombre libelle="Poids des œufs (g)" valeur={champs.poidsOeufs} modifier={modifier('poidsOeufs')} />
        <ChampNombre entier libelle="Nombre d’œufs estimé" valeur={champs.nbOeufs} modifier={modifier('nbOeufs')} />
        <ChampLecture libelle="Éclosion prévue (calculée)" valeur={calculs?.eclosionPrevue ?? ''} pleineLargeur />
        <ChampZoneTexte
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Ex. hormone utilisée et dose, température de l’eau, incubateur"
        />
      </Formulaire>
    </Dialogue>
  );
}

/** "Éclosion · PON-0001", from its row or from the expected hatchings. */
export function Eclosion({
  ligne,
  vue,
  fermer,
  enregistre,
}: Communes & { ligne: { id: string; formulaireEclosion?: FormulaireEclosionPonte } }) {
  const entete = ligne.formulaireEclosion!;
  const { champs, modifier } = useSaisie<FormulaireEclosion>(entete.depart);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const calculs = useCalculs({ ponteId: ligne.id, issue: champs.issue, nbLarves: champs.nbLarves });
  const echec = champs.issue === 'Échec';
  return (
    <Dialogue legende={entete.tag} titre={entete.titre} fermer={fermer}>
      <Formulaire
        libelleValider="Enregistrer l’éclosion"
        valider={() => void envoyer('reproduction.eclosion', { id: ligne.id, ...champs })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampDate libelle="Date d’éclosion" valeur={champs.dateEclosion} modifier={modifier('dateEclosion')} requis />
        <ChampListe libelle="Issue" valeur={champs.issue} modifier={modifier('issue')} choix={vue.choix.issues} />
        {!echec && (
          <ChampNombre entier libelle="Larves écloses (estimation)" valeur={champs.nbLarves} modifier={modifier('nbLarves')} />
        )}
        {calculs?.tauxEclosion && <ChampLecture libelle="Taux d’éclosion" valeur={calculs.tauxEclosion} />}
      </Formulaire>
    </Dialogue>
  );
}

/** "Créer le lot d’alevins". */
export function MiseEnLot({ ligne, vue, fermer, enregistre }: Communes & { ligne: LignePonte }) {
  const entete = ligne.formulaireLot!;
  const { champs, modifier } = useSaisie<FormulaireLot>(entete.depart);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const calculs = useCalculs({ ponteId: ligne.id, nbAlevins: champs.nombre });
  return (
    <Dialogue legende={entete.tag} titre={entete.titre} fermer={fermer} large>
      <Formulaire
        libelleValider="Créer le lot"
        valider={() => void envoyer('reproduction.mettreEnLot', { id: ligne.id, lot: champs })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampSaisie libelle="Nom du lot" valeur={champs.nom} modifier={modifier('nom')} />
        <ChampDate libelle="Date de mise en lot" valeur={champs.date} modifier={modifier('date')} requis />
        <ChampNombre entier libelle="Alevins comptés" valeur={champs.nombre} modifier={modifier('nombre')} />
        <ChampNombre libelle="Poids moyen (g)" valeur={champs.poidsMoyen} modifier={modifier('poidsMoyen')} />
        <ChampListe libelle="Stade" valeur={champs.stade} modifier={modifier('stade')} choix={vue.choix.stades} />
        <ChampRecherche
          libelle="Bassin"
          commande="reproduction.options"
          valeur={champs.bassinId}
          modifier={modifier('bassinId')}
          invite="Choisir un bassin"
        />
        {calculs?.survieLarvaire && <ChampLecture libelle="Survie larvaire" valeur={calculs.survieLarvaire} />}
        <p class="texte-secondaire champ--pleine-largeur">
          Le lot est créé dans Lots de poissons (origine « Écloserie interne ») et lié à cette ponte.
        </p>
      </Formulaire>
    </Dialogue>
  );
}
