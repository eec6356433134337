import { describe, expect, it } from 'vitest';
import { dureeToast } from './toast';

describe('durée du toast', () => {
  it.each([
    ['70 caractères', 'a'.repeat(70), 2_600],
    ['71 caractères', 'a'.repeat(71), 4_500],
    ['69 caractères et un emoji', 'a'.repeat(69) + '🐟', 2_600],
  ])('%s', (_nom, message, duree) => {
    expect(dureeToast(message)).toBe(duree);
  });
});
