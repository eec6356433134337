// What every registry list answers besides its records (stored records are in core/types.ts).

export interface VueRegistre {
  /** Records before the filters: tells an empty registry from filters that hide everything. */
  nombreTotal: number;
  filtresStatut: string[];
  /** Why nothing can be changed (the stored list is unreadable); null when all is well. */
  avertissement: string | null;
}
