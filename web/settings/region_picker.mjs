// The regions' picker, first in the settings: the region, then its variant where it has several,
// then the household's own case where the variant has a rule for it; and beside the tariff in
// force, where it comes from (or that it is the household's own, with the published figures one
// tap away). 广东 outside 广州 has no row: its cities' prices differ, and no source states them.
import {SureWords, caseOf, dateText, freeWords, largerRule, largerWords,
        settingsOf} from './catalogue.mjs';

const element = (id) => document.getElementById(id);
// The regions' list offers 广东's other cities after 广州, and sends them to 自定电价 with why.
const OtherCities = {
    after: '广东（广州）',
    value: '广东（其他城市）',
    words: '广东各市电价不同，本页只有广州的电价：请按电费单在下方填入本市各档电价（自定电价）。',
};

function option(value, text) {
    return Object.assign(document.createElement('option'), {value, textContent: text});
}

function labelled(id, caption, control) {
    const label = document.createElement('label');
    label.htmlFor = control.id = id;
    label.textContent = caption;
    return [label, control];
}

// A box for one of the household's cases, with its words after it.
function householdChoice(id) {
    const box = Object.assign(document.createElement('input'), {type: 'checkbox', id});
    const label = Object.assign(document.createElement('label'), {className: 'choice'});
    label.append(box, document.createTextNode(''));
    return [box, label];
}

// The region's list: 自定电价, then every region, 广东's other cities after 广州.
function regionListOf(rows) {
    const list = document.createElement('select');
    list.append(option('', '自定电价'), ...[...new Set(rows.map((row) => row.region))].flatMap(
        (region) => (region === OtherCities.after
            ? [option(region, region), option(OtherCities.value, OtherCities.value)]
            : [option(region, region)])));
    return list;
}

// The picker's controls, in the settings, and the source's line beside the tariff in force.
export function buildPicker(rows) {
    const view = {regionList: regionListOf(rows), variantList: document.createElement('select')};
    const picker = Object.assign(document.createElement('fieldset'), {id: 'tariff-place'});
    const legend = Object.assign(document.createElement('legend'), {textContent: '地区电价'});
    [view.variantLabel] = labelled('tariff-variant', '类别', view.variantList);
    [view.largerBox, view.largerLabel] = householdChoice('tariff-larger');
    [view.freeBox, view.freeLabel] = householdChoice('tariff-free');
    // What the household is told on choosing 广东's other cities, until another choice.
    view.cityWords = Object.assign(document.createElement('p'), {
        id: 'tariff-city', hidden: true, textContent: OtherCities.words});
    picker.append(legend, ...labelled('tariff-region', '地区', view.regionList),
                  view.variantLabel, view.variantList, view.largerLabel, view.freeLabel,
                  view.cityWords);
    element('tariff-form').prepend(picker);
    view.source = Object.assign(document.createElement('p'), {id: 'tariff-source'});
    element('tariff-in-force').after(view.source);
    return view;
}

export function rowOf({rows}, key) {
    return rows.find((row) => row.key === key);
}

// The household's case the tariff in force was picked for from its row, if the household
// has not changed a figure.
export function caseInForce(settings) {
    return caseOf(settings.rows, rowOf(settings, settings.page.region), settings.page.tariff);
}

// The row the tariff in force was picked from, if the household has not changed a figure.
export function rowInForce(settings) {
    return caseInForce(settings) ? rowOf(settings, settings.page.region) : undefined;
}

function showHousehold(settings, row) {
    const {view} = settings;
    const rule = largerRule(settings.rows, row);
    view.largerLabel.hidden = rule === undefined;
    view.freeLabel.hidden = !row?.free;
    // A variant without a rule leaves the box as it was, for the next variant that has one.
    if (rule) {
        view.largerBox.checked = caseInForce(settings)?.larger === true;
        view.largerLabel.lastChild.textContent = largerWords(rule) +
            (rule.shared ? `；${rule.shared}人及以上也可改选合表` : '');
    }
    if (row?.free) {
        view.freeBox.checked = caseInForce(settings)?.free === true;
        view.freeLabel.lastChild.textContent = freeWords(row);
    }
}

function showVariants({rows, view}, region, key) {
    const variants = rows.filter((row) => row.region === region);
    view.variantList.replaceChildren(...variants.map((row) => option(row.key, row.variant)));
    view.variantList.value = key;
    view.variantList.hidden = view.variantLabel.hidden = variants.length < 2;
}

// Changed here, or carried by a link from before the row's figures changed: either way the
// published figures are one tap away.
function showChanged(settings, picked) {
    const published = Object.assign(document.createElement('button'), {
        type: 'button', id: 'tariff-published', textContent: '改用公布电价'});
    // The button goes with the line it is on: the focus goes to the region's list.
    published.addEventListener('click', () => pick(settings, picked.key, published, {})
        .then(() => settings.view.regionList.focus()));
    settings.view.source.replaceChildren(`自定电价：与${picked.region}${picked.variant}现行公布` +
        '的电价不同，以电费单为准。', published);
}

// The row's words: the region, the variant and the household's case, its date and note, its
// source's link and how sure it is.
function showPublished(settings, row) {
    const link = Object.assign(document.createElement('a'), {
        href: row.address, rel: 'noreferrer', target: '_blank', textContent: row.source});
    const choice = caseInForce(settings);
    const cases = [choice.larger && largerWords(largerRule(settings.rows, row)),
                   choice.free && freeWords(row)].filter(Boolean).join('、');
    settings.view.source.replaceChildren(
        `${row.region}${row.variant}${cases ? `（${cases}）` : ''}电价，${dateText(row)}` +
            `${row.note ? `；${row.note}` : ''}。来源：`,
        link, `（${SureWords[row.sure]}）。以电费单为准。`);
}

// The picker and the source's line as the tariff in force has them.
export function showSource(settings) {
    const {view} = settings;
    const row = rowInForce(settings);
    const picked = rowOf(settings, settings.page.region);
    view.regionList.value = picked?.region ?? '';
    showVariants(settings, view.regionList.value, picked?.key);
    showHousehold(settings, picked);
    view.source.hidden = !picked;
    if (!picked) {
        view.source.replaceChildren();
    } else if (row) {
        showPublished(settings, row);
    } else {
        showChanged(settings, picked);
    }
}

// Every row is a tariff the core takes as written (the catalogue's tests say so). Where the
// whole core cannot be had, nothing changes but the lists, which show the tariff in force.
// The household's case stays through another variant of its region, where that has a rule
// for it.
function pick(settings, key, list, choice = {larger: settings.view.largerBox.checked,
                                               free: settings.view.freeBox.checked}) {
    const {page, ask, keepTariff, withFullCore} = settings;
    return withFullCore(page, list, (core) => {
        page.region = key;
        keepTariff(page, ask(core, 'Tariff', settingsOf(settings.rows, rowOf(settings, key),
                                                        choice)));
    }).then(() => showSource(settings));
}

// Another region: its first variant in force; none (自定电价, or 广东's other cities), the
// figures stay, the household's own from now on.
function changeRegion(settings) {
    const {page, ask, keepTariff, withFullCore, view} = settings;
    const first = settings.rows.find((row) => row.region === view.regionList.value);
    const otherCities = view.regionList.value === OtherCities.value;
    view.cityWords.hidden = !otherCities;
    if (first) {
        pick(settings, first.key, view.regionList, {});
        return;
    }
    withFullCore(page, view.regionList, (core) => {
        page.region = undefined;
        keepTariff(page, ask(core, 'Tariff', page.tariff));
    }).then(() => {
        showSource(settings);
        if (otherCities) {
            view.regionList.value = OtherCities.value;
            element('tariff-fields').querySelector('input')?.focus();
        }
    });
}

export function connectPicker(settings) {
    const {view, page} = settings;
    view.regionList.addEventListener('change', () => changeRegion(settings));
    view.variantList.addEventListener('change', () => pick(settings, view.variantList.value,
                                                           view.variantList));
    view.largerBox.addEventListener('change', () => pick(settings, page.region, view.largerBox));
    view.freeBox.addEventListener('change', () => pick(settings, page.region, view.freeBox));
}
