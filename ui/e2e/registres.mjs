// What the register end-to-end tests share: opening a module from the sidebar, reading a figure card.

/** Opens a module by its sidebar label and waits for its title. */
export async function ouvrirModule(page, module, titre) {
  await page
    .getByRole('navigation', { name: 'Modules NIVOKA Pisciculture' })
    .getByRole('button', { name: module, exact: true })
    .click();
  await page.getByRole('heading', { name: titre, level: 1 }).waitFor();
}

/** The figure of the card with that caption. */
export function chiffreDeCarte(page, libelle) {
  return page.getByRole('article').filter({ hasText: libelle }).locator('p').first().textContent();
}
