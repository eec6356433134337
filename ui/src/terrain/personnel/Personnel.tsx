import { BoutonsLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { formatNombre } from '../../core/formats';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { useRequete } from '../../core/requete';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import { FormulaireEmploye } from './FormulaireEmploye';
import { Presences } from './Presences';
import type { FormulaireEmploye as Champs, LigneEmploye, VuePersonnel } from './reponses';

const VIDE: Champs = {
  matricule: '',
  nom: '',
  fonction: '',
  affectation: '',
  telephone: '',
  statut: 'Actif',
  typeContrat: 'Saisonnier',
  dateDebut: '',
  dateFin: '',
};
const COLONNES_TEXTE: readonly [string, keyof Champs][] = [
  ['Nom', 'nom'],
  ['Fonction', 'fonction'],
  ['Affectation', 'affectation'],
  ['Téléphone', 'telephone'],
  ['Statut', 'statut'],
  ['Contrat', 'typeContrat'],
  ['Début', 'dateDebut'],
  ['Fin', 'dateFin'],
];

/** The "Ressources humaines" module: the staff register and the attendance log. */
export function Personnel(_: ProprietesEcran) {
  const { donnees: vue, erreur, recharger } = useRequete<VuePersonnel>('personnel.lister');
  const formulaire = useFormulaireRegistre(VIDE, recharger);
  const colonnes: readonly Colonne<LigneEmploye>[] = [
    { titre: 'Matricule', rendu: (ligne) => <strong>{ligne.matricule}</strong> },
    ...COLONNES_TEXTE.map(([titre, champ]) => ({ titre, rendu: (ligne: LigneEmploye) => ligne[champ] })),
    {
      titre: 'Action',
      rendu: (ligne) => (
        <BoutonsLigne
          actions={[{ libelle: 'Modifier', executer: () => formulaire.editer(ligne.formulaire.matricule, ligne.formulaire) }]}
        />
      ),
    },
  ];
  return (
    <>
      <EnTeteModule
        surtitre="GESTION ADMINISTRATIVE"
        titre="Ressources humaines"
        texte="Ouvriers piscicoles, gardiens, techniciens d’écloserie, pêcheurs : contrats et suivi des présences"
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="Effectif total" valeur={formatNombre(vue.cartes.total)} />
            <CarteChiffre libelle="Employés actifs" valeur={formatNombre(vue.cartes.actifs)} ton="succes" />
            <CarteChiffre libelle="En congé" valeur={formatNombre(vue.cartes.enConge)} />
            <CarteChiffre libelle="Présences enregistrées" valeur={formatNombre(vue.cartes.presences)} />
          </GrilleChiffres>
          <FormulaireEmploye formulaire={formulaire} vide={VIDE} vue={vue} />
          <SectionRegistre titre="Registre du personnel">
            <Tableau
              libelle="Registre du personnel"
              colonnes={colonnes}
              lignes={vue.employes}
              cle={(ligne) => ligne.formulaire.matricule}
              vide={<p class="texte-secondaire">Aucun employé enregistré pour le moment.</p>}
            />
          </SectionRegistre>
          <Presences vue={vue} recharger={recharger} />
        </>
      )}
    </>
  );
}
