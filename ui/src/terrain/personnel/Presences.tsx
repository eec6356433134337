import { ChampDate, ChampListe, ChampSaisie } from '../../core/Champs';
import { ConfirmationLigne } from '../../core/ConfirmationLigne';
import { Formulaire } from '../../core/Formulaire';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { appeler } from '../../core/passerelle';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import type { FormulairePresence as Champs, LignePresence, VuePersonnel } from './reponses';

const VIDE: Champs = { matricule: '', date: '', statut: 'Présent', observation: '' };

interface Proprietes {
  vue: VuePersonnel;
  recharger: () => Promise<void>;
}

/** "Suivi des présences": one record per employee and day, and the history with its deletions. */
export function Presences({ vue, recharger }: Proprietes) {
  const formulaire = useFormulaireRegistre(VIDE, recharger);
  const { champs, modifier, message, occupe, envoyer, setMessage } = formulaire;
  const valider = () =>
    void envoyer('personnel.enregistrerPresence', { presence: champs }, (avant) => ({ ...avant, observation: '' })).then(
      (refus) => refus === null && setMessage(null),
    );
  const supprimer = async (code: string) => {
    const reponse = await appeler('personnel.supprimerPresence', { code });
    await recharger();
    setMessage(reponse.ok ? null : { texte: reponse.erreur, ton: 'erreur' });
  };
  const colonnes: readonly Colonne<LignePresence>[] = [
    { titre: 'Date', rendu: (ligne) => ligne.date },
    { titre: 'Employé', rendu: (ligne) => ligne.employe },
    { titre: 'Matricule', rendu: (ligne) => ligne.matricule },
    { titre: 'Statut', rendu: (ligne) => ligne.statut },
    { titre: 'Observation', rendu: (ligne) => ligne.observation },
    {
      titre: 'Action',
      rendu: (ligne) => (
        <ConfirmationLigne actions={[]} libelleConfirmer="Confirmer la suppression" supprimer={() => supprimer(ligne.code)} />
      ),
    },
  ];
  return (
    <>
      <SectionRegistre titre="Suivi des présences">
        <Formulaire
          libelleValider="Enregistrer la présence"
          valider={valider}
          occupe={occupe}
          message={message?.ton === 'erreur' ? message.texte : null}
          enCours={formulaire.enCours}
        >
          <ChampListe
            libelle="Employé"
            valeur={champs.matricule}
            modifier={modifier('matricule')}
            choix={[{ valeur: '', libelle: 'Choisir un employé' }, ...vue.choixEmployes]}
          />
          <ChampDate libelle="Date" valeur={champs.date} modifier={modifier('date')} />
          <ChampListe libelle="Présence" valeur={champs.statut} modifier={modifier('statut')} choix={vue.statutsPresence} />
          <ChampSaisie
            libelle="Observation"
            valeur={champs.observation}
            modifier={modifier('observation')}
            placeholder="Facultatif"
          />
        </Formulaire>
      </SectionRegistre>
      <SectionRegistre titre="Historique des présences">
        <Tableau
          libelle="Historique des présences"
          colonnes={colonnes}
          lignes={vue.presences}
          cle={(ligne) => ligne.code}
          vide={<p class="texte-secondaire">Aucune présence enregistrée.</p>}
        />
      </SectionRegistre>
    </>
  );
}
