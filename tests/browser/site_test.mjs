// Opens the results site that zelk-judge wrote into a folder in headless Chromium, from the
// file system, and checks what a reader sees against the folder's results.csv, verdicts.jsonl
// and lcr/:
//   - index.html: one row of the table #results per ranked entrant with its checked score, a
//     link to a station page that exists, headers that sort the rows when clicked;
//   - every stations/*.html: one map mark per QSO of its log, by class (a mark with data-n="N"
//     stands for N QSOs; data-qsos on the map, when given, counts those drawn), the own
//     station, land, a rate chart with bars, at most 200 KB;
//   - on every page: no console error, no request but for the page itself, every SVG titled
//     and described, nothing wider than a 360-pixel screen;
//   - screenshots at 1280 and 360 pixels wide of the index and of the first-placed station's
//     page show something (their pixels are read), kept in SHOTS.
//
// Usage: node tests/browser/site_test.mjs SITE SHOTS
// playwright-core is taken from the node_modules folder ZELK_NODE_MODULES names, else as Node
// finds it; Chromium is ZELK_CHROMIUM, else chromium (or chromium-browser) on PATH. Prints one
// line a check, ends with "browser: N passed, N failed" and exits 1 when any failed.

import { accessSync, constants, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync,
         rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { CsvRows } from './csv_rows.mjs';
import { DecodePng, Ink } from './png_pixels.mjs';

const kWatchdogSeconds = 240;
const kStepMilliseconds = 15000;
const kLargestStationPage = 200 * 1000;
const kWidths = [1280, 360];
// Without the background-networking flags Chromium tries to reach Google's hosts at start.
const kChromiumFlags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update',
                        '--disable-sync'];

const [siteArgument, shotsArgument] = process.argv.slice(2);
if (!siteArgument || !shotsArgument) {
  console.error('usage: node site_test.mjs SITE SHOTS');
  process.exit(2);
}
const site = path.resolve(siteArgument);
const shots = path.resolve(shotsArgument);

const watchdog = setTimeout(() => {
  console.error(`browser: FAILED: not done after ${kWatchdogSeconds} s`);
  process.exit(1);
}, kWatchdogSeconds * 1000);

let passed = 0, failed = 0;

// Runs one check: `body` throws (or rejects) with the reason when it fails.
async function Check(name, body) {
  try {
    const detail = await body();
    ++passed;
    console.log(`ok: ${name}${detail ? ` (${detail})` : ''}`);
  } catch (error) {
    ++failed;
    console.log(`FAILED: ${name}: ${error.message}`);
  }
}

function Expect(condition, message) {
  if (!condition) throw new Error(message);
}

function FindChromium() {
  if (process.env.ZELK_CHROMIUM) return process.env.ZELK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
      const candidate = path.join(folder || '.', name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (or set ZELK_CHROMIUM)');
}

function LoadPlaywright() {
  const modules = process.env.ZELK_NODE_MODULES;
  const from = modules ? path.join(path.resolve(modules), '..', 'package.json') : import.meta.url;
  return createRequire(from)('playwright-core');
}

// The judge's own files, read the way a script reading its output would.
function ReadReports() {
  const results = CsvRows(readFileSync(path.join(site, 'results.csv'), 'utf8'));
  const verdicts = readFileSync(path.join(site, 'verdicts.jsonl'), 'utf8')
                       .split('\n')
                       .filter((line) => line !== '')
                       .map((line) => JSON.parse(line));
  return { results, verdicts };
}

// The log file a station page is of: the "File:" line of the log checking report of the same
// name in lcr/.
function LogFileOf(stationFile) {
  const report = path.join(site, 'lcr', path.basename(stationFile, '.html') + '.txt');
  Expect(existsSync(report), `no ${path.relative(site, report)} beside it`);
  const line = readFileSync(report, 'utf8').split('\n').find((text) => text.startsWith('File: '));
  Expect(line !== undefined, `${path.relative(site, report)} has no File: line`);
  return line.slice('File: '.length).replace(/ \([^)]*\)$/, '');
}

function Counts(values) {
  const counts = {};
  for (const value of values) counts[value] = (counts[value] ?? 0) + 1;
  return counts;
}

function Shown(counts) {
  return Object.entries(counts).sort().map(([key, n]) => `${key} ${n}`).join(', ');
}

// Opens `file` in a new tab `width` pixels wide, noting what goes wrong on the way: a console
// error, an error thrown by the page's script, a request for anything but the page.
async function Open(context, file, width) {
  const page = await context.newPage();
  page.setDefaultTimeout(kStepMilliseconds);
  await page.setViewportSize({ width, height: 800 });
  const url = pathToFileURL(file).href;
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
  page.on('request', (request) => {
    if (request.url() !== url) problems.push(`request for ${request.url()}`);
  });
  await page.goto(url, { waitUntil: 'load' });
  return { page, problems, name: path.relative(site, file) };
}

async function CheckQuiet(tab) {
  await Check(`${tab.name}: no console error, no request but for itself`, () => {
    Expect(tab.problems.length === 0, tab.problems.slice(0, 5).join('; '));
  });
}

async function CheckSvgs(tab) {
  const name = `${tab.name}: every SVG has role img, a title and a description it is labelled by`;
  await Check(name, async () => {
    const faults = await tab.page.evaluate(() => {
      const found = [];
      const svgs = [...document.querySelectorAll('svg')].filter(
          (svg) => !svg.parentElement.closest('svg'));
      for (const [i, svg] of svgs.entries()) {
        const children = [...svg.children].map((child) => child.localName);
        const labels = (svg.getAttribute('aria-labelledby') ?? '').split(/\s+/).filter(Boolean);
        if (svg.getAttribute('role') !== 'img') found.push(`SVG ${i + 1} has no role="img"`);
        if (!children.includes('title')) found.push(`SVG ${i + 1} has no <title>`);
        if (!children.includes('desc')) found.push(`SVG ${i + 1} has no <desc>`);
        if (labels.length === 0) found.push(`SVG ${i + 1} has no aria-labelledby`);
        for (const id of labels) {
          if (!document.getElementById(id)) found.push(`SVG ${i + 1}: no #${id} to label it`);
        }
      }
      return found;
    });
    Expect(faults.length === 0, faults.join('; '));
  });
}

async function CheckNarrow(tab) {
  await tab.page.setViewportSize({ width: 360, height: 800 });
  await Check(`${tab.name}: fits a 360-pixel screen`, async () => {
    const wide = await tab.page.evaluate(() => document.documentElement.scrollWidth);
    Expect(wide <= 360, `the page is ${wide} pixels wide`);
  });
}

// Screenshots of the whole page at each width, kept in SHOTS as STEM-WIDTH.png; each must show
// more than a background.
async function CheckScreenshots(tab, stem) {
  for (const width of kWidths) {
    const file = path.join(shots, `${stem}-${width}.png`);
    await Check(`${tab.name} at ${width} pixels: the screenshot is not blank`, async () => {
      await tab.page.setViewportSize({ width, height: 800 });
      const png = await tab.page.screenshot({ fullPage: true });
      writeFileSync(file, png);
      const image = DecodePng(png);
      const ink = Ink(image);
      Expect(image.width === width, `${image.width} pixels wide`);
      Expect(ink.colours >= 16 && ink.share >= 0.005,
             `${ink.colours} colours, ${(100 * ink.share).toFixed(2)} % not background`);
      return `${file}: ${image.width}x${image.height}, ${ink.colours} colours, ` +
             `${(100 * ink.share).toFixed(1)} % not background`;
    });
  }
}

// The rows of #results as the reader sees them: per <tbody>, each row's call, the text of
// every cell, and of its checked cell.
async function ReadTable(page) {
  return page.evaluate(() => {
    const table = document.getElementById('results');
    if (!table) return null;
    const Row = (row) => ({
      call: row.dataset.call,
      cells: [...row.cells].map((cell) => cell.textContent.trim()),
      checked: row.querySelector('td.checked')?.textContent.trim() ?? null,
      checkedColumn: row.querySelector('td.checked')?.cellIndex ?? -1,
      link: row.querySelector('a[href]')?.getAttribute('href') ?? null,
    });
    return [...table.tBodies].map((body) => [...body.querySelectorAll('tr[data-call]')].map(Row));
  });
}

// The order of `values` under `compare`: "rising", "falling", "even" (all equal) or null.
function Direction(values, compare) {
  let rising = true, falling = true;
  for (let i = 1; i < values.length; ++i) {
    const order = compare(values[i - 1], values[i]);
    if (order > 0) rising = false;
    if (order < 0) falling = false;
  }
  return rising && falling ? 'even' : rising ? 'rising' : falling ? 'falling' : null;
}

const kCompare = {
  number: [(a, b) => parseFloat(a) - parseFloat(b)],
  text: [(a, b) => (a < b ? -1 : a > b ? 1 : 0), (a, b) => a.localeCompare(b)],
};

// Clicks the header of column `column` and expects every <tbody>'s rows in its order, each
// row whole (its checked score still that of its call). Returns the direction of each <tbody>
// and whether any row moved.
async function ClickToSort(tab, column, kind, scores) {
  const header = tab.page.locator('#results thead tr:last-child > *').nth(column);
  Expect(await header.count() === 1, `no header over column ${column + 1}`);
  const sort = await header.getAttribute('data-sort');
  Expect(sort === kind, `its header has data-sort="${sort}", not "${kind}"`);
  const before = (await ReadTable(tab.page)).flat().map((row) => row.call);
  await header.click();
  const bodies = await ReadTable(tab.page);
  const directions = bodies.map((rows) => {
    const values = rows.map((row) => row.cells[column]);
    const direction = kCompare[kind].map((compare) => Direction(values, compare))
                          .find((found) => found !== null);
    Expect(direction !== undefined, `the column reads ${values.join(' ')}`);
    return direction;
  });
  const after = bodies.flat();
  Expect(after.length === before.length, `${before.length} rows before, ${after.length} after`);
  for (const row of after) {
    Expect(row.checked === scores.get(row.call), `${row.call} now shows ${row.checked}`);
  }
  return { directions, moved: after.some((row, i) => row.call !== before[i]), first: after[0] };
}

// Sorts by the call, then by the checked score, then by the checked score again: the last
// click must turn each group's order around.
async function CheckSorting(tab, callColumn, checkedColumn, scores) {
  const Moved = (sorted) => (sorted.moved ? `first now ${sorted.first.call}`
                                          : 'the rows were in that order already');
  await Check('index.html: clicking the call header sorts the rows by call', async () =>
    Moved(await ClickToSort(tab, callColumn, 'text', scores)));
  let once = null;
  await Check('index.html: clicking the checked score header sorts the rows by it', async () => {
    once = await ClickToSort(tab, checkedColumn, 'number', scores);
    return Moved(once);
  });
  if (once === null) return;
  await Check('index.html: clicking it again turns the order around', async () => {
    const twice = await ClickToSort(tab, checkedColumn, 'number', scores);
    const kOpposite = { rising: 'falling', falling: 'rising', even: 'even' };
    twice.directions.forEach((direction, i) => {
      Expect(direction === kOpposite[once.directions[i]],
             `group ${i + 1} was ${once.directions[i]}, is ${direction}`);
    });
    return Moved(twice);
  });
}

// The file a link of index.html leads to.
function LinkTarget(link) {
  return fileURLToPath(new URL(link, pathToFileURL(path.join(site, 'index.html'))));
}

async function CheckIndex(context, results) {
  const index = path.join(site, 'index.html');
  if (!existsSync(index)) {
    await Check('index.html', () => Expect(false, `not in ${site}: the judge wrote no site`));
    return null;
  }
  const tab = await Open(context, index, 1280);
  const ranked = results.filter((row) => row.rank !== '');
  const scores = new Map(results.map((row) => [row.call, row.checked]));
  const bodies = await ReadTable(tab.page);
  const rows = (bodies ?? []).flat();
  await Check('index.html: one row per ranked entrant, with the checked score of results.csv',
              () => {
    Expect(bodies !== null, 'no table #results');
    const shown = Counts(rows.map((row) => row.call));
    for (const entrant of ranked) {
      Expect(shown[entrant.call] === 1, `${entrant.call} has ${shown[entrant.call] ?? 0} rows`);
    }
    for (const row of rows) {
      Expect(scores.has(row.call), `row ${row.call} is not in results.csv`);
      Expect(row.checked === scores.get(row.call),
             `${row.call} shows checked ${JSON.stringify(row.checked)}, results.csv ` +
             `${scores.get(row.call)}`);
    }
    return `${rows.length} rows in ${bodies.length} groups, ${ranked.length} ranked`;
  });
  await Check('index.html: each call links to its station page', () => {
    for (const row of rows) {
      Expect(row.link !== null, `${row.call} links nowhere`);
      const target = LinkTarget(row.link);
      Expect(existsSync(target), `${row.call} links to ${row.link}, which is not there`);
    }
  });
  await CheckScreenshots(tab, 'index');  // as opened, before any sorting
  if (rows.length > 0) {
    const first = rows[0];
    const callColumn = first.cells.indexOf(first.call);
    await Check('index.html: the call has a column', () => {
      Expect(callColumn >= 0, `no cell of ${first.call}'s row reads ${first.call}`);
    });
    if (callColumn >= 0) await CheckSorting(tab, callColumn, first.checkedColumn, scores);
  }
  await CheckSvgs(tab);
  await CheckNarrow(tab);
  await CheckQuiet(tab);
  await tab.page.close();
  const leader = ranked.length > 0 ? rows.find((row) => row.call === ranked[0].call) : undefined;
  return leader?.link ? LinkTarget(leader.link) : null;
}

async function CheckStation(context, file, verdicts, shoot) {
  const tab = await Open(context, file, 1280);
  await Check(`${tab.name}: at most 200 KB`, () => {
    const size = statSync(file).size;
    Expect(size <= kLargestStationPage, `${size} bytes`);
  });
  await Check(`${tab.name}: a map mark per QSO, by class, the own station, land`, async () => {
    const log = LogFileOf(file);
    const qsos = verdicts.filter((verdict) => verdict.file === log);
    const map = await tab.page.evaluate(() => ({
      marks: [...document.querySelectorAll('.qso')].map((mark) => ({
        value: mark.getAttribute('data-class'),
        qsos: Number(mark.getAttribute('data-n') ?? 1),
      })),
      drawn: document.querySelector('[data-qsos]')?.getAttribute('data-qsos') ?? null,
      own: document.querySelectorAll('.own').length,
      land: document.querySelectorAll('.land').length,
    }));
    const want = Counts(qsos.map((verdict) => verdict.class));
    const have = {};
    let marked = 0;
    for (const mark of map.marks) {
      have[mark.value] = (have[mark.value] ?? 0) + mark.qsos;
      marked += mark.qsos;
    }
    const drawn = map.drawn === null ? qsos.length : Number(map.drawn);
    Expect(marked === drawn, `marks for ${marked} QSOs, data-qsos="${map.drawn}"`);
    if (drawn === qsos.length) {
      Expect(Shown(have) === Shown(want), `marks ${Shown(have)}; ${log}: ${Shown(want)}`);
    } else {
      Expect(drawn < qsos.length, `${drawn} drawn of ${qsos.length} QSOs`);
      for (const [name, n] of Object.entries(have)) {
        Expect(n <= (want[name] ?? 0), `marks for ${n} QSOs of class ${name}, ` +
                                           `${want[name] ?? 0} in ${log}`);
      }
    }
    Expect(map.own === 1, `${map.own} own-station marks`);
    Expect(map.land > 0, 'no land');
    return `${drawn} of ${qsos.length} QSOs of ${log} drawn`;
  });
  await Check(`${tab.name}: a rate chart with bars`, async () => {
    const bars = await tab.page.evaluate(() => document.querySelectorAll('.rate rect.bar').length);
    Expect(bars > 0, 'no .rate rect.bar');
    return `${bars} bars`;
  });
  await CheckSvgs(tab);
  await CheckNarrow(tab);
  if (shoot) await CheckScreenshots(tab, 'station');
  await CheckQuiet(tab);
  await tab.page.close();
}

async function Main() {
  const { results, verdicts } = ReadReports();
  mkdirSync(shots, { recursive: true });
  const { chromium } = LoadPlaywright();
  const executablePath = FindChromium();
  const profile = mkdtempSync(path.join(tmpdir(), 'zelk-chromium-'));
  // Chromium will not start as root with its sandbox; for anyone else it keeps it.
  const root = process.getuid?.() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, chromiumSandbox: !root, args: kChromiumFlags,
    timeout: kStepMilliseconds,
  });
  try {
    console.log(`browser: ${executablePath}, site ${site}`);
    const shown = await CheckIndex(context, results);
    const folder = path.join(site, 'stations');
    const stations = existsSync(folder)
                         ? readdirSync(folder).filter((name) => name.endsWith('.html')).sort()
                         : [];
    const reports = readdirSync(path.join(site, 'lcr')).filter((name) => name.endsWith('.txt'));
    await Check('stations/: a page per log checking report', () => {
      const pages = new Set(stations.map((name) => path.basename(name, '.html')));
      const missing = reports.filter((name) => !pages.has(path.basename(name, '.txt')));
      Expect(missing.length === 0, `none for ${missing.slice(0, 5).join(', ')}`);
      return `${stations.length} pages`;
    });
    const shot = shown ?? (stations.length > 0 ? path.join(folder, stations[0]) : null);
    for (const name of stations) {
      const file = path.join(folder, name);
      await CheckStation(context, file, verdicts, file === shot);
    }
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

try {
  await Main();
} catch (error) {
  ++failed;
  console.log(`FAILED: ${error.message}`);
}
clearTimeout(watchdog);
console.log(`screenshots: ${shots}`);
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
