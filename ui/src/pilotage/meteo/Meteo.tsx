import { useEffect, useId, useRef, useState } from 'preact/hooks';
import type { ProprietesEcran } from '../../core/ecran';
import { EnTeteModule } from '../../core/EnTeteModule';
import { LigneMessage } from '../../core/LigneMessage';
import { appeler } from '../../core/passerelle';
import { SectionRegistre } from '../../core/SectionRegistre';
import { Previsions7Jours } from './Previsions7Jours';
import type { EcranMeteo, ResultatRecherche, Ville, VilleTrouvee } from './reponses';
import './meteo.css';

const PIED =
  'Source : Open-Meteo. Les prévisions sont susceptibles de changer. Module en lecture seule pour les données ' +
  'piscicoles ; seules la ville choisie et les dernières prévisions sont conservées localement.';

/** The "Météo" module: the chosen town's week, its pond risks, and the last forecast kept offline. */
export function Meteo(_: ProprietesEcran) {
  const [ecran, setEcran] = useState<EcranMeteo | null>(null);
  const [refus, setRefus] = useState<string | null>(null);
  const [telechargement, setTelechargement] = useState(false);
  const [texte, setTexte] = useState('');
  const [recherche, setRecherche] = useState(false);
  const [trouvees, setTrouvees] = useState<VilleTrouvee[]>([]);
  const [message, setMessage] = useState<string | null>(null);
  const idRecherche = useId();
  // Only the latest download counts: an answer to a superseded one is not shown.
  const derniere = useRef(0);

  const actualiser = async () => {
    const numero = ++derniere.current;
    setTelechargement(true);
    const reponse = await appeler<EcranMeteo>('meteo.actualiser');
    if (numero !== derniere.current) return;
    setTelechargement(false);
    if (!reponse.ok) {
      setRefus(reponse.erreur);
      return;
    }
    setRefus(null);
    if (!reponse.depassee) setEcran(reponse);
  };

  useEffect(() => {
    void (async () => {
      const reponse = await appeler<EcranMeteo>('meteo.lire');
      if (reponse.ok) setEcran((actuel) => actuel ?? reponse);
      await actualiser();
    })();
  }, []);

  const rechercher = async (evenement: Event) => {
    evenement.preventDefault();
    setMessage(null);
    setTrouvees([]);
    setRecherche(true);
    const reponse = await appeler<ResultatRecherche>('meteo.rechercher', { texte });
    setRecherche(false);
    if (!reponse.ok) {
      setMessage(reponse.erreur);
      return;
    }
    setTrouvees(reponse.villes);
    setMessage(reponse.message);
  };

  const choisir = async (ville: Ville) => {
    const reponse = await appeler<EcranMeteo>('meteo.choisirVille', { ville });
    if (!reponse.ok) {
      setMessage(reponse.erreur);
      return;
    }
    setEcran(reponse);
    setTrouvees([]);
    setTexte('');
    await actualiser();
  };

  return (
    <>
      <EnTeteModule
        surtitre="MÉTÉO PISCICOLE"
        titre="Météo et risques pour les bassins"
        texte="Prévisions indicatives sur 7 jours · Open-Meteo · Consultation en ligne et cache hors connexion"
      />
      {refus && <LigneMessage ton="erreur">{refus}</LigneMessage>}
      {ecran && (
        <section class="carte meteo-ville" aria-label="Ville choisie">
          <p class="meteo-ville__nom">{ecran.lieu}</p>
          <p class="texte-secondaire">{ecran.coordonnees}</p>
          <button type="button" class="bouton-principal" onClick={() => void actualiser()} disabled={telechargement}>
            {telechargement ? 'Actualisation…' : '↻ Actualiser la météo'}
          </button>
          <form class="meteo-recherche" onSubmit={(e) => void rechercher(e)} noValidate>
            <label for={idRecherche}>Ville ou commune</label>
            <input
              id={idRecherche}
              type="text"
              value={texte}
              placeholder="Rechercher une ville ou commune…"
              onInput={(e) => setTexte(e.currentTarget.value)}
            />
            <button type="submit" class="bouton-secondaire" disabled={recherche}>
              {recherche ? 'Recherche…' : 'Rechercher'}
            </button>
          </form>
          {message && <LigneMessage>{message}</LigneMessage>}
          {trouvees.length > 0 && (
            <div class="meteo-trouvees">
              {trouvees.map((trouvee, rang) => (
                <button key={rang} type="button" class="bouton-secondaire" onClick={() => void choisir(trouvee.ville)}>
                  {trouvee.libelle}
                </button>
              ))}
            </div>
          )}
          {ecran.erreur && <LigneMessage ton="erreur">{ecran.erreur}</LigneMessage>}
          {ecran.miseAJour && <p class="meteo-ville__mise-a-jour">{ecran.miseAJour}</p>}
        </section>
      )}
      {ecran?.prevision ? (
        <Previsions7Jours prevision={ecran.prevision} />
      ) : (
        ecran && (
          <SectionRegistre titre="Prévisions">
            <p>Aucune donnée météo disponible. Connectez-vous à Internet et cliquez sur « Actualiser la météo ».</p>
          </SectionRegistre>
        )
      )}
      <p class="texte-secondaire">{PIED}</p>
    </>
  );
}
