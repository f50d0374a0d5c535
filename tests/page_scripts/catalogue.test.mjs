// The catalogue as the page reads it, without a browser: every row named by the header, and a
// row's settings for a household's case as the core writes them, which is how the page knows
// which case a tariff in force was picked for.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

import {Cases, SureWords, caseOf, catalogueRows, largerRule, otherTariffs,
        settingsOf} from '../../web/settings/catalogue.mjs';

const Rows = catalogueRows(readFileSync(new URL('../../data/tariffs.tsv', import.meta.url),
                                        'utf8'));
const rowOf = (key) => Rows.find((row) => row.key === key);

test('every row has its settings, a source and a sureness the page has words for', () => {
    assert.ok(Rows.length > 50);
    for (const row of Rows) {
        assert.ok(row.settings && row.address.startsWith('http') && SureWords[row.sure], row.key);
    }
});

test('a household\'s case after the row\'s own settings, and read back from them', () => {
    const beijing = rowOf('beijing');
    const both = settingsOf(Rows, beijing, {larger: true, free: true});
    assert.equal(both, `${beijing.settings}&extra=100&free=15`);
    assert.deepEqual(caseOf(Rows, beijing, both), {larger: true, free: true});
    assert.deepEqual(caseOf(Rows, beijing, beijing.settings), {});
    assert.equal(caseOf(Rows, beijing, `${beijing.settings}&extra=90`), undefined);
    // A row without a rule for a case gives its own settings for it.
    const shared = rowOf('beijing-shared');
    assert.equal(settingsOf(Rows, shared, {larger: true, free: true}), shared.settings);
    assert.equal(Cases.length, 4);
});

test('合表 is offered to 7 persons or more only where the region has a 合表 row', () => {
    assert.deepEqual(largerRule(Rows, rowOf('jiangsu')), {persons: '5', kWh: '100', shared: '7'});
    const alone = {region: '某省', variant: '一户一表', larger: '5:100:7'};
    assert.deepEqual(largerRule([alone], alone), {persons: '5', kWh: '100', shared: undefined});
    assert.equal(largerRule(Rows, rowOf('xizang')), undefined);
});

test('a bill is checked against the region\'s other tariffs, each case its rows have', () => {
    const beijing = rowOf('beijing');
    const others = otherTariffs(Rows, beijing, beijing.settings);
    const labels = others.map((other) => other.label);
    // Not the tariff in force, and every other row of 北京 with the cases its rules have.
    assert.ok(!others.some((other) => other.settings === beijing.settings));
    assert.ok(labels.includes('一户一表，家庭人口6人及以上（每档每月多100度）'), labels.join());
    assert.ok(labels.includes('一户一表（1千伏及以上），低保户、五保户（每月免费15度）'),
              labels.join());
    assert.ok(others.every((other) => rowOf(other.key).region === '北京'));
    assert.deepEqual(otherTariffs(Rows, undefined, beijing.settings), []);
});
