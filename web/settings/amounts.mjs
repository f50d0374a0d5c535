// Amounts as the core writes them, exact to the hundred-millionth of a yuan, as whole counts of
// that: only sums and differences of the core's figures are worked out on the page. Pure.

const AmountDigits = 8;
const AmountScale = 10n ** BigInt(AmountDigits);

export function amountCount(text) {
    const [whole, fraction = ''] = text.split('.');
    const sign = whole.startsWith('-') ? -1n : 1n;
    return BigInt(whole) * AmountScale + sign * BigInt(fraction.padEnd(AmountDigits, '0'));
}

export function amountText(count) {
    const size = count < 0n ? -count : count;
    const fraction = String(size % AmountScale).padStart(AmountDigits, '0').replace(/0+$/, '');
    return `${size / AmountScale}${fraction ? `.${fraction}` : ''}`;
}

// The share (a fraction part / whole, 0 < part < whole) in per cent to a tenth, halves up.
export function percentText(part, whole) {
    const tenths = (part * 2000n + whole) / (2n * whole);
    return `${tenths / 10n}.${tenths % 10n}%`;
}
