import { ChampListe, ChampNombre, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { useSaisie } from '../../core/saisie';
import type { ChoixFermes, FormulaireFerme as Champs } from './reponses';

interface Proprietes {
  /** The farm being edited; absent for a new one. */
  edite?: { id: string; formulaire: Champs };
  modele: Champs;
  choix: ChoixFermes['choix'];
  /** A farm hangs from a farmer: without any, the form cannot be sent. */
  aucunPisciculteur: boolean;
  fermer: () => void;
  /** Called with the core's message once the farm is saved. */
  enregistre: (message: string) => void;
}

/** Farm form: creation from the core's defaults (profile's region and commune, latest farmer), or edition. */
export function FormulaireFerme({ edite, modele, choix, aucunPisciculteur, fermer, enregistre }: Proprietes) {
  const { champs, modifier } = useSaisie(edite?.formulaire ?? modele);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () => envoyer('fermes.enregistrer', { id: edite?.id ?? '', ferme: champs });

  return (
    <Dialogue legende="MODULE FERMES" titre={edite ? 'Modifier la ferme' : 'Nouvelle ferme'} fermer={fermer} large>
      {aucunPisciculteur && (
        <LigneMessage ton="erreur">Créez au moins un pisciculteur avant d’enregistrer une ferme.</LigneMessage>
      )}
      <Formulaire
        libelleValider={edite ? 'Enregistrer les modifications' : 'Créer la ferme'}
        valider={valider}
        annuler={fermer}
        occupe={occupe || aucunPisciculteur}
        message={refus}
      >
        <ChampSaisie
          libelle="Nom de la ferme"
          valeur={champs.nom}
          modifier={modifier('nom')}
          placeholder="Ex. Ferme piscicole de Say"
          requis
        />
        <ChampListe
          libelle="Pisciculteur responsable"
          valeur={champs.pisciculteurId}
          modifier={modifier('pisciculteurId')}
          choix={choix.pisciculteurId}
          requis
        />
        <ChampListe libelle="Type" valeur={champs.type} modifier={modifier('type')} choix={choix.type} />
        <ChampListe
          libelle="Système de production"
          valeur={champs.systeme}
          modifier={modifier('systeme')}
          choix={choix.systeme}
        />
        <ChampListe
          libelle="Source d’eau"
          valeur={champs.sourceEau}
          modifier={modifier('sourceEau')}
          choix={choix.sourceEau}
        />
        <ChampNombre
          libelle="Surface totale du site (ha)"
          valeur={champs.superficie}
          modifier={modifier('superficie')}
          requis
        />
        <ChampListe
          libelle="Orientation principale"
          valeur={champs.orientation}
          modifier={modifier('orientation')}
          choix={choix.orientation}
        />
        <ChampSaisie libelle="Région" valeur={champs.region} modifier={modifier('region')} />
        <ChampSaisie libelle="Département" valeur={champs.departement} modifier={modifier('departement')} />
        <ChampSaisie libelle="Commune" valeur={champs.commune} modifier={modifier('commune')} />
        <ChampSaisie libelle="Village / site" valeur={champs.village} modifier={modifier('village')} />
        <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={choix.statut} />
      </Formulaire>
    </Dialogue>
  );
}
