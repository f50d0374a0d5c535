// The device's storage of the year: the record of kept bills, written in one step, when they
// last went out to a file, and whether the browser keeps them through its clean-up. Where the
// browser keeps no site data, nothing is kept and each write says why.
import {readRecord, recordText} from './record.mjs';

const BillsKey = '@BILLS_KEY@';
// When the bills last went out to a file, as an ISO time: beside them, not in their record.
const ExportedKey = `${BillsKey}-exported`;

// The keys whose change in another window changes the year shown here (null: all cleared).
export const YearKeys = [BillsKey, ExportedKey, null];

// A message about the device's storage, from what refused it: full, or no site data at all.
function storageMessage(error) {
    return error?.name === 'QuotaExceededError' || error?.name === 'NS_ERROR_DOM_QUOTA_REACHED'
        ? '本设备的存储空间已满，账单未保存；单张账单照常计算'
        : '本浏览器不允许本页在本设备保存数据，账单未保存；单张账单照常计算';
}

// The bills the device keeps now: {bills, problem}, as readRecord reads them.
export function readKept() {
    try {
        return readRecord(localStorage.getItem(BillsKey));
    } catch {
        return {bills: [], problem: null};
    }
}

// Writes the bills in one step, so the device holds either the old record or the new one,
// never half of either; answers the refusal, if any.
export function writeKept(bills) {
    try {
        const text = recordText(bills);
        if (text === null) {
            localStorage.removeItem(BillsKey);
        } else {
            localStorage.setItem(BillsKey, text);
        }
        return null;
    } catch (error) {
        return storageMessage(error);
    }
}

export function lastExported() {
    try {
        return localStorage.getItem(ExportedKey);
    } catch {
        return null;
    }
}

export function noteExported() {
    try {
        localStorage.setItem(ExportedKey, new Date().toISOString());
    } catch {
        // The file went out all the same; only its time is not kept.
    }
}

// Whether the browser keeps the site's storage through its clean-up: true or false, or
// undefined where it cannot say.
export async function storagePersisted() {
    try {
        return await navigator.storage.persisted();
    } catch {
        return undefined;
    }
}
