import { launch, open, picture, decodePng, settle } from './page.mjs';
const browser = await launch();
for (const ratio of [1, 3]) {
  const page = await open(browser, { ratio });
  await page.mouse.click(100, 100); await settle(page);
  let t = Date.now(); const p = await picture(page); console.log(ratio, 'picture', Date.now() - t, p.width, p.height);
  t = Date.now(); const png = await page.screenshot({ clip: { x: 0, y: 0, width: 411, height: 426 } }); console.log(ratio, 'shot', Date.now() - t, png.length);
  t = Date.now(); const s = await decodePng(png); console.log(ratio, 'decode', Date.now() - t, s.width);
  t = Date.now(); await page.evaluate(() => document.querySelector('.rc-image canvas').toDataURL()); console.log(ratio, 'toDataURL', Date.now() - t);
  await page.close();
}
await browser.close();
