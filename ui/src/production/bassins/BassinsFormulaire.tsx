import { ChampLecture, ChampListe, ChampNombre, ChampSaisie, ChampZoneTexte } from '../../core/Champs';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { useApercu } from '../../core/requete';
import { useSaisie } from '../../core/saisie';
import { ChampRecherche } from '../../core/ChampRecherche';
import type { ChoixBassins, FormulaireBassin } from './types';

interface Proprietes {
  /** The pond being edited; absent for a new one. */
  edite?: { id: string; formulaire: FormulaireBassin };
  modele: FormulaireBassin;
  choix: ChoixBassins['choix'];
  fermer: () => void;
  /** The core's message once the pond is saved. */
  enregistre: (message: string) => void;
  /** A refusal, for the screen's status line; the form stays open. */
  refuse: (message: string) => void;
}

/** "Nouveau bassin" / "Modifier le bassin". */
export function BassinsFormulaire({ edite, modele, choix, fermer, enregistre, refuse }: Proprietes) {
  const { champs, setChamps, modifier } = useSaisie(edite?.formulaire ?? modele);
  const { occupe, refus, envoyer } = useEnvoi(enregistre, refuse);
  const volume = useApercu('bassins.volume', { surface: champs.surface, profondeur: champs.profondeur }, 'volume');

  // A new pond takes the default density of the type chosen; an existing one keeps its own.
  const choisirType = (type: string) =>
    setChamps((avant) => ({
      ...avant,
      type,
      densiteMax: edite ? avant.densiteMax : (choix.densiteParType[type] ?? avant.densiteMax),
    }));

  return (
    <Dialogue legende="MODULE BASSINS" titre={edite ? 'Modifier le bassin' : 'Nouveau bassin'} fermer={fermer} large>
      <Formulaire
        libelleValider="Enregistrer"
        valider={() => void envoyer('bassins.enregistrer', { id: edite?.id ?? '', bassin: champs })}
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampSaisie
          libelle="Nom"
          valeur={champs.nom}
          modifier={modifier('nom')}
          placeholder="Ex. Étang n°3, Cage C2"
          requis
        />
        <ChampListe libelle="Type" valeur={champs.type} modifier={choisirType} choix={choix.type} />
        <ChampRecherche
          libelle="Ferme"
          commande="fermes.options"
          valeur={champs.fermeId}
          modifier={modifier('fermeId')}
          invite="Rechercher une ferme"
          aucun="Non rattaché"
        />
        <ChampNombre
          libelle="Surface en eau (m²)"
          valeur={champs.surface}
          modifier={modifier('surface')}
          requis
        />
        <ChampNombre
          libelle="Profondeur moyenne (m)"
          valeur={champs.profondeur}
          modifier={modifier('profondeur')}
          requis
        />
        <ChampNombre
          libelle="Densité maximale (kg/m³)"
          valeur={champs.densiteMax}
          modifier={modifier('densiteMax')}
        />
        <ChampListe
          libelle="Aération"
          valeur={champs.aeration}
          modifier={modifier('aeration')}
          choix={choix.aeration}
        />
        <ChampNombre
          entier
          libelle="Assec minimal entre deux cycles (jours)"
          valeur={champs.assecMinJours}
          modifier={modifier('assecMinJours')}
        />
        <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={choix.statut} />
        <ChampLecture libelle="Volume calculé" valeur={volume} />
        <ChampSaisie libelle="Région" valeur={champs.region} modifier={modifier('region')} />
        <ChampSaisie libelle="Commune" valeur={champs.commune} modifier={modifier('commune')} />
        <ChampSaisie libelle="Village / site" valeur={champs.village} modifier={modifier('village')} />
        <ChampSaisie libelle="Latitude GPS" valeur={champs.latitude} modifier={modifier('latitude')} />
        <ChampSaisie libelle="Longitude GPS" valeur={champs.longitude} modifier={modifier('longitude')} />
        <ChampZoneTexte
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Alimentation en eau, vidange, filet anti-oiseaux, état des digues…"
        />
      </Formulaire>
    </Dialogue>
  );
}
