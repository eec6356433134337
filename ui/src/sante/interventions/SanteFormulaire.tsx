import { useState } from 'preact/hooks';
import { ChampCase, ChampDate, ChampListe, ChampNombre, ChampSaisie, ChampSuggestions, ChampZoneTexte, type Choix } from '../../core/Champs';
import { ChampRecherche } from '../../core/ChampRecherche';
import { Dialogue } from '../../core/Dialogue';
import { useEnvoi } from '../../core/envoi';
import { Formulaire } from '../../core/Formulaire';
import { useSaisie } from '../../core/saisie';
import type { ChoixSante, CiblesActuelles, FormulaireSante, VueSante } from './reponses';

interface Proprietes {
  depart: FormulaireSante;
  /** The record being edited; absent for a new one. */
  edite?: { id: string; comptabilise: boolean };
  /** Targets of the prefilled form that the lists do not offer. */
  actuelles?: Partial<CiblesActuelles>;
  vue: VueSante & ChoixSante;
  fermer: () => void;
  /** The result, said in the shell's toast; a refusal stays in the form, which stays open. */
  enregistre: (message: string) => void;
}

const MORTALITE = 'Mortalité';

/** The lists' choices, with the form's current target after the first "Choisir…" entry when it is missing. */
function avecActuel(choix: readonly Choix[], actuel: Choix | null | undefined): Choix[] {
  if (!actuel || choix.some((option) => option.valeur === actuel.valeur)) return [...choix];
  return [choix[0], actuel, ...choix.slice(1)];
}

function titre(champs: FormulaireSante, edition: boolean): string {
  if (edition) return 'Modifier l’intervention';
  if (champs.type === MORTALITE) return 'Déclarer une mortalité';
  if (champs.statut === 'Planifié') return 'Planifier une intervention';
  return 'Nouvelle intervention';
}

/** "Déclarer une mortalité", "Nouvelle intervention", "Planifier une intervention", "Modifier l’intervention". */
export function SanteFormulaire({ depart, edite, actuelles, vue, fermer, enregistre }: Proprietes) {
  const { listes } = vue.choix;
  const { champs, modifier } = useSaisie(depart);
  // Ticked each time the form opens.
  const [comptabiliser, setComptabiliser] = useState(true);
  const { occupe, refus, envoyer } = useEnvoi(enregistre);
  const surLot = champs.cible === 'Lot';
  const mortalite = champs.type === MORTALITE;

  return (
    <Dialogue legende="MODULE SANTÉ" titre={titre(champs, !!edite)} fermer={fermer} large>
      <Formulaire
        libelleValider={edite ? 'Enregistrer les modifications' : 'Enregistrer'}
        valider={() =>
          void envoyer('sante.enregistrer', { id: edite?.id ?? '', intervention: champs, comptabiliser })
        }
        annuler={fermer}
        occupe={occupe}
        message={refus}
      >
        <ChampListe libelle="Type d’intervention" valeur={champs.type} modifier={modifier('type')} choix={listes.types} />
        <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={listes.statuts} />
        <ChampDate libelle="Date" valeur={champs.date} modifier={modifier('date')} requis />
        <ChampListe libelle="Cible" valeur={champs.cible} modifier={modifier('cible')} choix={listes.cibles} />
        {surLot ? (
          <ChampRecherche
            libelle="Lot de poissons"
            commande="sante.options"
            valeur={champs.lotId}
            modifier={modifier('lotId')}
            invite="Choisir un lot"
          />
        ) : (
          <ChampListe
            libelle="Géniteur"
            valeur={champs.geniteurId}
            modifier={modifier('geniteurId')}
            choix={avecActuel(vue.choix.geniteurs, actuelles?.geniteurChoix)}
          />
        )}
        {surLot && (
          <ChampNombre
            entier
            libelle="Poissons morts constatés"
            valeur={champs.nbMorts}
            modifier={modifier('nbMorts')}
          />
        )}
        <ChampSuggestions
          libelle={mortalite ? 'Cause probable' : 'Maladie / motif'}
          valeur={champs.motif}
          modifier={modifier('motif')}
          suggestions={listes.motifs}
          placeholder="Choisir ou saisir"
        />
        {!mortalite && (
          <>
            <ChampSaisie
              libelle="Produit"
              valeur={champs.produit}
              modifier={modifier('produit')}
              placeholder="Ex. sel (NaCl), chaux, oxytétracycline"
            />
            <ChampSaisie
              libelle="Dose"
              valeur={champs.dose}
              modifier={modifier('dose')}
              placeholder="Ex. 10 g/L pendant 30 min"
            />
            <ChampListe libelle="Mode d’application" valeur={champs.voie} modifier={modifier('voie')} choix={listes.voies} />
            <ChampNombre
              entier
              libelle="Délai d’attente avant récolte (jours)"
              valeur={champs.delaiAttenteJours}
              modifier={modifier('delaiAttenteJours')}
            />
            <ChampDate
              libelle="Prochain rappel"
              valeur={champs.prochainRappel}
              modifier={modifier('prochainRappel')}
            />
          </>
        )}
        <ChampSaisie
          libelle="Intervenant"
          valeur={champs.veterinaire}
          modifier={modifier('veterinaire')}
          placeholder="Ex. vétérinaire, technicien piscicole"
        />
        <ChampNombre
          entier
          libelle="Coût (FCFA)"
          valeur={champs.cout}
          modifier={modifier('cout')}
          desactive={edite?.comptabilise}
        />
        {!edite && champs.statut === 'Réalisé' && (
          <ChampCase
            libelle="Enregistrer le coût en dépense dans Finances"
            coche={comptabiliser}
            modifier={setComptabiliser}
          />
        )}
        <ChampZoneTexte
          libelle="Observations"
          valeur={champs.observations}
          modifier={modifier('observations')}
          placeholder="Symptômes observés : nage en surface, nageoires abîmées, taches, perte d’appétit…"
        />
      </Formulaire>
    </Dialogue>
  );
}
