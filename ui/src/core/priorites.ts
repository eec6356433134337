import './priorites.css';
import type { Priorite } from './types';

/** The class drawing a card or a figure in the colours of its priority. */
export function classePriorite(priorite: Priorite | string): string {
  if (priorite === 'Urgent') return 'priorite--urgent';
  if (priorite === 'Attention') return 'priorite--attention';
  return 'priorite--information';
}
