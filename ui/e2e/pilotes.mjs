// The page driven as a user drives it, by roles and visible labels, the same way in every engine: Chromium
// through Playwright here, WebKitGTK through its WebDriver in webkit.mjs.

const ATTENTE_MS = 15000;

/** Waits for what `lire` answers other than undefined; fails after a bound, naming what it waited for. */
export async function attendre(lire, quoi) {
  const fin = Date.now() + ATTENTE_MS;
  for (;;) {
    const valeur = await lire();
    if (valeur !== undefined) return valeur;
    if (Date.now() > fin) throw new Error('Attente trop longue : ' + quoi);
    await new Promise((resoudre) => setTimeout(resoudre, 50));
  }
}

/**
 * Chooses in a searchable choice (a combobox over a list the core answers a page at a time) as a user
 * does: types what the option starts with (a code, before its first " · "), then clicks the option that
 * starts with `option` (its whole label, or only its code).
 */
export async function choisir(portee, libelle, option) {
  const champ = portee.getByRole('combobox', { name: libelle, exact: true });
  await champ.click();
  await champ.fill('');
  await champ.pressSequentially(option.split(' · ')[0]);
  // Found by its text as shown: an accessible name has its no-break spaces made plain.
  const options = portee.getByRole('listbox').getByRole('option');
  const rang = await attendre(async () => {
    const rang = (await options.allTextContents()).findIndex((texte) => texte.startsWith(option));
    return rang < 0 ? undefined : rang;
  }, libelle + ' : un choix qui commence par ' + option);
  await options.nth(rang).click();
  await attendre(async () => ((await champ.inputValue()).startsWith(option) ? true : undefined), libelle + ' : ' + option);
}

/** Waits until a searchable choice shows `attendu`: the option of the value a form starts from. */
export async function attendreChoix(portee, libelle, attendu) {
  const champ = portee.getByRole('combobox', { name: libelle, exact: true });
  await attendre(async () => ((await champ.inputValue()) === attendu ? true : undefined), libelle + ' : ' + attendu);
}

/** The pilote of a Playwright page. */
export function pilotePlaywright(page) {
  // A form's frame: its dialog, or, for the registers drawn in the page, its region.
  const dialogue = (nom) =>
    page.getByRole('dialog', { name: nom, exact: true }).or(page.getByRole('region', { name: nom, exact: true }));
  const portee = ({ dialogue: nom, ligne } = {}) => {
    if (nom) return dialogue(nom);
    if (ligne) return page.getByRole('row').filter({ hasText: ligne });
    return page.getByRole('main');
  };
  return {
    // `abandonner`: a form of the screen holds typing not saved, which the user agrees to lose.
    async ouvrirModule(module, titre, { abandonner = false } = {}) {
      await page
        .getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' })
        .getByRole('button', { name: module, exact: true })
        .click();
      if (abandonner) {
        await page
          .getByRole('dialog', { name: 'Abandonner la saisie en cours ?' })
          .getByRole('button', { name: 'Abandonner et changer de module' })
          .click();
      }
      await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
    },
    async cliquer(nom, options) {
      await portee(options).getByRole('button', { name: nom, exact: true }).click();
    },
    async attendreDialogue(nom) {
      await dialogue(nom).waitFor();
    },
    async saisir(nomDialogue, libelle, valeur) {
      const champ = dialogue(nomDialogue).getByLabel(libelle, { exact: true });
      if (typeof valeur === 'string') {
        // Typed key by key, as a user types, so that the engine sees every character.
        await champ.fill('');
        await champ.pressSequentially(valeur);
      } else if (valeur.date) {
        await champ.fill(valeur.date);
      } else if ((await champ.getAttribute('role')) === 'combobox') {
        await choisir(dialogue(nomDialogue), libelle, valeur.choix);
      } else {
        const options = await champ.locator('option').allTextContents();
        const libelleOption = options.find((texte) => texte.startsWith(valeur.choix));
        if (!libelleOption) throw new Error(`${libelle} : aucun choix ne commence par ${valeur.choix}`);
        await champ.selectOption({ label: libelleOption });
      }
    },
    // The message lines of a form: refusals, warnings and confirmations.
    async messages(nomDialogue) {
      const lignes = dialogue(nomDialogue).locator('[role="alert"], [role="status"]');
      return (await lignes.allTextContents()).map((texte) => texte.trim());
    },
    async valeur(nomDialogue, libelle) {
      return dialogue(nomDialogue).getByLabel(libelle, { exact: true }).inputValue();
    },
    async genre(nomDialogue, libelle) {
      const champ = dialogue(nomDialogue).getByLabel(libelle, { exact: true });
      return { type: await champ.getAttribute('type'), inputmode: await champ.getAttribute('inputmode') };
    },
    async issue(nomDialogue, reussi) {
      return attendre(async () => {
        if ((await dialogue(nomDialogue).count()) === 0) return { ferme: true };
        const alertes = dialogue(nomDialogue).getByRole('alert');
        const nombre = await alertes.count();
        if (nombre > 0) return { refus: (await alertes.nth(nombre - 1).textContent()).trim() };
        if (await reussi()) return { ferme: false };
        return undefined;
      }, 'issue de ' + nomDialogue);
    },
    async echap(nomDialogue) {
      await page.keyboard.press('Escape');
      await dialogue(nomDialogue).waitFor({ state: 'detached' });
    },
  };
}
