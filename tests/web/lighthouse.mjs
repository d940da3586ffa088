// Lighthouse's scores for the page, on the desktop and on a phone as Lighthouse emulates them
// (its mobile runs throttle the line and the processor), for `make bench`.
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

// `browser` is a started chromium; answers {desktop, mobile}, each the four scores (0 to 100)
// and the layout shift.
export async function lighthouseScores(browser, address) {
  const scores = {};
  for (const [form, config] of [['desktop', desktopConfig], ['mobile', undefined]]) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const {lhr} = await lighthouse(
          address, {output: 'json', logLevel: 'error', onlyCategories: CATEGORIES}, config, page);
      scores[form] = Object.fromEntries(
          CATEGORIES.map((category) => [category, Math.round(lhr.categories[category].score * 100)]));
      scores[form].layoutShift = lhr.audits['cumulative-layout-shift'].numericValue;
      scores[form].failed = Object.values(lhr.audits)
                                .filter((audit) => audit.score !== null && audit.score < 0.9 &&
                                            audit.scoreDisplayMode !== 'informative')
                                .map((audit) => audit.id);
    } finally {
      await context.close();
    }
  }
  return scores;
}
