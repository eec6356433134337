import { ChampDate, ChampListe, ChampSaisie } from '../../core/Champs';
import { Formulaire } from '../../core/Formulaire';
import type { FormulaireRegistre } from '../../core/formulaireRegistre';
import { SectionRegistre } from '../../core/SectionRegistre';
import type { FormulaireEmploye as Champs, VuePersonnel } from './reponses';

interface Proprietes {
  formulaire: FormulaireRegistre<Champs>;
  vide: Champs;
  vue: VuePersonnel;
}

/** The employee form: a new employee, or the one loaded by "Modifier" (his number locked). */
export function FormulaireEmploye({ formulaire, vide, vue }: Proprietes) {
  const { champs, modifier, edite, message, occupe, envoyer, vider } = formulaire;
  const valider = () => void envoyer('personnel.enregistrer', { matricule: edite ?? '', employe: champs }, () => vide);
  return (
    <SectionRegistre titre={edite ? 'Modifier la fiche du personnel' : 'Nouvelle fiche du personnel'}>
      <Formulaire
        libelleValider={edite ? 'Enregistrer les modifications' : "Enregistrer l'employé"}
        valider={valider}
        annuler={edite ? vider : undefined}
        libelleAnnuler="Annuler la modification"
        occupe={occupe}
        message={message?.ton === 'erreur' ? message.texte : null}
        enCours={formulaire.enCours}
      >
        <ChampSaisie
          libelle="Matricule *"
          valeur={champs.matricule}
          modifier={modifier('matricule')}
          placeholder="Ex. MAT-2026-045"
          aide={edite ? "Conservé pour protéger l'historique des présences" : 'Saisie manuelle : État, entreprise ou coopérative'}
          desactive={edite !== null}
          requis
        />
        <ChampSaisie libelle="Nom complet *" valeur={champs.nom} modifier={modifier('nom')} placeholder="Nom et prénom(s)" requis />
        <ChampSaisie
          libelle="Fonction / Poste *"
          valeur={champs.fonction}
          modifier={modifier('fonction')}
          placeholder="Ex. ouvrier piscicole, gardien, technicien d’écloserie"
          requis
        />
        <ChampSaisie
          libelle="Affectation"
          valeur={champs.affectation}
          modifier={modifier('affectation')}
          placeholder="Ferme, bassin ou service"
        />
        <ChampSaisie
          libelle="Téléphone"
          valeur={champs.telephone}
          modifier={modifier('telephone')}
          placeholder="Numéro de téléphone"
        />
        <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={vue.statuts} />
        <ChampListe
          libelle="Type de contrat"
          valeur={champs.typeContrat}
          modifier={modifier('typeContrat')}
          choix={vue.contrats}
        />
        <ChampDate libelle="Date de début" valeur={champs.dateDebut} modifier={modifier('dateDebut')} />
        <ChampDate libelle="Date de fin" valeur={champs.dateFin} modifier={modifier('dateFin')} />
      </Formulaire>
    </SectionRegistre>
  );
}
