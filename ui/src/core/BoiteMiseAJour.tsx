import { useEffect, useRef, useState } from 'preact/hooks';
import { BarreProgression } from './BanniereMiseAJour';
import {
  TEXTE_GESTION_SYSTEME,
  TEXTE_INSTALLATION_SYSTEME,
  gestionInstallation,
  texteEchecInstallation,
  texteProgression,
  verifierMiseAJour,
  type GestionInstallation,
  type MiseAJourTrouvee,
} from './miseAJour';
import { estApplicationBureau } from './passerelle';
import { versionApplication } from './version';

export interface ProprietesBoiteMiseAJour {
  /** The backup made before installing; the installation stops when it fails. */
  sauvegarder: () => Promise<void>;
}

type Etat =
  | { etape: 'repos' }
  | { etape: 'recherche' }
  | { etape: 'aJour' }
  | { etape: 'trouvee' }
  | { etape: 'installation'; pourcent: number }
  | { etape: 'erreur'; message: string };

/**
 * The settings' update box: the installed version, a manual check (desktop application only) and the
 * installation of what it found, with the same installation as the start-up banner; an installation
 * the system owns is said to be updated by its package manager, and none is offered.
 */
export function BoiteMiseAJour({ sauvegarder }: ProprietesBoiteMiseAJour) {
  const [etat, setEtat] = useState<Etat>({ etape: 'repos' });
  const [trouvee, setTrouvee] = useState<MiseAJourTrouvee | null>(null);
  const [gestion, setGestion] = useState<GestionInstallation | null>(null);
  useEffect(() => {
    let actif = true;
    void gestionInstallation().then((reponse) => actif && setGestion(reponse));
    return () => {
      actif = false;
    };
  }, []);
  const enCours = useRef(false);
  const sauvegarde = useRef(sauvegarder);
  sauvegarde.current = sauvegarder;

  const rechercher = () => {
    if (enCours.current) return;
    enCours.current = true;
    setEtat({ etape: 'recherche' });
    verifierMiseAJour(() => sauvegarde.current())
      .then(
        (resultat) => {
          setTrouvee(resultat);
          setEtat({ etape: resultat ? 'trouvee' : 'aJour' });
        },
        (echec: unknown) => {
          const message = echec instanceof Error ? echec.message : String(echec);
          setEtat({
            etape: 'erreur',
            message: 'Vérification impossible : ' + message + '. Une connexion Internet est nécessaire.',
          });
        },
      )
      .finally(() => (enCours.current = false));
  };

  const installer = () => {
    if (!trouvee || enCours.current) return;
    enCours.current = true;
    setEtat({ etape: 'installation', pourcent: 0 });
    trouvee
      .installer((pourcent) => setEtat({ etape: 'installation', pourcent }))
      .catch((echec: unknown) => {
        enCours.current = false;
        setEtat({ etape: 'erreur', message: texteEchecInstallation(echec, '.') });
      });
  };

  const installation = etat.etape === 'installation';
  return (
    <div class="boite-mise-a-jour">
      <div class="carte-chiffre" style={{ display: 'inline-block', minWidth: '180px' }}>
        <p class="carte-chiffre__libelle">Version installée</p>
        <p class="carte-chiffre__valeur">v{versionApplication}</p>
      </div>
      <p class="texte-secondaire">
        Le logiciel vérifie automatiquement les mises à jour au démarrage lorsqu'Internet est disponible.
      </p>
      {gestion === 'systeme' && <p>{TEXTE_GESTION_SYSTEME}</p>}
      {estApplicationBureau() && !trouvee && (
        <button type="button" class="bouton-secondaire" disabled={etat.etape === 'recherche'} onClick={rechercher}>
          {etat.etape === 'recherche' ? 'Recherche…' : '🔄 Rechercher les mises à jour'}
        </button>
      )}
      {etat.etape === 'aJour' && (
        <p role="status" style={{ color: 'var(--vert)', fontWeight: 700 }}>
          ✓ Vous utilisez la dernière version.
        </p>
      )}
      {trouvee?.parLeSysteme && (
        <p>
          {['Nouvelle version ' + trouvee.version + ' disponible.', trouvee.notes, TEXTE_INSTALLATION_SYSTEME]
            .filter((partie) => partie !== '')
            .join(' ')}
        </p>
      )}
      {trouvee && !trouvee.parLeSysteme && !installation && (
        <>
          <button type="button" class="bouton-principal" onClick={installer}>
            ⬆️ Installer la version {trouvee.version}
          </button>
          <p>
            {[
              'Nouvelle version ' + trouvee.version + ' disponible.',
              trouvee.notes,
              "Une sauvegarde de vos données est faite avant l'installation.",
            ]
              .filter((partie) => partie !== '')
              .join(' ')}
          </p>
        </>
      )}
      {installation && (
        <div aria-live="polite">
          <BarreProgression pourcent={etat.pourcent} />
          <p>{texteProgression(etat.pourcent)}</p>
        </div>
      )}
      {etat.etape === 'erreur' && (
        <p role="alert" style={{ color: 'var(--rouge)' }}>
          {etat.message}
        </p>
      )}
    </div>
  );
}
