// Records as the core answers them. Field names are the stored ones, identical in C++.

/** Organisation profile, stored under the key `structure`. */
export interface Structure {
  nom: string;
  type: string;
  region: string;
  commune: string;
  responsable: string;
  /** Fields written by another version are kept and written back untouched. */
  [autre: string]: unknown;
}

/** Answer of the host's `save_report_pdf`. */
export interface PdfSaveResult {
  path: string;
  opened: boolean;
}

/** Answer of the host's `save_backup`. */
export interface SauvegardeResultat {
  path: string;
  dossier: string;
}
