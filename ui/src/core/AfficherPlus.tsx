/** Under a list answered a page at a time: asks the core for the next page. Absent once all is shown. */
export function AfficherPlus({ executer }: { executer?: () => void }) {
  if (!executer) return null;
  return (
    <button type="button" class="bouton-secondaire afficher-plus" onClick={executer}>
      Afficher plus
    </button>
  );
}
