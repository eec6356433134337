import type { ComponentType } from 'preact';
import { EnTeteModule } from '../core/EnTeteModule';
import { LigneMessage } from '../core/LigneMessage';
import { useRequete } from '../core/requete';

/** What the body of a field register's screen receives once its list has come. */
export interface ProprietesCorps<V> {
  vue: V;
  recharger: () => Promise<void>;
}

interface Proprietes<V> {
  /** The query of the register ("qualite.lister"). */
  commande: string;
  surtitre: string;
  titre: string;
  texte: string;
  /** Drawn once the list has come, so that a new form starts from the core's defaults (today's date). */
  corps: ComponentType<ProprietesCorps<V>>;
}

/** A field register's screen: its banner, the query's refusal or the unreadable-list warning, then its body. */
export function EcranTerrain<V extends { avertissement: string | null }>({
  commande,
  surtitre,
  titre,
  texte,
  corps: Corps,
}: Proprietes<V>) {
  const { donnees: vue, erreur, recharger } = useRequete<V>(commande);
  return (
    <>
      <EnTeteModule surtitre={surtitre} titre={titre} texte={texte} />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue?.avertissement && <LigneMessage ton="erreur">{vue.avertissement}</LigneMessage>}
      {vue && <Corps vue={vue} recharger={recharger} />}
    </>
  );
}
