import { useEffect, useState } from 'preact/hooks';

const DUREE_MINIMALE_MS = 900;
const RETRAIT_AUTOMATIQUE_MS = 1_000;
const FONDU_MS = 350;

type Phase = 'visible' | 'fondu' | 'retire';

/**
 * Full-window splash. It leaves once it has been shown 900 ms and start-up is done,
 * and in any case fades out by itself after 1 s, so a slow host never keeps it in front.
 */
export function EcranDemarrage({ demarre }: { demarre: boolean }) {
  const [dureeMinimaleEcoulee, setDureeMinimaleEcoulee] = useState(false);
  const [phase, setPhase] = useState<Phase>('visible');

  useEffect(() => {
    const minimum = window.setTimeout(() => setDureeMinimaleEcoulee(true), DUREE_MINIMALE_MS);
    const automatique = window.setTimeout(() => setPhase((p) => (p === 'visible' ? 'fondu' : p)), RETRAIT_AUTOMATIQUE_MS);
    return () => {
      window.clearTimeout(minimum);
      window.clearTimeout(automatique);
    };
  }, []);

  useEffect(() => {
    if (dureeMinimaleEcoulee && demarre) setPhase((p) => (p === 'visible' ? 'fondu' : p));
  }, [dureeMinimaleEcoulee, demarre]);

  useEffect(() => {
    if (phase !== 'fondu') return;
    const retrait = window.setTimeout(() => setPhase('retire'), FONDU_MS);
    return () => window.clearTimeout(retrait);
  }, [phase]);

  if (phase === 'retire') return null;
  return (
    <div class={phase === 'fondu' ? 'demarrage demarrage--fondu' : 'demarrage'} aria-hidden={phase === 'fondu' ? 'true' : undefined}>
      <img src="/logo-nivoka.png" alt="" width="96" height="96" />
      <p class="demarrage__titre">NIVOKA Pisciculture Pro</p>
      <div class="demarrage__progression">
        <span />
      </div>
    </div>
  );
}
