// The weather module as a new user meets it, against a stand-in of the forecast and geocoding services
// started here on the loopback address (HTTPS, its certificate trusted by the server alone): Niamey's
// week with its heat alert, a search for Tillabéri and its choice, then the cached week once the service
// is gone.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { ouvrirApplication } from './navigateur.mjs';
import { ouvrirModule } from './registres.mjs';

function semaine(maximums) {
  const time = maximums.map((_, i) => `2025-03-0${i + 1}`);
  return {
    current: { temperature_2m: maximums[0] - 3, relative_humidity_2m: 15, precipitation: 0, wind_speed_10m: 12, weather_code: 0, time: '2025-03-01T12:00' },
    daily: {
      time,
      weather_code: maximums.map(() => 0),
      temperature_2m_min: maximums.map((t) => t - 14),
      temperature_2m_max: maximums,
      precipitation_sum: maximums.map(() => 0),
      precipitation_probability_max: maximums.map(() => 5),
      wind_speed_10m_max: maximums.map(() => 20),
    },
  };
}

const TILLABERI = { name: 'Tillabéri', latitude: 14.2117, longitude: 1.4531, admin1: 'Tillabéri', country: 'Niger' };

/** The stand-in services; `requetes` keeps each query as it came, undecoded. */
async function demarrerService(dossier) {
  const cle = join(dossier, 'service.key');
  const certificat = join(dossier, 'service.crt');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', cle, '-out', certificat, '-days', '2', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1'],
  { stdio: 'ignore' });
  const requetes = [];
  const serveur = createServer({ key: readFileSync(cle), cert: readFileSync(certificat) }, (requete, reponse) => {
    const adresse = new URL(requete.url, 'https://127.0.0.1');
    requetes.push(requete.url);
    reponse.setHeader('Content-Type', 'application/json');
    if (adresse.pathname === '/v1/forecast') {
      const niamey = adresse.searchParams.get('latitude') === '13.5116';
      reponse.end(JSON.stringify(semaine(niamey ? [38, 41, 39, 37, 36, 35, 36] : [33, 34, 35, 36, 35, 34, 33])));
    } else if (adresse.pathname === '/v1/search' && requete.url.includes('name=Tillab%C3%A9ri&count=8&language=fr')) {
      reponse.end(JSON.stringify({ results: [TILLABERI, { name: 'Sans coordonnées', latitude: null, longitude: 1 }] }));
    } else {
      reponse.statusCode = 404;
      reponse.end('{}');
    }
  });
  await new Promise((resoudre) => serveur.listen(0, '127.0.0.1', resoudre));
  const base = `https://127.0.0.1:${serveur.address().port}`;
  const arreter = () => new Promise((resoudre) => { serveur.closeAllConnections(); serveur.close(resoudre); });
  return { base, certificat, requetes, arreter };
}

test('météo : semaine de Niamey, recherche de Tillabéri, prévisions en cache hors connexion', async () => {
  const dossier = mkdtempSync(join(tmpdir(), 'nivoka-meteo-'));
  const service = await demarrerService(dossier);
  const { page, fermer } = await ouvrirApplication({
    argumentsServeur: ['--meteo-previsions', service.base + '/v1/forecast', '--meteo-recherche', service.base + '/v1/search',
      '--meteo-autorites', service.certificat],
  });
  try {
    await ouvrirModule(page, 'Météo', 'Météo et risques pour les bassins');
    await page.getByText('Niamey, Niger').waitFor();
    const semaineNiamey = page.getByRole('table', { name: 'Prévisions sur 7 jours' });
    await semaineNiamey.getByRole('row').filter({ hasText: '02/03/2025' }).getByText('41 °C').waitFor();
    await page.getByText("Chaleur élevée prévue (jusqu'à 41 °C)", { exact: false }).waitFor();
    await page.getByRole('article').filter({ hasText: 'Température' }).getByText('35 °C').waitFor();

    await page.getByLabel('Ville ou commune').fill('Tillabéri');
    await page.getByRole('button', { name: 'Rechercher', exact: true }).click();
    await page.getByRole('button', { name: 'Tillabéri · Tillabéri (Niger)' }).click();
    await page.getByText('Tillabéri · Tillabéri, Niger').waitFor();
    await page.getByText('Aucun seuil indicatif dépassé dans les prévisions disponibles.').waitFor();
    assert.equal(await page.getByRole('button', { name: 'Sans coordonnées' }).count(), 0);
    assert.ok(service.requetes.some((q) => q.startsWith('/v1/forecast?latitude=14.2117&longitude=1.4531&current=')));

    // The service gone, the module opened again: the last week, marked as cached.
    await service.arreter();
    await ouvrirModule(page, 'Alertes', 'Alertes');
    await ouvrirModule(page, 'Météo', 'Météo et risques pour les bassins');
    await page.getByText('Connexion indisponible : Service injoignable. Dernières données enregistrées affichées ci-dessous.').waitFor();
    await page.getByText(/^Dernière mise à jour : .* · DONNÉES EN CACHE$/).waitFor();
    await semaineNiamey.getByRole('row').filter({ hasText: '04/03/2025' }).getByText('36 °C').first().waitFor();
    await page.getByText('Tillabéri · Tillabéri, Niger').waitFor();
  } finally {
    await fermer();
    await service.arreter().catch(() => {});
    rmSync(dossier, { recursive: true, force: true });
  }
});
