// A choice among what may run into thousands (batches, ponds, farms, stock items, clients): a text field
// that searches, over a list the core answers a page at a time, so that a form never carries a register.

import { useEffect, useId, useRef, useState } from 'preact/hooks';
import { Champ, type Choix } from './Champs';
import { formatNombre } from './formats';
import { appeler } from './passerelle';

/** An option as a choice command answers it; some carry what the form then takes (the pond's farm). */
export type OptionRecherche = Choix & Record<string, unknown>;

/** What every choice command answers: a page of options and how many match in all. */
interface PageOptions {
  options: OptionRecherche[];
  nombreTotal: number;
}

interface Proprietes {
  libelle: string;
  /** The core's command ("lots.options"); it takes `recherche`, `page` and `valeur`. */
  commande: string;
  /** What else the command needs (the batch a transfer moves). */
  arguments?: Record<string, unknown>;
  valeur: string;
  /** The option chosen, null for the empty choice. */
  modifier: (valeur: string, option: OptionRecherche | null) => void;
  /** Told the option of the value whenever it is known: chosen, or found for the value given. */
  suivre?: (option: OptionRecherche | null) => void;
  /** Shown while nothing is chosen: "Choisir un lot". */
  invite: string;
  /** An empty choice offered first ("Non rattaché"). */
  aucun?: string;
  /** Shown but not chosen (a pond in its drying period). */
  indisponible?: (option: OptionRecherche) => boolean;
  /** Marks the field for assistive tools; the core refuses an empty choice with its own message. */
  requis?: boolean;
  desactive?: boolean;
  pleineLargeur?: boolean;
}

// Typing is searched once it pauses.
const PAUSE_MS = 150;

/**
 * A labelled search field with its list of options (a combobox): typing searches, the arrows move in the
 * list (past its end, the next page comes), Enter chooses, Escape closes it. Closed, it shows the chosen
 * option's label, asked of the core for a record being edited.
 */
export function ChampRecherche({
  libelle,
  commande,
  arguments: autres,
  valeur,
  modifier,
  suivre,
  invite,
  aucun,
  indisponible,
  requis,
  desactive,
  pleineLargeur,
}: Proprietes) {
  const idListe = useId();
  const [ouvert, setOuvert] = useState(false);
  const [texte, setTexte] = useState<string | null>(null);
  const [page, setPage] = useState<PageOptions & { pages: number; pour: string }>({
    options: [],
    nombreTotal: 0,
    pages: 0,
    pour: '',
  });
  const [chargement, setChargement] = useState(false);
  const [erreur, setErreur] = useState<string | null>(null);
  const [actif, setActif] = useState(-1);
  const [choisi, setChoisi] = useState<OptionRecherche | null>(null);
  const demande = useRef(0);
  const cleAutres = JSON.stringify(autres ?? {});
  const recherche = texte ?? '';

  // The label of the value given (a record edited, the form's default), once per value.
  useEffect(() => {
    if (valeur === '') suivre?.(null);
    if (valeur === '' || choisi?.valeur === valeur) return;
    let actuel = true;
    void appeler<PageOptions>(commande, { ...autres, valeur }).then((lu) => {
      if (!actuel) return;
      const trouve = lu.ok ? lu.options.find((option) => option.valeur === valeur) : undefined;
      // A value the core no longer offers stays visible rather than silently replaced.
      setChoisi(trouve ?? { valeur, libelle: valeur });
      suivre?.(trouve ?? null);
    });
    return () => {
      actuel = false;
    };
  }, [commande, cleAutres, valeur]);

  // The pages of what is typed, asked again from the first when the text changes.
  const charger = (numero: number, cherche: string) => {
    const ordre = ++demande.current;
    setChargement(true);
    void appeler<PageOptions>(commande, { ...autres, recherche: cherche, page: numero }).then((lu) => {
      if (ordre !== demande.current) return;
      setChargement(false);
      if (!lu.ok) {
        setErreur(lu.erreur);
        return;
      }
      setErreur(null);
      setPage((avant) => ({
        options: numero === 0 || avant.pour !== cherche ? lu.options : [...avant.options, ...lu.options],
        nombreTotal: lu.nombreTotal,
        pages: numero + 1,
        pour: cherche,
      }));
    });
  };
  useEffect(() => {
    if (!ouvert) return;
    const minuterie = setTimeout(() => charger(0, recherche), recherche === '' ? 0 : PAUSE_MS);
    return () => clearTimeout(minuterie);
  }, [ouvert, recherche, commande, cleAutres]);

  // The empty choice stays offered while what is typed is part of it ("Nouvel article…").
  const aucunOffert = aucun !== undefined && aucun.toLocaleLowerCase('fr').includes(recherche.trim().toLocaleLowerCase('fr'));
  const offertes: OptionRecherche[] = aucunOffert ? [{ valeur: '', libelle: aucun }, ...page.options] : page.options;
  const reste = page.nombreTotal - page.options.length;
  const suite = reste > 0 && !chargement ? () => charger(page.pages, page.pour) : undefined;

  const fermer = () => {
    setOuvert(false);
    setTexte(null);
    setActif(-1);
  };
  const ouvrir = () => {
    if (desactive || ouvert) return;
    setOuvert(true);
    setActif(-1);
  };
  const choisir = (option: OptionRecherche) => {
    if (indisponible?.(option)) return;
    setChoisi(option);
    modifier(option.valeur, option.valeur === '' ? null : option);
    suivre?.(option.valeur === '' ? null : option);
    fermer();
  };

  const clavier = (touche: KeyboardEvent) => {
    if (touche.key === 'ArrowDown') {
      if (!ouvert) ouvrir();
      else if (actif + 1 < offertes.length) setActif(actif + 1);
      else suite?.();
    } else if (touche.key === 'ArrowUp') {
      if (ouvert) setActif(Math.max(actif - 1, 0));
    } else if (touche.key === 'Enter') {
      if (!ouvert) return;
      if (actif >= 0 && actif < offertes.length) choisir(offertes[actif]);
    } else if (touche.key === 'Escape') {
      if (!ouvert) return;
      fermer();
    } else {
      if (touche.key === 'Tab') fermer();
      return;
    }
    touche.preventDefault();
    touche.stopPropagation();
  };

  const libelleChoisi = valeur === '' ? (aucun ?? '') : choisi?.valeur === valeur ? choisi.libelle : '';
  const idOption = (rang: number) => `${idListe}-${rang}`;
  // A press in the list keeps the focus in the field, so that leaving the field is leaving the choice.
  const garderFocus = (evenement: MouseEvent) => evenement.preventDefault();

  return (
    <Champ
      libelle={libelle}
      pleineLargeur={pleineLargeur}
      controle={(id) => (
        <div class="choix-recherche">
          <input
            id={id}
            type="text"
            role="combobox"
            autoComplete="off"
            aria-autocomplete="list"
            aria-expanded={ouvert}
            aria-controls={idListe}
            aria-required={requis}
            aria-activedescendant={ouvert && actif >= 0 ? idOption(actif) : undefined}
            placeholder={invite}
            disabled={desactive}
            value={texte ?? libelleChoisi}
            onInput={(e) => {
              setTexte(e.currentTarget.value);
              setActif(-1);
              setOuvert(true);
            }}
            onClick={ouvrir}
            onKeyDown={clavier}
            onBlur={fermer}
          />
          {ouvert && (
            <div class="choix-recherche__liste">
              <ul id={idListe} role="listbox" aria-label="Propositions" aria-busy={chargement}>
                {offertes.map((option, rang) => (
                  <li
                    key={option.valeur}
                    id={idOption(rang)}
                    role="option"
                    aria-selected={option.valeur === valeur}
                    aria-disabled={indisponible?.(option) || undefined}
                    class={rang === actif ? 'choix-recherche__option choix-recherche__option--actif' : 'choix-recherche__option'}
                    onMouseDown={garderFocus}
                    onClick={() => choisir(option)}
                  >
                    {option.libelle}
                  </li>
                ))}
              </ul>
              {!chargement && !erreur && offertes.length === 0 && (
                <p class="choix-recherche__vide" role="status">
                  Aucun résultat
                </p>
              )}
              {erreur && (
                <p class="choix-recherche__vide" role="alert">
                  {erreur}
                </p>
              )}
              {suite && (
                <button type="button" class="bouton-secondaire afficher-plus" tabIndex={-1} onMouseDown={garderFocus} onClick={suite}>
                  {'Afficher plus (' + formatNombre(reste, 0) + ' de plus)'}
                </button>
              )}
            </div>
          )}
        </div>
      )}
    />
  );
}
