// What the settings hold beyond their boxes: the regions' tariffs (a picker at the head of the
// settings, the region and its source beside the tariff in force, and, where a region has a
// variant with valley prices and one without, the same bill under the other: 峰谷划算吗), a
// tier added or taken away, and the kinds beyond the page's own controls. The page fetches this
// file only when the settings are first opened or its address names a region, so a first visit
// does not pay for it; the service worker keeps it for use offline as it comes.
// The build puts the catalogue (data/tariffs.tsv, one row a region's variant) in as it stands.
// The settings' parts (the page, its ways with the core, the rows and the picker's elements)
// travel together as one record, `settings`, from function to function.
import {catalogueRows, otherTariffs} from './catalogue.mjs';
import {connectKindChoices} from './kind_choices.mjs';
import {buildPicker, caseInForce, connectPicker, rowInForce, rowOf,
        showSource} from './region_picker.mjs';
import {connectTierButtons} from './tier_buttons.mjs';
import {compareText} from './valley_compare.mjs';

const Catalogue = `@CATALOGUE@`;

// Under the bill's detail: the same bill under the region's other variant.
function comparisonLine() {
    const comparison = Object.assign(document.createElement('p'), {id: 'tariff-compare'});
    document.getElementById('remaining').after(comparison);
    return comparison;
}

// The tariff in force by its region's name, for a kept bill; none for a household's own.
function tariffName(settings) {
    const row = rowInForce(settings);
    const choice = caseInForce(settings);
    return row && `${row.region}${row.variant}${choice.larger ? '（多人口）' : ''}` +
        `${choice.free ? '（低保五保）' : ''}`;
}

// Called by the page once this file is loaded, with the page and its ways of asking a core, of
// putting a tariff in force and keeping it, of remaking the settings' boxes from what is typed in
// them, and of doing what needs the whole core (which reads settings) with it.
function tavrinSettings(page, {ask, keepTariff, changeKind, withFullCore}) {
    const rows = catalogueRows(Catalogue);
    const settings = {page, ask, keepTariff, withFullCore, rows, view: buildPicker(rows)};
    const comparison = comparisonLine();
    const billShown = (bill) => {
        comparison.textContent = compareText(settings, bill);
        comparison.hidden = !comparison.textContent;
    };
    connectPicker(settings);
    showSource(settings);
    if (page.calculated !== undefined) {
        billShown(page.bill);
    }
    page.onTariff = () => showSource(settings);
    page.onBill = billShown;
    page.tariffName = () => tariffName(settings);
    page.otherTariffs = () => otherTariffs(rows, rowOf(settings, page.region), page.tariff);
    connectTierButtons(page, changeKind);
    connectKindChoices(page, changeKind);
}

self.tavrinSettings = tavrinSettings;
