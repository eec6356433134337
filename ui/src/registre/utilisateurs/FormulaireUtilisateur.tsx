import { ChampListe, ChampSaisie } from '../../core/Champs';
import { Formulaire } from '../../core/Formulaire';
import type { FormulaireRegistre } from '../../core/formulaireRegistre';
import { SectionRegistre } from '../../core/SectionRegistre';
import type { FormulaireUtilisateur as Champs } from './reponses';

interface Proprietes {
  formulaire: FormulaireRegistre<Champs>;
  roles: readonly string[];
  valider: () => void;
  fermer: () => void;
}

/** The user form, below the register: creation or edition of the six fields. */
export function FormulaireUtilisateur({ formulaire, roles, valider, fermer }: Proprietes) {
  const { champs, modifier, edite, message, occupe } = formulaire;
  return (
    <SectionRegistre titre={edite ? "Modifier l'utilisateur" : 'Créer un utilisateur'}>
      <Formulaire
        libelleValider="Enregistrer"
        valider={valider}
        annuler={fermer}
        occupe={occupe}
        message={message?.ton === 'erreur' ? message.texte : null}
        enCours={formulaire.enCours}
      >
        <ChampSaisie libelle="Nom *" valeur={champs.nom} modifier={modifier('nom')} requis />
        <ChampSaisie libelle="Prénom *" valeur={champs.prenom} modifier={modifier('prenom')} requis />
        <ChampSaisie libelle="Identifiant *" valeur={champs.identifiant} modifier={modifier('identifiant')} requis />
        <ChampSaisie libelle="Fonction" valeur={champs.fonction} modifier={modifier('fonction')} />
        <ChampSaisie libelle="Structure" valeur={champs.structure} modifier={modifier('structure')} />
        <ChampListe libelle="Rôle administratif" valeur={champs.role} modifier={modifier('role')} choix={roles} />
      </Formulaire>
    </SectionRegistre>
  );
}
