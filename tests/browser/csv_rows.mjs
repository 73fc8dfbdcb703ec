// Reads CSV as zelk-judge writes it (RFC 4180: a comma between fields, a field in double quotes
// when it holds a comma, a quote or a line break, a quote doubled inside).

// The records of `text` as objects keyed by the first record's fields.
export function CsvRows(text) {
  const records = [];
  let record = [], field = '', quoted = false;
  for (let at = 0; at < text.length; ++at) {
    const c = text[at];
    if (quoted) {
      if (c !== '"') field += c;
      else if (text[at + 1] === '"') field += c, ++at;
      else quoted = false;
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      record.push(field), field = '';
    } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[at + 1] === '\n') ++at;
      record.push(field), records.push(record), record = [], field = '';
    } else {
      field += c;
    }
  }
  if (field !== '' || record.length > 0) record.push(field), records.push(record);
  const [names = [], ...rest] = records;
  return rest.map((values) => Object.fromEntries(names.map((name, i) => [name, values[i] ?? ''])));
}
