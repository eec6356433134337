import { ChampDate, ChampLecture, ChampListe, ChampNombre, ChampSaisie, ChampSuggestions, ChampZoneTexte } from '../../core/Champs';
import { ChampRecherche, type OptionRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { useApercu } from '../../core/requete';
import { useSaisie } from '../../core/saisie';
import type { ChoixLots, LigneLot, VueLots } from './types';

interface Proprietes {
  /** The batch being edited; absent for a new stocking. */
  edite?: LigneLot;
  vue: VueLots & ChoixLots;
  fermer: () => void;
  enregistre: (message: string) => void;
  refuse: (message: string) => void;
}

/** "Nouvel empoissonnement" / "Modifier le lot". */
export function LotsFormulaire({ edite, vue, fermer, enregistre, refuse }: Proprietes) {
  const { choix } = vue;
  const { champs, setChamps, modifier } = useSaisie(edite?.formulaire ?? vue.modele);
  const { occupe, refus, envoyer } = useEnvoi(enregistre, refuse);
  const biomasse = useApercu(
    'lots.biomasseDepart',
    { nombreInitial: champs.nombreInitial, poidsMoyenInitial: champs.poidsMoyenInitial },
    'biomasse',
  );
  const aucunBassin = vue.nombreBassins === 0;

  // Another species empties the strain and, for a new batch, proposes its target weight.
  const choisirEspece = (espece: string) =>
    setChamps((avant) => ({
      ...avant,
      espece,
      souche: '',
      poidsCible: edite ? avant.poidsCible : (choix.poidsCibleParEspece[espece] ?? avant.poidsCible),
    }));
  // A pond attached to a farm brings its farm.
  const choisirBassin = (bassinId: string, option: OptionRecherche | null) => {
    const ferme = typeof option?.fermeId === 'string' ? option.fermeId : '';
    setChamps((avant) => ({ ...avant, bassinId, fermeId: ferme || avant.fermeId }));
  };

  return (
    <Dialogue
      legende="LOTS DE POISSONS"
      titre={edite ? 'Modifier le lot' : 'Nouvel empoissonnement'}
      fermer={fermer}
      large
    >
      {aucunBassin && <LigneMessage ton="erreur">Créez d’abord un bassin dans le module Bassins & cages.</LigneMessage>}
      <Formulaire
        libelleValider={edite ? 'Enregistrer les modifications' : 'Enregistrer l’empoissonnement'}
        valider={() => void envoyer('lots.enregistrer', { id: edite?.id ?? '', lot: champs })}
        annuler={fermer}
        occupe={occupe || aucunBassin || vue.aucuneFerme}
        message={refus}
      >
        <ChampSaisie
          libelle="Nom du lot"
          valeur={champs.nom}
          modifier={modifier('nom')}
          placeholder="Ex. Tilapia mâles – cycle de saison sèche"
        />
        <ChampListe libelle="Espèce" valeur={champs.espece} modifier={choisirEspece} choix={choix.espece} />
        <ChampSuggestions
          libelle="Souche / variété"
          valeur={champs.souche}
          modifier={modifier('souche')}
          suggestions={choix.souchesParEspece[champs.espece] ?? []}
          placeholder="Facultatif"
        />
        <ChampListe libelle="Stade" valeur={champs.stade} modifier={modifier('stade')} choix={choix.stade} />
        <ChampRecherche
          libelle="Ferme"
          commande="fermes.options"
          valeur={champs.fermeId}
          modifier={modifier('fermeId')}
          invite="Sélectionner une ferme"
        />
        {edite ? (
          <ChampListe
            libelle="Bassin (changer par un transfert)"
            valeur={champs.bassinId}
            modifier={modifier('bassinId')}
            choix={[edite.bassinChoix]}
            desactive
          />
        ) : (
          <ChampRecherche
            libelle="Bassin"
            commande="lots.options"
            valeur={champs.bassinId}
            modifier={choisirBassin}
            invite="Sélectionner un bassin"
          />
        )}
        <ChampDate
          libelle="Date d’empoissonnement"
          valeur={champs.dateEmpoissonnement}
          modifier={modifier('dateEmpoissonnement')}
        />
        <ChampNombre
          entier
          libelle="Nombre de poissons"
          valeur={champs.nombreInitial}
          modifier={modifier('nombreInitial')}
        />
        <ChampNombre
          libelle="Poids moyen à l’empoissonnement (g)"
          valeur={champs.poidsMoyenInitial}
          modifier={modifier('poidsMoyenInitial')}
        />
        <ChampNombre
          libelle="Poids moyen visé à la récolte (g)"
          valeur={champs.poidsCible}
          modifier={modifier('poidsCible')}
        />
        <ChampListe libelle="Origine" valeur={champs.origine} modifier={modifier('origine')} choix={choix.origine} />
        <ChampSaisie
          libelle="Fournisseur / écloserie"
          valeur={champs.fournisseur}
          modifier={modifier('fournisseur')}
          placeholder="Facultatif"
        />
        <ChampSuggestions
          libelle="Responsable"
          valeur={champs.responsable}
          modifier={modifier('responsable')}
          suggestions={vue.responsables}
          placeholder="Facultatif"
        />
        <ChampLecture libelle="Biomasse de départ" valeur={biomasse} />
        <ChampZoneTexte
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Facultatif : état des alevins, acclimatation…"
        />
      </Formulaire>
    </Dialogue>
  );
}
