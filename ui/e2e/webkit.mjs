// WebKitGTK, the engine of the desktop window on Linux, driven through its WebDriver (Debian's
// webkit2gtk-driver, with the engine's own MiniBrowser) on a private X server. A small WebDriver client
// over fetch: the W3C protocol is a few JSON requests.

import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { attendre } from './pilotes.mjs';

const PILOTE = '/usr/bin/WebKitWebDriver';
// The engine's own browser. The desktop window links webkit2gtk-4.0 and the driver comes with 4.1: both are
// the same WebKitGTK release, built against two versions of libsoup, and only the 4.1 browser takes the
// driver's clicks (the 4.0 one answers "unsupported operation").
const NAVIGATEURS = [
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser',
];
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

/** Why WebKitGTK cannot be driven on this machine, or null when it can. */
export function webkitIndisponible() {
  if (!existsSync(PILOTE)) return 'WebKitWebDriver absent (paquet webkit2gtk-driver)';
  if (!NAVIGATEURS.some(existsSync)) return 'MiniBrowser de WebKitGTK absent';
  if (!existsSync('/usr/bin/Xvfb')) return 'Xvfb absent';
  return null;
}

function portLibre() {
  return new Promise((resoudre, rejeter) => {
    const serveur = createServer();
    serveur.once('error', rejeter);
    serveur.listen(0, '127.0.0.1', () => {
      const { port } = serveur.address();
      serveur.close(() => resoudre(port));
    });
  });
}

/** A private X server on a display it picks itself. */
async function demarrerX() {
  const processus = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const affichage = await new Promise((resoudre, rejeter) => {
    let lu = '';
    const delai = setTimeout(() => rejeter(new Error('Xvfb ne démarre pas')), 20000);
    processus.stdio[3].on('data', (morceau) => {
      lu += morceau;
      if (lu.includes('\n')) {
        clearTimeout(delai);
        resoudre(':' + lu.trim());
      }
    });
    processus.once('exit', (code) => rejeter(new Error(`Xvfb arrêté (${code})`)));
  });
  return { processus, affichage };
}

/** A WebKitGTK browsing session: `appeler(methode, chemin, corps)` speaks WebDriver to it. */
export async function ouvrirWebKit({ largeur = 1440, hauteur = 900 } = {}) {
  const x = await demarrerX();
  const port = await portLibre();
  const env = { ...process.env, DISPLAY: x.affichage, WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1' };
  const pilote = spawn(PILOTE, ['--port=' + port, '--host=127.0.0.1'], { env, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  const requete = async (methode, chemin, corps) => {
    const reponse = await fetch(base + chemin, {
      method: methode,
      headers: { 'Content-Type': 'application/json' },
      body: corps === undefined ? undefined : JSON.stringify(corps),
    });
    const { value } = await reponse.json();
    if (!reponse.ok) {
      throw new Error(`WebDriver ${methode} ${chemin} : ${value?.error ?? reponse.status} ${value?.message ?? ''}`);
    }
    return value;
  };
  const arreter = () => {
    pilote.kill('SIGTERM');
    x.processus.kill('SIGTERM');
  };
  try {
    await attendre(
      () =>
        fetch(base + '/status').then(
          (r) => (r.ok ? true : undefined),
          () => undefined,
        ),
      'WebKitWebDriver',
    );
    const navigateur = NAVIGATEURS.find(existsSync);
    const { sessionId } = await requete('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: navigateur, args: ['--automation'] } } },
    });
    const session = `/session/${sessionId}`;
    await requete('POST', session + '/window/rect', { width: largeur, height: hauteur });
    const appeler = (methode, chemin = '', corps) => requete(methode, session + chemin, corps);
    const fermer = async () => {
      await requete('DELETE', session).catch(() => undefined);
      arreter();
    };
    return { appeler, fermer };
  } catch (erreur) {
    arreter();
    throw erreur;
  }
}

// Scripts run in the page; each finds an element the way the Playwright pilote does, by role and name.
const TROUVER = `
  const nomDe = (e) => (e.getAttribute('aria-label') ?? e.textContent).trim();
  const dialogue = (nom) => [...document.querySelectorAll('[role="dialog"]')]
    .find((d) => document.getElementById(d.getAttribute('aria-labelledby'))?.textContent.trim() === nom)
    ?? [...document.querySelectorAll('section[aria-label]')].find((r) => r.getAttribute('aria-label') === nom);
  const portee = (options) => options.dialogue ? dialogue(options.dialogue)
    : options.ligne ? [...document.querySelectorAll('tr')].find((tr) => tr.textContent.includes(options.ligne))
    : document.querySelector('main');
  const champ = (nomDialogue, libelle) => {
    const etiquette = [...dialogue(nomDialogue).querySelectorAll('label')]
      .find((l) => l.textContent.trim() === libelle);
    return etiquette && document.getElementById(etiquette.htmlFor);
  };
`;

/** The pilote of a WebKitGTK session: the same steps as pilotePlaywright, through WebDriver. */
export function piloteWebKit(appeler) {
  const script = (corps, ...args) => appeler('POST', '/execute/sync', { script: TROUVER + corps, args });
  const element = async (corps, args, quoi) => {
    const trouve = await attendre(async () => (await script(corps, ...args)) ?? undefined, quoi);
    return trouve[ELEMENT];
  };
  // A click on an element still covered (the splash screen fading out) is refused: it is tried again.
  const cliquerElement = async (id) => {
    // Brought to the middle of its scrolling box and uncovered (the splash screen fades out) first, so that
    // the click lands on it, as a user waits to see it.
    await attendre(
      async () =>
        (await appeler('POST', '/execute/sync', {
          script: `const e = arguments[0];
            e.scrollIntoView({ block: "center", behavior: "instant" });
            const r = e.getBoundingClientRect();
            const dessus = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return dessus !== null && (dessus === e || e.contains(dessus));`,
          args: [{ [ELEMENT]: id }],
        })) || undefined,
      'élément découvert',
    );
    return attendre(
      () =>
        appeler('POST', `/element/${id}/click`, {}).then(
          () => true,
          (erreur) => {
            if (!/intercepted|not interactable|unsupported operation/.test(erreur.message)) throw erreur;
            return undefined;
          },
        ),
      'clic',
    );
  };
  return {
    async ouvrirModule(module, titre, { abandonner = false } = {}) {
      const bouton = await element(
        `return [...document.querySelectorAll('nav[aria-label="Modules NIVOKA Pisciculture"] button')]
           .find((b) => document.getElementById(b.getAttribute('aria-labelledby'))?.textContent === arguments[0]);`,
        [module],
        'module ' + module,
      );
      await cliquerElement(bouton);
      if (abandonner) {
        await this.cliquer('Abandonner et changer de module', { dialogue: 'Abandonner la saisie en cours ?' });
      }
      await element(
        `return [...document.querySelectorAll('h1')].find((h) => h.textContent.trim() === arguments[0]);`,
        [titre],
        'titre ' + titre,
      );
    },
    async cliquer(nom, options = {}) {
      const bouton = await element(
        // An enabled button only, as a user waits for it: a click on a disabled one does nothing.
        `const p = portee(arguments[1]);
         return p && [...p.querySelectorAll('button')].find((b) => !b.disabled && nomDe(b) === arguments[0]);`,
        [nom, options],
        'bouton ' + nom,
      );
      await cliquerElement(bouton);
    },
    async attendreDialogue(nom) {
      await element('return dialogue(arguments[0]);', [nom], 'dialogue ' + nom);
    },
    async saisir(nomDialogue, libelle, valeur) {
      const id = await element('return champ(arguments[0], arguments[1]);', [nomDialogue, libelle], 'champ ' + libelle);
      // Emptied the way the page hears it (an input event), then typed with real key presses into the
      // engine's own text field.
      const vider = typeof valeur === 'string' ? '' : valeur.date;
      if (typeof valeur === 'string' || vider !== undefined) {
        await script(
          `const c = champ(arguments[0], arguments[1]);
           Object.getOwnPropertyDescriptor(Object.getPrototypeOf(c), 'value').set.call(c, arguments[2]);
           c.dispatchEvent(new Event('input', { bubbles: true }));`,
          nomDialogue,
          libelle,
          vider,
        );
        if (valeur !== '' && typeof valeur === 'string')
          await appeler('POST', `/element/${id}/value`, { text: valeur });
        return;
      }
      if (await script('return champ(arguments[0], arguments[1]).getAttribute("role") === "combobox";', nomDialogue, libelle)) {
        // A searchable choice: emptied, its code typed with real key presses, then the option it offers
        // clicked.
        await cliquerElement(id);
        await script(
          `const c = champ(arguments[0], arguments[1]);
           Object.getOwnPropertyDescriptor(Object.getPrototypeOf(c), 'value').set.call(c, '');
           c.dispatchEvent(new Event('input', { bubbles: true }));`,
          nomDialogue,
          libelle,
        );
        await appeler('POST', `/element/${id}/value`, { text: valeur.choix.split(' · ')[0] });
        const option = await element(
          `const c = champ(arguments[0], arguments[1]);
           return [...(document.getElementById(c.getAttribute('aria-controls'))?.querySelectorAll('[role="option"]') ?? [])]
             .find((o) => o.textContent.startsWith(arguments[2]));`,
          [nomDialogue, libelle, valeur.choix],
          `${libelle} : un choix qui commence par ${valeur.choix}`,
        );
        await cliquerElement(option);
        return;
      }
      const trouve = await script(
        `const c = champ(arguments[0], arguments[1]); const v = arguments[2];
         const option = [...c.options].find((o) => o.textContent.startsWith(v.choix));
         if (!option) return false;
         c.value = option.value;
         c.dispatchEvent(new Event('change', { bubbles: true }));
         return true;`,
        nomDialogue,
        libelle,
        valeur,
      );
      if (!trouve) throw new Error(`${libelle} : aucun choix ne commence par ${valeur.choix}`);
    },
    async messages(nomDialogue) {
      return script(
        `return [...dialogue(arguments[0]).querySelectorAll('[role="alert"], [role="status"]')]
           .map((ligne) => ligne.textContent.trim());`,
        nomDialogue,
      );
    },
    async valeur(nomDialogue, libelle) {
      return script('return champ(arguments[0], arguments[1]).value;', nomDialogue, libelle);
    },
    async genre(nomDialogue, libelle) {
      return script(
        `const c = champ(arguments[0], arguments[1]);
         return { type: c.getAttribute('type'), inputmode: c.getAttribute('inputmode') };`,
        nomDialogue,
        libelle,
      );
    },
    async issue(nomDialogue, reussi) {
      return attendre(async () => {
        const etat = await script(
          `const d = dialogue(arguments[0]);
           if (!d) return { ferme: true };
           const alertes = d.querySelectorAll('[role="alert"]');
           return alertes.length ? { refus: alertes[alertes.length - 1].textContent.trim() } : null;`,
          nomDialogue,
        );
        if (etat) return etat;
        return (await reussi()) ? { ferme: false } : undefined;
      }, 'issue de ' + nomDialogue);
    },
    async echap(nomDialogue) {
      await appeler('POST', '/actions', {
        actions: [
          {
            type: 'key',
            id: 'clavier',
            actions: [
              { type: 'keyDown', value: '\uE00C' },
              { type: 'keyUp', value: '\uE00C' },
            ],
          },
        ],
      });
      await attendre(
        async () => ((await script('return !dialogue(arguments[0]);', nomDialogue)) ? true : undefined),
        'fermeture de ' + nomDialogue,
      );
    },
  };
}
