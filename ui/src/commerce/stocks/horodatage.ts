const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/**
 * A record's `createdAt` as the movement history shows it: local DD/MM/YYYY HH:MM:SS.
 * A text that is not a timestamp is shown as it is ("—" when empty).
 */
export function formatHorodatageFr(horodatage: unknown): string {
  if (typeof horodatage !== 'string' || horodatage === '') return '—';
  const date = new Date(horodatage);
  if (Number.isNaN(date.getTime())) return horodatage;
  return (
    `${deuxChiffres(date.getDate())}/${deuxChiffres(date.getMonth() + 1)}/${date.getFullYear()} ` +
    `${deuxChiffres(date.getHours())}:${deuxChiffres(date.getMinutes())}:${deuxChiffres(date.getSeconds())}`
  );
}
