import { useState } from 'preact/hooks';
import { Avis } from '../core/Avis';
import { CarteChiffre } from '../core/CarteChiffre';
import type { ProprietesEcran } from '../core/ecran';
import { EnTeteModule } from '../core/EnTeteModule';
import { GrilleChiffres } from '../core/GrilleChiffres';
import { LigneMessage } from '../core/LigneMessage';
import { useRequete } from '../core/requete';
import { exporterRapport } from './exporter';
import type { FormatRapport, Rapport, VueRapports } from './reponses';
import './rapports.css';

const CONSEIL =
  'PDF : enregistre un rapport A4 dans Téléchargements et l’ouvre (navigateur : téléchargement direct). ' +
  'CSV : enregistre une copie pour tableur, sans modifier les registres.';

interface Message {
  titre: string;
  texte: string;
}

/** The "Rapports" module: the registers exported as A4 PDF reports or CSV tables, computed by the core. */
export function Rapports(_: ProprietesEcran) {
  const { donnees: vue, erreur } = useRequete<VueRapports>('rapports.lire');
  const [enCours, setEnCours] = useState<ReadonlySet<string>>(new Set());
  const [progression, setProgression] = useState<Record<string, string>>({});
  const [message, setMessage] = useState<Message | null>(null);

  const exporter = async (rapport: Rapport, format: FormatRapport) => {
    const cle = rapport.id + '.' + format;
    if (enCours.has(cle)) return;
    setEnCours((avant) => new Set(avant).add(cle));
    const texte = await exporterRapport(rapport.id, format, (ligne) =>
      setProgression((avant) => ({ ...avant, [cle]: ligne })),
    );
    setEnCours((avant) => {
      const apres = new Set(avant);
      apres.delete(cle);
      return apres;
    });
    setMessage({ titre: format === 'pdf' ? 'Rapport PDF' : 'Export CSV', texte });
  };

  const general = vue?.rapports[0];
  const lignesProgression = Object.values(progression).filter((ligne) => ligne !== '');
  return (
    <>
      <EnTeteModule
        surtitre="RAPPORTS"
        titre="Rapports & exports"
        texte="Générez des documents simples à imprimer ou enregistrer en PDF, ou des tableaux CSV."
        action={{
          libelle: 'Exporter le rapport général',
          executer: () => general && void exporter(general, 'pdf'),
          desactive: !general || enCours.has(general.id + '.pdf'),
        }}
      />
      {erreur && <LigneMessage ton="erreur">{erreur}</LigneMessage>}
      {vue && (
        <>
          <GrilleChiffres>
            {vue.cartes.map((carte) => (
              <CarteChiffre key={carte.libelle} libelle={carte.libelle} valeur={carte.valeur} detail={carte.detail} />
            ))}
          </GrilleChiffres>
          {lignesProgression.map((ligne) => (
            <LigneMessage key={ligne}>{ligne}</LigneMessage>
          ))}
          <div class="rapports-grille">
            {vue.rapports.map((rapport) => (
              <article key={rapport.id} class="carte rapport" aria-labelledby={'rapport-' + rapport.id}>
                <span class="rapport__icone" aria-hidden="true">
                  {rapport.icone}
                </span>
                <h2 id={'rapport-' + rapport.id} class="rapport__titre">
                  {rapport.titre}
                </h2>
                <p class="texte-secondaire rapport__description">{rapport.description}</p>
                <div class="rapport__actions">
                  <button
                    type="button"
                    class="bouton-principal"
                    disabled={enCours.has(rapport.id + '.pdf')}
                    onClick={() => void exporter(rapport, 'pdf')}
                  >
                    PDF
                  </button>
                  <button
                    type="button"
                    class="bouton-secondaire"
                    disabled={enCours.has(rapport.id + '.csv')}
                    onClick={() => void exporter(rapport, 'csv')}
                  >
                    CSV
                  </button>
                </div>
              </article>
            ))}
          </div>
          <p class="texte-secondaire rapports-conseil">{CONSEIL}</p>
        </>
      )}
      {message && (
        <Avis titre={message.titre} fermer={() => setMessage(null)}>
          {message.texte}
        </Avis>
      )}
    </>
  );
}
