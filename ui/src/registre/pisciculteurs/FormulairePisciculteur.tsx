import { ChampListe, ChampSaisie } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { useSaisie } from '../../core/saisie';
import type { FormulairePisciculteur as Champs, VuePisciculteurs } from './reponses';

interface Proprietes {
  /** The farmer being edited; absent for a new one. */
  edite?: { id: string; formulaire: Champs };
  modele: Champs;
  choix: VuePisciculteurs['choix'];
  fermer: () => void;
  /** Called with the core's message once the farmer is saved. */
  enregistre: (message: string) => void;
}

/** Farmer form: creation from the core's defaults (the profile's region and commune), or edition. */
export function FormulairePisciculteur({ edite, modele, choix, fermer, enregistre }: Proprietes) {
  const { champs, modifier } = useSaisie(edite?.formulaire ?? modele);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const valider = () => envoyer('pisciculteurs.enregistrer', { id: edite?.id ?? '', pisciculteur: champs });

  return (
    <Dialogue
      legende="MODULE PISCICULTEURS"
      titre={edite ? 'Modifier le pisciculteur' : 'Nouveau pisciculteur'}
      fermer={fermer}
    >
      <Formulaire
        libelleValider={edite ? 'Enregistrer les modifications' : 'Créer le pisciculteur'}
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampSaisie libelle="Prénom" valeur={champs.prenom} modifier={modifier('prenom')} requis />
        <ChampSaisie libelle="Nom" valeur={champs.nom} modifier={modifier('nom')} requis />
        <ChampListe libelle="Sexe" valeur={champs.sexe} modifier={modifier('sexe')} choix={choix.sexe} />
        <ChampListe
          libelle="Tranche d’âge"
          valeur={champs.categorieAge}
          modifier={modifier('categorieAge')}
          choix={choix.categorieAge}
        />
        <ChampSaisie
          libelle="Téléphone"
          valeur={champs.telephone}
          modifier={modifier('telephone')}
          placeholder="Ex. 90 00 00 00"
        />
        <ChampSaisie libelle="Région" valeur={champs.region} modifier={modifier('region')} />
        <ChampSaisie libelle="Commune" valeur={champs.commune} modifier={modifier('commune')} />
        <ChampSaisie libelle="Village / site" valeur={champs.village} modifier={modifier('village')} />
        <ChampListe
          libelle="Espèce principale"
          valeur={champs.especePrincipale}
          modifier={modifier('especePrincipale')}
          choix={choix.especePrincipale}
        />
        <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={choix.statut} />
      </Formulaire>
    </Dialogue>
  );
}
