// The core's exact amounts as whole counts, and back, without a browser: 峰谷划算吗 adds and
// subtracts them, so a count that drifts by a hundred-millionth is a wrong sentence.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {amountCount, amountText, percentText} from '../../web/settings/amounts.mjs';

for (const [text, count] of [['0', 0n], ['152.49', 15_249_000_000n], ['-0.5', -50_000_000n],
                             ['-3.5', -350_000_000n], ['0.00000001', 1n],
                             ['236.5040625', 23_650_406_250n]]) {
    test(`${text} yuan is ${count} hundred-millionths, and back`, () => {
        assert.equal(amountCount(text), count);
        assert.equal(amountText(count), text.replace(/^-/, ''));
    });
}

test('a share in per cent to a tenth, halves up', () => {
    assert.equal(percentText(6n, 50n), '12.0%');
    assert.equal(percentText(3n, 28n), '10.7%');
    assert.equal(percentText(1n, 2000n), '0.1%');
    assert.equal(percentText(1n, 2001n), '0.0%');
});
