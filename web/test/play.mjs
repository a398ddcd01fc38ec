// Plays the browser build in headless Chromium with a phone's viewport and touch: from a fresh
// profile through a first battle by touches at the buttons' positions, the plain reward, home
// with 40 gems; a reload reads them back; a photo is saved and found among the downloads; the
// page is kept as screenshots; the tab is closed and a new one in the same profile shows the
// same progress. On the second phone the storage quota is small, so the save first asks about
// the space. Then the same page with IndexedDB blocked still plays and says so; settings given
// in the URL change the game, malformed ones are reported and it plays; tabs killed at moments
// right after a write show what a kill can lose. Any page error or console error fails the
// run. Frame times, the first frame, what kills lost and each check's time are written to
// ARTIFACTS/figures.json. Given the native program, a command script run in a paused page must
// answer what the native --automation answers, line for line.
//   node web/test/play.mjs URL ARTIFACTS [NATIVE_PROGRAM]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, artifacts, native] = process.argv.slice(2);
if (!url || !artifacts) {
  console.error('usage: node play.mjs URL ARTIFACTS');
  process.exit(2);
}
rmSync(artifacts, { recursive: true, force: true });
mkdirSync(artifacts, { recursive: true });

const chromium = process.env.PATH.split(':').map(d => join(d, 'chromium')).find(f => existsSync(f));
if (!chromium) throw new Error('no chromium on PATH (scripts/web/setup.sh installs it)');
// Chromium refuses its sandbox only to root.
const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
if (process.getuid() === 0) args.push('--no-sandbox');

const phones = [
  { name: '412x915', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: '390x844', width: 390, height: 844, deviceScaleFactor: 3, quotaMB: 40 },
];
// The checks that are not about the phone's look run on a small screen: the software GPU's
// cost grows with the pixels.
const small = { name: 'small', width: 360, height: 640, deviceScaleFactor: 1 };
// Progress a new tab must show as it was: currency, wins, items owned, the outfit worn.
const PROGRESS = ['gem', 'heart', 'numWin', 'numMatches', 'playerSkin', 'dressData', 'topData', 'shoesData', 'hairData'];
const AD_CLOSE = 'AdOverlay.OnClickClose';
const RATING_CLOSE = 'RatingPopup.OnClickClose';
const sleep = ms => new Promise(r => setTimeout(r, ms));

class Run {
  constructor(page, phone, dir) {
    this.page = page;
    this.phone = phone;
    this.dir = dir;
    this.step = 0;
    this.problems = [];
    this.warnings = [];
    page.on('console', m => {
      if (m.type() === 'error') this.problems.push('console error: ' + m.text());
      if (m.type() === 'warn') this.warnings.push(m.text());
    });
    page.on('pageerror', e => this.problems.push('page error: ' + (e.message || e)));
  }

  async command(line) {
    const r = await this.page.evaluate(l => fernwhistle.command(l), line);
    if (!r.ok) throw new Error(`${line}: ${r.error}`);
    return r;
  }

  async buttons() {
    return (await this.command('buttons')).buttons;
  }

  // Game time: the page runs its own frames, as fast as the machine lets it.
  async time() {
    return (await this.command('advance 0')).time;
  }

  // Waits up to that much game time until the handler can be tapped, closing house ads and the
  // rating prompt on the way, as a player would.
  async waitFor(handler, seconds = 20) {
    const end = (await this.time()) + seconds;
    const realEnd = Date.now() + seconds * 20000;   // a frozen page
    while ((await this.time()) < end && Date.now() < realEnd) {
      const now = await this.buttons();
      if (now.includes(handler)) return;
      if (now.includes(AD_CLOSE) && handler !== AD_CLOSE) await this.touch(AD_CLOSE);
      else if (now.includes(RATING_CLOSE) && handler !== RATING_CLOSE) await this.touch(RATING_CLOSE);
      await sleep(100);
    }
    throw new Error(`${handler} not tappable after ${seconds} s of game time; buttons: ${await this.buttons()}`);
  }

  // Lets that much game time pass.
  async settle(seconds) {
    const end = (await this.time()) + seconds;
    while ((await this.time()) < end) await sleep(50);
  }

  // The button's centre in CSS pixels: `where` answers in the canvas's device pixels.
  async place(handler, n = 0) {
    const r = await this.command(`where ${handler} ${n}`);
    const k = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return c.clientWidth / c.width;
    });
    return { x: r.x * k, y: r.y * k };
  }

  // A real touch (touchstart and touchend at the button), not the automation's tap.
  async touch(handler, n = 0, settle = 0.4) {
    const at = await this.place(handler, n);
    await this.page.touchscreen.tap(at.x, at.y);
    await this.settle(settle);
  }

  async shot(name) {
    this.step++;
    await this.page.screenshot({ path: join(this.dir, `${String(this.step).padStart(2, '0')}-${name}.png`) });
  }

  async prefs(key) {
    return (await this.command(`prefs ${key}`)).value;
  }

  async progress() {
    const all = {};
    for (const key of PROGRESS) all[key] = await this.prefs(key);
    return all;
  }

  // Every write so far has reached IndexedDB.
  async stored() {
    await this.page.waitForFunction(() => !fernwhistle.stats.syncing, { timeout: 10000 });
  }

  expect(what, got, want) {
    if (JSON.stringify(got) !== JSON.stringify(want)) this.problems.push(`${what}: ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
  }
}

// A tab with the phone's screen and touch, in a fresh profile (empty IndexedDB) unless given one.
async function open(browser, phone, dir, setup, profile) {
  const context = profile || await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true, hasTouch: true });
  await page.setUserAgent('Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36');
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, browserContextId: context.id });
  if (setup) await setup(page, cdp);
  const run = new Run(page, phone, dir);
  return { context, page, run, cdp };
}

async function boot(run, query = '?seed=11') {
  await run.page.goto(url + query, { waitUntil: 'load' });
  await run.page.evaluate(() => fernwhistle.ready);
  return run.page.evaluate(() => fernwhistle.stats.firstFrameMs);
}

// In a paused page: from the loading screen to home, in game time.
async function toHome(run) {
  await run.command('advance 1.2');
  await run.command('tap LoadingScreen.OnClickPlay');
  await run.command('advance 1.8');
}

// Seconds each check took, for the figures.
const seconds = {};
async function timed(name, check) {
  const start = Date.now();
  try {
    return await check();
  } finally {
    seconds[name] = (Date.now() - start) / 1000;
  }
}

async function playPhone(browser, phone) {
  const dir = join(artifacts, phone.name);
  mkdirSync(dir, { recursive: true });
  const { context, page, run } = await open(browser, phone, dir);
  const figures = { phone: phone.name };
  try {
    figures.firstFrameMs = await boot(run);
    await run.waitFor('LoadingScreen.OnClickPlay');
    await run.shot('loading');
    await run.touch('LoadingScreen.OnClickPlay');
    await run.waitFor('Home.OnClickBattle');
    await run.shot('home');

    await run.touch('Home.OnClickBattle');
    await run.waitFor('ItemBtn.OnClickBtn', 30);
    await run.shot('dressing');
    const dressing = await page.evaluate(() => fernwhistle.frames.mark());
    await run.touch('ItemBtn.OnClickBtn', 1, 0.5);
    // A finger drags the item grid up: the items move with it.
    const before = await run.place('ItemBtn.OnClickBtn', 1);
    await page.touchscreen.touchStart(before.x, before.y);
    let lowest = before.y;
    for (let i = 1; i <= 8; i++) {
      await page.touchscreen.touchMove(before.x, before.y - i * 12);
      await run.settle(1 / 30);
      lowest = Math.min(lowest, (await run.place('ItemBtn.OnClickBtn', 1)).y);
    }
    await page.touchscreen.touchEnd();
    if (!(lowest < before.y - 20)) run.problems.push(`a drag did not scroll the grid: item at y ${before.y}, then at best ${lowest}`);
    await run.shot('dragged');
    await run.settle(1.5);
    figures.dressing = await page.evaluate(m => fernwhistle.frames.summary(m), dressing);
    await run.shot('dressed');
    await run.waitFor('GamePlay.OnClickPreview');
    await run.touch('GamePlay.OnClickPreview', 0, 0.7);
    await run.waitFor('GamePlay.OnClickSend');
    await run.touch('GamePlay.OnClickSend', 0, 0.2);
    const scoring = await page.evaluate(() => fernwhistle.frames.mark());
    await run.waitFor('Win.OnClickNothank', 30);
    figures.scoring = await page.evaluate(m => fernwhistle.frames.summary(m), scoring);
    await run.shot('result');
    await run.touch('Win.OnClickNothank');
    await run.waitFor('Home.OnClickBattle');
    await run.settle(2.5);   // the reward flies in
    await run.shot('home-after-battle');
    run.expect('gems after the plain reward', await run.prefs('gem'), 40);
    run.expect('hearts after the plain reward', await run.prefs('heart'), 100);
    const names = (await page.evaluate(() => fernwhistle.events())).map(e => e.name);
    for (const want of ['start_battle_1', 'preview_battle']) {
      if (!names.includes(want)) run.problems.push(`events.jsonl lacks ${want}`);
    }
    await run.stored();
    // How long an acknowledged write waits for IndexedDB: the rest of its frame, then the copy.
    figures.storeCopyMs = await page.evaluate(() => {
      const t = fernwhistle.stats.syncMs.slice().sort((a, b) => a - b);
      return { copies: t.length, median: t[Math.floor(t.length / 2)], max: t[t.length - 1] };
    });

    // A small quota, as a browser short of space reports it: from the reload on, the storage
    // estimate leaves less than the photo save wants. (The DevTools quota override does not reach
    // navigator.storage.estimate() in headless Chromium.)
    if (phone.quotaMB) {
      await page.evaluateOnNewDocument(mb => {
        const estimate = navigator.storage.estimate.bind(navigator.storage);
        navigator.storage.estimate = () => estimate().then(e => ({ quota: mb * 1048576, usage: e.usage }));
      }, phone.quotaMB);
    }
    await page.reload({ waitUntil: 'load' });
    await page.evaluate(() => fernwhistle.ready);
    run.expect('gems after a reload', await run.prefs('gem'), 40);
    run.expect('wins after a reload', await run.prefs('numWin'), 1);
    await run.waitFor('LoadingScreen.OnClickPlay');
    await run.touch('LoadingScreen.OnClickPlay');
    await run.waitFor('Home.OnClickBattle');
    await run.settle(1.5);
    await run.shot('home-after-reload');

    await run.waitFor('Home.OnClickPhoto');
    await run.touch('Home.OnClickPhoto', 0, 0.8);
    await run.waitFor('PoseBtn.OnClickPoseBtn');
    await run.touch('PoseBtn.OnClickPoseBtn', 2, 1);
    await run.waitFor('PhotoShoot.OnClickCapture');
    await run.touch('PhotoShoot.OnClickCapture', 0, 3);
    await run.shot('photo');
    await run.waitFor('PhotoShoot.OnClickDownLoad');
    if (phone.quotaMB) {
      await run.touch('PhotoShoot.OnClickDownLoad', 0, 0.8);
      figures.freeSpaceMB = await page.evaluate(() => Module.fwFreeSpaceMB);
      await run.waitFor('ConfirmPopup.OnClickOK', 5);
      run.expect('the low-space question', (await run.command('text ConfirmPopup/text')).text,
        'Your device is running out of space. Try to save anyway?');
      await run.shot('low-space');
      await run.touch('ConfirmPopup.OnClickOK', 0, 1.5);
    } else {
      await run.touch('PhotoShoot.OnClickDownLoad', 0, 1.5);
    }
    const handed = await page.evaluate(() => fernwhistle.downloads.slice());
    const end = Date.now() + 10000;
    let png = [];
    while (Date.now() < end && png.length === 0) {
      png = readdirSync(dir).filter(f => f.endsWith('.png') && handed.includes(f));
      await sleep(200);
    }
    if (handed.length !== 1 || png.length !== 1) {
      run.problems.push(`photo download: page handed ${JSON.stringify(handed)}, folder has ${JSON.stringify(png)}`);
    } else {
      const bytes = readFileSync(join(dir, png[0]));
      // PNG signature, then IHDR: bit depth 8, colour type 2 (RGB).
      if (bytes.readUInt32BE(0) !== 0x89504e47 || bytes[24] !== 8 || bytes[25] !== 2) run.problems.push(`${png[0]} is not an 8-bit RGB PNG`);
      figures.photo = png[0];
    }
    await run.shot('photo-saved');

    // The tab closed, then a new one in the same profile: the same progress.
    const kept = await run.progress();
    await run.stored();
    await page.close();
    const back = await open(browser, phone, dir, null, context);
    back.run.step = run.step;
    try {
      await boot(back.run);
      run.expect('progress in a new tab after closing the old one', await back.run.progress(), kept);
      await back.run.waitFor('LoadingScreen.OnClickPlay');
      await back.run.shot('new-tab');
    } finally {
      run.problems.push(...back.run.problems);
    }
  } catch (e) {
    run.problems.push(String(e.stack || e));
    await run.shot('failed').catch(() => {});
  } finally {
    await context.close();
  }
  return { figures, problems: run.problems };
}

// IndexedDB refused (as a browser with storage blocked does): a clear message, and the game plays.
async function playBlocked(browser) {
  const phone = phones[0];
  const dir = join(artifacts, 'blocked-storage');
  mkdirSync(dir, { recursive: true });
  const { context, page, run } = await open(browser, phone, dir, p => p.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } });
  }));
  try {
    await boot(run);
    const notice = await page.$eval('#notice', n => (getComputedStyle(n).display === 'none' ? '' : n.textContent));
    if (!/cannot be saved/.test(notice)) run.problems.push(`no message about storage: "${notice}"`);
    await run.waitFor('LoadingScreen.OnClickPlay');
    await run.touch('LoadingScreen.OnClickPlay');
    await run.waitFor('Home.OnClickBattle');
    await run.shot('home');
  } catch (e) {
    run.problems.push(String(e.stack || e));
  } finally {
    await context.close();
  }
  return { problems: run.problems.map(p => 'blocked storage: ' + p) };
}

// Settings in the URL: remote values and ad behaviour change what the game does; malformed ones
// are reported in the console and the game plays with its defaults.
async function useSettings(browser) {
  const dir = join(artifacts, 'settings');
  mkdirSync(dir, { recursive: true });
  const problems = [];
  const cases = [
    { name: 'given', remote: '{"ads_interval":77,"rating_popup":false}', ads: '{"impression_revenue":0.25}' },
    { name: 'malformed', remote: '{"ads_interval":', ads: '[1,' },
  ];
  for (const c of cases) {
    const { context, run } = await open(browser, small, dir);
    try {
      await boot(run, `?seed=5&paused&remote_config=${encodeURIComponent(c.remote)}&ads=${encodeURIComponent(c.ads)}`);
      await toHome(run);
      const banner = (await run.page.evaluate(() => fernwhistle.events())).find(e => e.name === 'ad_impression');
      if (c.name === 'given') {
        run.expect('remote ads_interval', await run.prefs('ads_interval'), 77);
        run.expect('remote rating_popup', await run.prefs('rating_popup'), 0);
        run.expect('the banner\'s revenue from ads=', banner && banner.params.value, 0.25);
      } else {
        for (const want of [/remote config: cannot read remote_config\.json \(.*malformed JSON/, /ads: cannot read ads\.json \(.*malformed JSON/]) {
          if (!run.warnings.some(w => want.test(w))) run.problems.push(`no warning matching ${want}; warnings: ${JSON.stringify(run.warnings)}`);
        }
        run.expect('ads_interval without a remote value', await run.prefs('ads_interval'), null);
        // It plays: home, then a battle starts.
        await run.command('tap Home.OnClickBattle');
        await run.command('advance 2');
        if (!(await run.buttons()).includes('GamePlay.OnClickBackHome')) run.problems.push(`no battle after a tap on Battle: ${await run.buttons()}`);
      }
      await run.shot(c.name);
    } catch (e) {
      run.problems.push(String(e.stack || e));
    } finally {
      await context.close();
      problems.push(...run.problems.map(p => `settings (${c.name}): ${p}`));
    }
  }
  return { problems };
}

// A tab killed right after a write: each round opens a new tab in the same profile, reads back
// what the last round wrote, turns the sound setting over (an acknowledged write) and ends the
// tab that many milliseconds after the reply. `crash` kills the tab's renderer process, `close`
// closes the tab. Each round's write is either there in the next tab or not, and everything
// older always is.
const KILLS = [['close', 0], ['crash', 0], ['crash', 5], ['crash', 10], ['crash', 20], ['crash', 40], ['crash', 80], ['crash', 160]];

async function killAfterWrite(browser) {
  const dir = join(artifacts, 'kill');
  mkdirSync(dir, { recursive: true });
  const profile = await browser.createBrowserContext();
  const problems = [];
  const rounds = [];
  let want = null;   // what the last round wrote, and what it had written before
  let older = null;  // progress written before every round
  try {
    for (let i = 0; i <= KILLS.length; i++) {
      const { page, run, cdp } = await open(browser, small, dir, null, profile);
      try {
        await boot(run, '?seed=7&paused');
        const sound = await run.prefs('isSound');
        if (want) {
          const kept = sound === want.written;
          if (!kept && sound !== want.before) run.problems.push(`isSound read ${sound} after writing ${want.written} over ${want.before}`);
          rounds.push({ end: want.end, afterMs: want.afterMs, kept });
          run.expect('older progress after a kill', await run.progress(), older);
        }
        if (i === KILLS.length) break;
        await toHome(run);
        await run.command('tap Home.OnClickSetting');
        await run.command('advance 0.4');
        await run.stored();
        if (!older) older = await run.progress();
        const [end, afterMs] = KILLS[i];
        const before = await run.prefs('isSound');
        const written = await page.evaluate(() => {
          fernwhistle.command('tap SettingButton.OnClickBtn 1');   // music, then sound
          return fernwhistle.command('prefs isSound').value;
        });
        if (written === before) throw new Error('the sound button wrote nothing');
        if (afterMs) await sleep(afterMs);
        if (end === 'crash') cdp.send('Page.crash').catch(() => {});
        else await page.close();
        want = { end, afterMs, before, written };
      } catch (e) {
        run.problems.push(String(e.stack || e));
        want = null;
      } finally {
        problems.push(...run.problems.map(p => `kill ${i}: ${p}`));
        if (!page.isClosed()) await page.close().catch(() => {});
      }
      if (!want && i < KILLS.length) break;
    }
  } finally {
    await profile.close();
  }
  return { figures: { kills: rounds }, problems };
}

// The same commands in a paused page (frames only through `advance`) and in the native program
// at the canvas's pixel size give the same replies.
async function sameReplies(browser) {
  // Short advances: each step draws a frame with the software GPU.
  const script = ['advance 1.5', 'buttons', 'tap LoadingScreen.OnClickPlay', 'advance 2', 'buttons', 'prefs gem',
    'where Home.OnClickBattle', 'tap Home.OnClickBattle', 'advance 2.5', 'buttons', 'active PersistentRoot', 'tap-at 540 960',
    'advance 0.5', 'prefs numMatches', 'focus lost', 'focus gained', 'nonsense'];
  const dir = join(artifacts, 'protocol');
  mkdirSync(dir, { recursive: true });
  const { context, page, run } = await open(browser, small, dir);
  try {
    await page.goto(url + '?seed=1&paused', { waitUntil: 'load' });
    await page.evaluate(() => fernwhistle.ready);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    // An advance's `drawn` tells what its frame filled: the page draws every step, the headless
    // program none, so it is left out of the comparison.
    const comparable = r => JSON.stringify({ ...r, drawn: undefined });
    const inPage = [];
    for (const line of script) inPage.push(comparable(await page.evaluate(l => fernwhistle.command(l), line)));
    const data = mkdtempSync(join(tmpdir(), 'fw-web-protocol-'));
    const out = execFileSync(native, ['--headless', '--automation', '--seed', '1', '--data-dir', data, '--size', size.join('x')],
      { input: script.join('\n') + '\nquit\n', encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore'] });
    rmSync(data, { recursive: true, force: true });
    // Parsed and written again: the same values, whatever the number formatting (540.0 and 540).
    const natively = out.trim().split('\n').slice(0, script.length).map(l => comparable(JSON.parse(l)));
    script.forEach((line, i) => {
      if (inPage[i] !== natively[i]) run.problems.push(`${line}: page ${inPage[i]}, native ${natively[i]}`);
    });
  } catch (e) {
    run.problems.push(String(e.stack || e));
  } finally {
    await context.close();
  }
  return { problems: run.problems.map(p => 'protocol: ' + p) };
}

const browser = await puppeteer.launch({ executablePath: chromium, args });
const results = [];
try {
  for (const phone of phones) results.push(await timed(phone.name, () => playPhone(browser, phone)));
  results.push(await timed('blocked', () => playBlocked(browser)));
  results.push(await timed('settings', () => useSettings(browser)));
  results.push(await timed('kill', () => killAfterWrite(browser)));
  if (native) results.push(await timed('protocol', () => sameReplies(browser)));
} finally {
  await browser.close();
}
const figures = [...results.map(r => r.figures).filter(f => f), { seconds }];
writeFileSync(join(artifacts, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
const problems = results.flatMap(r => r.problems);
if (problems.length) {
  console.error('FAIL:\n  ' + problems.join('\n  '));
  process.exit(1);
}
console.log('ok: both phones played a battle by touch, kept 40 gems over a reload and in a new tab, and saved a photo ' +
  '(asked first on a small quota); blocked storage and malformed settings still play; given settings change the game');
console.log(JSON.stringify(figures));
