// What the settings hold beyond their boxes: the regions' tariffs (a picker at the head of the
// settings, the region and its source beside the tariff in force, and, where a region has a
// variant with valley prices and one without, the same bill under the other: 峰谷划算吗), and a
// tier added or taken away. The page fetches this file only when the settings are first opened
// or its address names a region, so a first visit does not pay for it; the service worker keeps
// it for use offline as it comes.
// The build puts the catalogue (data/tariffs.tsv, one row a region's variant) in as it stands.

const Catalogue = `@CATALOGUE@`;

// How sure a row's source is, best first: a price authority's notice (or its verbatim copy, or the
// press reporting it), a grid company's statement as the press quotes it, pages that repost them,
// and a single such page that nothing else confirms.
const SureWords = {
    通知: '价格主管部门发布',
    供电公司: '供电公司公布',
    转载: '转载页面，未经官方核实',
    单一转载: '仅见一处转载页面，未经官方核实',
};

// The catalogue's rows as records named by its header.
function catalogueRows() {
    const [header, ...lines] = Catalogue.trim().split('\n');
    const columns = header.split('\t');
    return lines.map((line) => Object.fromEntries(
        line.split('\t').map((cell, column) => [columns[column], cell])));
}

// Amounts as the core writes them, exact to the hundred-millionth of a yuan, as whole counts of
// that: only sums and differences of the core's figures are worked out here.
const AmountDigits = 8;
const AmountScale = 10n ** BigInt(AmountDigits);

function amountCount(text) {
    const [whole, fraction = ''] = text.split('.');
    const sign = whole.startsWith('-') ? -1n : 1n;
    return BigInt(whole) * AmountScale + sign * BigInt(fraction.padEnd(AmountDigits, '0'));
}

function amountText(count) {
    const size = count < 0n ? -count : count;
    const fraction = String(size % AmountScale).padStart(AmountDigits, '0').replace(/0+$/, '');
    return `${size / AmountScale}${fraction ? `.${fraction}` : ''}`;
}

// The share (a fraction part / whole, 0 < part < whole) in per cent to a tenth, halves up.
function percentText(part, whole) {
    const tenths = (part * 2000n + whole) / (2n * whole);
    return `${tenths / 10n}.${tenths % 10n}%`;
}

// The most tiers a tariff has (as the core reads them), and the first tier's limit a tariff of one
// tier gets when a tier is added, by how it counts: the default's, by the month or the year.
const MostTiers = 10;
const FirstLimits = {month: 180, year: 2160};
// Settings with a flat period between peak and valley.
const ThreePeriods = /(^|&)shoulder1=/;
// The prices each tier may have, by the names of the settings.
const PriceKinds = ['price', 'shoulder', 'valley', 'wet', 'wetShoulder', 'wetValley'];
// The regions' list offers 广东's other cities after 广州, and sends them to 自定电价 with why.
const OtherCities = {
    after: '广东（广州）',
    value: '广东（其他城市）',
    words: '广东各市电价不同，本页只有广州的电价：请按电费单在下方填入本市各档电价（自定电价）。',
};

// Called by the page once this file is loaded, with the page and its ways of asking a core, of
// putting a tariff in force and keeping it, of remaking the settings' boxes from what is typed in
// them, and of doing what needs the whole core (which reads settings) with it.
function tavrinSettings(page, {ask, keepTariff, changeKind, withFullCore}) {
    const rows = catalogueRows();
    const regions = [...new Set(rows.map((row) => row.region))];
    const rowOf = (key) => rows.find((row) => row.key === key);
    const element = (id) => document.getElementById(id);

    function labelled(id, caption, control) {
        const label = document.createElement('label');
        label.htmlFor = control.id = id;
        label.textContent = caption;
        return [label, control];
    }

    function option(value, text) {
        const item = document.createElement('option');
        item.value = value;
        item.textContent = text;
        return item;
    }

    // The picker, first in the settings: the region, then its variant where it has several. 广东
    // outside 广州 has no row: its cities' prices differ, and no source states them all.
    const regionList = document.createElement('select');
    regionList.append(option('', '自定电价'), ...regions.flatMap((region) => (
        region === OtherCities.after ? [option(region, region), option(OtherCities.value,
                                                                   OtherCities.value)]
            : [option(region, region)])));
    const variantList = document.createElement('select');
    const picker = document.createElement('fieldset');
    picker.id = 'tariff-place';
    const legend = document.createElement('legend');
    legend.textContent = '地区电价';
    const [variantLabel] = labelled('tariff-variant', '类别', variantList);
    // The household's own case, where the region's variant has a rule for it: a larger
    // household's kWh more in each tier a month, a 低保 or 五保 household's free kWh; each added
    // after the variant's own settings, in the order the core writes them.
    function householdChoice(id) {
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.id = id;
        const label = document.createElement('label');
        label.className = 'choice';
        label.append(box, document.createTextNode(''));
        return [box, label];
    }
    const [largerBox, largerLabel] = householdChoice('tariff-larger');
    const [freeBox, freeLabel] = householdChoice('tariff-free');
    picker.append(legend, ...labelled('tariff-region', '地区', regionList), variantLabel,
                  variantList, largerLabel, freeLabel);
    element('tariff-form').prepend(picker);

    // Beside the tariff in force: where it comes from, or that it is the household's own.
    const source = document.createElement('p');
    source.id = 'tariff-source';
    element('tariff-in-force').after(source);
    // Under the bill's detail: the same bill under the region's other variant.
    const comparison = document.createElement('p');
    comparison.id = 'tariff-compare';
    element('remaining').after(comparison);

    // A row's larger household's rule: {persons, kWh, shared}, from how many persons 合表 may be
    // chosen instead where the region has it; none where the row has no rule.
    function largerRule(row) {
        if (!row?.larger) {
            return undefined;
        }
        const [persons, kWh, shared] = row.larger.split(':');
        const hasShared = rows.some((other) => other.region === row.region &&
            other.variant.startsWith('合表'));
        return {persons, kWh, shared: hasShared ? shared : undefined};
    }

    // A row's settings for the household's case ({larger, free}), as far as the row has a rule
    // for each.
    function settingsOf(row, {larger = false, free = false} = {}) {
        const rule = largerRule(row);
        return row.settings + (larger && rule ? `&extra=${rule.kWh}` : '') +
            (free && row.free ? `&free=${row.free}` : '');
    }

    const Cases = [{}, {larger: true}, {free: true}, {larger: true, free: true}];

    // The household's case the tariff in force was picked for from its row, if the household
    // has not changed a figure.
    function caseInForce() {
        const row = rowOf(page.region);
        return row && Cases.find((choice) => page.tariff === settingsOf(row, choice));
    }

    // The row the tariff in force was picked from, if the household has not changed a figure.
    function rowInForce() {
        return caseInForce() ? rowOf(page.region) : undefined;
    }

    function largerWords(rule) {
        return `家庭人口${rule.persons}人及以上（每档每月多${rule.kWh}度）`;
    }

    function freeWords(row) {
        return `低保户、五保户（每月免费${row.free}度）`;
    }

    function showHousehold(row) {
        const rule = largerRule(row);
        largerLabel.hidden = rule === undefined;
        freeLabel.hidden = !row?.free;
        // A variant without a rule leaves the box as it was, for the next variant that has one.
        if (rule) {
            largerBox.checked = caseInForce()?.larger === true;
            largerLabel.lastChild.textContent = largerWords(rule) +
                (rule.shared ? `；${rule.shared}人及以上也可改选合表` : '');
        }
        if (row?.free) {
            freeBox.checked = caseInForce()?.free === true;
            freeLabel.lastChild.textContent = freeWords(row);
        }
    }

    function showVariants(region, key) {
        const variants = rows.filter((row) => row.region === region);
        variantList.replaceChildren(...variants.map((row) => option(row.key, row.variant)));
        variantList.value = key;
        variantList.hidden = variantLabel.hidden = variants.length < 2;
    }

    function dateText(row) {
        if (row.effective) {
            return `${row.effective}起执行`;
        }
        return row.source_date ? `来源日期${row.source_date}` : '来源未注明日期';
    }

    function showSource() {
        const row = rowInForce();
        const picked = rowOf(page.region);
        regionList.value = picked?.region ?? '';
        showVariants(regionList.value, picked?.key);
        showHousehold(picked);
        if (!picked) {
            source.replaceChildren();
            source.hidden = true;
            return;
        }
        source.hidden = false;
        if (!row) {
            // Changed here, or carried by a link from before the row's figures changed: either
            // way the published figures are one tap away.
            const published = document.createElement('button');
            published.type = 'button';
            published.id = 'tariff-published';
            published.textContent = '改用公布电价';
            // The button goes with the line it is on: the focus goes to the region's list.
            published.addEventListener('click', () => pick(picked.key, published, {})
                .then(() => regionList.focus()));
            source.replaceChildren(`自定电价：与${picked.region}${picked.variant}现行公布的电价` +
                '不同，以电费单为准。', published);
            return;
        }
        const link = document.createElement('a');
        link.href = row.address;
        link.rel = 'noreferrer';
        link.target = '_blank';
        link.textContent = row.source;
        const choice = caseInForce();
        const cases = [choice.larger && largerWords(largerRule(row)), choice.free && freeWords(row)]
            .filter(Boolean).join('、');
        source.replaceChildren(
            `${row.region}${row.variant}${cases ? `（${cases}）` : ''}电价，${dateText(row)}` +
                `${row.note ? `；${row.note}` : ''}。来源：`,
            link, `（${SureWords[row.sure]}）。以电费单为准。`);
    }

    // Every row is a tariff the core takes as written (the catalogue's tests say so). Where the
    // whole core cannot be had, nothing changes but the lists, which show the tariff in force.
    // The household's case stays through another variant of its region, where that has a rule
    // for it.
    function pick(key, list, choice = {larger: largerBox.checked, free: freeBox.checked}) {
        return withFullCore(page, list, (core) => {
            page.region = key;
            keepTariff(page, ask(core, 'Tariff', settingsOf(rowOf(key), choice)));
        }).then(showSource);
    }

    // What the household is told on choosing 广东's other cities, until another choice.
    const cityWords = document.createElement('p');
    cityWords.id = 'tariff-city';
    cityWords.hidden = true;
    cityWords.textContent = OtherCities.words;
    picker.append(cityWords);

    regionList.addEventListener('change', () => {
        const first = rows.find((row) => row.region === regionList.value);
        const otherCities = regionList.value === OtherCities.value;
        cityWords.hidden = !otherCities;
        if (first) {
            pick(first.key, regionList, {});
            return;
        }
        // The figures stay; they are the household's own from now on.
        withFullCore(page, regionList, (core) => {
            page.region = undefined;
            keepTariff(page, ask(core, 'Tariff', page.tariff));
        }).then(() => {
            showSource();
            if (otherCities) {
                regionList.value = OtherCities.value;
                element('tariff-fields').querySelector('input')?.focus();
            }
        });
    });
    variantList.addEventListener('change', () => pick(variantList.value, variantList));
    largerBox.addEventListener('change', () => pick(page.region, largerBox));
    freeBox.addEventListener('change', () => pick(page.region, freeBox));

    // The bill's total under settings, for the same boxes with the kWh given.
    function totalUnder(settings, kWh) {
        const entries = new URLSearchParams(new FormData(element('calculation')));
        for (const [name, value] of Object.entries(kWh)) {
            entries.set(name, value);
        }
        const bill = ask(page.core, 'Bill', entries.toString(), settings);
        return bill.refusal ? undefined : amountCount(bill.total.charge);
    }

    // The valley variant's bill for these kWh all in one period: peak, valley, and with three
    // periods the flat one. Between them it is linear in each period's kWh, as every tier steps
    // each period's price alike.
    function extremes(valleyRow, kWh) {
        const allIn = (period) => totalUnder(settingsOf(valleyRow, caseInForce()),
                                             {kWh: 0, shoulderKWh: 0, valleyKWh: 0, [period]: kWh});
        const ends = {allPeak: allIn('kWh'), allValley: allIn('valleyKWh')};
        if (ThreePeriods.test(valleyRow.settings)) {
            ends.allShoulder = allIn('shoulderKWh');
        }
        return Object.values(ends).includes(undefined) ? undefined : ends;
    }

    // The ends between which only the valley kWh change, each times weight: all peak, or with
    // three periods the peak and flat kWh as they fall on this bill (all peak where it has
    // neither); and all valley.
    function valleyEnds({allPeak, allShoulder, allValley}, bill) {
        const kWhOf = (name) => BigInt(bill.tiers.find((line) => line.name === name)?.kWh ?? 0);
        const peak = kWhOf('峰电');
        const shoulder = kWhOf('平电');
        if (allShoulder === undefined || peak + shoulder === 0n) {
            return {allPeak, allValley, weight: 1n};
        }
        const weight = peak + shoulder;
        return {allPeak: peak * allPeak + shoulder * allShoulder, allValley: weight * allValley,
                weight};
    }

    // Where the valley variant costs the same as flat, the bill without valley prices: its share
    // of valley kWh; mix says how the rest falls, where it is not all peak.
    function evenText({allPeak, allValley}, flat, mix = '') {
        if (allValley >= allPeak) {
            return '';
        }
        if (allPeak <= flat) {
            return `不论峰谷怎样分${mix}，峰谷电价都不更贵`;
        }
        if (allValley >= flat) {
            return '即使全为谷电，峰谷电价也不更省';
        }
        return `谷电占本次用电约${percentText(allPeak - flat, allPeak - allValley)}${mix}时` +
            '两者相同，谷电更多则峰谷电价更省';
    }

    // The comparison's clauses as one sentence, and that it holds for this bill alone.
    function sentence(...clauses) {
        return `${clauses.filter(Boolean).join('；')}。只比较本张电费单。`;
    }

    function compareText(bill) {
        const row = rowInForce();
        // Free kWh are not worked out under valley prices, so the two would not compare alike.
        if (!row || caseInForce().free) {
            return '';
        }
        const valleyRow = row.pair ? row : rows.find((other) => other.pair === row.key);
        const kWh = bill.total.kWh;
        const ends = valleyRow && extremes(valleyRow, kWh);
        if (!ends) {
            return '';
        }
        const charge = amountCount(bill.total.charge);
        if (row !== valleyRow) {
            // With three periods, how the kWh would fall between peak and flat is not known: the
            // three ends say what the bill would be, the share of valley kWh is not given.
            const shoulder = ends.allShoulder === undefined ? ''
                : `，全为平电时${amountText(ends.allShoulder)}元`;
            return sentence(`峰谷划算吗：同样的${kWh}度按${valleyRow.variant}电价，全为峰电时` +
                `${amountText(ends.allPeak)}元${shoulder}，全为谷电时${amountText(ends.allValley)}` +
                `元，现为${amountText(charge)}元`, shoulder ? '' : evenText(ends, charge));
        }
        const flatRow = rowOf(row.pair);
        const flat = totalUnder(settingsOf(flatRow, caseInForce()), {kWh, valleyKWh: 0});
        if (flat === undefined) {
            return '';
        }
        const difference = charge - flat;
        const verdict = difference === 0n ? '两者相同'
            : `峰谷电价${difference < 0n ? '少' : '多'}${amountText(difference)}元`;
        const even = valleyEnds(ends, bill);
        return sentence(`峰谷划算吗：同样的${kWh}度按${flatRow.variant}电价（不分峰谷）为` +
            `${amountText(flat)}元，按峰谷电价为${amountText(charge)}元，${verdict}`,
                        evenText(even, flat * even.weight,
                                 even.weight === 1n ? '' : '（峰电与平电按本单的比例）'));
    }

    function billShown(bill) {
        comparison.textContent = compareText(bill);
        comparison.hidden = !comparison.textContent;
    }

    showSource();
    if (page.calculated !== undefined) {
        billShown(page.bill);
    }
    page.onTariff = showSource;
    page.onBill = billShown;
    // The tariff in force by its region's name, for a kept bill; none for a household's own.
    page.tariffName = () => {
        const row = rowInForce();
        const choice = caseInForce();
        return row && `${row.region}${row.variant}${choice.larger ? '（多人口）' : ''}` +
            `${choice.free ? '（低保五保）' : ''}`;
    };

    // A tier added or taken away: the boxes as typed, with a top tier added (its limit as far
    // above the last one as that is above the one before, its prices the top tier's, so every
    // step stays as it was) or the top one taken away, then made again by the core as a change
    // of kind makes them: refused naming the box where what is typed cannot be a tariff, and
    // nothing in force until 应用.
    const fields = element('tariff-fields');
    const valueOf = (name) => fields.querySelector(`[name="${name}"]`)?.value;
    const tierCount = () => fields.querySelectorAll('[name^="price"]').length;

    function addBox(name, value) {
        const box = document.createElement('input');
        box.name = name;
        box.value = value;
        fields.append(box);
    }

    function addTier() {
        const count = tierCount();
        for (const limit of ['limit', 'summer']) {
            if (limit === 'limit' || valueOf('summer1') !== undefined) {
                const last = Number(valueOf(`${limit}${count - 1}`) ?? 0);
                const before = Number(valueOf(`${limit}${count - 2}`) ?? 0);
                const width = count > 1 ? last - before : FirstLimits[element('tariff-period').value];
                addBox(`${limit}${count}`, String(last + width));
            }
        }
        for (const price of PriceKinds) {
            if (valueOf(`${price}1`) !== undefined) {
                addBox(`${price}${count + 1}`, valueOf(`${price}${count}`));
            }
        }
        changeKind(page);
    }

    function removeTier() {
        const count = tierCount();
        const gone = [...PriceKinds.map((price) => `${price}${count}`), `limit${count - 1}`,
                      `summer${count - 1}`];
        // One tier has no limit, so no summer months, nor a larger household's kWh, either.
        if (count === 2) {
            gone.push('summerMonths', 'extra');
        }
        for (const name of gone) {
            fields.querySelector(`[name="${name}"]`)?.remove();
        }
        changeKind(page);
    }

    const addButton = document.createElement('button');
    addButton.type = 'button';
    addButton.id = 'tier-add';
    addButton.textContent = '增加一档';
    addButton.addEventListener('click', addTier);
    const removeButton = document.createElement('button');
    removeButton.type = 'button';
    removeButton.id = 'tier-remove';
    removeButton.textContent = '减少一档';
    removeButton.addEventListener('click', removeTier);
    element('tariff-apply').before(addButton, removeButton);

    // From one tier to MostTiers: a button that would go past either end is not offered.
    function showTierButtons() {
        addButton.disabled = tierCount() >= MostTiers;
        removeButton.disabled = tierCount() <= 1;
    }
    new MutationObserver(showTierButtons).observe(fields, {childList: true});
    showTierButtons();

    // The kinds beyond the page's own controls: a flat period between peak and valley (with
    // valley prices only), and wet-season prices; each remakes the boxes as the others do.
    function kindChoice(id, caption) {
        const label = document.createElement('label');
        label.className = 'choice';
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.id = id;
        box.addEventListener('change', () => changeKind(page));
        label.append(box, caption);
        element('tariff-kind').append(label);
        return box;
    }
    const shoulderChoice = kindChoice('tariff-shoulder', '峰平谷三时段');
    const wetChoice = kindChoice('tariff-wet', '丰水期电价');
    const on = (box) => (box.checked ? '1' : '0');
    page.moreKind = () => ({shoulder: on(shoulderChoice), wet: on(wetChoice)});
    page.onKind = (answer) => {
        shoulderChoice.checked = answer.shoulder;
        shoulderChoice.disabled = !answer.valley;
        wetChoice.checked = answer.wet;
        // A season of its own prices is the wet one, or 山东 峰谷's heating season.
        wetChoice.nextSibling.textContent = `${answer.season ?? '丰水期'}电价`;
    };
    page.onKind(page.shownKind);
}
