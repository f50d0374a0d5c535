// A tier added or taken away: the boxes as typed, with a top tier added (its limit as far above
// the last one as that is above the one before, its prices the top tier's, so every step stays
// as it was) or the top one taken away, then made again by the core as a change of kind makes
// them: refused naming the box where what is typed cannot be a tariff, and nothing in force
// until 应用.

// The most tiers a tariff has (as the core reads them), and the first tier's limit a tariff of one
// tier gets when a tier is added, by how it counts: the default's, by the month or the year.
const MostTiers = 10;
const FirstLimits = {month: 180, year: 2160};
// The prices each tier may have, by the names of the settings.
const PriceKinds = ['price', 'shoulder', 'valley', 'wet', 'wetShoulder', 'wetValley'];
// What a tariff of one tier cannot have: no limit, so no summer months, no larger household's
// kWh, and no months without tiers.
const LimitsOnly = ['summerMonths', 'extra', 'untieredMonths'];

const element = (id) => document.getElementById(id);
const fields = () => element('tariff-fields');
const valueOf = (name) => fields().querySelector(`[name="${name}"]`)?.value;
const tierCount = () => fields().querySelectorAll('[name^="price"]').length;

function addBox(name, value) {
    fields().append(Object.assign(document.createElement('input'), {name, value}));
}

function addTier(page, changeKind) {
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

function removeTier(page, changeKind) {
    const count = tierCount();
    const gone = [...PriceKinds.map((price) => `${price}${count}`), `limit${count - 1}`,
                  `summer${count - 1}`, ...(count === 2 ? LimitsOnly : [])];
    for (const name of gone) {
        fields().querySelector(`[name="${name}"]`)?.remove();
    }
    changeKind(page);
}

function tierButton(id, text, onClick) {
    const button = Object.assign(document.createElement('button'), {type: 'button', id,
                                                                     textContent: text});
    button.addEventListener('click', onClick);
    return button;
}

// 增加一档 and 减少一档 before 应用; from one tier to MostTiers, a button that would go past either
// end is not offered.
export function connectTierButtons(page, changeKind) {
    const addButton = tierButton('tier-add', '增加一档', () => addTier(page, changeKind));
    const removeButton = tierButton('tier-remove', '减少一档', () => removeTier(page, changeKind));
    element('tariff-apply').before(addButton, removeButton);
    const showTierButtons = () => {
        addButton.disabled = tierCount() >= MostTiers;
        removeButton.disabled = tierCount() <= 1;
    };
    new MutationObserver(showTierButtons).observe(fields(), {childList: true});
    showTierButtons();
}
