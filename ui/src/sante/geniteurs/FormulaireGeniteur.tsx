import { ChampCase, ChampDate, ChampListe, ChampNombre, ChampSaisie, ChampSuggestions, ChampZoneTexte } from '../../core/Champs';
import { ChampRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { LigneMessage } from '../../core/LigneMessage';
import { useSaisie } from '../../core/saisie';
import type { FormulaireGeniteur as Champs, VueGeniteurs } from './reponses';

interface Proprietes {
  depart: Champs;
  /** The card being edited; absent for a new one. */
  id?: string;
  vue: VueGeniteurs;
  fermer: () => void;
  enregistre: (message: string) => void;
}

/** "Nouveau géniteur" / "Modifier la fiche géniteur". */
export function FormulaireGeniteur({ depart, id, vue, fermer, enregistre }: Proprietes) {
  const { champs, setChamps, modifier } = useSaisie(depart);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const { choix } = vue;
  return (
    <Dialogue legende="MODULE GÉNITEURS" titre={id ? 'Modifier la fiche géniteur' : 'Nouveau géniteur'} fermer={fermer} large>
      {vue.sansFerme && <LigneMessage ton="erreur">{vue.sansFerme}</LigneMessage>}
      <Formulaire
        libelleValider={id ? 'Enregistrer les modifications' : 'Créer la fiche'}
        valider={() => void envoyer('geniteurs.enregistrer', { id: id ?? '', geniteur: champs })}
        annuler={fermer}
        occupe={occupe}
        bloque={vue.sansFerme !== null}
        message={refus}
      >
        <ChampSaisie
          libelle="Identifiant (marque, étiquette, puce)"
          valeur={champs.identifiant}
          modifier={modifier('identifiant')}
          placeholder="Ex. CL-F-012"
          requis
        />
        <ChampSaisie libelle="Nom ou repère" valeur={champs.nom} modifier={modifier('nom')} placeholder="Facultatif" />
        <ChampListe
          libelle="Espèce"
          valeur={champs.espece}
          // A strain belongs to its species.
          modifier={(espece) => setChamps((avant) => ({ ...avant, espece, souche: '' }))}
          choix={choix.especes}
        />
        <ChampSuggestions
          libelle="Souche"
          valeur={champs.souche}
          modifier={modifier('souche')}
          suggestions={choix.souches[champs.espece] ?? []}
          placeholder="Choisir ou saisir"
        />
        <ChampListe libelle="Sexe" valeur={champs.sexe} modifier={modifier('sexe')} choix={choix.sexes} />
        <ChampNombre libelle="Poids (g)" valeur={champs.poids} modifier={modifier('poids')} />
        <ChampDate
          libelle="Date de naissance"
          valeur={champs.dateNaissance}
          modifier={modifier('dateNaissance')}
        />
        <ChampCase
          libelle="Date de naissance estimée"
          coche={champs.naissanceEstimee}
          modifier={(naissanceEstimee) => setChamps((avant) => ({ ...avant, naissanceEstimee }))}
        />
        <ChampListe libelle="Origine" valeur={champs.origine} modifier={modifier('origine')} choix={choix.origines} />
        <ChampRecherche
          libelle="Ferme"
          commande="geniteurs.options"
          arguments={{ champ: 'fermeId' }}
          valeur={champs.fermeId}
          modifier={modifier('fermeId')}
          invite="Sélectionner une ferme"
        />
        <ChampRecherche
          libelle="Bassin des géniteurs"
          commande="geniteurs.options"
          valeur={champs.bassinId}
          modifier={modifier('bassinId')}
          invite="Rechercher un bassin"
          aucun="Non précisé"
        />
        <ChampDate libelle="Date d’entrée" valeur={champs.dateEntree} modifier={modifier('dateEntree')} />
        <ChampSaisie
          libelle="Signes particuliers"
          valeur={champs.signes}
          modifier={modifier('signes')}
          placeholder="Ex. nageoire caudale entaillée, coloration"
        />
        <ChampZoneTexte libelle="Observations" valeur={champs.observations} modifier={modifier('observations')} />
      </Formulaire>
    </Dialogue>
  );
}
