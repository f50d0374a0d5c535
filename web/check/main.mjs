// The amount a paper bill charges, checked against the bill worked out: the finding under the
// report and, where they differ, what would make them agree, each a button that puts it in the
// boxes (and the tariff it names in force) and works the bill out again. The check and its
// words are the core's; this shows them. The page fetches this file, with the whole core, the
// first time an amount is typed.

// Where the finding is shown, under the report; read out as it changes.
function findingView() {
    const view = Object.assign(document.createElement('section'), {id: 'check', hidden: true});
    view.setAttribute('aria-live', 'polite');
    view.setAttribute('aria-label', '核对账单');
    // Across the form's columns, as the report is.
    view.style.gridColumn = '1 / -1';
    document.getElementById('report-fen').after(view);
    return view;
}

function paragraph(text) {
    return Object.assign(document.createElement('p'), {textContent: text});
}

function explanationButton(explanation, apply) {
    const button = Object.assign(document.createElement('button'),
                                 {type: 'button', className: 'explanation',
                                  textContent: explanation.text});
    // A button a line, as wide as its sentence needs.
    Object.assign(button.style, {display: 'block', textAlign: 'start', marginBlock: '0.25rem'});
    button.addEventListener('click', () => apply(explanation));
    return button;
}

function showFinding(view, answer, apply) {
    const parts = [paragraph(answer.finding)];
    if (answer.explanations.length > 0) {
        parts.push(paragraph('可能的原因（点选即按此重算）：'),
                   ...answer.explanations.map((explanation) => explanationButton(explanation, apply)));
    }
    if (answer.tried) {
        parts.push(paragraph(answer.tried));
    }
    view.replaceChildren(...parts);
    view.className = answer.agrees ? 'agrees' : 'differs';
    view.hidden = false;
}

// Puts an explanation in force: its tariff (with the region's row it came from) and its boxes,
// then works the bill out again as 计 算 does.
function applying(page, {ask, keepTariff}) {
    return (explanation) => {
        if (explanation.settings) {
            const answer = ask(page.core, 'Tariff', explanation.settings);
            if (!answer.refusal) {
                const other = page.otherTariffs?.().find(
                    ({settings}) => settings === explanation.settings);
                page.region = other?.key;
                keepTariff(page, answer);
            }
        }
        for (const [name, value] of new URLSearchParams(explanation.entries)) {
            const box = document.getElementById(name);
            if (box) {
                box.value = value;
            }
        }
        document.getElementById('calculation').requestSubmit();
    };
}

// The region's other tariffs as the core reads them: a line each, the name, a tab, the settings.
function othersText(page) {
    return (page.otherTariffs?.() ?? []).map(({label, settings}) => `${label}\t${settings}`)
        .join('\n');
}

// Called by the page once this file is loaded, with its ways of asking the core and of putting a
// tariff in force; from then on the page asks page.check(entries) for each bill, before it shows
// it: the refusal where the amount is at fault, else nothing, the finding shown (or taken away
// where no amount is typed) and the core's answer in page.checked.
function tavrinCheck(page, ways) {
    const view = findingView();
    const apply = applying(page, ways);
    page.check = (entries) => {
        // The check of the bill on the page, which a bill kept keeps the amount of.
        page.checked = undefined;
        view.hidden = !entries.get('charged')?.trim();
        if (view.hidden) {
            return undefined;
        }
        const answer = ways.ask(page.core, 'Check', entries.toString(), page.tariff,
                                othersText(page));
        if (answer.refusal) {
            view.hidden = true;
            return answer;
        }
        page.checked = answer;
        showFinding(view, answer, apply);
        return undefined;
    };
}

self.tavrinCheck = tavrinCheck;
