import { useEffect, useRef, useState } from 'preact/hooks';
import {
  TEXTE_INSTALLATION_SYSTEME,
  texteEchecInstallation,
  texteProgression,
  verifierMiseAJour,
  type MiseAJourTrouvee,
} from './miseAJour';

/** The check waits this long after the frame is shown, so that start-up never waits on the network. */
export const DELAI_VERIFICATION_MS = 4_000;

const CONSEIL_CONNEXION = '. Vérifiez la connexion Internet et réessayez.';

/** A 180 × 8 px bar filled to the percentage. */
export function BarreProgression({ pourcent }: { pourcent: number }) {
  return (
    <div
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={pourcent}
      style={{ width: '180px', height: '8px', borderRadius: '4px', background: 'var(--vert-doux)', overflow: 'hidden' }}
    >
      <div style={{ width: pourcent + '%', height: '100%', background: 'var(--vert)', transition: 'width 0.2s' }} />
    </div>
  );
}

interface Proprietes {
  /** True once the frame is shown: the check starts DELAI_VERIFICATION_MS later. */
  demarre: boolean;
  /** The backup made before installing; the installation stops when it fails. */
  sauvegarder: () => Promise<void>;
}

/**
 * The start-up banner at the top of the main column: shown only when a newer version is found (a
 * failed check shows nothing), hidden by "Plus tard" until the next start. An installation the system
 * owns is told the news without any offer to install it.
 */
export function BanniereMiseAJour({ demarre, sauvegarder }: Proprietes) {
  const [trouvee, setTrouvee] = useState<MiseAJourTrouvee | null>(null);
  const [masquee, setMasquee] = useState(false);
  // null while not installing.
  const [pourcent, setPourcent] = useState<number | null>(null);
  const [erreur, setErreur] = useState<string | null>(null);
  const enCours = useRef(false);
  const sauvegarde = useRef(sauvegarder);
  sauvegarde.current = sauvegarder;

  useEffect(() => {
    if (!demarre) return;
    let actif = true;
    const minuterie = window.setTimeout(() => {
      verifierMiseAJour(() => sauvegarde.current()).then(
        (resultat) => actif && setTrouvee(resultat),
        () => {},
      );
    }, DELAI_VERIFICATION_MS);
    return () => {
      actif = false;
      window.clearTimeout(minuterie);
    };
  }, [demarre]);

  if (!trouvee || masquee) return null;

  const installer = () => {
    // The buttons go at the first click; a second click before they do starts nothing.
    if (enCours.current) return;
    enCours.current = true;
    setErreur(null);
    setPourcent(0);
    trouvee.installer(setPourcent).catch((echec: unknown) => {
      enCours.current = false;
      setPourcent(null);
      setErreur(texteEchecInstallation(echec, CONSEIL_CONNEXION));
    });
  };

  return (
    <section
      class="carte"
      aria-label="Mise à jour disponible"
      style={{ display: 'flex', alignItems: 'center', gap: '16px', margin: '0 0 16px', padding: '14px 20px' }}
    >
      <span aria-hidden="true" style={{ fontSize: '26px' }}>
        ⬆️
      </span>
      <div style={{ flex: 1 }}>
        <p style={{ margin: 0 }}>
          <strong>Nouvelle version {trouvee.version} disponible</strong>
        </p>
        <p class="texte-secondaire" style={{ margin: '2px 0 0' }} aria-live="polite">
          {pourcent === null ? trouvee.notes || 'Améliorations et corrections.' : texteProgression(pourcent)}
        </p>
        {trouvee.parLeSysteme && (
          <p class="texte-secondaire" style={{ margin: '2px 0 0' }}>
            {TEXTE_INSTALLATION_SYSTEME}
          </p>
        )}
        {erreur && (
          <p role="alert" style={{ margin: '4px 0 0', color: 'var(--rouge)' }}>
            {erreur}
          </p>
        )}
      </div>
      {pourcent === null ? (
        <div style={{ display: 'flex', gap: '10px' }}>
          <button type="button" class="bouton-secondaire" onClick={() => setMasquee(true)}>
            Plus tard
          </button>
          {!trouvee.parLeSysteme && (
            <button type="button" class="bouton-principal" onClick={installer}>
              Installer maintenant
            </button>
          )}
        </div>
      ) : (
        <BarreProgression pourcent={pourcent} />
      )}
    </section>
  );
}
