import { Badge, type TonBadge } from '../../core/Badge';
import { ChampDate, ChampListe, ChampSaisie } from '../../core/Champs';
import type { ProprietesEcran } from '../../core/ecran';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { EcranTerrain, type ProprietesCorps } from '../EcranTerrain';
import { RegistreEnPage } from '../RegistreEnPage';

type Champs = Record<'theme' | 'formateur' | 'lieu' | 'dateDebut' | 'dateFin' | 'statut', string>;
interface LigneSession {
  id: string;
  theme: string;
  formateur: string;
  lieu: string;
  debut: string;
  fin: string;
  statut: string;
  formulaire: Champs;
}
interface VueFormations {
  sessions: LigneSession[];
  statuts: string[];
  avertissement: string | null;
}

const VIDE: Champs = { theme: '', formateur: '', lieu: '', dateDebut: '', dateFin: '', statut: 'Planifiée' };
const TONS: Record<string, TonBadge> = { Terminée: 'vert', 'En cours': 'ambre', Planifiée: 'bleu' };

/** The "Formations" module: training sessions, closed by setting their status to "Terminée". */
export function Formations(_: ProprietesEcran) {
  return (
    <EcranTerrain<VueFormations>
      commande="formations.lister"
      surtitre="Gestion des sessions"
      titre="🎓 Formations en pisciculture"
      texte="Organisez les formations des pisciculteurs, ouvriers, techniciens et coopératives : qualité de l’eau, alimentation, reproduction et écloserie, santé des poissons, récolte et transformation."
      corps={RegistreFormations}
    />
  );
}

function RegistreFormations({ vue, recharger }: ProprietesCorps<VueFormations>) {
  const formulaire = useFormulaireRegistre(VIDE, recharger);
  const { champs, modifier } = formulaire;
  return (
    <RegistreEnPage
      formulaire={formulaire}
      enregistrer={{ commande: 'formations.enregistrer', cle: 'session' }}
      supprimer="formations.supprimer"
      titres={['Nouvelle session de formation', 'Modifier la session de formation']}
      libellesValider={['+ Enregistrer la session', 'Enregistrer les modifications']}
      libelleAnnuler="Annuler"
      champs={
        <>
          <ChampSaisie libelle="Thème *" valeur={champs.theme} modifier={modifier('theme')} requis />
          <ChampSaisie libelle="Formateur *" valeur={champs.formateur} modifier={modifier('formateur')} requis />
          <ChampSaisie libelle="Lieu *" valeur={champs.lieu} modifier={modifier('lieu')} requis />
          <ChampDate libelle="Date de début *" valeur={champs.dateDebut} modifier={modifier('dateDebut')} requis />
          <ChampDate libelle="Date de fin *" valeur={champs.dateFin} modifier={modifier('dateFin')} requis />
          <ChampListe libelle="Statut" valeur={champs.statut} modifier={modifier('statut')} choix={vue.statuts} />
        </>
      }
      titreListe={'Sessions enregistrées (' + vue.sessions.length + ')'}
      colonnes={[
        { titre: 'Thème', rendu: (ligne) => ligne.theme },
        { titre: 'Formateur', rendu: (ligne) => ligne.formateur },
        { titre: 'Lieu', rendu: (ligne) => ligne.lieu },
        { titre: 'Début', rendu: (ligne) => ligne.debut },
        { titre: 'Fin', rendu: (ligne) => ligne.fin },
        { titre: 'Statut', rendu: (ligne) => <Badge ton={TONS[ligne.statut] ?? 'gris'}>{ligne.statut}</Badge> },
      ]}
      lignes={vue.sessions}
      aucun="Aucune session de formation enregistrée."
      phrasePanneau={(ligne) => 'Supprimer définitivement la formation « ' + ligne.theme + ' » ?'}
      libelleConfirmer="Confirmer la suppression"
    />
  );
}
