// The kinds beyond the page's own controls: a flat period between peak and valley (with valley
// prices only), and a season's own prices (the wet season's, or 山东 峰谷's heating season's);
// each remakes the boxes as the others do.

function kindChoice(page, changeKind, id, caption) {
    const label = Object.assign(document.createElement('label'), {className: 'choice'});
    const box = Object.assign(document.createElement('input'), {type: 'checkbox', id});
    box.addEventListener('change', () => changeKind(page));
    label.append(box, caption);
    document.getElementById('tariff-kind').append(label);
    return box;
}

// The boxes, and the page told how to read them and to show a kind in them.
export function connectKindChoices(page, changeKind) {
    const shoulderChoice = kindChoice(page, changeKind, 'tariff-shoulder', '峰平谷三时段');
    const wetChoice = kindChoice(page, changeKind, 'tariff-wet', '丰水期电价');
    const on = (box) => (box.checked ? '1' : '0');
    page.moreKind = () => ({shoulder: on(shoulderChoice), wet: on(wetChoice)});
    page.onKind = (answer) => {
        shoulderChoice.checked = answer.shoulder;
        shoulderChoice.disabled = !answer.valley;
        wetChoice.checked = answer.wet;
        wetChoice.nextSibling.textContent = `${answer.season ?? '丰水期'}电价`;
    };
    page.onKind(page.shownKind);
}
