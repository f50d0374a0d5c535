// The regions' catalogue (data/tariffs.tsv, one row a region's variant) as the page reads it: its
// rows, how sure each source is in a household's words, and each row's settings for the
// household's own case (a larger household, a 低保 or 五保 household). Pure.

// How sure a row's source is, best first: a price authority's notice (or its verbatim copy, or the
// press reporting it), a grid company's statement as the press quotes it, pages that repost them,
// and a single such page that nothing else confirms.
export const SureWords = {
    通知: '价格主管部门发布',
    供电公司: '供电公司公布',
    转载: '转载页面，未经官方核实',
    单一转载: '仅见一处转载页面，未经官方核实',
};

// The household's cases a row may be picked for.
export const Cases = [{}, {larger: true}, {free: true}, {larger: true, free: true}];

// The catalogue's rows as records named by its header.
export function catalogueRows(text) {
    const [header, ...lines] = text.trim().split('\n');
    const columns = header.split('\t');
    return lines.map((line) => Object.fromEntries(
        line.split('\t').map((cell, column) => [columns[column], cell])));
}

// A row's larger household's rule: {persons, kWh, shared}, from how many persons 合表 may be
// chosen instead where the region has it; none where the row has no rule.
export function largerRule(rows, row) {
    if (!row?.larger) {
        return undefined;
    }
    const [persons, kWh, shared] = row.larger.split(':');
    const hasShared = rows.some((other) => other.region === row.region &&
        other.variant.startsWith('合表'));
    return {persons, kWh, shared: hasShared ? shared : undefined};
}

// A row's settings for the household's case ({larger, free}), as far as the row has a rule
// for each: the household's kWh after the row's own settings, as the core writes them.
export function settingsOf(rows, row, {larger = false, free = false} = {}) {
    const rule = largerRule(rows, row);
    return row.settings + (larger && rule ? `&extra=${rule.kWh}` : '') +
        (free && row.free ? `&free=${row.free}` : '');
}

// The case a tariff's settings were picked for from a row, if they are that row's for one.
export function caseOf(rows, row, settings) {
    return row && Cases.find((choice) => settings === settingsOf(rows, row, choice));
}

export function largerWords(rule) {
    return `家庭人口${rule.persons}人及以上（每档每月多${rule.kWh}度）`;
}

export function freeWords(row) {
    return `低保户、五保户（每月免费${row.free}度）`;
}

// The other tariffs a household of a row's region may be on, for checking a bill: each of the
// region's rows for each household's case its rules have, named as the picker names them, but
// the settings in force.
export function otherTariffs(rows, row, inForce) {
    const rule = (other) => largerRule(rows, other);
    const named = (other, {larger, free}) => [other.variant,
        ...(larger ? [largerWords(rule(other))] : []), ...(free ? [freeWords(other)] : [])].join('，');
    return rows.filter((other) => other.region === row?.region).flatMap((other) => Cases
        .filter(({larger, free}) => (!larger || rule(other)) && (!free || other.free))
        .map((choice) => ({key: other.key, label: named(other, choice),
                           settings: settingsOf(rows, other, choice)})))
        .filter((other) => other.settings !== inForce);
}

// When a row's figures hold from, or when its source was dated.
export function dateText(row) {
    if (row.effective) {
        return `${row.effective}起执行`;
    }
    return row.source_date ? `来源日期${row.source_date}` : '来源未注明日期';
}
