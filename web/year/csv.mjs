// The year's bills out to a CSV file and in again, as spreadsheets read and write it: one bill a
// line, with a header of the columns' names. Pure: the file itself is the page's.
import {AmountPattern, ChargedPattern, FirstYear, LastYear, Months, MostKWh, Periods,
        keyOf} from './record.mjs';

// The CSV file's columns, in order, as spreadsheets show them.
export const Columns = ['年份', '月份', '用电量（度）', '峰电用电量（度）', '平电用电量（度）',
                        '谷电用电量（度）', '非阶梯电价电费（元）', '阶梯电价电费（元）',
                        '电费多支出（元）', '电价', '账单金额（元）'];
// A file exported before the amount charged was kept has every column but that last one.
const OlderColumns = Columns.slice(0, -1);
const ByteOrderMark = '\uFEFF';
// A file no year of bills comes near; a bigger one is refused unread.
export const LargestCsvBytes = 1024 * 1024;
const WholePattern = /^\d{1,5}$/;
// A spreadsheet reads a cell that starts with one of these as a formula.
const FormulaStart = /^[=+\-@\t\r]/;

// A CSV cell: quoted where it holds what would end or split it; a text a spreadsheet would read
// as a formula is marked as text.
function csvCell(value) {
    let text = value === null ? '' : String(value);
    if (typeof value === 'string' && FormulaStart.test(text) && !AmountPattern.test(text)) {
        text = `'${text}`;
    }
    return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

export function csvText(bills) {
    const lines = [Columns, ...bills.map((bill) => [
        bill.year, bill.month, bill.kWh, bill.peak, bill.shoulder, bill.valley, bill.flatBill,
        bill.tieredBill, bill.extraCost, bill.tariff, bill.charged ?? null])];
    return ByteOrderMark + lines.map((cells) => cells.map(csvCell).join(',')).join('\r\n') + '\r\n';
}

// The lines of a CSV text, each a list of cells; a quote left open is answered with its line.
function csvLines(text) {
    const read = {lines: [], cells: [], cell: '', quoted: false, line: 1, openedOn: 0};
    for (let at = 0; at < text.length; at += 1) {
        at = read.quoted ? quotedCharacter(read, text, at) : plainCharacter(read, text, at);
    }
    if (read.quoted) {
        return {unclosed: read.openedOn};
    }
    if (read.cell !== '' || read.cells.length > 0) {
        endLine(read);
    }
    return {lines: read.lines};
}

// Reads the character at text[at] inside quotes; answers where reading goes on from.
function quotedCharacter(read, text, at) {
    const character = text[at];
    if (character === '"' && text[at + 1] === '"') {
        read.cell += '"';
        return at + 1;
    }
    if (character === '"') {
        read.quoted = false;
    } else {
        read.line += character === '\n' ? 1 : 0;
        read.cell += character;
    }
    return at;
}

// Reads the character at text[at] outside quotes; answers where reading goes on from.
function plainCharacter(read, text, at) {
    const character = text[at];
    if (character === '"' && read.cell === '') {
        read.quoted = true;
        read.openedOn = read.line;
    } else if (character === ',') {
        read.cells.push(read.cell);
        read.cell = '';
    } else if (character === '\n' || character === '\r') {
        endLine(read);
        read.line += 1;
        return character === '\r' && text[at + 1] === '\n' ? at + 1 : at;
    } else {
        read.cell += character;
    }
    return at;
}

function endLine(read) {
    read.cells.push(read.cell);
    read.lines.push(read.cells);
    read.cells = [];
    read.cell = '';
}

// What is wrong with a line's cell: its column, and the fault under the column's heading.
function cellFault(column, text) {
    return {column, fault: `（${Columns[column]}）${text}`};
}

// A cell's whole number from lowest to highest; undefined where it holds none.
function wholeCell(cells, column, lowest, highest) {
    const cell = cells[column].trim();
    const value = Number(cell);
    return WholePattern.test(cell) && value >= lowest && value <= highest ? value : undefined;
}

// A bill's year, month and kWh (its periods' too) from its cells into bill; else the first cell
// at fault.
function readMonthAndKWh(cells, bill) {
    for (const [column, name, lowest, highest, range] of [
        [0, 'year', FirstYear, LastYear, `须为${FirstYear}至${LastYear}之间的年份`],
        [1, 'month', 1, Months, '须为1至12之间的整数'],
        [2, 'kWh', 0, MostKWh, `须为0至${MostKWh}之间的整数`]]) {
        bill[name] = wholeCell(cells, column, lowest, highest);
        if (bill[name] === undefined) {
            return cellFault(column, range);
        }
    }
    for (const [index, [name]] of Periods.entries()) {
        const column = 3 + index;
        const value = cells[column].trim() === '' ? null : wholeCell(cells, column, 0, MostKWh);
        if (value === undefined) {
            return cellFault(column, `须为空或0至${MostKWh}之间的整数`);
        }
        bill[name] = value;
    }
    const periods = Periods.map(([name]) => bill[name]);
    if (periods.some((value) => value !== null) &&
        periods.reduce((sum, value) => sum + (value ?? 0), 0) !== bill.kWh) {
        return cellFault(3, '峰电、平电与谷电用电量之和须等于用电量');
    }
    return null;
}

// A bill's amounts, its tariff and the amount its paper bill charged from its cells into bill;
// else the first cell at fault.
function readAmounts(cells, bill) {
    for (const [column, name] of [[6, 'flatBill'], [7, 'tieredBill'], [8, 'extraCost']]) {
        const cell = cells[column].trim();
        if (!AmountPattern.test(cell) || (name !== 'extraCost' && cell.startsWith('-'))) {
            return cellFault(column, '须为金额（元），最多8位小数');
        }
        bill[name] = cell;
    }
    bill.tariff = cells[9].replace(/^'(?=[=+\-@\t\r])/, '');
    const charged = cells[10]?.trim() ?? '';
    if (charged !== '' && !ChargedPattern.test(charged)) {
        return cellFault(10, '须为空或金额（元），最多2位小数');
    }
    bill.charged = charged === '' ? null : charged;
    return null;
}

// A bill from a CSV line's cells, or what is wrong with the first cell at fault: {column, fault}.
function billFromCells(cells) {
    const bill = {};
    return readMonthAndKWh(cells, bill) ?? readAmounts(cells, bill) ?? {bill};
}

// The bills of a CSV file the page exported (or a spreadsheet saved as it was), or the first
// fault, naming its line and column.
export function readCsv(text) {
    const read = csvLines(text.startsWith(ByteOrderMark) ? text.slice(1) : text);
    if (read.unclosed) {
        return {fault: `第${read.unclosed}行：引号未闭合`};
    }
    const [header = [], ...rows] = read.lines;
    const columns = header.length === OlderColumns.length ? OlderColumns : Columns;
    const misnamed = columns.findIndex((name, column) => header[column]?.trim() !== name);
    if (misnamed >= 0 || header.length !== columns.length) {
        const column = misnamed >= 0 ? misnamed : columns.length;
        return {fault: `第1行第${column + 1}列：应为“${columns[column] ?? '（无）'}”，不是本页导出的账单表`};
    }
    const bills = [];
    const lineOf = new Map();
    for (const [index, cells] of rows.entries()) {
        const line = index + 2;
        if (cells.length === 1 && cells[0].trim() === '') {
            continue;
        }
        if (cells.length !== columns.length) {
            return {fault: `第${line}行：应有${columns.length}列，实有${cells.length}列`};
        }
        const read = billFromCells(cells);
        if (read.fault) {
            return {fault: `第${line}行第${read.column + 1}列${read.fault}`};
        }
        const key = keyOf(read.bill.year, read.bill.month);
        if (lineOf.has(key)) {
            return {fault: `第${line}行第2列（月份）：与第${lineOf.get(key)}行的月份重复`};
        }
        lineOf.set(key, line);
        bills.push(read.bill);
    }
    return {bills};
}
