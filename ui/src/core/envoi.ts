import { useState } from 'preact/hooks';
import { appeler } from './passerelle';

export interface Envoi {
  /** True while the command runs: the submit button waits for its answer. */
  occupe: boolean;
  /** The refusal of the last attempt, shown in the form; null after a success or before any attempt. */
  refus: string | null;
  envoyer: (commande: string, args: Record<string, unknown>) => Promise<void>;
}

/**
 * A form's submission: runs a command that answers `message` on success and hands that message on
 * (the form then closes); a refusal stays in `refus` and the form stays open. `refuse`, when given, also
 * hands the refusal to the screen, whose message outlives the dialog.
 */
export function useEnvoi(reussi: (message: string) => void, refuse?: (message: string) => void): Envoi {
  const [occupe, setOccupe] = useState(false);
  const [refus, setRefus] = useState<string | null>(null);
  async function envoyer(commande: string, args: Record<string, unknown>) {
    setOccupe(true);
    setRefus(null);
    const reponse = await appeler<{ message: string }>(commande, args);
    setOccupe(false);
    if (reponse.ok) {
      reussi(reponse.message);
      return;
    }
    setRefus(reponse.erreur);
    refuse?.(reponse.erreur);
  }
  return { occupe, refus, envoyer };
}
