import { useId, useLayoutEffect, useRef, useState } from 'preact/hooks';
import {
  JOURS,
  JOURS_COURTS,
  MOIS,
  debutSemaine,
  decaler,
  decalerMois,
  finSemaine,
  jourDe,
  jourEnLettres,
  jourEnTexte,
  memeJour,
  semainesDuMois,
  type Jour,
} from './dates';
import { focusables } from './focus';

interface Proprietes {
  /** What the field holds: the month of a day it names is shown first, else today's. */
  valeur: string;
  choisir: (jour: Jour) => void;
  fermer: () => void;
}

function aujourdhui(): Jour {
  const maintenant = new Date();
  return { annee: maintenant.getFullYear(), mois: maintenant.getMonth() + 1, jour: maintenant.getDate() };
}

// Keys that move the day in focus, as calendars do: a day, a week, a month (a year with Shift), the week's ends.
function deplacement(touche: KeyboardEvent, jour: Jour): Jour | null {
  const pas: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -7, ArrowDown: 7 };
  if (touche.key in pas) return decaler(jour, pas[touche.key]);
  if (touche.key === 'PageUp') return decalerMois(jour, touche.shiftKey ? -12 : -1);
  if (touche.key === 'PageDown') return decalerMois(jour, touche.shiftKey ? 12 : 1);
  if (touche.key === 'Home') return debutSemaine(jour);
  if (touche.key === 'End') return finSemaine(jour);
  return null;
}

/**
 * A French month calendar under a date field: months and days in French, weeks from Monday, every day a
 * button named in full. The keyboard moves the day in focus (arrows, Page Up/Down, Home/End), Enter chooses
 * it, Escape closes; Tab stays inside while it is open.
 */
export function Calendrier({ valeur, choisir, fermer }: Proprietes) {
  const choisi = jourDe(valeur);
  const [actif, setActif] = useState<Jour>(choisi ?? aujourdhui());
  const idTitre = useId();
  const boite = useRef<HTMLDivElement>(null);
  const jourDuJour = aujourdhui();

  useLayoutEffect(() => {
    boite.current?.querySelector<HTMLElement>('[tabindex="0"]')?.focus();
  }, [actif]);

  const clavier = (touche: KeyboardEvent) => {
    const suivant = touche.target instanceof HTMLElement && touche.target.dataset.jour ? deplacement(touche, actif) : null;
    if (suivant) {
      setActif(suivant);
    } else if (touche.key === 'Escape') {
      fermer();
    } else if (touche.key === 'Tab' && boite.current) {
      const controles = focusables(boite.current);
      const rang = controles.indexOf(document.activeElement as HTMLElement);
      const pas = touche.shiftKey ? -1 : 1;
      controles[(rang + pas + controles.length) % controles.length]?.focus();
    } else {
      return;
    }
    touche.preventDefault();
    touche.stopPropagation();
  };

  return (
    <div ref={boite} class="calendrier" role="dialog" aria-modal="true" aria-labelledby={idTitre} onKeyDown={clavier}>
      <div class="calendrier__tete">
        <button type="button" aria-label="Mois précédent" onClick={() => setActif(decalerMois(actif, -1))}>
          ‹
        </button>
        <h2 id={idTitre} aria-live="polite">
          {MOIS[actif.mois - 1] + ' ' + actif.annee}
        </h2>
        <button type="button" aria-label="Mois suivant" onClick={() => setActif(decalerMois(actif, 1))}>
          ›
        </button>
      </div>
      <table class="calendrier__grille" role="grid" aria-labelledby={idTitre}>
        <thead>
          <tr>
            {JOURS_COURTS.map((court, rang) => (
              <th key={court} scope="col" abbr={JOURS[rang]}>
                {court}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {semainesDuMois(actif.annee, actif.mois).map((semaine, rang) => (
            <tr key={rang}>
              {semaine.map((jour, colonne) => (
                <td key={colonne}>
                  {jour && (
                    <button
                      type="button"
                      data-jour={jourEnTexte(jour)}
                      tabIndex={memeJour(jour, actif) ? 0 : -1}
                      aria-label={jourEnLettres(jour)}
                      aria-pressed={memeJour(jour, choisi)}
                      aria-current={memeJour(jour, jourDuJour) ? 'date' : undefined}
                      onClick={() => choisir(jour)}
                    >
                      {jour.jour}
                    </button>
                  )}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
      <div class="calendrier__pied">
        <button type="button" class="bouton-secondaire" onClick={() => choisir(jourDuJour)}>
          Aujourd’hui
        </button>
        <button type="button" class="bouton-secondaire" onClick={fermer}>
          Fermer
        </button>
      </div>
    </div>
  );
}
