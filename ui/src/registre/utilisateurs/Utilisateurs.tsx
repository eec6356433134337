import { useState } from 'preact/hooks';
import { BoutonsLigne } from '../../core/BoutonsLigne';
import { CarteChiffre } from '../../core/CarteChiffre';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { FiltresStatut, useFiltres } from '../../core/FiltresStatut';
import { formatNombre } from '../../core/formats';
import { useFormulaireRegistre } from '../../core/formulaireRegistre';
import { GrilleChiffres } from '../../core/GrilleChiffres';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { useRequete } from '../../core/requete';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Tableau, type Colonne } from '../../core/Tableau';
import { FormulaireUtilisateur } from './FormulaireUtilisateur';
import type { FormulaireUtilisateur as Champs, LigneUtilisateur, VueUtilisateurs } from './reponses';
import '../registre.css';

const VIDE: Champs = { nom: '', prenom: '', identifiant: '', fonction: '', structure: '', role: 'Agent de terrain' };

/** The "Utilisateurs" module: an administrative register of users and roles, suspended but never deleted. */
export function Utilisateurs(_: ProprietesEcran) {
  const filtres = useFiltres();
  const { donnees: vue, erreur, recharger } = useRequete<VueUtilisateurs>('utilisateurs.lister', {
    recherche: filtres.recherche,
    statut: filtres.statut,
  });
  const formulaire = useFormulaireRegistre(VIDE, recharger);
  const [ouvert, setOuvert] = useState(false);
  // The red line of a refused write, until the next write that lands.
  const [echec, setEchec] = useState<string | null>(null);
  const suivre = (refus: string | null) => {
    if (refus === null) setEchec(null);
    else if (refus === vue?.echecSauvegarde) setEchec(refus);
  };

  const ouvrir = (ligne?: LigneUtilisateur) => {
    if (ligne) formulaire.editer(ligne.id, ligne.formulaire);
    else formulaire.vider();
    setOuvert(true);
  };
  const valider = async () => {
    const refus = await formulaire.envoyer('utilisateurs.enregistrer', {
      id: formulaire.edite ?? '',
      utilisateur: formulaire.champs,
    });
    if (refus === null) setOuvert(false);
    suivre(refus);
  };
  const changerStatut = async (ligne: LigneUtilisateur) => {
    const reponse = await appeler(ligne.changementStatut.commande, { id: ligne.id });
    await recharger();
    suivre(reponse.ok ? null : reponse.erreur);
  };

  const colonnes: readonly Colonne<LigneUtilisateur>[] = [
    { titre: 'Utilisateur', rendu: (ligne) => <strong>{ligne.nomComplet}</strong> },
    { titre: 'Identifiant', rendu: (ligne) => ligne.identifiant },
    {
      titre: 'Fonction / structure',
      rendu: (ligne) => (
        <>
          {ligne.formulaire.fonction || '—'}
          <span class="registre-sous-ligne">{ligne.formulaire.structure || '—'}</span>
        </>
      ),
    },
    { titre: 'Rôle', rendu: (ligne) => ligne.formulaire.role },
    {
      titre: 'Statut',
      rendu: (ligne) => (
        <strong class={ligne.statut === 'Actif' ? 'texte-vert' : 'texte-orange'}>{ligne.statut}</strong>
      ),
    },
    {
      titre: 'Actions',
      rendu: (ligne) => (
        <BoutonsLigne
          actions={[
            { libelle: 'Modifier', executer: () => ouvrir(ligne) },
            {
              libelle: ligne.changementStatut.libelle,
              executer: () => void changerStatut(ligne),
            },
          ]}
        />
      ),
    },
  ];

  return (
    <>
      <EnTeteModule
        surtitre="ADMINISTRATION · NIVOKA PISCICULTURE PRO"
        titre="Utilisateurs et permissions"
        texte="Gestion administrative des comptes, des fonctions et des rôles."
      />
      <LigneMessage ton="alerte">
        <strong>Registre administratif local.</strong> Les rôles enregistrés ici ne contrôlent pas encore la
        connexion ni l'accès aux modules. Aucun mot de passe n'est collecté.
      </LigneMessage>
      {echec && <LigneMessage ton="erreur">{echec}</LigneMessage>}
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            <CarteChiffre libelle="👥 Utilisateurs enregistrés" valeur={formatNombre(vue.cartes.total)} />
            <CarteChiffre libelle="✅ Comptes actifs" valeur={formatNombre(vue.cartes.actifs)} />
            <CarteChiffre libelle="🛡️ Profils administrateurs" valeur={formatNombre(vue.cartes.administrateurs)} />
          </GrilleChiffres>
          <SectionRegistre
            titre="Registre des utilisateurs"
            texte={vue.utilisateurs.length + ' résultat(s)'}
            action={{ libelle: '+ Nouvel utilisateur', executer: () => ouvrir() }}
          >
            <FiltresStatut
              filtres={filtres}
              placeholder="Rechercher un nom, un identifiant, une structure..."
              statuts={vue.filtresStatut}
            />
            <Tableau
              libelle="Registre des utilisateurs"
              colonnes={colonnes}
              lignes={vue.utilisateurs}
              cle={(ligne) => ligne.id}
              vide={
                <p class="texte-secondaire">
                  Aucun utilisateur à afficher. Utilisez « Nouvel utilisateur » pour créer la première fiche.
                </p>
              }
            />
          </SectionRegistre>
          {ouvert && (
            <FormulaireUtilisateur
              formulaire={formulaire}
              roles={vue.roles}
              valider={() => void valider()}
              fermer={() => setOuvert(false)}
            />
          )}
        </>
      )}
    </>
  );
}

