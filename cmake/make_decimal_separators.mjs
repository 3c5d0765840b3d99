// Makes the page's table of decimal separators, from the ICU of the Node.js
// that builds it: for each of the languages the page has words for, the first
// character of its decimal separator, and each region whose separator differs
// from its language's. The page reads its language's separator there, at once;
// asking Intl costs a fresh page 10 to 15 ms the first time (its set of
// locales), on the path of the first click. Other languages ask Intl: their
// separators have changed between versions of CLDR (Arabic's, Khmer's), and a
// browser's own data may be older than the build's, or lack a language.
//   node make_decimal_separators.mjs OUT.js LANGUAGE...
import fs from 'node:fs';

const separator = (tag) => {
  const decimal = new Intl.NumberFormat(tag).formatToParts(1.5).find((p) => p.type === 'decimal');
  return decimal ? Array.from(decimal.value)[0] : '';
};
const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
const codes = (length, alphabet) => (length === 0 ? [''] :
  codes(length - 1, alphabet).flatMap((head) => Array.from(alphabet, (c) => head + c)));
const languages = process.argv.slice(3);
const missing = languages.filter((code) => !Intl.NumberFormat.supportedLocalesOf([code]).length);
if (missing.length) {
  console.error(`make_decimal_separators.mjs: this Node.js's Intl has no ${missing.join(', ')}`);
  process.exit(1);
}
const regionNames = new Intl.DisplayNames(['en'], { type: 'region', fallback: 'none' });
const known = (code) => { try { return regionNames.of(code) !== undefined; } catch { return false; } };
const regions = [...codes(2, letters), ...codes(3, '0123456789')].filter(known);

const table = new Map();
const add = (tag, value) => table.set(value, [...(table.get(value) || []), tag]);
for (const language of languages) {
  const own = separator(language);
  add(language, own);
  for (const region of regions) {
    const tag = `${language}-${region}`;
    if (separator(tag) !== own) add(tag, separator(tag));
  }
}
const rows = [...table].map(([value, tags]) => `  [${JSON.stringify(value)}, ' ${tags.join(' ')} '],`);
fs.writeFileSync(process.argv[2], `// Made by cmake/make_decimal_separators.mjs from ICU ${process.versions.icu} ` +
  `(CLDR ${process.versions.cldr}); not to be edited.\n` +
  '// Each decimal separator, and the languages and language-regions that have it.\n' +
  `RC.decimalSeparatorTable = [\n${rows.join('\n')}\n];\n`);
