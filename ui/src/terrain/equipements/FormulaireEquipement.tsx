import { ChampListe, ChampSaisie } from '../../core/Champs';
import { Formulaire } from '../../core/Formulaire';
import type { FormulaireRegistre } from '../../core/formulaireRegistre';
import { SectionRegistre } from '../../core/SectionRegistre';
import type { FormulaireEquipement as Champs } from './reponses';

interface Proprietes {
  formulaire: FormulaireRegistre<Champs>;
  etats: readonly string[];
  annuler: () => void;
}

/** Equipment form at the top of the screen: a new item, or the one loaded by "Modifier". */
export function FormulaireEquipement({ formulaire, etats, annuler }: Proprietes) {
  const { champs, modifier, edite, occupe, envoyer } = formulaire;
  // The state choice stays for the next item.
  const valider = () =>
    void envoyer('equipements.enregistrer', { code: edite ?? '', equipement: champs }, (avant) => ({
      nom: '',
      categorie: '',
      etat: avant.etat,
      affectation: '',
    }));
  return (
    <SectionRegistre titre={edite ? "Modifier l'équipement " + edite : 'Enregistrer un équipement'}>
      <Formulaire
        libelleValider={edite ? 'Enregistrer les modifications' : "+ Ajouter l'équipement"}
        valider={valider}
        annuler={edite ? annuler : undefined}
        libelleAnnuler="Annuler la modification"
        occupe={occupe}
        enCours={formulaire.enCours}
      >
        <ChampSaisie
          libelle="Nom de l'équipement *"
          valeur={champs.nom}
          modifier={modifier('nom')}
          placeholder="Ex. aérateur à palettes, motopompe, senne de 50 m"
          requis
        />
        <ChampSaisie
          libelle="Catégorie *"
          valeur={champs.categorie}
          modifier={modifier('categorie')}
          placeholder="Ex. aération, pompage, pêche, mesure de l’eau"
          requis
        />
        <ChampListe libelle="État" valeur={champs.etat} modifier={modifier('etat')} choix={etats} />
        <ChampSaisie
          libelle="Affectation"
          valeur={champs.affectation}
          modifier={modifier('affectation')}
          placeholder="Ferme, bassin ou responsable"
        />
      </Formulaire>
    </SectionRegistre>
  );
}
