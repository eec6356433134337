import type { ComponentType } from 'preact';
import type { ModuleCatalogue } from './catalogue';
import type { TonToast } from './toast';
import type { Structure } from './types';

/** What a module is opened for besides its screen: the form of a new record, or the edit form of one. */
export type Intention = { genre: 'nouveau' } | { genre: 'modifier'; id: string };

/** What the shell gives every module screen. Screens meet only through these and the core's commands. */
export interface ProprietesEcran {
  module: ModuleCatalogue;
  structure: Structure;
  /** A success is marked "✓ "; a refusal ("refus") is said as it is. */
  afficherToast: (message: string, ton?: TonToast) => void;
  /** Shows another module; with an intention, that module opens the form asked once its screen is read. */
  ouvrirModule: (id: string, intention?: Intention) => void;
  /** What this module was opened for; absent when it was chosen in the sidebar. */
  intention?: Intention;
  ouvrirStructure: () => void;
}

export type Ecran = ComponentType<ProprietesEcran>;

/** The profile dialog: its fields edit the shell's profile as they are typed. */
export interface ProprietesDialogueStructure {
  structure: Structure;
  modifierStructure: (structure: Structure) => void;
  fermer: () => void;
  afficherToast: (message: string, ton?: TonToast) => void;
}

/** The screens the shell can show, handed to it at start so that core/ imports no screen. */
export interface RegistreEcrans {
  /** The screen of a module id; every id gets one, even a module not built yet. */
  ecranDuModule: (id: string) => Ecran;
  DialogueStructure: ComponentType<ProprietesDialogueStructure>;
}
